#include "PictureCompare.h"

#include <cstdlib>

double MeanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return 1e9;
    double sum = 0.0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const quint32*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const quint32*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            for (int shift = 0; shift < 24; shift += 8)
                sum += std::abs(static_cast<int>(p[col] >> shift & 0xFF) -
                                static_cast<int>(q[col] >> shift & 0xFF));
    }
    return sum / (3.0 * x.width() * x.height());
}
