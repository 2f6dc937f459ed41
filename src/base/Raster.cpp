#include "Raster.h"

void Raster::SetSize(int width, int height)
{
    width = width < 0 ? 0 : width;
    height = height < 0 ? 0 : height;
    if (width == image.width() && height == image.height() && !image.isNull())
        return;
    if (width == 0 || height == 0) {
        image = QImage();
        return;
    }
    image = QImage(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        throw std::bad_alloc();
}

void Raster::Clear(ArgbColor color)
{
    if (!image.isNull())
        image.fill(color);
}
