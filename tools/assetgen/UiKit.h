// The house UI pieces: candy buttons with a normal, pushed and disabled look, panels, title ribbons,
// badges and the icon set. Every UI picture is built from these so the whole game shares one style.
#pragma once

#include "Paint.h"
#include "Text.h"

#include <string>

namespace gen {

enum class Look3 { Normal, Pushed, Disabled };

namespace pal {
extern const Color green, red, blue, orange, purple, yellow, pink, teal, grey, cream, panel, panelEdge;
}

// The background colour for the candy surfaces.
struct ButtonStyle {
    Color face = pal::green;
    double radius = 0;          // 0: fully rounded ends
    double depth = 7;           // the darker base showing below the face
    std::string icon;           // drawn on the left of the text, or centred without text
    double iconSize = 0;        // 0: from the height
    Color iconColor = kWhite;
    double textPx = 0;          // 0: from the height
    bool stacked = false;       // icon above a small label (for narrow buttons)
};

// A button picture of w x h pixels; the face is inset so the pushed look can drop without clipping.
Image button(int w, int h, const std::string& text, Lang lang, Look3 look, const ButtonStyle& style);
// The candy shape alone (for pieces that put their own content on it); returns the face rectangle.
struct Rect {
    double x, y, w, h;
};
Rect candy(cairo_t* cr, double x, double y, double w, double h, Color face, Look3 look, double radius, double depth);

// Centred white label with an outline in a darker shade of `base`.
void label(cairo_t* cr, const std::string& text, double cx, double cy, double px, Lang lang, Color base, double maxW,
           double maxH = 0, Color fill = kWhite);

// A rounded card with a coloured rim and a cream inside, softly shadowed; fills the whole image.
void panelFrame(const Image& img, Color rim, Color inside);
// A ribbon banner with folded ends, text in the middle.
Image ribbon(int w, int h, const std::string& text, Lang lang, Color c);

// Icons centred on (cx, cy), about `s` pixels across: "gear", "video", "note", "speaker", "bell", "trophy",
// "podium", "cloudup", "clouddown", "back", "pause", "list", "share", "house", "cart", "crane", "coin",
// "cube", "plus", "check", "lock", "unlock", "wrench", "star", "heart", "gift", "play", "bear", "left",
// "right", "down", "x", "news".
void icon(cairo_t* cr, const std::string& name, double cx, double cy, double s, Color fill = kWhite);

// A small seal with a rim, used by badges.
void coinShape(cairo_t* cr, double cx, double cy, double r);
void cubeShape(cairo_t* cr, double cx, double cy, double s);

} // namespace gen

namespace gen {
// The logo lettering: each character in its own candy colour with a slight bounce, thick outline.
void bubbleWord(cairo_t* cr, const std::string& utf8, double cx, double cy, double px, Lang lang, double maxW = 0);
}
