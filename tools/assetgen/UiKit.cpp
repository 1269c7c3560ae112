// Buttons, panels, ribbons and icons of the house style.
#include "UiKit.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace pal {
const Color green = hex(0x4fcf5e), red = hex(0xff5a6e), blue = hex(0x45a6ff), orange = hex(0xffa53a),
            purple = hex(0xa070ff), yellow = hex(0xffcf3a), pink = hex(0xff7eb6), teal = hex(0x2ec4b6),
            grey = hex(0xa9b1bc), cream = hex(0xfff7e6), panel = hex(0xfffaf0), panelEdge = hex(0x7a5cff);
}

// Draws a raised button in two layers, a dark side and a lighter face above it, within a total
// height of h. With h = 80, depth = 7 and no radius, the face is 73 high with corners of 36.5, a
// full pill. The returned rectangle is where the face ended up, so callers that centre on it have
// their icon and text sink with a pushed button.
Rect candy(cairo_t* cr, double x, double y, double w, double h, Color face, Look3 look, double radius, double depth)
{
    // The colour changes before any shade is taken from it, so side, gradient and face stay in
    // tune.
    if (look == Look3::Disabled) face = grey(face, 0.85);
    if (look == Look3::Pushed) face = darker(face, 0.12);
    double r = radius > 0 ? radius : (h - depth) / 2;
    // A pushed face slides down 70% of the depth and leaves a sliver of side visible: with depth 7
    // it moves 4.9 and shows 2.1. The side itself doesn't move, so the button keeps its footprint.
    double drop = look == Look3::Pushed ? depth * 0.7 : 0;
    double faceH = h - depth;
    // soft shadow under everything
    cairo_new_path(cr);
    // base (the side of the candy)
    path::rrect(cr, x, y + depth, w, faceH, r);
    fillSolid(cr, darker(face, 0.38));
    ink(cr, 3);
    // face
    cairo_new_path(cr);
    path::rrect(cr, x, y + drop, w, faceH, r);
    fillVertical3(cr, lighter(face, 0.28), face, darker(face, 0.08));
    ink(cr, 3);
    // top gloss
    cairo_new_path(cr);
    path::rrect(cr, x + 7, y + drop + 4, w - 14, faceH * 0.38, std::max(2.0, r - 6));
    // The gradient uses the same coordinates as the gloss rectangle, so the two must change
    // together. White fades from 0.5 at the top, or 0.28 when pushed, to 0.05 at the lower edge.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + drop + 4, 0, y + drop + 4 + faceH * 0.38);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, look == Look3::Pushed ? 0.28 : 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return {x, y + drop, w, faceH};
}

// Outline and shadow are darkened from the button's own colour, so pass the colour actually shown,
// greyed if disabled. Both scale with the text size but never drop below 1.5, which keeps small
// captions readable: at px = 28 the outline is 2.8, and below 15 the minimum takes over.
void label(cairo_t* cr, const std::string& text, double cx, double cy, double px, Lang lang, Color base, double maxW,
           double maxH, Color fill)
{
    TextLook t;
    t.fill = fill;
    t.outline = darker(base, 0.55);
    t.outlineWidth = std::max(1.5, px * 0.1);
    t.shadow = withAlpha(darker(base, 0.7), 0.55);
    t.shadowDy = std::max(1.5, px * 0.07);
    drawText(cr, text, cx, cy, Font{px, true}, t, maxW, maxH, lang);
}

