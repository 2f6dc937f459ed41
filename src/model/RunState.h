#pragma once
// The flags of a run and of the program around it: whether a run is under way and may go on,
// its stage, why it ended early, and the switches that other commands set for it.

#include "base/Result.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <optional>

struct RunState
{
    bool RunInProgress = false;
    bool ContinueRun = false;
    int PlacementStage = 1;
    int FirstStagePlaced = 0; // the words a picture-as-mask run's first stage placed
    bool MaskOneRunDone = false;
    // Why the last run's protected block ended early (lack of memory for its canvas, or another
    // failure there); nothing when it ended as it should.
    std::optional<Error> RunFailure;
    bool Animate = false;
    bool KeepPlacement = false;
    bool RedrawBusy = false;
    bool StartupDone = false;
    bool BendRecording = false;
    bool SaveDataEnabled = false;
    bool FirstActivationDone = false;
    // The seed the placement starts its random choices from: the last run's, so that a layout
    // made again of the same inputs comes out the same; a set LayoutSeed is used instead of a new one.
    std::uint64_t LastSeed = 0;
    std::optional<std::uint64_t> LayoutSeed;
    QElapsedTimer PlacementStart; // started when placement has made its preparations
};
