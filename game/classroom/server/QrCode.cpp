/*
 * Encodes a text as a QR code with libqrencode and draws it as an image. qrModules encodes the
 * UTF-8 bytes at error correction level M and copies each module's dark bit into rows. qrImage
 * paints those rows black on white.
 */
#include "QrCode.h"

#include <qrencode.h>

#include <QPainter>

namespace vornel::classroom {

std::vector<std::vector<bool>> qrModules(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the smallest version that fits; the text is encoded as 8-bit
    // data, case-sensitive.
    QRcode* code = QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code) return {};
    std::vector<std::vector<bool>> rows(static_cast<std::size_t>(code->width),
                                        std::vector<bool>(static_cast<std::size_t>(code->width)));
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                code->data[y * code->width + x] & 1;
    QRcode_free(code);
    return rows;
}

QImage qrImage(const QString& text, int scale) {
    const auto modules = qrModules(text);
    if (modules.empty()) return {};
    // The 8 adds four light modules on each side. A 25-module code at scale 4 gives a (25 + 8) × 4
    // = 132-pixel square.
    const int n = static_cast<int>(modules.size()) + 8;
    QImage image(n * scale, n * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (std::size_t y = 0; y < modules.size(); ++y)
        for (std::size_t x = 0; x < modules.size(); ++x)
            if (modules[y][x])
                p.fillRect(static_cast<int>(x + 4) * scale, static_cast<int>(y + 4) * scale, scale, scale,
                           Qt::black);
    return image;
}

}  // namespace vornel::classroom
