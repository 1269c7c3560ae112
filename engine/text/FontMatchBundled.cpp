// Where the font cache finds a face by family in the browser, which has no font configuration to ask: the faces
// come with the game, one a language ("fonts/fallback/ko.ttf", "ja", "en"), copied by the web build from the
// faces fontconfig picks on the machine it was made on, so text falls back to the same faces as on the desktop.
#include "engine/text/FontCache.h"

#include <SDL2/SDL_ttf.h>

#include "engine/io/FileUtils.h"

namespace engine {

const FontCache::Match& FontCache::matchFamily(const std::string& families, bool bold, bool italic, const char* lang)
{
    const std::string key = families + (bold ? "|b" : "|") + (italic ? "i|" : "|") + (lang ? lang : "");
    auto it = _matched.find(key);
    if (it != _matched.end()) return it->second;
    Match found;
    const std::string file = std::string("fonts/fallback/") + (lang ? lang : "en") + ".ttf";
    found.file = FileUtils::getInstance()->fullPathForFilename(file);
    // One cut a language: bold and italic are drawn by thickening and slanting it.
    if (bold) found.style |= TTF_STYLE_BOLD;
    if (italic) found.style |= TTF_STYLE_ITALIC;
    return _matched[key] = found;
}

} // namespace engine
