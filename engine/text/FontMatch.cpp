// Where the font cache finds a face by family on the desktop: the system's font configuration (fontconfig).
#include "engine/text/FontCache.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace engine {

FontCache::Match FontCache::findFace(const std::string& families, bool bold, bool italic, const char* lang)
{
    Match found;
    if (FcInit()) {
        FcPattern* pattern = FcPatternCreate();
        size_t start = 0;
        while (start <= families.size()) {
            size_t comma = families.find(',', start);
            std::string name = families.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!name.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        if (lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* path = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            found.file = reinterpret_cast<const char*>(path);
            FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
            // A family without a bold or an italic cut is thickened or slanted when drawn, as browsers do.
            // The configuration says so itself (its synthetic rules set "embolden" and a slanting matrix).
            FcBool embolden = FcFalse;
            FcMatrix* slant = nullptr;
            if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden)
                found.style |= TTF_STYLE_BOLD;
            if (italic && FcPatternGetMatrix(match, FC_MATRIX, 0, &slant) == FcResultMatch && slant && slant->xy != 0)
                found.style |= TTF_STYLE_ITALIC;
        }
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    return found;
}

} // namespace engine
