// The three font files the game asks for, copied from Debian's free fonts with their licence texts:
// a rounded Korean face, a Japanese gothic (the proportional cut, IPA PGothic: the fixed-pitch IPA Gothic
// spaces Latin letters in Japanese text like a typewriter) and a condensed Latin face for the UI. It must be
// really narrow: the scenes put 40 to 50 unit labels in fixed places beside buttons ("BUY 500 GOLDs" has
// about 240 units); Yanone Kaffeesatz fits where DejaVu Sans Condensed runs over the buttons.
#include "Gen.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace gen {

namespace {

struct FontCopy {
    const char* target;      // the name the game loads
    const char* source;
    const char* licence;     // Debian's copyright file of the package
    const char* licenceName; // written beside the font
};

const FontCopy kFonts[] = {
    {"fonts/BusanBada.ttf", "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf", "/usr/share/doc/fonts-nanum/copyright",
     "fonts/LICENSE-NanumSquareRound.txt"},
    {"fonts/Spoqa Han Sans JP Regular_subset.ttf", "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
     "/usr/share/doc/fonts-ipafont-gothic/copyright", "fonts/LICENSE-IPAPGothic.txt"},
    {"fonts/Teko-Light.ttf", "/usr/share/fonts/opentype/yanone-kaffeesatz/YanoneKaffeesatz-Regular.otf",
     "/usr/share/doc/fonts-yanone-kaffeesatz/copyright", "fonts/LICENSE-YanoneKaffeesatz.txt"},
};

std::string slurp(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(std::string("missing ") + path + " (install the fonts listed in scripts/deps.sh)");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

void registerFonts()
{
    addJob("fonts", 1, 2.0, [] {
        std::string readme = "Fonts of grabbaroo, copied from Debian packages under the names the game loads:\n\n";
        for (const FontCopy& f : kFonts) {
            writeFile(f.target, slurp(f.source));
            writeFile(f.licenceName, slurp(f.licence));
            readme += std::string(f.target) + "  <-  " + f.source + "  (licence: " + f.licenceName + ")\n";
        }
        writeFile("fonts/README.txt", readme);
    });
}

} // namespace gen
