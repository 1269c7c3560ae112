/*
 * Turns font requests into shared SDL_ttf faces, and answers metrics and draws runs through them.
 * An asset name goes straight to openPath; a family list or a script first goes through
 * matchFamily, which remembers the file picked, and then to openPath, where faces are opened and
 * kept by file, index, size, hinting and style. When the wanted face can't be had, open and
 * openFamily fall back to the Latin face. The cache's public lookups take the lock, while openPath
 * and matchFamily take none and rely on their caller holding it.
 */
#include "engine/text/FontCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {
// SDL_ttf, FreeType and the cache's maps are not safe to use from two threads at once, and web pages are
// measured on a worker while labels are drawn on the main thread: every way into them holds this one lock.
// Recursive, since the cache's calls go through one another and through the faces'.
std::recursive_mutex& textLock()
{
    static std::recursive_mutex lock;
    return lock;
}
using Hold = std::lock_guard<std::recursive_mutex>;
} // namespace

// ---- a face ----

Font::Font(TTF_Font* ttf, std::string name, int pixelSize, bool bold, bool italic, bool subpixel)
    : _ttf(ttf), _name(std::move(name)), _pixelSize(pixelSize), _bold(bold), _italic(italic), _subpixel(subpixel)
{
    Hold hold(textLock());
    TTF_Init();  // each face holds the library open, so one let go after the cache still closes cleanly
}

// The face is closed before TTF_Quit, which undoes this face's TTF_Init; SDL_ttf counts the two
// and shuts down at the last quit.
Font::~Font()
{
    Hold hold(textLock());
    TTF_CloseFont(_ttf);
    TTF_Quit();
}

int Font::ascent() const
{
    Hold hold(textLock());
    return TTF_FontAscent(_ttf);
}
int Font::descent() const
{
    Hold hold(textLock());
    // SDL_ttf gives the descent as a negative offset from the baseline: -5 becomes 5, and a
    // positive one becomes 0.
    return std::max(0, -TTF_FontDescent(_ttf));
}
int Font::height() const
{
    Hold hold(textLock());
    return TTF_FontHeight(_ttf);
}
int Font::lineSkip() const
{
    Hold hold(textLock());
    return TTF_FontLineSkip(_ttf);
}

int Font::xHeight() const
{
    Hold hold(textLock());
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // The result is the top of an 'x' above the baseline; a face that can't measure it gets half
    // its ascent, so 20 gives 10.
    if (TTF_GlyphMetrics32(_ttf, 'x', &minx, &maxx, &miny, &maxy, &advance) != 0) return ascent() / 2;
    return maxy;
}

bool Font::hasGlyph(char32_t c) const
{
    Hold hold(textLock());
    return TTF_GlyphIsProvided32(_ttf, c) != 0;
}

