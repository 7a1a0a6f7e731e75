// Writes the sounds, tunes, pictures, tips and options of the delivered
// program folder:
//   vornel_assetgen <program folder> <tips source (UTF-8)>

#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BankMedia.h"
#include "DeliveredFiles.h"
#include "GifWriter.h"
#include "Pictures.h"
#include "SoundEffects.h"
#include "Tunes.h"
#include "WavWriter.h"

namespace fs = std::filesystem;
using namespace vornel;
using namespace vornel::assetgen;

namespace {

// Creates parent folders, then writes and closes the file. Closing flushes the stream, so the
// state checked afterwards also covers the buffered write. A failed write is reported and returned
// as false; create_directories can throw, which main catches.
bool writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
    return bool(out);
}

bool writePicture(const fs::path& file, const QImage& image) {
    fs::create_directories(file.parent_path());
    const std::string ext = file.extension().string();
    // GIFs are converted to ARGB32 and copied row by row into one packed array, because scan lines
    // may be padded. The array is passed to quantise with 256 and a flag for whether the source
    // has alpha, then encoded with encodeGif.
    if (ext == ".gif") {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        std::vector<std::uint32_t> pixels(std::size_t(argb.width()) * std::size_t(argb.height()));
        for (int y = 0; y < argb.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            std::copy(line, line + argb.width(), pixels.begin() + std::ptrdiff_t(y) * argb.width());
        }
        return writeBytes(
            file, encodeGif(quantise(argb.width(), argb.height(), pixels, 256, image.hasAlphaChannel())));
    }
    QImageWriter writer(QString::fromStdString(file.string()));
    // JPEG quality is fixed at 92 so repeated runs produce the same files.
    if (ext == ".jpg") writer.setQuality(92);
    // PNG keeps the original format and alpha; every other format gets an opaque RGB32 copy.
    const QImage out = ext == ".png" ? image : image.convertToFormat(QImage::Format_RGB32);
    if (!writer.write(out)) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", file.c_str(),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong argument count exits with 2; a caught exception exits with 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: vornel_assetgen <program folder> <tips source>\n");
        return 2;
    }
    // The application object is created before any picture is drawn or written.
    QGuiApplication app(argc, argv);
    const fs::path folder = argv[1];
    bool ok = true;
    try {
        // ok is combined with &=, so every file is still attempted after one fails, and the exit
        // code is 1 if any failed.
        for (const auto& sound : allSounds()) ok &= writeBytes(folder / sound.file, encodeWav(sound.make()));
        ok &= writeBytes(folder / "twinp.mid", menuTune());
        ok &= writeBytes(folder / "BASE" / "frere.mid", frereJacques());
        for (const auto& tune : bankTunes()) ok &= writeBytes(folder / tune.file, tune.make());
        for (const auto& picture : allPictures())
            ok &= writePicture(folder / picture.file.toStdString(), picture.draw());
        ok &= writeBytes(folder / "conseils.txt", encodeTips(readTipSource(argv[2])));
        const fs::path options = folder / kOptionsFile;
        std::error_code ec;
        // The options file is removed first, with errors ignored through ec, so writeOptions
        // starts from no file.
        fs::remove(options, ec);
        if (!writeOptions(deliveredOptions(), options)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", options.c_str());
            ok = false;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return ok ? 0 : 1;
}
