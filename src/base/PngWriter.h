#pragma once
// Writing an opaque picture as a 24-bit PNG straight from its 32-bit rows. The rows are filtered
// with one fixed filter instead of trying every filter on every row, and compressed at zlib's
// fastest level, a large picture's two halves at the same time: the same pixels as any PNG writer
// gives, in a fraction of the time.

#include "base/Result.h"

#include <QImage>
#include <QIODevice>
#include <QString>

// Writes image (Format_RGB32 or Format_ARGB32, its alpha ignored) to device, with dotsPerMeter in
// both directions when above 0.
Result<void> WriteOpaquePng(QIODevice& device, const QImage& image, int dotsPerMeter);