// Three layouts after the candy base: an empty text centres the icon, or leaves a blank plate if
// there is none; stacked puts the caption above the icon; otherwise the caption sits right of the
// icon, or in the middle without one.
Image button(int w, int h, const std::string& text, Lang lang, Look3 look, const ButtonStyle& st)
{
    Image img(w, h);
    cairo_t* cr = img.cr();
    // The margin keeps the 3 wide outline, half of which falls outside the shape, from being cut
    // off at the image edge.
    double m = 3;
    Rect f = candy(cr, m, m, w - 2 * m, h - 2 * m, st.face, look, st.radius, st.depth);
    // candy greys its own copy of the colour, so the same greying is repeated here for the
    // caption's outline. The two amounts must match.
    Color base = look == Look3::Disabled ? grey(st.face, 0.85) : st.face;
    double iconS = st.iconSize > 0 ? st.iconSize : f.h * 0.62;
    Color ic = look == Look3::Disabled ? hex(0xeeeeee) : st.iconColor;
    double cy = f.y + f.h / 2;
    if (text.empty()) {
        if (!st.icon.empty()) icon(cr, st.icon, f.x + f.w / 2, cy, iconS, ic);
        return img;
    }
    double px = st.textPx > 0 ? st.textPx : f.h * 0.46;
    // A stacked style without an icon falls through to the plain centred caption. This layout
    // sizes its icon from the face height and ignores iconSize.
    if (st.stacked && !st.icon.empty()) {
        // the label on top: the lobby pulses an alert badge over the lower middle of the shop button
        label(cr, text, f.x + f.w / 2, f.y + f.h * 0.27, st.textPx > 0 ? st.textPx : f.h * 0.32, lang, base, f.w - 14, f.h * 0.38);
        icon(cr, st.icon, f.x + f.w / 2, f.y + f.h * 0.68, f.h * 0.46, ic);
        return img;
    }
    if (st.icon.empty()) {
        label(cr, text, f.x + f.w / 2, cy, px, lang, base, f.w - 24, f.h - 8);
    } else {
        double ix = f.x + 12 + iconS / 2;
        icon(cr, st.icon, ix, cy, iconS, ic);
        // The caption gets what is left between the icon and a margin of 12. For a 220 x 86 button
        // with depth 7, the face is 214 wide and the icon 45.3, so text runs from 64.3 to 205,
        // about 140.7. fittingPx in UiButtons.cpp repeats this sum to choose a shared text size,
        // so change both together.
        double left = ix + iconS / 2 + 4, right = f.x + f.w - 12;
        label(cr, text, (left + right) / 2, cy, px, lang, base, right - left, f.h - 8);
    }
    return img;
}

// Paints into the given image from the outside in: shadow, rim, inner panel, stitches, shine. The
// insets add up: at a width of 400 the rim is 376 wide and the inner panel 348, so the image must
// be well over 52 in both directions.
void panelFrame(const Image& img, Color rim, Color inside)
{
    cairo_t* cr = img.cr();
    double w = img.w(), h = img.h();
    double m = 12, r = 42;
    // The shape is built on the context passed to the lambda, not on cr.
    shadow(img, [&](cairo_t* c) { path::rrect(c, m, m, w - 2 * m, h - 2 * m, r); }, 0, 6, 8, 0.35);
    roundedPanel(cr, m, m, w - 2 * m, h - 2 * m, r, lighter(rim, 0.2), darker(rim, 0.15), 4);
    roundedPanel(cr, m + 14, m + 14, w - 2 * m - 28, h - 2 * m - 28, r - 12, inside, darker(inside, 0.05), 3, darker(rim, 0.45));
    // stitches along the rim, like a plush pillow
    cairo_new_path(cr);
    // Inset 7 into a rim 14 wide, so the stitches run along its middle, with the corner radius
    // reduced to follow.
    path::rrect(cr, m + 7, m + 7, w - 2 * m - 14, h - 2 * m - 14, r - 6);
    const double dash[2] = {7, 7};
    cairo_set_dash(cr, dash, 2, 0);
    ink(cr, 2, withAlpha(kWhite, 0.6));
    // The dash pattern stays set on the context, so without this reset later strokes would come
    // out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
    gloss(cr, w * 0.28, m + 12, w * 0.2, 5, 0.5, 0);
}

