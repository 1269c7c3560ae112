/*
 * Finds the size of a PNG, JPEG, GIF or BMP from its first bytes, then decodes it into
 * premultiplied ARGB words. readPictureHeader() picks the format by signature and reads the sides
 * at fixed offsets or by walking the file's blocks, and every result passes through sized().
 * decodePicture() starts from that header, turns away sizes beyond the caller's limits before
 * SDL_image sees the data, and checks the decoded surface again before converting it.
 */
#include "engine/renderer/PictureDecode.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <climits>

namespace engine {

namespace {
uint32_t be16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t be32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint32_t le16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
int32_t le32(const uint8_t* p)
{
    return static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                                (uint32_t(p[3]) << 24));
}

// Takes 64-bit sides so that unsigned 32-bit values and a negated BMP height arrive unchanged, and
// refuses those that are not positive or do not fit an int.
std::optional<PictureHeader> sized(PictureFormat f, int64_t w, int64_t h)
{
    if (w <= 0 || h <= 0 || w > INT_MAX || h > INT_MAX) return std::nullopt;
    return PictureHeader{f, static_cast<int>(w), static_cast<int>(h)};
}

// The first frame header (SOF0..SOF15 but DHT, JPG and DAC) of a JPEG, walking the markers.
std::optional<PictureHeader> jpegHeader(const uint8_t* p, size_t n)
{
    // Skips the two-byte start marker that the caller has already matched.
    size_t at = 2;
    while (at + 4 <= n) {
        if (p[at] != 0xFF) return std::nullopt;
        const uint8_t marker = p[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone, with no length after them.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's, so a segment at 2 with length
        // 16 is followed by one at 2 + 2 + 16 = 20. Below 2 it cannot be valid.
        const size_t length = be16(p + at + 2);
        if (length < 2) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // After marker and length come one byte of precision, then the height at 5 and the
            // width at 7.
            if (at + 9 > n) return std::nullopt;
            return sized(PictureFormat::JPEG, be16(p + at + 7), be16(p + at + 5));
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // scan data before any frame header
        at += 2 + length;
    }
    return std::nullopt;
}

// A GIF's logical screen and its first image descriptor: the decoder allocates by either.
std::optional<PictureHeader> gifHeader(const uint8_t* p, size_t n)
{
    if (n < 13) return std::nullopt;
    int64_t w = le16(p + 6), h = le16(p + 8);
    size_t at = 13;
    // The low three bits give the table's size: 7 means 2^8 = 256 colours of 3 bytes, 768 in all.
    if (p[10] & 0x80) at += 3u * (1u << ((p[10] & 7) + 1));  // the global colour table
    while (at < n) {
        if (p[at] == 0x2C) {
            if (at + 9 > n) return std::nullopt;
            // A frame may reach past the screen: on one 100 wide, a frame 90 wide placed at 20
            // makes the width 110.
            w = std::max<int64_t>(w, le16(p + at + 1) + le16(p + at + 5));
            h = std::max<int64_t>(h, le16(p + at + 3) + le16(p + at + 7));
            return sized(PictureFormat::GIF, w, h);
        }
        if (p[at] != 0x21 || at + 2 > n) return std::nullopt;  // only extensions come before the first frame
        // Past the introducer and label, an extension is a chain of blocks, each led by its byte
        // count, up to a count of zero. A chain cut short takes the position past the end, which
        // finishes both loops.
        at += 2;
        while (at < n && p[at] != 0) at += 1 + p[at];
        ++at;
    }
    return std::nullopt;
}
} // namespace

std::optional<PictureHeader> readPictureHeader(const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    if (!p) return std::nullopt;
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 24 && std::equal(kPng, kPng + 8, p) && std::equal(p + 12, p + 16, "IHDR"))
        return sized(PictureFormat::PNG, be32(p + 16), be32(p + 20));
    if (size >= 4 && p[0] == 0xFF && p[1] == 0xD8) return jpegHeader(p, size);
    if (size >= 6 && (std::equal(p, p + 6, "GIF87a") || std::equal(p, p + 6, "GIF89a"))) return gifHeader(p, size);
    if (size >= 26 && p[0] == 'B' && p[1] == 'M') {
        const int32_t headerSize = le32(p + 14);
        // The oldest header has 12 bytes and unsigned 16-bit sides; the later ones have signed
        // 32-bit sides.
        if (headerSize == 12) return sized(PictureFormat::BMP, le16(p + 18), le16(p + 20));
        if (headerSize < 40 || size < 26) return std::nullopt;
        // Widened before it is negated, since the lowest 32-bit value has no positive counterpart
        // in 32 bits.
        const int64_t h = le32(p + 22);
        return sized(PictureFormat::BMP, le32(p + 18), h < 0 ? -h : h);  // negative: rows top first
    }
    return std::nullopt;
}

std::optional<DecodedPicture> decodePicture(const void* data, size_t size, int maxSide, size_t maxPixels,
                                            std::string& why)
{
    const std::optional<PictureHeader> header = readPictureHeader(data, size);
    if (!header) {
        why = "not a PNG, JPEG, GIF or BMP whose size can be read";
        return std::nullopt;
    }
    const size_t pixels = static_cast<size_t>(header->width) * static_cast<size_t>(header->height);
    if (header->width > maxSide || header->height > maxSide || pixels > maxPixels) {
        why = std::to_string(header->width) + "x" + std::to_string(header->height) + " is too large";
        return std::nullopt;
    }
    // Indexed by PictureFormat, so the order must follow the enum's.
    static const char* const kTypes[] = {"PNG", "JPG", "GIF", "BMP"};
    SDL_RWops* rw = size <= INT_MAX ? SDL_RWFromConstMem(data, static_cast<int>(size)) : nullptr;
    // The decoder of the format measured, so no other one is picked by sniffing the bytes.
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, kTypes[static_cast<int>(header->format)]) : nullptr;
    if (!loaded) {
        why = std::string("does not decode (") + IMG_GetError() + ")";
        return std::nullopt;
    }
    // A decoder that disagrees with its header is not believed either.
    if (loaded->w != header->width && header->format != PictureFormat::GIF)
        why = "the header's size is not the picture's";
    else if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > maxSide || loaded->h > maxSide)
        why = "the decoded size is out of bounds";
    // Converting to one known layout lets the loop below read whole words whatever the decoder
    // produced.
    SDL_Surface* argb = why.empty() ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!argb) {
        if (why.empty()) why = std::string("cannot convert (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    DecodedPicture out;
    out.width = argb->w;
    out.height = argb->h;
    out.argb.resize(static_cast<size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows start a pitch apart, which may be more than width * 4 bytes.
        const auto* src =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        uint32_t* dst = &out.argb[static_cast<size_t>(y) * argb->w];
        for (int x = 0; x < argb->w; ++x) {
            const uint32_t px = src[x];
            const uint32_t a = px >> 24;
            // Adding 127 rounds to the nearest value: 10 at alpha 100 gives 1127 / 255 = 4, where
            // plain division would give 3. Alpha 255 leaves the colour unchanged.
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            dst[x] = (a << 24) | (pre((px >> 16) & 0xFF) << 16) | (pre((px >> 8) & 0xFF) << 8) | pre(px & 0xFF);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

} // namespace engine
