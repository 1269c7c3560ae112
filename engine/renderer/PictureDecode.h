// Pictures that arrive from outside the game (a web page's): their size read from the file's header before any
// pixel is decoded, and decoded only when that size is within the caller's bounds. A file whose size cannot be
// read from its header is not decoded at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class PictureFormat { PNG, JPEG, GIF, BMP };

struct PictureHeader {
    PictureFormat format = PictureFormat::PNG;
    int width = 0;
    int height = 0;
};

// The format and size as the header states them (for a GIF, the largest of its screen and first frame); empty
// for any other format or a header cut short.
std::optional<PictureHeader> readPictureHeader(const void* data, size_t size);

struct DecodedPicture {
    int width = 0;
    int height = 0;
    // One word a pixel, 0xAARRGGBB in native byte order with the colour premultiplied by alpha, rows top first.
    std::vector<uint32_t> argb;
};

// Decodes with the decoder of the format the header names, when neither side exceeds maxSide and the pixels fit
// in maxPixels; otherwise (or when the file does not decode) empty, with the reason in why.
std::optional<DecodedPicture> decodePicture(const void* data, size_t size, int maxSide, size_t maxPixels,
                                            std::string& why);

} // namespace engine