// Two folded tails behind a rounded middle band that carries the text. All parts scale with h, and
// the caption gets w - 0.77 * h - 30, so the ribbon must be clearly wider than that.
Image ribbon(int w, int h, const std::string& text, Lang lang, Color c)
{
    Image img(w, h);
    cairo_t* cr = img.cr();
    double tail = h * 0.32, midH = h * 0.72, y0 = (h - midH) / 2 - 4;
    for (int s = -1; s <= 1; s += 2) {
        double xo = s < 0 ? 4 : w - 4;
        // Each tail reaches in under the band, which is painted later and hides the inner end. At
        // h = 100 the left tail ends at x = 55.2 while the band starts at 38.4.
        double xi = s < 0 ? 4 + tail * 1.6 : w - 4 - tail * 1.6;
        cairo_new_path(cr);
        // The last point pulls the outer edge inwards by 0.7 of the tail size to cut the
        // swallowtail notch; the factor s mirrors it for the right side.
        path::poly(cr, {{xo, y0 + tail}, {xi, y0 + tail}, {xi, y0 + tail + midH}, {xo, y0 + tail + midH}, {xo + s * -tail * 0.7, y0 + tail + midH / 2}});
        fillSolid(cr, darker(c, 0.3));
        ink(cr, 3);
    }
    cairo_new_path(cr);
    path::rrect(cr, tail * 1.2, y0, w - tail * 2.4, midH, 12);
    fillVertical3(cr, lighter(c, 0.3), c, darker(c, 0.12));
    ink(cr, 3.5);
    gloss(cr, w * 0.35, y0 + 8, w * 0.22, 5, 0.55, 0);
    label(cr, text, w / 2.0, y0 + midH / 2 + 1, midH * 0.58, lang, c, w - tail * 2.4 - 30, midH - 10);
    return img;
}

// Line widths follow the radius but have a minimum, so a small coin keeps its rim: at r = 20 the
// outline is 2.8, and below about 10.7 it stays at 1.5.
void coinShape(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_path(cr);
    path::circle(cr, cx, cy, r);
    fillPlush(cr, hex(0xffc53a), 0.45, 0.2);
    ink(cr, std::max(1.5, r * 0.14));
    cairo_new_path(cr);
    path::circle(cr, cx, cy, r * 0.68);
    ink(cr, std::max(1.0, r * 0.09), hex(0xd99a00));
    cairo_new_path(cr);
    path::star(cr, cx, cy, r * 0.42, r * 0.18, 5);
    fillSolid(cr, hex(0xfff0a8));
    cairo_new_path(cr);
}

// A cube seen from a corner: six outer points around the centre c, which all three faces share. At
// s = 40 it is 40 high and 36 wide, and the left face has corners at (-18, -10), (0, 0), (0, 20)
// and (-18, 10) from the centre. Light top, middling left and dark right give the depth.
void cubeShape(cairo_t* cr, double cx, double cy, double s)
{
    double h = s * 0.5;
    Pt top{cx, cy - h}, l{cx - h * 0.9, cy - h * 0.5}, r{cx + h * 0.9, cy - h * 0.5}, c{cx, cy}, bl{cx - h * 0.9, cy + h * 0.5},
        br{cx + h * 0.9, cy + h * 0.5}, b{cx, cy + h};
    double lw = std::max(1.5, s * 0.06);
    cairo_new_path(cr);
    path::roundPoly(cr, {top, r, c, l}, s * 0.06);
    fillSolid(cr, hex(0x9ff3ff));
    ink(cr, lw);
    cairo_new_path(cr);
    path::roundPoly(cr, {l, c, b, bl}, s * 0.06);
    fillSolid(cr, hex(0x3fb8f0));
    ink(cr, lw);
    cairo_new_path(cr);
    path::roundPoly(cr, {c, r, br, b}, s * 0.06);
    fillSolid(cr, hex(0x2a86d8));
    ink(cr, lw);
    gloss(cr, cx - s * 0.08, cy - h * 0.55, s * 0.14, s * 0.06, 0.9, -25);
}

