#pragma once
// The video of the last run: the video word list (start places and phases; the final places are
// those of the placed words), the spread of the start places, the frame being drawn, the
// compressor list, and what the player opens when the video is done.

#include "base/Raster.h"
#include "model/PlacedWord.h"

#include <QString>
#include <QStringList>

struct VideoState
{
    int VideoFrameWidth = 1600; // the selected video frame size (16:9, 1600 x 900)
    int VideoFrameHeight = 900;
    PlacedList VideoWords;
    int VideoSpreadX = 0;
    int VideoSpreadY = 0;
    Raster VideoFrame;
    QStringList VideoCodecNames;  // the entries of CodecBox, "Uncompressed" last
    QStringList VideoCodecCodes;  // their four-character codes, empty for "Uncompressed"
    bool VideoReady = false;      // a video (or the test bitmaps) was finished
    bool VideoCancelled = false;  // ... and it was stopped early, so it is shorter
    bool VideoTestFrames = false; // the test mode's bitmaps rather than a video file
    QString VideoFile;            // the temporary video, or the test mode's first bitmap
    int VideoBarMaximum = 0;      // the player bar's maximum
};
