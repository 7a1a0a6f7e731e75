#pragma once
// GIF files (GIF89a, one image, LZW-compressed), with an optional
// transparent colour. Qt reads GIF but does not write it.

#include <cstdint>
#include <vector>

namespace vornel::assetgen {

struct IndexedImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB, at most 256 entries
    std::vector<std::uint8_t> pixels;    // width * height palette indices, row by row
    int transparentIndex = -1;           // -1: no transparent colour
};

std::vector<std::uint8_t> encodeGif(const IndexedImage& image);

// The LZW code stream of the image data as GIF stores it (before it is cut
// into sub-blocks), for `minCodeSize` bits per pixel value.
std::vector<std::uint8_t> lzwEncode(const std::vector<std::uint8_t>& indices, int minCodeSize);

// Reduces a picture of 0xAARRGGBB pixels to at most `colours` colours
// (median cut, then the nearest colour for each pixel). Pixels whose alpha
// is below 128 become the transparent colour (index 0) when `transparent`.
IndexedImage quantise(int width, int height, const std::vector<std::uint32_t>& argb, int colours,
                      bool transparent);

}  // namespace vornel::assetgen
