// Where the font cache finds a face by family in the browser, which has no font configuration to ask: the faces
// come with the game, one a language ("fonts/fallback/ko.ttf", "ja", "en"), copied by the web build from the
// faces fontconfig picks on the machine it was made on, so text falls back to the same faces as on the desktop.
#include "engine/text/FontCache.h"

#include <SDL2/SDL_ttf.h>

#include "engine/io/FileUtils.h"

namespace engine {

FontCache::Match FontCache::findFace(const std::string&, bool bold, bool italic, const char* lang)
{
    Match found;
    const std::string file = std::string("fonts/fallback/") + (lang ? lang : "en") + ".ttf";
    found.file = FileUtils::getInstance()->fullPathForFilename(file);
    // One cut a language: bold and italic are drawn by thickening and slanting it.
    if (bold) found.style |= TTF_STYLE_BOLD;
    if (italic) found.style |= TTF_STYLE_ITALIC;
    return found;
}

} // namespace engine
