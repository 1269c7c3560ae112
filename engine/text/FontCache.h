// The engine's fonts: every face a label or a web page draws with is opened here, once per file and pixel size,
// and shared by whoever asks for it again. A face is a TrueType or OpenType file at one pixel size. Faces and the
// cache may be used from any thread (a web page is laid out on a worker); the calls take turns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Glyph coverage, one byte a pixel (0 none, 255 full), rows top first.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
    uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The file it was opened from (the asset name, or the system path for a face found by family).
    const std::string& name() const { return _name; }
    int pixelSize() const { return _pixelSize; }
    // Faces found by family are bold or italic when asked to be, and placed to fractions of a pixel (see
    // openFamily); their fallbacks follow them.
    bool bold() const { return _bold; }
    bool italic() const { return _italic; }
    bool subpixel() const { return _subpixel; }
    int ascent() const;
    int descent() const;  // below the baseline, as a positive number
    int height() const;   // of a drawn run: ascent + descent
    int lineSkip() const; // from one baseline to the next
    int xHeight() const;
    bool hasGlyph(char32_t c) const;
    // A run drawn with this face alone: its width in pixels, and its coverage (height() rows).
    int width(const std::string& utf8) const;
    Coverage render(const std::string& utf8) const;

private:
    friend class FontCache;
    Font(TTF_Font* ttf, std::string name, int pixelSize, bool bold, bool italic, bool subpixel);
    TTF_Font* _ttf;
    std::string _name;
    int _pixelSize;
    bool _bold;
    bool _italic;
    bool _subpixel;
};

using FontPtr = std::shared_ptr<const Font>;

// The writing systems the fallback faces cover: a character no face of a run's own has is drawn from the face of
// its script, so Korean, Japanese and Latin text always shows.
enum class Script { Latin, Korean, Japanese };
Script scriptOf(char32_t c);

class FontCache {
public:
    static FontCache& instance();

    // An asset font ("fonts/x.ttf") or a path, at a pixel size. A file that cannot be opened is reported once, with
    // the reason, and the Latin fallback face stands in for it; null only when the machine has no font at all.
    FontPtr open(const std::string& fontFile, int pixelSize);
    // A face picked by the system's font configuration from a comma-separated family list ("Arial,sans-serif"),
    // bold or not, italic or not. Its glyphs are placed to fractions of a pixel, so a run's width grows with the
    // size in proportion: a page measured at one zoom lays out the same when drawn at another.
    FontPtr openFamily(const std::string& families, int pixelSize, bool bold, bool italic);
    // The face of a script's fallback at a pixel size (null when the machine has none).
    FontPtr fallback(Script script, int pixelSize, bool bold = false, bool italic = false, bool subpixel = false);
    // The face that draws a character `primary` lacks: the fallback of the character's script, else any fallback
    // that has it, at the primary's size, weight, slant and placement; null when none does (the primary's own
    // missing-glyph box is drawn).
    FontPtr fallbackFor(char32_t c, const Font& primary);

    // How many faces are open.
    size_t openCount() const;
    // Closes every face the cache holds (a face still held elsewhere lives until it is let go) and forgets the
    // files that failed, so a later call opens afresh.
    void release();

    ~FontCache();

private:
    FontCache();
    // A file the font configuration picked, and what the face must slant or thicken itself to look as asked.
    struct Match {
        std::string file;
        int index = 0;
        int style = 0;
    };
    FontPtr openPath(const std::string& name, const std::string& path, int index, int pixelSize, bool bold,
                     bool italic, bool subpixel, int style);
    const Match& matchFamily(const std::string& families, bool bold, bool italic, const char* lang);
    // The lookup matchFamily caches: fontconfig on the desktop (FontMatch.cpp), the bundled faces in the browser
    // (FontMatchBundled.cpp).
    static Match findFace(const std::string& families, bool bold, bool italic, const char* lang);

    bool _ready = false;
    // (file, face index, pixel size, subpixel, drawn style)
    std::map<std::tuple<std::string, int, int, bool, int>, FontPtr> _faces;
    std::map<std::string, Match> _matched;  // by family request
    std::map<std::string, bool> _reported;                        // files that failed, reported once
};

} // namespace engine
