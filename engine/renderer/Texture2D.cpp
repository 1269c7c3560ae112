#include "engine/renderer/Texture2D.h"

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/renderer/GL.h"

namespace engine {

namespace {
bool g_glAvailable = false;
std::unordered_set<Texture2D*>& liveTextures()
{
    static std::unordered_set<Texture2D*> textures;
    return textures;
}

// Decodes any format SDL_image knows into an RGBA8 surface (bytes R, G, B, A), rows top to bottom.
SDL_Surface* decode(SDL_RWops* rw)
{
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return nullptr;
    if (loaded->format->format == SDL_PIXELFORMAT_ABGR8888) return loaded;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    return converted;
}
// The density a PNG declares in a tEXt chunk "grabbaroo-density" before its pixel data; 1 when it declares none
// (or something outside 1..8).
float declaredDensity(const std::vector<uint8_t>& png)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const char kKey[] = "grabbaroo-density";
    if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) return 1.0f;
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const uint32_t length = (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) | (uint32_t(png[at + 2]) << 8) |
                                uint32_t(png[at + 3]);
        const char* type = reinterpret_cast<const char*>(&png[at + 4]);
        if (length > png.size() - at - 12) break;
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) break;
        if (std::memcmp(type, "tEXt", 4) == 0 && length > sizeof kKey &&
            std::memcmp(&png[at + 8], kKey, sizeof kKey) == 0) {
            std::string value(reinterpret_cast<const char*>(&png[at + 8 + sizeof kKey]), length - sizeof kKey);
            const float d = std::strtof(value.c_str(), nullptr);
            return d >= 1.0f && d <= 8.0f ? d : 1.0f;
        }
        at += 12 + length;
    }
    return 1.0f;
}
} // namespace

namespace gl {
bool available() { return g_glAvailable; }
void setAvailable(bool on) { g_glAvailable = on; }
} // namespace gl

void Texture2D::premultiplyAndMask(uint8_t* rows, int pitch)
{
    size_t maskRow = (static_cast<size_t>(_width) + 7) / 8;
    _coverage.assign(maskRow * _height, 0);
    for (int y = 0; y < _height; ++y) {
        uint8_t* p = rows + static_cast<size_t>(y) * pitch;
        uint8_t* mask = &_coverage[static_cast<size_t>(_height - 1 - y) * maskRow];
        for (int x = 0; x < _width; ++x, p += 4) {
            unsigned a = p[3];
            if (a == 255) {
                mask[x >> 3] |= static_cast<uint8_t>(1u << (x & 7));
                continue;
            }
            if (a) mask[x >> 3] |= static_cast<uint8_t>(1u << (x & 7));
            p[0] = static_cast<uint8_t>((p[0] * a + 127) / 255);
            p[1] = static_cast<uint8_t>((p[1] * a + 127) / 255);
            p[2] = static_cast<uint8_t>((p[2] * a + 127) / 255);
        }
    }
}

Texture2D* Texture2D::createWithRGBA(const uint8_t* pixels, int width, int height, const std::string& name)
{
    if (!pixels || width <= 0 || height <= 0) return nullptr;
    auto* t = new Texture2D();
    t->_width = width;
    t->_height = height;
    t->_path = name;
    // Made in memory: nothing to read again after a context loss, so the premultiplied copy stays.
    t->_premultiplied.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    t->premultiplyAndMask(t->_premultiplied.data(), width * 4);
    t->upload(t->_premultiplied.data(), width * 4);
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath)
{
    std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (data.empty()) {
        logAt(LogLevel::Warning, "texture: cannot read %s", fullPath.c_str());
        return nullptr;
    }
    Texture2D* t = fromEncoded(data, fullPath, false);
    if (t) t->_fromFile = true;
    return t;
}

Texture2D* Texture2D::createWithImageData(const std::vector<uint8_t>& encoded, const std::string& name)
{
    return fromEncoded(encoded, name, true);
}

Texture2D* Texture2D::fromEncoded(const std::vector<uint8_t>& encoded, const std::string& name, bool keepCopy)
{
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    SDL_Surface* surface = rw ? decode(rw) : nullptr;
    if (!surface) {
        logAt(LogLevel::Warning, "texture: cannot decode %s (%s)", name.c_str(), IMG_GetError());
        return nullptr;
    }
    auto* t = new Texture2D();
    t->_width = surface->w;
    t->_height = surface->h;
    t->_density = declaredDensity(encoded);
    t->_path = name;
    // Premultiplied in the decoded surface itself and uploaded from there: the picture's only CPU copy is
    // freed right after, the GPU keeps its own.
    SDL_LockSurface(surface);
    auto* rows = static_cast<uint8_t*>(surface->pixels);
    t->premultiplyAndMask(rows, surface->pitch);
    t->upload(rows, surface->pitch);
    if (keepCopy) {
        t->_premultiplied.resize(static_cast<size_t>(t->_width) * t->_height * 4);
        for (int y = 0; y < t->_height; ++y)
            std::memcpy(&t->_premultiplied[static_cast<size_t>(y) * t->_width * 4],
                        rows + static_cast<size_t>(y) * surface->pitch, static_cast<size_t>(t->_width) * 4);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    t->autorelease();
    return t;
}

Texture2D::Texture2D() { liveTextures().insert(this); }

Texture2D::~Texture2D()
{
    liveTextures().erase(this);
    if (_glName && gl::available()) glDeleteTextures(1, &_glName);
}

void Texture2D::reloadAll()
{
    for (Texture2D* texture : liveTextures()) texture->reload();
}

bool Texture2D::upload(const uint8_t* premultiplied, int pitch)
{
    if (!gl::available() || !premultiplied) return false;
    if (!_glName) glGenTextures(1, &_glName);
    glBindTexture(GL_TEXTURE_2D, _glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows go up top-first; texture coordinates below are flipped to match.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return true;
}

void Texture2D::reload()
{
    _glName = 0;
    if (!_premultiplied.empty()) {
        upload(_premultiplied.data(), _width * 4);
        return;
    }
    if (!_fromFile) return;
    std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(_path);
    SDL_RWops* rw = data.empty() ? nullptr : SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* surface = rw ? decode(rw) : nullptr;
    if (!surface || surface->w != _width || surface->h != _height) {
        if (surface) SDL_FreeSurface(surface);
        logAt(LogLevel::Warning, "texture: cannot read %s again after the context was lost", _path.c_str());
        return;
    }
    SDL_LockSurface(surface);
    // The mask is rebuilt too; it comes out the same.
    premultiplyAndMask(static_cast<uint8_t*>(surface->pixels), surface->pitch);
    upload(static_cast<const uint8_t*>(surface->pixels), surface->pitch);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

void Texture2D::setAntiAliased(bool on)
{
    if (!_glName || !gl::available()) return;
    glBindTexture(GL_TEXTURE_2D, _glName);
    GLint filter = on ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

bool Texture2D::isCoveredAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height || _coverage.empty()) return false;
    size_t maskRow = (static_cast<size_t>(_width) + 7) / 8;
    return (_coverage[static_cast<size_t>(y) * maskRow + (x >> 3)] >> (x & 7)) & 1;
}

} // namespace engine
