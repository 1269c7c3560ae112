/*
 * Encodes RGBA pixels as PNG in memory by giving SDL_image a stream whose write callback appends
 * to a vector. The pixels are wrapped in a surface without being copied, so the caller's buffer
 * has to stay valid for the whole call.
 */
#include "engine/renderer/PictureEncode.h"

#include <SDL2/SDL_image.h>

#include <cstring>

namespace engine {

namespace {
// An SDL stream that appends what is written to a vector: the encoder writes front to back and never seeks.
SDL_RWops* appendingTo(std::vector<uint8_t>& out)
{
    // The stream only borrows the vector, which must outlive it.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        auto* bytes = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
        // Only asking where the end is: what a tell does.
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return static_cast<Sint64>(bytes->size());
        return SDL_SetError("the PNG stream cannot seek");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), from, from + size * count);
        // SDL expects the number of objects written, not bytes.
        return count;
    };
    // Frees the stream alone; the bytes stay with the caller.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}
} // namespace

std::vector<uint8_t> encodePicturePNG(const uint8_t* rgba, int width, int height, std::string& why)
{
    std::vector<uint8_t> png;
    if (!rgba || width <= 0 || height <= 0) {
        why = "no pixels";
        return png;
    }
    // Packed as ABGR, a pixel lies in memory as R, G, B, A on a little-endian machine.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_RWops* out = surface ? appendingTo(png) : nullptr;
    // The final 1 has SDL_image close the stream.
    const bool ok = out && IMG_SavePNG_RW(surface, out, 1) == 0;
    if (!ok) {
        why = SDL_GetError();
        // A failed encode may have written part of the file already.
        png.clear();
    }
    if (surface) SDL_FreeSurface(surface);
    return png;
}

} // namespace engine
