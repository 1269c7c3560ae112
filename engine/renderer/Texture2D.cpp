#include "engine/renderer/Texture2D.h"

#include <SDL2/SDL_image.h>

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

// Decodes any format SDL_image knows into tightly packed RGBA8, rows top to bottom.
bool decode(SDL_RWops* rw, std::vector<uint8_t>& rgba, int& w, int& h)
{
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return false;
    w = converted->w;
    h = converted->h;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(converted);
    for (int y = 0; y < h; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * w * 4], static_cast<uint8_t*>(converted->pixels) + y * converted->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}
} // namespace

namespace gl {
bool available() { return g_glAvailable; }
void setAvailable(bool on) { g_glAvailable = on; }
} // namespace gl

Texture2D* Texture2D::createWithRGBA(const uint8_t* pixels, int width, int height, const std::string& name)
{
    if (!pixels || width <= 0 || height <= 0) return nullptr;
    auto* t = new Texture2D();
    t->_width = width;
    t->_height = height;
    t->_path = name;
    size_t count = static_cast<size_t>(width) * height;
    t->_premultiplied.resize(count * 4);
    t->_alpha.resize(count);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            size_t i = static_cast<size_t>(y) * width + x;
            const uint8_t* p = pixels + i * 4;
            uint8_t a = p[3];
            uint8_t* q = &t->_premultiplied[i * 4];
            q[0] = static_cast<uint8_t>((p[0] * a + 127) / 255);
            q[1] = static_cast<uint8_t>((p[1] * a + 127) / 255);
            q[2] = static_cast<uint8_t>((p[2] * a + 127) / 255);
            q[3] = a;
            t->_alpha[static_cast<size_t>(height - 1 - y) * width + x] = a;
        }
    }
    t->upload();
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
    return createWithImageData(data, fullPath);
}

Texture2D* Texture2D::createWithImageData(const std::vector<uint8_t>& encoded, const std::string& name)
{
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    if (!rw || !decode(rw, rgba, w, h)) {
        logAt(LogLevel::Warning, "texture: cannot decode %s (%s)", name.c_str(), IMG_GetError());
        return nullptr;
    }
    return createWithRGBA(rgba.data(), w, h, name);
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

bool Texture2D::upload()
{
    if (!gl::available()) return false;
    if (!_glName) glGenTextures(1, &_glName);
    glBindTexture(GL_TEXTURE_2D, _glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows go up top-first; texture coordinates below are flipped to match.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _premultiplied.data());
    return true;
}

void Texture2D::reload()
{
    _glName = 0;
    upload();
}

void Texture2D::setAntiAliased(bool on)
{
    if (!_glName || !gl::available()) return;
    glBindTexture(GL_TEXTURE_2D, _glName);
    GLint filter = on ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

uint8_t Texture2D::alphaAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    return _alpha[static_cast<size_t>(y) * _width + x];
}

} // namespace engine
