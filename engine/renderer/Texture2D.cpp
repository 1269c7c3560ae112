#include "engine/renderer/Texture2D.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstddef>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/PageFile.h"

namespace engine {

namespace {
bool g_glAvailable = false;
std::unordered_set<Texture2D*>& liveTextures()
{
    static std::unordered_set<Texture2D*> textures;
    return textures;
}

std::unordered_map<std::string, Texture2D*>& livePages()
{
    static std::unordered_map<std::string, Texture2D*> pages;
    return pages;
}

// Atlas pages' rows kept for pictures made at run time, by the page's path.
std::unordered_map<std::string, std::pair<int, int>>& runTimeAreas()
{
    static std::unordered_map<std::string, std::pair<int, int>> areas;  // first row, rows
    return areas;
}

// Pages shared by pictures made at run time; each lives while a picture on it does.
std::vector<Texture2D*>& sharedPages()
{
    static std::vector<Texture2D*> pages;
    return pages;
}
constexpr int kSharedPageSide = 1024;
constexpr int kSharedPad = 2;       // repeated edge pixels around each picture, as its own texture would clamp
constexpr int kSharedMaxSide = 512;
constexpr int kCornerSide = 5;  // the white block at the top-left of the generator's pages

bool whiteCorner(const uint8_t* rows, int width, int height)
{
    if (width < kCornerSide || height < kCornerSide) return false;
    for (int y = 0; y < kCornerSide; ++y)
        for (int x = 0; x < kCornerSide * 4; ++x)
            if (rows[static_cast<size_t>(y) * width * 4 + x] != 255) return false;
    return true;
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
        const uint32_t length = (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) |
                                (uint32_t(png[at + 2]) << 8) | uint32_t(png[at + 3]);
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

namespace {
// A PNG whose chunks each end inside the file, up to its end chunk. A chunk that claims to run past the end
// (damaged or hostile bytes) makes the PNG decoder read on without end, so such a file is refused first.
bool pngChunksFit(const std::vector<uint8_t>& png)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) return true;  // not a PNG: not ours to judge
    size_t pos = 8;
    while (pos + 12 <= png.size()) {
        const uint8_t* p = png.data() + pos;
        uint64_t length = static_cast<uint64_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
        if (length > png.size() - pos - 12) return false;
        if (std::memcmp(p + 4, "IEND", 4) == 0) return true;
        pos += 12 + static_cast<size_t>(length);
    }
    return false;
}
} // namespace

Texture2D* Texture2D::fromEncoded(const std::vector<uint8_t>& encoded, const std::string& name, bool keepCopy)
{
    if (!pngChunksFit(encoded)) {
        logAt(LogLevel::Warning, "texture: cannot decode %s (a PNG chunk runs past the end of the file)", name.c_str());
        return nullptr;
    }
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

struct Texture2D::PendingRows {
    PageFile file;
    std::vector<uint8_t> strip;
};

bool Texture2D::openPage(const std::string& fullPath)
{
    // Inflated and sent up a strip of rows at a time: a page never needs a whole CPU copy, not even for a moment.
    auto pending = std::make_unique<PendingRows>();
    if (!pending->file.open(fullPath)) return false;
    _width = pending->file.width();
    _height = pending->file.height();
    _pending = std::move(pending);
    if (gl::available()) {
        if (!_glName) glGenTextures(1, &_glName);
        glBindTexture(GL_TEXTURE_2D, _glName);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    return true;
}

int Texture2D::readRows(int rows)
{
    if (!_pending) return 1;
    PageFile& file = _pending->file;
    // Whole strips: the rows asked for, rounded up to the strip they end in.
    const int end = rows <= 0 ? _height : std::min(_height, file.nextRow() + rows);
    bool ok = true;
    if (file.nextRow() < end && gl::available()) {
        glBindTexture(GL_TEXTURE_2D, _glName);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    while (ok && file.nextRow() < end) {
        const int top = file.nextRow();
        const int n = file.readStrip(_pending->strip);
        ok = n > 0;
        if (ok && top == 0) _whiteCorner = whiteCorner(_pending->strip.data(), _width, n);
        if (ok && gl::available())
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, _width, n, GL_RGBA, GL_UNSIGNED_BYTE, _pending->strip.data());
    }
    if (ok && file.nextRow() < _height) return 0;
    ok = ok && file.readCoverage(_coverage);
    _pending.reset();
    return ok ? 1 : -1;
}

bool Texture2D::readPage(const std::string& fullPath) { return openPage(fullPath) && readRows(0) == 1; }

Texture2D* Texture2D::beginPageFile(const std::string& fullPath)
{
    auto* t = new Texture2D();
    t->_path = fullPath;
    t->_fromFile = true;
    t->_isPage = true;
    if (!t->openPage(fullPath)) {
        logAt(LogLevel::Warning, "texture: %s is not an atlas page", fullPath.c_str());
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool Texture2D::readMoreRows(int rows)
{
    if (!_pending) return true;
    int r = readRows(rows);
    if (r == 0) return false;
    if (r == 1) {
        becomeLive();
    } else {
        logAt(LogLevel::Warning, "texture: %s is not an atlas page", _path.c_str());
        _width = _height = 0;
        _coverage.clear();
    }
    return true;
}

bool Texture2D::solidTexel(float& u, float& v) const
{
    const Texture2D* page = _page ? _page : this;
    if (!page->_whiteCorner) return false;
    // The middle of the corner block: linear filtering reads white from every side.
    u = (kCornerSide / 2 + 0.5f) / static_cast<float>(page->_width);
    v = (kCornerSide / 2 + 0.5f) / static_cast<float>(page->_height);
    return true;
}

Texture2D* Texture2D::createWithPageFile(const std::string& fullPath)
{
    auto* t = new Texture2D();
    if (!t->readPage(fullPath)) {
        logAt(LogLevel::Warning, "texture: %s is not an atlas page", fullPath.c_str());
        delete t;
        return nullptr;
    }
    t->_path = fullPath;
    t->_fromFile = true;
    t->_isPage = true;
    t->becomeLive();
    t->autorelease();
    return t;
}

void Texture2D::becomeLive()
{
    livePages()[_path] = this;
    auto area = runTimeAreas().find(_path);
    if (area != runTimeAreas().end() && area->second.first + area->second.second == _height)
        openRunTimeArea(area->second.first);
}

void Texture2D::reserveRunTimeArea(const std::string& fullPath, int x, int y, int width, int height)
{
    if (x != 0 || y < 0 || width <= 0 || height <= 0) return;
    runTimeAreas()[fullPath] = {y, height};
    (void)width;  // whole rows: the page's own width
}

void Texture2D::openRunTimeArea(int top)
{
    if (_shared || !gl::available()) return;
    _shared = std::make_unique<SharedPage>();
    _shared->nextShelfY = top;
    _shared->top = top;
    _premultiplied.assign(static_cast<size_t>(_width) * (_height - top) * 4, 0);
    // Before the run-time pages: a label lands here first, beside the pictures it is drawn with.
    sharedPages().insert(sharedPages().begin(), this);
}

Texture2D* Texture2D::livePage(const std::string& fullPath)
{
    auto it = livePages().find(fullPath);
    return it == livePages().end() ? nullptr : it->second;
}

Texture2D* Texture2D::createInPage(Texture2D* page, int x, int y, int width, int height, const std::string& name,
                                   int shownWidth, int shownHeight)
{
    if (!page || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > page->_width || y + height > page->_height)
        return nullptr;
    auto* t = new Texture2D();
    page->retain();
    t->_page = page;
    t->_pageX = x;
    t->_pageY = y;
    t->_storedW = width;
    t->_storedH = height;
    t->_width = shownWidth > 0 ? shownWidth : width;
    t->_height = shownHeight > 0 ? shownHeight : height;
    t->_path = name;
    // Stretched along an axis, the picture runs from its first texel's centre to its last's: filtering then never
    // reads a neighbour on the page, and a single texel is read alone wherever it is drawn.
    const float pw = static_cast<float>(page->_width), ph = static_cast<float>(page->_height);
    const bool stretchedX = t->_width != width, stretchedY = t->_height != height;
    t->_u0 = (static_cast<float>(x) + (stretchedX ? 0.5f : 0.0f)) / pw;
    t->_v0 = (static_cast<float>(y) + (stretchedY ? 0.5f : 0.0f)) / ph;
    t->_uScale = static_cast<float>(stretchedX ? width - 1 : width) / pw;
    t->_vScale = static_cast<float>(stretchedY ? height - 1 : height) / ph;
    t->autorelease();
    return t;
}

bool Texture2D::allocateSlot(int width, int height, int& x, int& y)
{
    int cw = width + 2 * kSharedPad;
    int ch = (height + 2 * kSharedPad + 7) / 8 * 8;
    for (Shelf& shelf : _shared->shelves) {
        // A shelf much taller than the picture would waste the page.
        if (shelf.height < ch || shelf.height > ch + ch / 2) continue;
        for (size_t i = 0; i < shelf.freeSlots.size(); ++i) {
            auto [fx, fw] = shelf.freeSlots[i];
            if (fw < cw) continue;
            if (fw > cw) shelf.freeSlots[i] = {fx + cw, fw - cw};
            else shelf.freeSlots.erase(shelf.freeSlots.begin() + static_cast<std::ptrdiff_t>(i));
            x = fx + kSharedPad;
            y = shelf.y + kSharedPad;
            return true;
        }
        if (shelf.end + cw <= _width) {
            x = shelf.end + kSharedPad;
            y = shelf.y + kSharedPad;
            shelf.end += cw;
            return true;
        }
    }
    if (_shared->nextShelfY + ch > _height) return false;
    _shared->shelves.push_back(Shelf{_shared->nextShelfY, ch, cw, {}});
    x = kSharedPad;
    y = _shared->nextShelfY + kSharedPad;
    _shared->nextShelfY += ch;
    return true;
}

void Texture2D::freeSlot(int x, int y, int width)
{
    for (Shelf& shelf : _shared->shelves)
        if (shelf.y == y - kSharedPad) shelf.freeSlots.emplace_back(x - kSharedPad, width + 2 * kSharedPad);
}

Texture2D* Texture2D::createInSharedPage(const uint8_t* pixels, int width, int height, const std::string& name)
{
    if (!pixels || width <= 0 || height <= 0) return nullptr;
    if (width > kSharedMaxSide || height > kSharedMaxSide || !gl::available())
        return createWithRGBA(pixels, width, height, name);
    Texture2D* page = nullptr;
    int x = 0, y = 0;
    for (Texture2D* p : sharedPages()) {
        if (p->allocateSlot(width, height, x, y)) {
            page = p;
            break;
        }
    }
    if (!page) {
        page = new Texture2D();
        page->_width = page->_height = kSharedPageSide;
        page->_path = "shared page";
        page->_shared = std::make_unique<SharedPage>();
        page->_premultiplied.assign(static_cast<size_t>(kSharedPageSide) * kSharedPageSide * 4, 0);
        page->upload(page->_premultiplied.data(), kSharedPageSide * 4);
        sharedPages().push_back(page);
        page->autorelease();
        if (!page->allocateSlot(width, height, x, y)) return createWithRGBA(pixels, width, height, name);
    }
    // Premultiplied into the page's copy with the edges repeated, then only that rectangle goes up.
    int side = page->_width;
    int top = page->_shared->top;
    for (int py = -kSharedPad; py < height + kSharedPad; ++py) {
        int sy = std::clamp(py, 0, height - 1);
        uint8_t* dst = &page->_premultiplied[(static_cast<size_t>(y + py - top) * side + (x - kSharedPad)) * 4];
        for (int px = -kSharedPad; px < width + kSharedPad; ++px, dst += 4) {
            int sx = std::clamp(px, 0, width - 1);
            const uint8_t* src = pixels + (static_cast<size_t>(sy) * width + sx) * 4;
            unsigned a = src[3];
            dst[0] = static_cast<uint8_t>((src[0] * a + 127) / 255);
            dst[1] = static_cast<uint8_t>((src[1] * a + 127) / 255);
            dst[2] = static_cast<uint8_t>((src[2] * a + 127) / 255);
            dst[3] = static_cast<uint8_t>(a);
        }
    }
    glBindTexture(GL_TEXTURE_2D, page->_glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, side);
    int x0 = x - kSharedPad, y0 = y - kSharedPad;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, width + 2 * kSharedPad, height + 2 * kSharedPad, GL_RGBA,
                    GL_UNSIGNED_BYTE, &page->_premultiplied[(static_cast<size_t>(y0 - top) * side + x0) * 4]);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return createInPage(page, x, y, width, height, name);
}

Texture2D::Texture2D() { liveTextures().insert(this); }

Texture2D::~Texture2D()
{
    liveTextures().erase(this);
    if (_isPage) {
        auto it = livePages().find(_path);
        if (it != livePages().end() && it->second == this) livePages().erase(it);
    }
    if (_shared) {
        auto& pages = sharedPages();
        pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
    }
    if (_page) {
        if (_page->_shared) _page->freeSlot(_pageX, _pageY, _storedW);
        _page->release();
    }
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
    if (_page) return;  // the page uploads itself
    _glName = 0;
    if (_isPage) {
        // A page still being read starts again, whole: its rows sent so far went with the old context.
        const bool wasPending = _pending != nullptr;
        if (!readPage(_path))
            logAt(LogLevel::Warning, "texture: cannot read %s again after the context was lost", _path.c_str());
        else if (wasPending) becomeLive();
        if (_shared && gl::available()) {
            // The pictures made at run time in its shared rows go up again from the copy.
            int top = _shared->top;
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, _width, _height - top, GL_RGBA, GL_UNSIGNED_BYTE,
                            _premultiplied.data());
        }
        return;
    }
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
    if (_page) return;  // the page's filter serves every picture on it
    if (!_glName || !gl::available()) return;
    glBindTexture(GL_TEXTURE_2D, _glName);
    GLint filter = on ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

bool Texture2D::isCoveredAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) return false;
    if (_shared && _height - 1 - y >= _shared->top)
        return _premultiplied[(static_cast<size_t>(_height - 1 - y - _shared->top) * _width + x) * 4 + 3] != 0;
    // The page's mask runs from its bottom row; this picture's bottom row is at _pageY + _storedH from its top. A
    // stretched picture asks the stored pixel the point falls on.
    if (_page)
        return _page->isCoveredAt(_pageX + x * _storedW / _width,
                                  _page->_height - (_pageY + _storedH) + y * _storedH / _height);
    if (_coverage.empty()) return false;
    size_t maskRow = (static_cast<size_t>(_width) + 7) / 8;
    return (_coverage[static_cast<size_t>(y) * maskRow + (x >> 3)] >> (x & 7)) & 1;
}

} // namespace engine