// Draws the icon called n in a box of about s by s around (cx, cy). Coordinates are fractions of
// u, half that size. Within a branch, later parts cover earlier ones, so their order matters. A
// name that matches no branch draws nothing and raises no error, so a typo shows up as a button
// without its icon.
void icon(cairo_t* cr, const std::string& n, double cx, double cy, double s, Color fill)
{
    double lw = std::max(2.0, s * 0.08);
    double u = s / 2;
    // For closed parts: the fill keeps the path, so ink can outline the same shape.
    auto shape = [&](const std::function<void()>& build, Color c) {
        cairo_new_path(cr);
        build();
        fillSolid(cr, c);
        ink(cr, lw);
    };
    // For open lines, which can't be filled: a wide dark stroke goes below a narrower coloured
    // one, leaving a border of lw on each side. At s = 40 a tick has lw 3.2 and a coloured width
    // of 5.6 over a dark 12. The builder runs twice, so it must give the same path both times.
    auto stroke2 = [&](const std::function<void()>& build, double w, Color c) {
        cairo_new_path(cr); build(); ink(cr, w + lw * 2);
        cairo_new_path(cr); build(); ink(cr, w, c);
    };
    if (n == "gear") {
        shape([&] { path::roundStar(cr, cx, cy, u, u * 0.74, 8, u * 0.12, -90); }, fill);
        shape([&] { path::circle(cr, cx, cy, u * 0.32); }, hex(0x6c7a8c));
    } else if (n == "video") {
        shape([&] { path::rrect(cr, cx - u, cy - u * 0.62, u * 1.42, u * 1.24, u * 0.25); }, fill);
        shape([&] { path::poly(cr, {{cx + u * 0.5, cy - u * 0.1}, {cx + u, cy - u * 0.5}, {cx + u, cy + u * 0.5}, {cx + u * 0.5, cy + u * 0.1}}); }, fill);
        shape([&] { path::poly(cr, {{cx - u * 0.5, cy - u * 0.3}, {cx - u * 0.5, cy + u * 0.3}, {cx, cy}}); }, hex(0xff5a6e));
    } else if (n == "play") {
        shape([&] { path::roundPoly(cr, {{cx - u * 0.6, cy - u * 0.8}, {cx + u * 0.85, cy}, {cx - u * 0.6, cy + u * 0.8}}, u * 0.15); }, fill);
    } else if (n == "note") {
        stroke2([&] { cairo_move_to(cr, cx - u * 0.35, cy + u * 0.55); cairo_line_to(cr, cx - u * 0.35, cy - u * 0.75); cairo_line_to(cr, cx + u * 0.65, cy - u * 0.95); cairo_line_to(cr, cx + u * 0.65, cy + u * 0.35); }, u * 0.18, fill);
        shape([&] { path::ellipse(cr, cx - u * 0.6, cy + u * 0.6, u * 0.32, u * 0.26); }, fill);
        shape([&] { path::ellipse(cr, cx + u * 0.4, cy + u * 0.4, u * 0.32, u * 0.26); }, fill);
    } else if (n == "speaker") {
        shape([&] { path::roundPoly(cr, {{cx - u * 0.9, cy - u * 0.3}, {cx - u * 0.45, cy - u * 0.3}, {cx + u * 0.1, cy - u * 0.8}, {cx + u * 0.1, cy + u * 0.8}, {cx - u * 0.45, cy + u * 0.3}, {cx - u * 0.9, cy + u * 0.3}}, u * 0.08); }, fill);
        // Two sound waves of radius 0.45 u and 0.8 u, each spanning 0.9 radians above and below
        // the horizontal.
        for (int i = 0; i < 2; ++i) stroke2([&] { cairo_arc(cr, cx + u * 0.1, cy, u * (0.45 + i * 0.35), -0.9, 0.9); }, u * 0.12, fill);
    } else if (n == "bell") {
        shape([&] { cairo_move_to(cr, cx - u * 0.8, cy + u * 0.5); cairo_curve_to(cr, cx - u * 0.5, cy + u * 0.2, cx - u * 0.7, cy - u * 0.8, cx, cy - u * 0.8); cairo_curve_to(cr, cx + u * 0.7, cy - u * 0.8, cx + u * 0.5, cy + u * 0.2, cx + u * 0.8, cy + u * 0.5); cairo_close_path(cr); }, fill);
        shape([&] { path::circle(cr, cx, cy + u * 0.68, u * 0.18); }, fill);
    } else if (n == "trophy") {
        // The loop variable s, here and in the branches below, is a side of -1 or 1 and hides the
        // icon size, so sizes inside such loops must come from u. The handles come first so that
        // the cup covers their inner halves.
        for (int s = -1; s <= 1; s += 2) stroke2([&] { cairo_arc(cr, cx + s * u * 0.55, cy - u * 0.35, u * 0.28, 0, 2 * M_PI); }, u * 0.1, fill);
        shape([&] { cairo_move_to(cr, cx - u * 0.6, cy - u * 0.8); cairo_line_to(cr, cx + u * 0.6, cy - u * 0.8); cairo_curve_to(cr, cx + u * 0.6, cy + u * 0.1, cx + u * 0.2, cy + u * 0.2, cx, cy + u * 0.2); cairo_curve_to(cr, cx - u * 0.2, cy + u * 0.2, cx - u * 0.6, cy + u * 0.1, cx - u * 0.6, cy - u * 0.8); cairo_close_path(cr); }, fill);
        shape([&] { path::rrect(cr, cx - u * 0.45, cy + u * 0.45, u * 0.9, u * 0.35, u * 0.08); }, fill);
        shape([&] { path::rrect(cr, cx - u * 0.12, cy + u * 0.15, u * 0.24, u * 0.35, 1); }, fill);
    } else if (n == "podium") {
        shape([&] { path::rrect(cr, cx - u * 0.3, cy - u * 0.3, u * 0.6, u * 1.1, 2); }, fill);
        shape([&] { path::rrect(cr, cx - u * 0.9, cy, u * 0.6, u * 0.8, 2); }, fill);
        shape([&] { path::rrect(cr, cx + u * 0.3, cy + u * 0.2, u * 0.6, u * 0.6, 2); }, fill);
        shape([&] { path::star(cr, cx, cy - u * 0.65, u * 0.3, u * 0.13, 5); }, hex(0xffd23f));
    } else if (n == "cloudup" || n == "clouddown") {
        shape([&] { path::circle(cr, cx - u * 0.45, cy + u * 0.1, u * 0.38); path::circle(cr, cx + u * 0.1, cy - u * 0.2, u * 0.5); path::circle(cr, cx + u * 0.55, cy + u * 0.15, u * 0.35); path::rrect(cr, cx - u * 0.8, cy + u * 0.05, u * 1.7, u * 0.45, u * 0.22); }, fill);
        bool up = n == "cloudup";
        // The arrow keeps this blue whatever fill is, so that it stands out against the cloud; its
        // outline is thinner to suit its size.
        Color ac = hex(0x45a6ff);
        cairo_new_path(cr);
        if (up) path::poly(cr, {{cx, cy - u * 0.35}, {cx + u * 0.3, cy}, {cx + u * 0.12, cy}, {cx + u * 0.12, cy + u * 0.35}, {cx - u * 0.12, cy + u * 0.35}, {cx - u * 0.12, cy}, {cx - u * 0.3, cy}});
        else path::poly(cr, {{cx, cy + u * 0.4}, {cx + u * 0.3, cy + u * 0.05}, {cx + u * 0.12, cy + u * 0.05}, {cx + u * 0.12, cy - u * 0.3}, {cx - u * 0.12, cy - u * 0.3}, {cx - u * 0.12, cy + u * 0.05}, {cx - u * 0.3, cy + u * 0.05}});
        fillSolid(cr, ac);
        ink(cr, lw * 0.6);
    } else if (n == "back" || n == "left" || n == "right") {
        // One arrow outline serves all three names: d mirrors it, and "back" and "left" give the
        // same picture.
        double d = n == "right" ? 1 : -1;
        shape([&] { path::roundPoly(cr, {{cx + d * u * 0.9, cy}, {cx + d * u * 0.05, cy - u * 0.8}, {cx + d * u * 0.05, cy - u * 0.35}, {cx - d * u * 0.85, cy - u * 0.35}, {cx - d * u * 0.85, cy + u * 0.35}, {cx + d * u * 0.05, cy + u * 0.35}, {cx + d * u * 0.05, cy + u * 0.8}}, u * 0.1); }, fill);
    } else if (n == "down") {
        shape([&] { path::roundPoly(cr, {{cx, cy + u * 0.9}, {cx + u * 0.8, cy + u * 0.05}, {cx + u * 0.35, cy + u * 0.05}, {cx + u * 0.35, cy - u * 0.85}, {cx - u * 0.35, cy - u * 0.85}, {cx - u * 0.35, cy + u * 0.05}, {cx - u * 0.8, cy + u * 0.05}}, u * 0.1); }, fill);
    } else if (n == "pause") {
        shape([&] { path::rrect(cr, cx - u * 0.6, cy - u * 0.7, u * 0.42, u * 1.4, u * 0.12); path::rrect(cr, cx + u * 0.18, cy - u * 0.7, u * 0.42, u * 1.4, u * 0.12); }, fill);
    } else if (n == "list") {
        for (int i = 0; i < 3; ++i) {
            shape([&] { path::circle(cr, cx - u * 0.6, cy - u * 0.55 + i * u * 0.55, u * 0.15); }, fill);
            // The bar starts 0.13 u higher than the dot's centre and is 0.26 u high, so the two
            // line up; rows are 0.55 u apart.
            shape([&] { path::rrect(cr, cx - u * 0.3, cy - u * 0.68 + i * u * 0.55, u * 1.1, u * 0.26, u * 0.12); }, fill);
        }
    } else if (n == "share") {
        Pt a{cx - u * 0.55, cy}, b{cx + u * 0.5, cy - u * 0.55}, c{cx + u * 0.5, cy + u * 0.55};
        // The links are drawn before the three dots, which then cover the line ends and the joint.
        stroke2([&] { cairo_move_to(cr, b.x, b.y); cairo_line_to(cr, a.x, a.y); cairo_line_to(cr, c.x, c.y); }, u * 0.14, fill);
        for (Pt p : {a, b, c}) shape([&] { path::circle(cr, p.x, p.y, u * 0.28); }, fill);
    } else if (n == "house") {
        shape([&] { path::roundPoly(cr, {{cx, cy - u * 0.9}, {cx + u * 0.95, cy - u * 0.05}, {cx + u * 0.65, cy - u * 0.05}, {cx + u * 0.65, cy + u * 0.85}, {cx - u * 0.65, cy + u * 0.85}, {cx - u * 0.65, cy - u * 0.05}, {cx - u * 0.95, cy - u * 0.05}}, u * 0.08); }, fill);
        shape([&] { path::heart(cr, cx, cy + u * 0.3, u * 0.32); }, hex(0xff5a6e));
    } else if (n == "cart") {
        // The handle and frame go first, so the basket hides the part of the line that runs behind
        // it.
        stroke2([&] { cairo_move_to(cr, cx - u * 0.95, cy - u * 0.7); cairo_line_to(cr, cx - u * 0.65, cy - u * 0.7); cairo_line_to(cr, cx - u * 0.4, cy + u * 0.3); cairo_line_to(cr, cx + u * 0.65, cy + u * 0.3); }, u * 0.12, fill);
        shape([&] { path::roundPoly(cr, {{cx - u * 0.6, cy - u * 0.45}, {cx + u * 0.9, cy - u * 0.45}, {cx + u * 0.7, cy + u * 0.15}, {cx - u * 0.45, cy + u * 0.15}}, u * 0.06); }, fill);
        for (int s = -1; s <= 1; s += 2) shape([&] { path::circle(cr, cx + s * u * 0.4 + u * 0.1, cy + u * 0.65, u * 0.17); }, fill);
    } else if (n == "crane") {
        // The cable ends below the top edge of the body, which covers the joint when it is painted
        // next.
        stroke2([&] { cairo_move_to(cr, cx, cy - u); cairo_line_to(cr, cx, cy - u * 0.3); }, u * 0.1, fill);
        shape([&] { path::rrect(cr, cx - u * 0.4, cy - u * 0.4, u * 0.8, u * 0.5, u * 0.15); }, fill);
        for (int s = -1; s <= 1; s += 2) stroke2([&] { cairo_move_to(cr, cx + s * u * 0.3, cy); cairo_line_to(cr, cx + s * u * 0.75, cy + u * 0.45); cairo_line_to(cr, cx + s * u * 0.35, cy + u * 0.85); }, u * 0.16, fill);
    } else if (n == "coin") {
        coinShape(cr, cx, cy, u * 0.9);
    } else if (n == "cube") {
        cubeShape(cr, cx, cy, s * 0.95);
    } else if (n == "plus") {
        shape([&] { path::rrect(cr, cx - u * 0.2, cy - u * 0.8, u * 0.4, u * 1.6, u * 0.12); }, fill);
        shape([&] { path::rrect(cr, cx - u * 0.8, cy - u * 0.2, u * 1.6, u * 0.4, u * 0.12); }, fill);
        cairo_new_path(cr);
        path::rrect(cr, cx - u * 0.2 + lw / 2, cy - u * 0.2 + lw / 2, u * 0.4 - lw, u * 0.4 - lw, 0);
        fillSolid(cr, fill);
        cairo_new_path(cr);
    } else if (n == "check") {
        stroke2([&] { cairo_move_to(cr, cx - u * 0.7, cy); cairo_line_to(cr, cx - u * 0.2, cy + u * 0.5); cairo_line_to(cr, cx + u * 0.75, cy - u * 0.55); }, u * 0.28, fill);
    } else if (n == "x") {
        // Both strokes share one path, so the dark layer of the whole cross lies below the
        // coloured one. Two separate calls would run the second stroke's dark border across the
        // first.
        stroke2([&] { cairo_move_to(cr, cx - u * 0.55, cy - u * 0.55); cairo_line_to(cr, cx + u * 0.55, cy + u * 0.55); cairo_move_to(cr, cx + u * 0.55, cy - u * 0.55); cairo_line_to(cr, cx - u * 0.55, cy + u * 0.55); }, u * 0.26, fill);
    } else if (n == "lock" || n == "unlock") {
        // Opening the lock raises the shackle by 0.35 u: its arc is centred at -0.5 u instead of
        // -0.15 u. The body is painted afterwards and hides the lower ends. The shackle is always
        // silver; fill colours only the body.
        double lift = n == "unlock" ? u * 0.35 : 0;
        stroke2([&] { cairo_arc(cr, cx, cy - u * 0.15 - lift, u * 0.45, M_PI, 2 * M_PI); cairo_line_to(cr, cx + u * 0.45, cy - u * 0.1 - (n == "unlock" ? lift * 0.2 : 0)); cairo_move_to(cr, cx - u * 0.45, cy - u * 0.15 - lift); cairo_line_to(cr, cx - u * 0.45, cy - u * 0.1); }, u * 0.2, hex(0xc9d1d9));
        shape([&] { path::rrect(cr, cx - u * 0.75, cy - u * 0.15, u * 1.5, u * 1.05, u * 0.2); }, fill);
        shape([&] { path::circle(cr, cx, cy + u * 0.3, u * 0.15); }, kInk);
    } else if (n == "wrench") {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Turning after the move makes the wrench rotate about the icon's centre, so the shapes
        // below use coordinates around (0, 0). The head, at negative y, ends up at the upper left.
        cairo_rotate(cr, -M_PI / 4);
        shape([&] { path::rrect(cr, -u * 0.17, -u * 0.3, u * 0.34, u * 1.2, u * 0.15); }, fill);
        shape([&] { cairo_arc(cr, 0, -u * 0.55, u * 0.4, 0, 2 * M_PI); }, fill);
        cairo_new_path(cr);
        path::rrect(cr, -u * 0.13, -u * 1.0, u * 0.26, u * 0.45, 2);
        // Cuts the jaw by erasing to transparency, which also removes whatever the surface already
        // held there. The operator has to go back to OVER before anything else is painted.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_restore(cr);
    } else if (n == "star") {
        shape([&] { path::roundStar(cr, cx, cy, u, u * 0.45, 5, u * 0.1); }, fill);
    } else if (n == "heart") {
        shape([&] { path::heart(cr, cx, cy + u * 0.05, u * 0.9); }, fill);
    } else if (n == "gift") {
        shape([&] { path::rrect(cr, cx - u * 0.8, cy - u * 0.25, u * 1.6, u * 1.05, u * 0.12); }, fill);
        shape([&] { path::rrect(cr, cx - u * 0.9, cy - u * 0.5, u * 1.8, u * 0.35, u * 0.1); }, fill);
        shape([&] { path::rrect(cr, cx - u * 0.15, cy - u * 0.5, u * 0.3, u * 1.3, 1); }, hex(0xff5a6e));
        for (int s = -1; s <= 1; s += 2) shape([&] { path::ellipse(cr, cx + s * u * 0.3, cy - u * 0.68, u * 0.3, u * 0.18); }, hex(0xff5a6e));
    } else if (n == "bear") {
        // Ears before head, so that the head covers their lower parts.
        for (int s = -1; s <= 1; s += 2) shape([&] { path::circle(cr, cx + s * u * 0.6, cy - u * 0.6, u * 0.3); }, fill);
        shape([&] { path::ellipse(cr, cx, cy, u * 0.85, u * 0.78); }, fill);
        shape([&] { path::ellipse(cr, cx, cy + u * 0.25, u * 0.35, u * 0.25); }, hex(0xfff1d0));
        for (int s = -1; s <= 1; s += 2) { cairo_new_path(cr); path::circle(cr, cx + s * u * 0.32, cy - u * 0.12, u * 0.1); fillSolid(cr, kInk); cairo_new_path(cr); }
    } else if (n == "news") {
        shape([&] { path::rrect(cr, cx - u * 0.8, cy - u * 0.75, u * 1.6, u * 1.5, u * 0.2); }, fill);
        // The first line is longer than the other two, so it reads as a headline.
        for (int i = 0; i < 3; ++i) { cairo_new_path(cr); path::rrect(cr, cx - u * 0.5, cy - u * 0.4 + i * u * 0.35, u * (i == 0 ? 1.0 : 0.8), u * 0.14, 1); fillSolid(cr, hex(0x6c7a8c)); cairo_new_path(cr); }
    }
    // Leaves no path behind, so the caller's next shape doesn't pick up points from the icon.
    cairo_new_path(cr);
}

} // namespace gen

