#pragma once
// A layout made away from the window: the workspace is copied, the copy lays the glossel out by
// the same Start as the window's (without fetching a page or making a video) on whatever thread
// runs the job, and what it made comes back whole. The live glossel runs one on a worker thread
// for each change of a setting; with the same seed it gives the picture Start gives.

#include "base/StringTable.h"
#include "model/GlosselState.h"
#include "model/TextState.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct Workspace;

// What a layout made: the glossel part, the words it chose with their sizes, the overview grid,
// and the font and seed it placed with.
struct LayoutOutcome
{
    bool cancelled = false; // stopped for a newer change: nothing to show
    bool placed = false;    // a glossel came of it
    GlosselState glossel;
    WordList words;
    StringTable overview{5, 1};
    std::vector<int> sourceNumbers;
    int paletteCursor = 1;
    std::uint64_t seed = 0;
    QString failure;         // why the placement stopped, when it did
    double milliseconds = 0; // how long the layout took, counting and placing
};

class LayoutJob
{
public:
    // Copies the workspace (on the thread that owns it); the copy lays out from `seed`.
    LayoutJob(const Workspace& ws, std::uint64_t seed);
    ~LayoutJob();
    LayoutJob(const LayoutJob&) = delete;
    LayoutJob& operator=(const LayoutJob&) = delete;

    // Lays the glossel out, once, on any thread.
    [[nodiscard]] LayoutOutcome Run();
    // Asks a running layout to stop before its next word; safe from any thread.
    void Cancel();
    [[nodiscard]] bool Cancelled() const;

private:
    class StoppableHost;
    std::unique_ptr<StoppableHost> host;
    std::unique_ptr<Workspace> copy;
    std::uint64_t seed;
};

// Whether a change of the setting (by its field name) changes the layout: the words, their sizes,
// fonts and angles, the canvas, the mask, the placement and the counting. A colour only redraws.
[[nodiscard]] bool LayoutReadsSetting(const QString& name);

// Takes a finished layout into the workspace and shows it in the viewer as the end of a run does;
// the zoom fits the new canvas only when its size changed. A cancelled outcome changes nothing.
void ApplyLayout(Workspace& ws, LayoutOutcome outcome);