int Font::width(const std::string& utf8) const
{
    Hold hold(textLock());
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(_ttf, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

Coverage Font::render(const std::string& utf8) const
{
    Hold hold(textLock());
    Coverage out;
    if (utf8.empty()) return out;
    // Blended runs are anti-aliased ARGB with the colour in the alpha channel only: that channel is the coverage.
    SDL_Surface* s = TTF_RenderUTF8_Blended(_ttf, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return out;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return out;
    out.width = argb->w;
    out.height = argb->h;
    out.alpha.resize(static_cast<size_t>(out.width) * out.height);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are found by pitch, in bytes, since a surface row may be padded past its width * 4
        // bytes.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        // Alpha is the top byte of ARGB8888: 0x80FFFFFF gives 128.
        for (int x = 0; x < argb->w; ++x) out.alpha[static_cast<size_t>(y) * out.width + x] = row[x] >> 24;
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

// ---- scripts ----

Script scriptOf(char32_t c)
{
    // The ranges don't overlap: 0x3130 to 0x318F is Korean, between two Japanese stretches. Han
    // characters count as Japanese, and what no range holds, Cyrillic included, as Latin.
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
        (c >= 0xAC00 && c <= 0xD7FF))
        return Script::Korean;
    if ((c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x312F) || (c >= 0x3190 && c <= 0x9FFF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF))
        return Script::Japanese;
    return Script::Latin;
}

namespace {
// The tag is a language for fontconfig but part of a file name in the browser's lookup, where "ko"
// means fonts/fallback/ko.ttf.
const char* langOf(Script s)
{
    switch (s) {
    case Script::Korean: return "ko";
    case Script::Japanese: return "ja";
    default: return "en";
    }
}
} // namespace

// ---- the cache ----

FontCache& FontCache::instance()
{
    static FontCache cache;
    return cache;
}

FontCache::FontCache()
{
    textLock();  // made first, so it outlives the cache at exit
    _ready = TTF_Init() == 0;
}

FontCache::~FontCache()
{
    Hold hold(textLock());
    _faces.clear();
    if (_ready) TTF_Quit();
}

size_t FontCache::openCount() const
{
    Hold hold(textLock());
    return _faces.size();
}

void FontCache::release()
{
    Hold hold(textLock());
    _faces.clear();
    // References returned by matchFamily die here, so none may be kept across a release.
    _matched.clear();
    _reported.clear();
}

FontPtr FontCache::openPath(const std::string& name, const std::string& path, int index, int pixelSize, bool bold,
                            bool italic, bool subpixel, int style)
{
    if (!_ready || pixelSize <= 0 || path.empty()) return nullptr;
    // Hinting and style are set on the TTF_Font itself, so they belong in the key: a plain and a
    // thickened face from one file need two handles.
    auto key = std::make_tuple(path, index, pixelSize, subpixel, style);
    auto it = _faces.find(key);
    if (it != _faces.end()) return it->second;
    TTF_Font* ttf = TTF_OpenFontIndex(path.c_str(), pixelSize, index);
    if (!ttf) return nullptr;
    if (subpixel) TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT_SUBPIXEL);
    if (style) TTF_SetFontStyle(ttf, style);
    FontPtr face(new Font(ttf, name, pixelSize, bold, italic, subpixel));
    _faces[key] = face;
    return face;
}

FontPtr FontCache::open(const std::string& fontFile, int pixelSize)
{
    Hold hold(textLock());
    if (!_ready || pixelSize <= 0) return nullptr;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (FontPtr face = openPath(fontFile, path, 0, pixelSize, false, false, false, 0)) return face;
    FontPtr stand = fallback(Script::Latin, pixelSize);
    if (!_reported[fontFile]) {
        _reported[fontFile] = true;
        logAt(LogLevel::Error, "text: cannot open font %s (%s); drawing with %s instead", fontFile.c_str(),
              path.empty() ? "no such file" : TTF_GetError(), stand ? stand->name().c_str() : "nothing");
    }
    return stand;
}

// The key joins list, weight, slant and language: "Arial" in bold italic is "Arial|bi|", plain
// Korean sans-serif is "sans-serif||ko". A match with an empty file is remembered too, and
// openPath refuses it. The reference stays good while other entries are added, as std::map doesn't
// move its elements.
const FontCache::Match& FontCache::matchFamily(const std::string& families, bool bold, bool italic, const char* lang)
{
    const std::string key = families + (bold ? "|b" : "|") + (italic ? "i|" : "|") + (lang ? lang : "");
    auto it = _matched.find(key);
    if (it != _matched.end()) return it->second;
    return _matched[key] = findFace(families, bold, italic, lang);
}

FontPtr FontCache::openFamily(const std::string& families, int pixelSize, bool bold, bool italic)
{
    Hold hold(textLock());
    const Match& m = matchFamily(families, bold, italic, nullptr);
    if (FontPtr face = openPath(m.file, m.file, m.index, pixelSize, bold, italic, true, m.style)) return face;
    return fallback(Script::Latin, pixelSize, bold, italic, true);
}

FontPtr FontCache::fallback(Script script, int pixelSize, bool bold, bool italic, bool subpixel)
{
    Hold hold(textLock());
    const Match& m = matchFamily("sans-serif", bold, italic, langOf(script));
    return openPath(m.file, m.file, m.index, pixelSize, bold, italic, subpixel, m.style);
}
FontPtr FontCache::fallbackFor(char32_t c, const Font& primary)
{
    Hold hold(textLock());
    const Script own = scriptOf(c);
    const int size = primary.pixelSize();
    auto like = [&](Script s) { return fallback(s, size, primary.bold(), primary.italic(), primary.subpixel()); };
    if (FontPtr face = like(own); face && face->hasGlyph(c)) return face;
    // The script's own face may lack the character, so the others are tried: U+0416 counts as
    // Latin, then goes to Korean, then Japanese.
    for (Script s : {Script::Korean, Script::Japanese, Script::Latin}) {
        if (s == own) continue;
        if (FontPtr face = like(s); face && face->hasGlyph(c)) return face;
    }
    return nullptr;
}

} // namespace engine