namespace gen {

// Draws a word character by character, each with its own colour, tilt and height, centred on (cx,
// cy). First it splits the text, then shrinks px until the word fits, then measures and draws at
// that size. An empty string draws nothing.
void bubbleWord(cairo_t* cr, const std::string& utf8, double cx, double cy, double px, Lang lang, double maxW)
{
    std::vector<std::string> chars;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of a UTF-8 character: a Latin letter takes 1 byte, a
        // Hangul syllable or kana 3. The text must be valid UTF-8, since continuation bytes aren't
        // checked.
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        chars.push_back(utf8.substr(i, n));
        i += n;
    }
    static const Color cols[6] = {hex(0xff5a6e), hex(0xffa53a), hex(0xffd23f), hex(0x4fcf5e), hex(0x45a6ff), hex(0xa070ff)};
    // Each round takes 8% off, and 20 rounds are the limit, so px never falls below about 19% of
    // its start. If a word needs 650 and maxW is 500, four rounds bring it to about 466. A maxW of
    // zero or less means no limit.
    for (int guard = 0; guard < 20; ++guard) {
        double total = 0;
        for (auto& ch : chars) total += measureText(ch, Font{px, true}, lang).w + px * 0.02;
        if (maxW <= 0 || total + px * 0.3 <= maxW) break;
        px *= 0.92;
    }
    std::vector<double> widths;
    double total = 0;
    for (auto& ch : chars) {
        // The minimum of 0.3 px keeps very narrow characters from crowding their neighbours.
        double w = std::max(px * 0.3, measureText(ch, Font{px, true}, lang).w) + px * 0.02;
        widths.push_back(w);
        total += w;
    }
    double x = cx - total / 2;
    for (size_t i = 0; i < chars.size(); ++i) {
        // Even characters sit 5% of px higher and odd ones 5% lower, which makes the word bounce.
        double gx = x + widths[i] / 2, gy = cy + ((i % 2) ? px * 0.05 : -px * 0.05);
        cairo_save(cr);
        cairo_translate(cr, gx, gy);
        // Tilts cycle through -0.07, 0 and 0.07 radians, about 4 degrees. The cast comes before
        // the subtraction because an unsigned 0 - 1 would wrap to a huge value.
        cairo_rotate(cr, (int(i % 3) - 1) * 0.07);
        Color c = cols[i % 6];
        TextLook t;
        t.fill = lighter(c, 0.35);
        t.fillBottom = darker(c, 0.05);
        t.outline = kInk;
        t.outlineWidth = px * 0.1;
        t.shadow = withAlpha(kInk, 0.45);
        t.shadowDy = px * 0.08;
        drawText(cr, chars[i], 0, 0, Font{px, true}, t, 0, 0, lang);
        // Undoes the move and the tilt, so the next character starts again from the caller's
        // coordinates.
        cairo_restore(cr);
        x += widths[i];
    }
}

} // namespace gen
