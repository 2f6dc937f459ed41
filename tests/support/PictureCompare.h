#pragma once
// Comparing two pictures in the tests: how far apart they are, channel by channel.

#include <QImage>

// Mean absolute difference per colour channel of two pictures of one size (a huge value when the
// sizes differ).
[[nodiscard]] double MeanDifference(const QImage& a, const QImage& b);

// The share (0 to 1) of the pixels inked in either picture (not the background, taken from the
// first picture's corner) that differ: no pixel of the other picture within one pixel of one of
// them comes within the threshold of its colour, either way. Edges that two rasterisers
// anti-alias or hint a little differently do not count; a glyph off its place or missing does.
// The pictures are of one size (1 when they are not).
[[nodiscard]] double InkDifferenceShare(const QImage& a, const QImage& b, int threshold = 64);
