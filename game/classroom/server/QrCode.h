#pragma once
// A QR code of a text, as dark and light modules (libqrencode).

#include <QImage>
#include <QString>
#include <vector>

namespace vornel::classroom {

// The modules, row by row (true = dark); empty when the text cannot be
// encoded.
std::vector<std::vector<bool>> qrModules(const QString& text);
// The code drawn black on white with a quiet zone of four modules, each
// module `scale` pixels.
QImage qrImage(const QString& text, int scale);

}  // namespace vornel::classroom
