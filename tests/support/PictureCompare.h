#pragma once
// Comparing two pictures in the tests: how far apart they are, channel by channel.

#include <QImage>

// Mean absolute difference per colour channel of two pictures of one size (a huge value when the
// sizes differ).
[[nodiscard]] double MeanDifference(const QImage& a, const QImage& b);
