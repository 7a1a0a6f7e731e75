#pragma once
// Small painting helpers shared by the generator's pictures.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vornel::assetgen {

inline constexpr double kPi = 3.14159265358979323846;

inline QImage canvas(int w, int h, bool alpha, QColor fill = Qt::white) {
    QImage img(w, h, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.fill(alpha ? QColor(Qt::transparent) : fill);
    return img;
}

inline void smooth(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
}

inline QFont boldFont(double pixelSize) {
    QFont f;
    f.setFamilies({"DejaVu Sans", "Liberation Sans"});
    f.setBold(true);
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    return f;
}

inline QImage downscale(const QImage& big, int w, int h) {
    return big.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace vornel::assetgen
