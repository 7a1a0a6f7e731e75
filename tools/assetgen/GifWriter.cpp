/*
 * Writes single-frame GIF files and turns true-colour pixels into the indexed images they need.
 * quantise reduces ARGB pixels to a palette by median cut and maps each pixel to its nearest
 * entry. encodeGif writes the header, the padded global palette, an optional transparency block
 * and the image. lzwEncode compresses the pixels through BitWriter into a
 * least-significant-bit-first code stream, which encodeGif then cuts into length-prefixed
 * sub-blocks.
 */
#include "GifWriter.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_map>

namespace vornel::assetgen {

namespace {

// Packs variable-width codes into bytes, least significant bit first: each code goes above the
// bits still pending, and whole bytes are taken from the bottom.
class BitWriter {
public:
    void write(std::uint32_t code, int bits) {
        // Fewer than 8 bits are pending before each write and codes are at most 12 bits wide, so
        // the 32-bit accumulator cannot overflow.
        m_acc |= code << m_count;
        m_count += bits;
        while (m_count >= 8) {
            m_out.push_back(std::uint8_t(m_acc & 0xFF));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    std::vector<std::uint8_t> finish() {
        // The last partial byte is written with its unused high bits set to zero.
        if (m_count > 0) m_out.push_back(std::uint8_t(m_acc & 0xFF));
        m_acc = 0;
        m_count = 0;
        return std::move(m_out);
    }

private:
    std::vector<std::uint8_t> m_out;
    std::uint32_t m_acc = 0;
    int m_count = 0;
};

// Writes v as two bytes, low byte first.
void put16(std::vector<std::uint8_t>& b, int v) {
    b.push_back(std::uint8_t(v & 0xFF));
    b.push_back(std::uint8_t((v >> 8) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> lzwEncode(const std::vector<std::uint8_t>& indices, int minCodeSize) {
    // The clear and end codes come right after the palette indices. For minCodeSize 2 they are 4
    // and 5, new entries start at 6, and codes begin 3 bits wide.
    const std::uint32_t clear = 1u << minCodeSize, end = clear + 1;
    BitWriter out;
    // The key is unique because a prefix code is below 4096 and a value fits in a byte.
    std::unordered_map<std::uint32_t, std::uint32_t> table;  // (prefix << 8 | value) -> code
    int codeSize = minCodeSize + 1;
    std::uint32_t next = end + 1;
    auto reset = [&] {
        table.clear();
        codeSize = minCodeSize + 1;
        next = end + 1;
    };
    out.write(clear, codeSize);
    // An empty image is written as just a clear code and an end code.
    if (indices.empty()) {
        out.write(end, codeSize);
        return out.finish();
    }
    std::uint32_t prefix = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const std::uint32_t value = indices[i];
        const std::uint32_t key = (prefix << 8) | value;
        const auto found = table.find(key);
        // The current string plus value is already in the table, so the string grows and nothing
        // is written yet.
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        out.write(prefix, codeSize);
        // The reader adds the same entry one code later; the code size grows
        // once the entry just added no longer fits in it.
        table.emplace(key, next);
        if (next >= (1u << codeSize) && codeSize < 12) ++codeSize;
        ++next;
        // At 4096 entries the table is full. A clear code, written at the current width, tells the
        // reader to reset as well, and both sides start again at minCodeSize + 1 bits.
        if (next >= 4096) {
            out.write(clear, codeSize);
            reset();
        }
        prefix = value;
    }
    // The string still being built at the end is written before the end code.
    out.write(prefix, codeSize);
    out.write(end, codeSize);
    return out.finish();
}

std::vector<std::uint8_t> encodeGif(const IndexedImage& image) {
    if (image.palette.empty() || image.palette.size() > 256)
        throw std::invalid_argument("a GIF palette holds 1 to 256 colours");
    if (image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
        throw std::invalid_argument("pixel count does not match the size");
    // bits is the smallest width, at least 1, whose table holds the palette: 5 colours → 3 bits,
    // an 8-entry table whose last 3 entries are written as black.
    int bits = 1;
    while ((1u << bits) < image.palette.size()) ++bits;
    const int tableSize = 1 << bits;

    std::vector<std::uint8_t> b{'G', 'I', 'F', '8', '9', 'a'};
    put16(b, image.width);
    put16(b, image.height);
    // The high bit says a global colour table follows; bits 4–6 and bits 0–2 both hold bits − 1,
    // the colour resolution and the table size.
    b.push_back(std::uint8_t(0x80 | ((bits - 1) << 4) | (bits - 1)));  // global table, its size
    b.push_back(0);                                                    // background colour
    b.push_back(0);                                                    // pixel aspect
    for (int i = 0; i < tableSize; ++i) {
        const std::uint32_t c = i < int(image.palette.size()) ? image.palette[std::size_t(i)] : 0;
        // Palette entries are 0xRRGGBB and are written as red, green and blue bytes.
        b.push_back(std::uint8_t(c >> 16));
        b.push_back(std::uint8_t(c >> 8));
        b.push_back(std::uint8_t(c));
    }
    if (image.transparentIndex >= 0) {
        // Graphic control extension: transparent colour, restore to background.
        b.insert(b.end(), {0x21, 0xF9, 0x04, 0x09, 0, 0, std::uint8_t(image.transparentIndex), 0});
    }
    b.push_back(0x2C);
    put16(b, 0);
    put16(b, 0);
    put16(b, image.width);
    put16(b, image.height);
    b.push_back(0);  // no local table, not interlaced
    // The LZW minimum code size may not be below 2, so a 2-colour image still starts at 2.
    const int minCodeSize = std::max(2, bits);
    b.push_back(std::uint8_t(minCodeSize));
    const auto data = lzwEncode(image.pixels, minCodeSize);
    // The compressed data goes out in sub-blocks of at most 255 bytes, each after a length byte:
    // 600 bytes become blocks of 255, 255 and 90.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - at);
        b.push_back(std::uint8_t(n));
        b.insert(b.end(), data.begin() + std::ptrdiff_t(at), data.begin() + std::ptrdiff_t(at + n));
    }
    b.push_back(0);     // end of the image data
    b.push_back(0x3B);  // trailer
    return b;
}

namespace {

// A group of pixel colours in the median cut, with duplicates kept so each pixel counts once.
// measure must run after colours changes, so that channel and range describe the current contents.
struct Box {
    std::vector<std::uint32_t> colours;  // 0xRRGGBB, one per pixel
    int channel = 0;                     // widest channel: 0 red, 1 green, 2 blue
    int range = 0;
    void measure() {
        std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
        for (std::uint32_t c : colours)
            for (int k = 0; k < 3; ++k) {
                const int v = int((c >> (16 - 8 * k)) & 0xFF);
                lo[std::size_t(k)] = std::min(lo[std::size_t(k)], v);
                hi[std::size_t(k)] = std::max(hi[std::size_t(k)], v);
            }
        // Starting at -1 with a strict comparison, ties go to the earlier channel: red before
        // green before blue.
        range = -1;
        for (int k = 0; k < 3; ++k)
            if (hi[std::size_t(k)] - lo[std::size_t(k)] > range)
                range = hi[std::size_t(k)] - lo[std::size_t(k)], channel = k;
    }
    std::uint32_t average() const {
        std::array<std::uint64_t, 3> sum{};
        for (std::uint32_t c : colours)
            for (int k = 0; k < 3; ++k) sum[std::size_t(k)] += (c >> (16 - 8 * k)) & 0xFF;
        // Each channel's mean is rounded to the nearest value. n is at least 1, so an empty box
        // averages to black instead of dividing by zero.
        const std::uint64_t n = std::max<std::size_t>(1, colours.size());
        return std::uint32_t(((sum[0] + n / 2) / n) << 16 | ((sum[1] + n / 2) / n) << 8 |
                             ((sum[2] + n / 2) / n));
    }
};

}  // namespace

IndexedImage quantise(int width, int height, const std::vector<std::uint32_t>& argb, int colours,
                      bool transparent) {
    IndexedImage image;
    image.width = width;
    image.height = height;
    // One palette entry is held back for transparency, so 16 colours with transparency leave 15
    // for the boxes. The clamp keeps at least one box and at most 256 entries in total.
    const int usable = std::clamp(colours - (transparent ? 1 : 0), 1, transparent ? 255 : 256);

    Box all;
    for (std::uint32_t p : argb)
        if (!transparent || (p >> 24) >= 128) all.colours.push_back(p & 0xFFFFFF);
    std::vector<Box> boxes;
    if (!all.colours.empty()) {
        all.measure();
        boxes.push_back(std::move(all));
    }
    // Split the box with the widest spread at the median of that spread.
    while (int(boxes.size()) < usable) {
        // The box to split is the one with the largest range times pixel count, so a crowded box
        // with a middling spread goes before a wide box with few pixels.
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return std::uint64_t(a.range) * a.colours.size() < std::uint64_t(b.range) * b.colours.size();
        });
        // Splitting stops early when there are no boxes, or when the chosen box holds a single
        // colour or a single pixel.
        if (widest == boxes.end() || widest->range <= 0 || widest->colours.size() < 2) break;
        const int shift = 16 - 8 * widest->channel;
        auto& cs = widest->colours;
        std::sort(cs.begin(), cs.end(), [shift](std::uint32_t a, std::uint32_t b) {
            return ((a >> shift) & 0xFF) < ((b >> shift) & 0xFF);
        });
        Box upper;
        // After sorting on the widest channel, the upper half moves to a new box and the lower
        // half stays: of 7 colours, 3 stay and 4 move.
        upper.colours.assign(cs.begin() + std::ptrdiff_t(cs.size() / 2), cs.end());
        cs.resize(cs.size() / 2);
        // Both boxes are measured before push_back, which may reallocate boxes and leave widest
        // and cs dangling.
        widest->measure();
        upper.measure();
        boxes.push_back(std::move(upper));
    }

    if (transparent) {
        image.transparentIndex = 0;
        // Index 0 is the transparent entry; its colour is a placeholder that the nearest-colour
        // search skips.
        image.palette.push_back(0xFFFFFF);
    }
    for (const Box& box : boxes) image.palette.push_back(box.average());
    // With no boxes and no transparency, one black entry keeps the palette within encodeGif's 1 to
    // 256 check.
    if (image.palette.empty()) image.palette.push_back(0);

    // Caches the palette index found for each distinct colour, so each colour is searched only
    // once.
    std::unordered_map<std::uint32_t, std::uint8_t> nearest;
    image.pixels.resize(argb.size());
    const std::size_t first = transparent ? 1 : 0;
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint32_t p = argb[i];
        if (transparent && (p >> 24) < 128) {
            image.pixels[i] = 0;
            continue;
        }
        const std::uint32_t rgb = p & 0xFFFFFF;
        auto it = nearest.find(rgb);
        if (it == nearest.end()) {
            // When the image is transparent, the search starts after index 0, so an opaque pixel
            // never gets the transparent index.
            std::size_t best = first;
            long bestDistance = -1;
            for (std::size_t k = first; k < image.palette.size(); ++k) {
                const std::uint32_t c = image.palette[k];
                const long dr = long((rgb >> 16) & 0xFF) - long((c >> 16) & 0xFF);
                const long dg = long((rgb >> 8) & 0xFF) - long((c >> 8) & 0xFF);
                const long db = long(rgb & 0xFF) - long(c & 0xFF);
                // Squared differences are weighted 3, 4 and 2 for red, green and blue; on a tie,
                // the earlier entry stays.
                const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (bestDistance < 0 || d < bestDistance) best = k, bestDistance = d;
            }
            // The palette has at most 256 entries, so best fits in a byte.
            it = nearest.emplace(rgb, std::uint8_t(best)).first;
        }
        image.pixels[i] = it->second;
    }
    return image;
}

}  // namespace vornel::assetgen
