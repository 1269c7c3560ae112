// Text in pictures through pango: the three languages of the UI folders, one rounded face for Latin and
// Korean (Japanese falls back to IPA Gothic), outlined and shrunk to fit the space it is given.
#pragma once

#include "Paint.h"

#include <string>

namespace gen {

enum class Lang { EN, KO, JA };
const char* langFolder(Lang l);   // "ui", "ui_kr", "ui_jp"

struct Font {
    double px = 32;
    bool bold = true;
    std::string family = "";      // empty: the house face for the language
};

struct TextLook {
    Color fill = kWhite;
    Color fillBottom = {0, 0, 0, -1};   // a second colour for a top-to-bottom gradient (alpha < 0: none)
    Color outline = kInk;
    double outlineWidth = 0;            // in pixels around the glyphs; 0: none
    Color shadow = {0, 0, 0, 0};        // a drop shadow under the outline
    double shadowDy = 0;
};

struct TextBox {
    double w = 0, h = 0;
};

// Size of the laid-out text (ink extents) at this font.
TextBox measureText(const std::string& utf8, const Font& f, Lang lang = Lang::EN);
// Draws centred on (cx, cy); the font shrinks until the text fits maxW x maxH (0 = no limit).
// Returns the size used.
double drawText(cairo_t* cr, const std::string& utf8, double cx, double cy, Font f, const TextLook& look,
                double maxW = 0, double maxH = 0, Lang lang = Lang::EN);
// Left-aligned, vertically centred on y.
double drawTextLeft(cairo_t* cr, const std::string& utf8, double x, double cy, Font f, const TextLook& look,
                    double maxW = 0, Lang lang = Lang::EN);

} // namespace gen
