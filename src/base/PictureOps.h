#pragma once
// Small picture operations that masks are made of: resampling, the normal form of a mask
// picture, edge detection, negative, black-and-white threshold, thickening of dark pixels,
// inversion and the alpha channel as a grey picture. Every operation takes and gives 32-bit
// ARGB pictures (QImage::Format_ARGB32) and leaves its input alone.

#include "Colors.h"

#include <QImage>

// The normal form of a mask picture: 725 x 513, the landscape proportion of the A series.
inline constexpr int kMaskNormalWidth = 725;
inline constexpr int kMaskNormalHeight = 513;

// Nearest-pixel resampling to width x height (both at least 1).
[[nodiscard]] QImage ResampleNearest(const QImage& picture, int width, int height);
// Bilinear resampling to width x height (both at least 1).
[[nodiscard]] QImage ResampleBilinear(const QImage& picture, int width, int height);

// Brings any picture to the 725 x 513 normal form: a picture already in the A proportion
// (sqrt 2 x h / w within 0.98 to 1.02) is resampled to it by nearest pixel; any other is resampled
// bilinearly to fit and centred in a frame of the fill colour. An empty picture gives an empty one.
[[nodiscard]] QImage NormaliseMaskPicture(const QImage& picture, ArgbColor fill);
// Where NormaliseMaskPicture puts a picture of width x height inside the normal form.
[[nodiscard]] QRect NormalisedPictureRect(int width, int height);

// The Sobel edge strength of the picture's brightness, as an opaque grey picture (strong edges
// light). The outermost pixels repeat their neighbours.
[[nodiscard]] QImage SobelEdges(const QImage& picture);
// The colour channels turned to 255 minus their value; the alpha stays.
[[nodiscard]] QImage Negative(const QImage& picture);
// Pixels darker than the threshold (brightness 0.299 R + 0.587 G + 0.114 B below it) become opaque
// black, all others opaque white.
[[nodiscard]] QImage BlackAndWhite(const QImage& picture, int threshold);
// For every pixel of the picture that is not white, the square from (x - r, y - r) to (x + r, y + r),
// the right and bottom edges excluded, becomes opaque black in a copy of the picture.
[[nodiscard]] QImage ThickenDark(const QImage& picture, int radius);
// The alpha channel as an opaque grey picture: opaque white, transparent black.
[[nodiscard]] QImage AlphaAsGrey(const QImage& picture);

// The brightness of a pixel, 0 to 255.
[[nodiscard]] int PixelBrightness(ArgbColor pixel);
