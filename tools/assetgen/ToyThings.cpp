// Slimes, odd little creatures and objects. Every object gets a face: in this game they are plush toys too.
#include "Toys.h"

#include <cmath>

namespace gen {

namespace {

// Cairo keeps its current path until something clears it, and new shapes are appended to it.
// Starting from an empty path keeps an earlier shape from being painted again in the next colour,
// and keeps arcs from being joined to a leftover point by a stray line.
void np(cairo_t* cr) { cairo_new_path(cr); }
void el(cairo_t* cr, double x, double y, double rx, double ry, Color c, double lw) { np(cr); path::ellipse(cr, x, y, rx, ry); part(cr, c, lw); }
void rr(cairo_t* cr, double x, double y, double w, double h, double r, Color c, double lw) { np(cr); path::rrect(cr, x, y, w, h, r); part(cr, c, lw); }
// Fill without an outline. The fill helpers leave the path in place, which is why other code here
// can call ink right after them; the second np drops it so that the next stroke does not trace
// this rectangle.
void rrFlat(cairo_t* cr, double x, double y, double w, double h, double r, Color c) { np(cr); path::rrect(cr, x, y, w, h, r); fillSolid(cr, c); np(cr); }
void line(cairo_t* cr, double x1, double y1, double x2, double y2, double w, Color c = kInk)
{
    np(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    ink(cr, w, c);
}
// Draws a bordered tube by stroking one path twice: first w + 3 wide in ink, then w wide in the
// colour, which leaves 1.5 units of border on each side whatever w is. For w = 6 that is 9 under
// 6. The build callback runs twice and must emit the same path both times. Both calls finish
// before this returns, so lambdas may capture the caller's locals by reference.
void thick(cairo_t* cr, const std::function<void()>& build, double w, Color c)
{
    np(cr); build(); ink(cr, w + 3, kInk);
    np(cr); build(); ink(cr, w, c);
}

} // namespace

// Builds a slime as one closed outline standing on y = 104, with y growing downwards, so a smaller
// top means a taller body. The path stays current while it is filled and then inked; highlights,
// face and crown go on afterwards because later paint covers earlier paint.
void drawBlob(ToyCtx& t)
{
    cairo_t* cr = t.cr;
    Color c = namedColor(t.look.get("c1"), hex(0x8ecae6));
    bool big = t.look.has("big"), metal = t.look.has("metal");
    // Half-width and tip height. The normal body stands on x 10 to 90 and peaks at y 44; the big
    // one stands on 6 to 94 and peaks at 34.
    double rx = big ? 44 : 40, top = big ? 34 : 44;
    np(cr);
    cairo_move_to(cr, 50 - rx, 104);
    cairo_curve_to(cr, 50 - rx - 4, 70, 40, top + 8, 50, top);
    // This short hook to the right of the peak gives the tip its droplet look. It ends at x = 60,
    // where the right flank takes over.
    cairo_curve_to(cr, 54, top + 6, 58, top + 4, 60, top + 10);
    cairo_curve_to(cr, 86, 60, 50 + rx + 6, 80, 50 + rx, 104);
    cairo_close_path(cr);
    if (metal) {
        // Metal uses a fixed three-stop grey gradient, so c1 has no effect in this branch.
        fillVertical3(cr, hex(0xf4f7fb), hex(0xaab4bf), hex(0x6c7a8c));
        ink(cr, t.lw);
    } else {
        fillPlush(cr, c, 0.45, 0.3);
        // Lays a 25% white wash over the plush fill. The preserve variant is needed because the
        // ink call below strokes the same outline. Save and restore bring back the previous source
        // colour but do not touch the path, which is not part of cairo's saved state.
        cairo_save(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        ink(cr, t.lw);
    }
    gloss(cr, 34, 66, 9, 5, 0.8);
    gloss(cr, 46, 54, 3, 2, 0.8);
    drawFace(cr, 50, 80, 1.15, t.look.get("face", "happy"));
    if (t.look.get("hat") == "crown") {
        np(cr);
        // The crown is placed relative to top, so it follows the body size: it spans y 24 to 50 on
        // a normal slime and 14 to 40 on a big one. The jewels below use the same anchor.
        path::roundPoly(cr, {{34, top + 6}, {34, top - 16}, {42, top - 6}, {50, top - 20}, {58, top - 6}, {66, top - 16}, {66, top + 6}}, 1.5);
        part(cr, hex(0xffd23f), t.lw);
        for (int i = 0; i < 3; ++i) { np(cr); path::circle(cr, 40 + i * 10, top + 1, 2.2); fillSolid(cr, i == 1 ? hex(0xe84855) : hex(0x3a86ff)); }
    }
}

// Picks a creature by look.kind. Each branch paints back to front and returns, so its order of
// calls decides what overlaps what. A kind that matches none of the tests runs on to the axolotl
// at the end, so a new creature needs its branch, with a return, above that.
void drawMisc(ToyCtx& t)
{
    cairo_t* cr = t.cr;
    double lw = t.lw;
    const std::string& k = t.look.kind;
    Color c = namedColor(t.look.get("c1"), hex(0xff8fab));
    if (k == "worm") {
        const double xs[6] = {18, 30, 44, 58, 70, 80}, ys[6] = {98, 92, 96, 92, 80, 62};
        // Neighbouring segments are 12 to 14 units apart in x but 24 wide, so each overlaps the
        // one before it. Alternating shades keep them distinct, and the head is painted last, on
        // top.
        for (int i = 0; i < 5; ++i) el(cr, xs[i], ys[i], 12, 11, i % 2 ? darker(c, 0.08) : c, lw);
        el(cr, 80, 56, 16, 15, c, lw);
        drawFace(cr, 80, 56, 0.8, "happy");
        return;
    }
    if (k == "snail") {
        np(cr);
        cairo_move_to(cr, 8, 104); cairo_curve_to(cr, 8, 88, 20, 84, 34, 88); cairo_line_to(cr, 90, 96); cairo_curve_to(cr, 96, 100, 94, 106, 86, 106); cairo_close_path(cr);
        part(cr, hex(0xf1d6b0), lw);
        // Feelers: s = 0 runs from (16, 88) to (12, 66) and s = 1 from (24, 88) to (22, 66), so
        // they spread slightly. Each eye is centred 2 units above its tip and hides the line end.
        for (int s = 0; s < 2; ++s) { line(cr, 16 + s * 8, 88, 12 + s * 10, 66, 2.2); el(cr, 12 + s * 10, 64, 4, 4, hex(0xf1d6b0), lw * 0.8); }
        el(cr, 58, 70, 30, 30, c, lw);
        np(cr);
        // Traces the shell spiral as a single polyline, stroked once after the loop. The radius
        // shrinks linearly from 26, inside the shell's 30, to about 26 * (1 - 5.5 / 6) = 2.2 after
        // 2.75 turns. Dividing by 6 pi while stopping at 5.5 pi keeps it from closing to a point.
        for (double a = 0; a < 5.5 * M_PI; a += 0.1) {
            double r = 26 * (1 - a / (6 * M_PI));
            double x = 58 + std::cos(a) * r, y = 70 + std::sin(a) * r;
            // The exact comparison is sound because a starts as the literal 0 and only grows, so
            // it is true on the first pass alone.
            if (a == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
        }
        ink(cr, 2.2, darker(c, 0.45));
        drawFace(cr, 22, 94, 0.6, "smile");
        return;
    }
    if (k == "starfish") {
        np(cr);
        path::roundStar(cr, 50, 64, 46, 20, 5, 9, -90);
        part(cr, c, lw);
        // Spots wind outwards instead of following the arms: each step turns 0.9 radians and moves
        // 1.6 units out, from radius 10 to 27.6 at i = 11. The face comes after them, so it stays
        // on top.
        for (int i = 0; i < 12; ++i) { np(cr); double a = i * 0.9; path::circle(cr, 50 + std::cos(a) * (10 + i * 1.6), 64 + std::sin(a) * (10 + i * 1.6), 1.6); fillSolid(cr, lighter(c, 0.5)); }
        drawFace(cr, 50, 60, 1.0, "grin");
        return;
    }
    if (k == "hermit") {
        // Three legs a side, the outer ones longer: i = 0 goes from 14 to 20 units off centre, i =
        // 2 from 26 to 36. They come first so that shell and body cover what they overlap.
        for (int s = -1; s <= 1; s += 2) for (int i = 0; i < 3; ++i) line(cr, 50 + s * (14 + i * 6), 92, 50 + s * (20 + i * 8), 106, 3, c);
        el(cr, 60, 60, 30, 30, hex(0xf1d6b0), lw);
        np(cr);
        // Same construction as the snail's shell, with 2.5 turns ending at a radius of roughly 26
        // * (0.5 / 5.5) = 2.4.
        for (double a = 0; a < 5 * M_PI; a += 0.1) { double r = 26 * (1 - a / (5.5 * M_PI)); double x = 60 + std::cos(a) * r, y = 60 + std::sin(a) * r; if (a == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y); }
        ink(cr, 2.2, hex(0xb07d4f));
        el(cr, 40, 88, 22, 13, c, lw);
        for (int s = -1; s <= 1; s += 2) {
            el(cr, 40 + s * 26, 80, 10, 8, c, lw);
            // The .0 matters: s is an int, and a braced list refuses to narrow a non-constant int
            // to a floating-point coordinate. Plain constants such as 74 are allowed.
            np(cr); path::poly(cr, {{40 + s * 30.0, 74}, {40 + s * 38.0, 70}, {40 + s * 32.0, 80}}); fillSolid(cr, kWhite); np(cr);
        }
        for (int s = -1; s <= 1; s += 2) { line(cr, 40 + s * 6, 78, 40 + s * 8, 66, 2); el(cr, 40 + s * 8, 64, 4, 4, kWhite, lw * 0.7); np(cr); path::circle(cr, 40 + s * 8, 64, 1.8); fillSolid(cr, kInk); }
        // With y pointing down, angles between 0 and pi lie below the centre, so this arc is a
        // smile. It needs the empty path, since cairo_arc would otherwise draw a line from the
        // current point to its start.
        np(cr); cairo_arc(cr, 40, 88, 4, 0.2 * M_PI, 0.8 * M_PI); ink(cr, 1.5);
        return;
    }
    if (k == "seal") {
        np(cr);
        cairo_move_to(cr, 20, 104); cairo_curve_to(cr, 14, 70, 24, 40, 44, 38); cairo_curve_to(cr, 64, 38, 70, 64, 80, 90);
        cairo_curve_to(cr, 88, 92, 96, 96, 98, 104); cairo_close_path(cr);
        part(cr, c, lw);
        el(cr, 44, 50, 20, 17, c, lw);
        el(cr, 36, 56, 9, 7, lighter(c, 0.4), lw);
        np(cr); path::ellipse(cr, 34, 52, 3, 2.2); fillSolid(cr, kInk);
        // Whiskers fan out because they start 2 units apart in y and end 4 apart. For i = -1, 0, 1
        // they run from 56, 58, 60 to 53, 57, 61.
        for (int s = -1; s <= 1; s += 2) for (int i = -1; i <= 1; ++i) line(cr, 36 + s * 6, 58 + i * 2, 36 + s * 16, 57 + i * 4, 0.9);
        np(cr); path::ellipse(cr, 32, 46, 2.8, 3.6); fillSolid(cr, kInk);
        np(cr); path::ellipse(cr, 52, 46, 2.8, 3.6); fillSolid(cr, kInk);
        // The rotation applies only while the path is built. Cairo stores path points already
        // transformed, so the tilted flipper survives the restore, and part then paints it in the
        // normal coordinate system. The other rotated shapes here rely on the same order.
        np(cr); cairo_save(cr); cairo_translate(cr, 30, 92); cairo_rotate(cr, 0.6); path::ellipse(cr, 0, 0, 7, 13); cairo_restore(cr); part(cr, darker(c, 0.15), lw);
        return;
    }
    if (k == "cobra") {
        el(cr, 50, 96, 34, 10, c, lw);
        el(cr, 54, 88, 24, 8, darker(c, 0.08), lw);
        // The neck is one curve stroked 15 wide and then 11 wide in c, which leaves a 2 unit
        // border on each side, slightly heavier than the 1.5 thick would give. Both copies of the
        // curve must stay identical.
        np(cr); cairo_move_to(cr, 60, 86); cairo_curve_to(cr, 66, 70, 48, 64, 50, 50); ink(cr, 15); np(cr); cairo_move_to(cr, 60, 86); cairo_curve_to(cr, 66, 70, 48, 64, 50, 50); ink(cr, 11, c);
        np(cr); cairo_move_to(cr, 50, 60); cairo_curve_to(cr, 24, 50, 26, 18, 50, 14); cairo_curve_to(cr, 74, 18, 76, 50, 50, 60); cairo_close_path(cr); part(cr, c, lw);
        np(cr); cairo_move_to(cr, 50, 54); cairo_curve_to(cr, 36, 46, 38, 28, 50, 26); cairo_curve_to(cr, 62, 28, 64, 46, 50, 54); cairo_close_path(cr); fillSolid(cr, hex(0xe9d98a)); np(cr);
        el(cr, 50, 26, 11, 10, c, lw);
        drawFace(cr, 50, 24, 0.65, "smile", kInk, false);
        // The forked tongue is one stroke: the stem runs into the left tip, then a move back to
        // (50, 40) starts the right tip without drawing a line between the two.
        np(cr); cairo_move_to(cr, 50, 33); cairo_line_to(cr, 50, 40); cairo_line_to(cr, 47, 43); cairo_move_to(cr, 50, 40); cairo_line_to(cr, 53, 43); ink(cr, 1.3, hex(0xe84855));
        return;
    }
    if (k == "sundew") {
        rr(cr, 30, 80, 40, 26, 6, hex(0xd9734e), lw);
        rr(cr, 26, 76, 48, 9, 4, hex(0xe8875f), lw);
        for (int i = 0; i < 5; ++i) {
            // Angles are centred on -pi/2, which is straight up here, and spread 0.45 radians per
            // stalk. The middle one, i = 2, ends at (50, 32). The vertical reach of 46 against 40
            // sideways makes the fan slightly taller than a circle.
            double a = -M_PI / 2 + (i - 2) * 0.45;
            double ex = 50 + std::cos(a) * 40, ey = 78 + std::sin(a) * 46;
            thick(cr, [&] { cairo_move_to(cr, 50, 78); cairo_curve_to(cr, 50 + std::cos(a) * 14, 70, ex, ey + 10, ex, ey); }, 3.5, hex(0x57cc99));
            // Four hairs fan around the stalk's own direction, from a - 1.5 to a + 1.5 radians,
            // each with a droplet at its end. The red tip painted next covers the point where they
            // meet.
            for (int j = 0; j < 4; ++j) { np(cr); double dx = std::cos(a + j - 1.5) * 5, dy = std::sin(a + j - 1.5) * 5; line(cr, ex, ey, ex + dx, ey + dy, 1.2, hex(0xe84855)); np(cr); path::circle(cr, ex + dx, ey + dy, 1.8); fillSolid(cr, withAlpha(hex(0xfff2a8), 0.95)); }
            np(cr); path::circle(cr, ex, ey, 4); part(cr, hex(0xe84855), 1.2);
        }
        drawFace(cr, 50, 92, 0.75, "happy", kInk, false);
        return;
    }
    if (k == "mandragora") {
        // Each leaf's centre sits 10 units above its pivot, so rotating the pivot swings the leaf
        // outwards from its base. The middle leaf has angle 0 and stays upright.
        for (int i = -1; i <= 1; ++i) { np(cr); cairo_save(cr); cairo_translate(cr, 50 + i * 9, 26); cairo_rotate(cr, i * 0.55); path::ellipse(cr, 0, -10, 6, 13); cairo_restore(cr); part(cr, hex(0x57cc99), lw); }
        // Legs and arms are painted before the body so that its fill hides their inner ends and
        // they seem to grow out of it.
        for (int s = -1; s <= 1; s += 2) thick(cr, [&] { cairo_move_to(cr, 50 + s * 8, 92); cairo_curve_to(cr, 50 + s * 10, 100, 50 + s * 16, 104, 50 + s * 20, 106); }, 3, c);
        for (int s = -1; s <= 1; s += 2) thick(cr, [&] { cairo_move_to(cr, 50 + s * 18, 62); cairo_curve_to(cr, 50 + s * 28, 64, 50 + s * 32, 72, 50 + s * 36, 80); }, 3, c);
        np(cr); cairo_move_to(cr, 50, 28); cairo_curve_to(cr, 80, 32, 76, 80, 58, 96); cairo_curve_to(cr, 54, 100, 46, 100, 42, 96); cairo_curve_to(cr, 24, 80, 20, 32, 50, 28); cairo_close_path(cr);
        part(cr, c, lw);
        for (int i = 0; i < 3; ++i) line(cr, 36 + i * 4, 74 + i * 6, 44 + i * 4, 74 + i * 6, 1.1, darker(c, 0.35));
        drawFace(cr, 50, 52, 1.0, "scared");
        return;
    }
    // axolotl
    for (int s = -1; s <= 1; s += 2) for (int i = 0; i < 3; ++i) {
        // Mirrors the gill angles. On the right they are -0.5, 0 and 0.5 radians; on the left pi +
        // 0.5, pi and pi - 0.5, so the first gill points up and outwards on both sides. The
        // ellipse begins at the pivot, 24 units from the centre, and the head, 28 wide each way,
        // later covers the roots.
        double a = (s < 0 ? M_PI : 0) + s * (-0.5 + i * 0.5);
        np(cr); cairo_save(cr); cairo_translate(cr, 50 + s * 24, 44); cairo_rotate(cr, a); path::ellipse(cr, 10, 0, 10, 4.5); cairo_restore(cr); part(cr, hex(0xff5d8f), lw);
    }
    // The tail goes down first, then body, feet and head, each covering the joint with what came
    // before.
    np(cr); cairo_move_to(cr, 70, 94); cairo_curve_to(cr, 90, 96, 96, 84, 94, 70); cairo_curve_to(cr, 86, 80, 80, 84, 70, 84); cairo_close_path(cr); part(cr, c, lw);
    el(cr, 50, 88, 24, 16, c, lw);
    for (int s = -1; s <= 1; s += 2) el(cr, 50 + s * 16, 101, 8, 5, c, lw);
    el(cr, 50, 50, 28, 22, c, lw);
    drawFace(cr, 50, 50, 1.0, "happy");
}

// ---------------------------------------------------------------- objects

void drawObject(ToyCtx& t)
{
    // Same dispatch scheme as drawMisc, back to front with a return in each branch, but a kind
    // that gets past all the tests reaches the fail call at the end instead of a default drawing.
    // A new object therefore needs its own branch above that call.
    cairo_t* cr = t.cr;
    double lw = t.lw;
    const std::string& k = t.look.kind;
    Color c = namedColor(t.look.get("c1"), hex(0x3a86ff));
    const Color steel = hex(0xd6dde3), dark = hex(0x3d4452), chip = hex(0x2f3045), gold = hex(0xf2b705);
    // Shorthand for the common face call. Branches that need drawFace's further arguments call it
    // directly.
    auto face = [&](double x, double y, double s, const char* f = "happy") { drawFace(cr, x, y, s, f); };
    if (k == "potion") {
        np(cr); cairo_move_to(cr, 42, 20); cairo_line_to(cr, 58, 20); cairo_line_to(cr, 58, 44);
        cairo_curve_to(cr, 84, 52, 88, 100, 50, 104); cairo_curve_to(cr, 12, 100, 16, 52, 42, 44); cairo_close_path(cr);
        fillVertical(cr, withAlpha(hex(0xeef8ff), 0.95), withAlpha(hex(0xc8e4f4), 0.95)); ink(cr, lw);
        // The liquid is a separate shape inside the glass, wavy along the top, and takes c; the
        // glass keeps its own pale gradient. The cork and highlight follow so that they lie over
        // both.
        np(cr); cairo_move_to(cr, 24, 70); cairo_curve_to(cr, 40, 64, 60, 76, 77, 68); cairo_curve_to(cr, 80, 96, 60, 101, 50, 101); cairo_curve_to(cr, 36, 101, 20, 96, 24, 70); cairo_close_path(cr);
        part(cr, c, lw * 0.7);
        rr(cr, 38, 10, 24, 13, 4, hex(0xb07d4f), lw);
        gloss(cr, 32, 62, 5, 10, 0.7, 20);
        face(50, 84, 0.9);
        return;
    }
    if (k == "mushroom") {
        rr(cr, 36, 62, 28, 42, 12, hex(0xfff1d0), lw);
        // The cap is painted after the stem and reaches below y = 62, so it hides the stem's top
        // edge.
        np(cr); cairo_move_to(cr, 8, 66); cairo_curve_to(cr, 6, 22, 94, 22, 92, 66); cairo_curve_to(cr, 70, 72, 30, 72, 8, 66); cairo_close_path(cr);
        part(cr, c, lw);
        const double sx[4] = {28, 52, 74, 44}, sy[4] = {44, 34, 50, 56}, sr[4] = {7, 6, 6, 4};
        for (int i = 0; i < 4; ++i) { np(cr); path::circle(cr, sx[i], sy[i], sr[i]); fillSolid(cr, kWhite); ink(cr, 1.1); }
        face(50, 82, 0.8);
        return;
    }
    if (k == "herb") {
        rr(cr, 32, 78, 36, 27, 6, hex(0xb07d4f), lw);
        for (int i = 0; i < 5; ++i) {
            double a = -M_PI / 2 + (i - 2) * 0.5;
            // The leaf is drawn pointing up, along negative y, so a quarter turn is added to a:
            // the rotation becomes (i - 2) * 0.5, which is 0 for the middle leaf. The vein below
            // repeats the same transform so that it stays on the leaf's axis; change both
            // together.
            np(cr); cairo_save(cr); cairo_translate(cr, 50, 80); cairo_rotate(cr, a + M_PI / 2); path::ellipse(cr, 0, -24, 9, 22); cairo_restore(cr);
            part(cr, i % 2 ? c : darker(c, 0.15), lw);
            np(cr); cairo_save(cr); cairo_translate(cr, 50, 80); cairo_rotate(cr, a + M_PI / 2); cairo_move_to(cr, 0, -4); cairo_line_to(cr, 0, -40); cairo_restore(cr); ink(cr, 1.2, darker(c, 0.45));
        }
        face(50, 92, 0.7);
        return;
    }
    if (k == "chest") {
        rr(cr, 10, 54, 80, 50, 6, c, lw);
        np(cr); cairo_move_to(cr, 10, 58); cairo_curve_to(cr, 10, 22, 90, 22, 90, 58); cairo_close_path(cr); part(cr, lighter(c, 0.1), lw);
        // Subtracting 4, half the strap's width, centres the straps at x = 24 and x = 76. They run
        // over lid and box alike, and the bar painted next covers the seam between the two.
        for (int s = -1; s <= 1; s += 2) rrFlat(cr, 50 + s * 26 - 4, 30, 8, 74, 2, gold);
        rr(cr, 10, 52, 80, 8, 3, gold, lw * 0.8);
        rr(cr, 43, 52, 14, 16, 3, gold, lw);
        np(cr); path::circle(cr, 50, 59, 2.5); fillSolid(cr, kInk);
        face(50, 84, 0.85);
        for (int i = 0; i < 3; ++i) { np(cr); path::circle(cr, 34 + i * 14, 36 - (i == 1 ? 4 : 0), 4); part(cr, hex(0xffd23f), 1.2); }
        return;
    }
    if (k == "book") {
        rr(cr, 18, 18, 66, 86, 6, darker(c, 0.2), lw);
        rr(cr, 14, 14, 66, 86, 6, c, lw);
        rrFlat(cr, 76, 18, 6, 78, 2, hex(0xfff1d0));
        np(cr); path::roundStar(cr, 47, 46, 16, 7, 5, 2); part(cr, gold, lw * 0.8);
        // Two crossing straps: s = -1 runs from y 49 to 65, s = 1 from 65 to 49. They meet at (47,
        // 57), exactly the centre of the clasp drawn next.
        for (int s = -1; s <= 1; s += 2) { np(cr); cairo_move_to(cr, 14, 57 + s * 8); cairo_line_to(cr, 80, 57 - s * 8); ink(cr, 5.5); np(cr); cairo_move_to(cr, 14, 57 + s * 8); cairo_line_to(cr, 80, 57 - s * 8); ink(cr, 3, hex(0xc9a227)); }
        rr(cr, 40, 50, 14, 14, 3, gold, lw);
        face(47, 82, 0.8, "sleepy");
        return;
    }
    if (k == "sword") {
        np(cr); path::roundPoly(cr, {{43, 70}, {57, 70}, {57, 18}, {50, 6}, {43, 18}}, 2); part(cr, c, lw);
        line(cr, 50, 14, 50, 66, 1.5, withAlpha(kWhite, 0.8));
        // The guard covers the blade's lower edge at y = 70, and the pommel later covers the
        // grip's end at 96, so the joints need no exact fit.
        rr(cr, 26, 68, 48, 10, 5, gold, lw);
        rr(cr, 45, 76, 10, 20, 3, hex(0x8d5524), lw);
        np(cr); path::circle(cr, 50, 99, 6); part(cr, gold, lw);
        face(50, 40, 0.6);
        return;
    }
    if (k == "wand") {
        thick(cr, [&] { cairo_move_to(cr, 50, 104); cairo_line_to(cr, 50, 50); }, 6, kWhite);
        np(cr); path::roundStar(cr, 50, 36, 30, 13, 5, 4); part(cr, c, lw);
        face(50, 38, 0.8);
        // The middle sparkle sits at y = 8 and the outer two at 18, forming an arch over the star.
        for (int i = 0; i < 3; ++i) { np(cr); path::star(cr, 20 + i * 30, 14 + (i == 1 ? -6 : 4), 4, 1.4, 4); fillSolid(cr, hex(0xffd23f)); }
        return;
    }
    if (k == "shield") {
        np(cr); cairo_move_to(cr, 12, 14); cairo_line_to(cr, 88, 14); cairo_curve_to(cr, 90, 62, 76, 90, 50, 104); cairo_curve_to(cr, 24, 90, 10, 62, 12, 14); cairo_close_path(cr);
        part(cr, c, lw);
        np(cr); cairo_move_to(cr, 22, 22); cairo_line_to(cr, 78, 22); cairo_curve_to(cr, 79, 60, 68, 82, 50, 94); cairo_curve_to(cr, 32, 82, 21, 60, 22, 22); cairo_close_path(cr);
        ink(cr, 3, gold);
        np(cr); path::roundStar(cr, 50, 48, 16, 7, 4, 2); part(cr, gold, lw * 0.8);
        face(50, 72, 0.75);
        return;
    }
    if (k == "orb") {
        rr(cr, 26, 86, 48, 18, 6, gold, lw);
        // The orb reaches y = 92 while its stand starts at 86, so painting it second makes it sit
        // down into the stand.
        el(cr, 50, 56, 36, 36, c, lw);
        np(cr); path::circle(cr, 50, 56, 26); fillRadial(cr, 44, 48, 26, withAlpha(kWhite, 0.5), withAlpha(kWhite, 0)); np(cr);
        gloss(cr, 36, 40, 9, 6, 0.8);
        face(50, 60, 0.9);
        return;
    }
    if (k == "lan" || k == "memcard" || k == "board") {
        // Three flat boards share one base. Computing y0 from the height keeps the bottom edge at
        // 104: 48 for lan, 64 for memcard and 18 for board. Parts placed from y0 move with the top
        // edge, whereas the contacts at y = 100 are tied to the bottom.
        double w = k == "memcard" ? 84 : 88, h = k == "memcard" ? 40 : (k == "board" ? 86 : 56), y0 = 104 - h;
        rr(cr, 50 - w / 2, y0, w, h, 5, c, lw);
        if (k == "lan") {
            rrFlat(cr, 14, y0 + 10, 22, 20, 2, chip);
            rrFlat(cr, 44, y0 + 14, 14, 14, 2, chip);
            for (int i = 0; i < 10; ++i) rrFlat(cr, 14 + i * 7.5, 100, 4.5, 4, 0.5, gold);
            rr(cr, 72, y0 - 4, 18, 26, 2, steel, lw * 0.8);
            rrFlat(cr, 76, y0 + 2, 10, 8, 1, dark);
            face(40, y0 + 38, 0.7);
        } else if (k == "memcard") {
            for (int i = 0; i < 4; ++i) rrFlat(cr, 14 + i * 18, y0 + 6, 14, 12, 2, chip);
            // Fourteen contacts at a 5.5 pitch run from x = 11 to 86, inside the card's 8 to 92.
            for (int i = 0; i < 14; ++i) rrFlat(cr, 11 + i * 5.5, 100, 3.5, 4, 0.5, gold);
            rr(cr, 24, y0 + 20, 52, 16, 4, hex(0xffd23f), lw * 0.6);
            face(50, y0 + 28, 0.55);
        } else {
            rrFlat(cr, 34, y0 + 26, 30, 30, 3, steel);
            // rrFlat discards its path, so the same rectangle has to be built again before it can
            // be outlined.
            np(cr); path::rrect(cr, 34, y0 + 26, 30, 30, 3); ink(cr, 1.3);
            for (int i = 0; i < 4; ++i) rrFlat(cr, 14, y0 + 10 + i * 10, 12, 5, 1, chip);
            for (int i = 0; i < 3; ++i) rrFlat(cr, 70, y0 + 10 + i * 22, 6, 18, 1, hex(0x3a86ff));
            for (int i = 0; i < 2; ++i) rrFlat(cr, 14, y0 + 62 + i * 9, 48, 5, 1, hex(0x2f3045));
            np(cr); path::circle(cr, 20, y0 + 58, 3); fillSolid(cr, hex(0xffd23f));
            face(49, y0 + 42, 0.75);
        }
        return;
    }
    if (k == "mouse") {
        // The cable starts at y = 34, inside the body that is painted next, so its lower end is
        // hidden.
        thick(cr, [&] { cairo_move_to(cr, 50, 34); cairo_curve_to(cr, 50, 14, 70, 18, 80, 6); }, 2.5, hex(0x8d99ae));
        np(cr); cairo_move_to(cr, 50, 30); cairo_curve_to(cr, 90, 30, 90, 104, 50, 104); cairo_curve_to(cr, 10, 104, 10, 30, 50, 30); cairo_close_path(cr);
        part(cr, c, lw);
        line(cr, 50, 32, 50, 56, 1.6);
        line(cr, 22, 56, 78, 56, 1.6);
        rr(cr, 46, 38, 8, 13, 4, hex(0x8d99ae), lw * 0.7);
        face(50, 78, 0.9);
        return;
    }
    if (k == "keyboard") {
        np(cr); path::roundPoly(cr, {{4, 100}, {96, 100}, {92, 58}, {8, 58}}, 6); part(cr, c, lw);
        for (int r = 0; r < 3; ++r) for (int i = 0; i < 8; ++i) {
            // Each row shifts 1.5 units right of the one above. The last key, r = 2 and i = 7,
            // ends at 83.6 + 7.5 = 91.1, still within the case at that height.
            double x = 12 + i * 9.8 + r * 1.5, y = 63 + r * 10;
            rr(cr, x, y, 7.5, 7.5, 1.8, i == 3 && r == 0 ? hex(0xff5d8f) : hex(0xe8ebf0), 1.1);
        }
        rr(cr, 28, 92, 44, 6, 2, hex(0xe8ebf0), 1.1);
        thick(cr, [&] { cairo_move_to(cr, 50, 58); cairo_curve_to(cr, 50, 40, 30, 44, 26, 20); }, 2.5, hex(0x8d99ae));
        face(50, 36, 0.8);
        return;
    }
    if (k == "psu") {
        rr(cr, 10, 36, 80, 68, 6, c, lw);
        el(cr, 40, 70, 24, 24, hex(0x8d99ae), lw);
        // Grille rings of radius 6, 10.5, 15 and 19.5, all inside the fan's 24. They are only
        // stroked, so the fan's colour shows between them.
        for (int i = 0; i < 4; ++i) { np(cr); path::circle(cr, 40, 70, 6 + i * 4.5); ink(cr, 1.2, dark); }
        rr(cr, 70, 48, 14, 10, 2, dark, 1.2);
        rr(cr, 70, 64, 14, 6, 2, hex(0xe84855), 1.2);
        np(cr); path::poly(cr, {{76, 78}, {72, 86}, {76, 86}, {74, 94}, {80, 84}, {76, 84}, {79, 78}}); fillSolid(cr, hex(0xffd23f)); np(cr);
        face(40, 70, 0.55);
        return;
    }
    if (k == "cooler") {
        rr(cr, 20, 92, 60, 12, 3, hex(0xcd7f32), lw);
        for (int i = 0; i < 8; ++i) rrFlat(cr, 18 + i * 8.2, 28, 5, 64, 1.5, c);
        // The frame is stroked without a fill, which leaves the fins painted before it visible.
        np(cr); path::rrect(cr, 16, 26, 68, 68, 4); ink(cr, lw);
        el(cr, 50, 60, 28, 28, hex(0x3d4452), lw);
        // Seven blades at equal steps of 2 pi / 7. Each ellipse spans 1 to 23 units from the axis,
        // so it stays inside the 28 unit fan, and the hub of radius 8 covers the inner ends.
        for (int i = 0; i < 7; ++i) { np(cr); cairo_save(cr); cairo_translate(cr, 50, 60); cairo_rotate(cr, i * 2 * M_PI / 7); path::ellipse(cr, 12, 0, 11, 5); cairo_restore(cr); part(cr, hex(0x8ecae6), 1.1); }
        el(cr, 50, 60, 8, 8, hex(0x3a86ff), lw);
        face(50, 60, 0.45, "smile");
        return;
    }
    if (k == "server") {
        rr(cr, 20, 8, 60, 96, 6, c, lw);
        for (int i = 0; i < 4; ++i) {
            rr(cr, 26, 16 + i * 20, 48, 15, 3, darker(c, 0.25), 1.3);
            // 23.5 is the middle of the first bay, 16 + 15 / 2, so the light stays centred as both
            // advance by 20.
            np(cr); path::circle(cr, 33, 23.5 + i * 20, 2.2); fillSolid(cr, i % 2 ? hex(0x57e389) : hex(0x4ef0c2));
            for (int j = 0; j < 4; ++j) rrFlat(cr, 42 + j * 7, 21 + i * 20, 4, 5, 1, hex(0x8d99ae));
        }
        face(50, 96, 0.55);
        return;
    }
    if (k == "cpu") {
        for (int i = 0; i < 8; ++i) for (int s = 0; s < 4; ++s) {
            double a = i * 8.5 + 20;
            // s selects the side: top, bottom, left, right. Pins are 10 long and overlap the
            // package by 2 units, for example y 14 to 24 against its top edge at 22. The package
            // is painted afterwards and hides those ends.
            if (s == 0) rrFlat(cr, a, 14, 3.5, 10, 1, gold);
            if (s == 1) rrFlat(cr, a, 90, 3.5, 10, 1, gold);
            if (s == 2) rrFlat(cr, 10, a - 6, 10, 3.5, 1, gold);
            if (s == 3) rrFlat(cr, 80, a - 6, 10, 3.5, 1, gold);
        }
        rr(cr, 18, 22, 64, 70, 6, hex(0x57cc99), lw);
        rr(cr, 28, 32, 44, 50, 4, c, lw);
        TextLook tl; tl.fill = hex(0x6c7a8c);
        drawText(cr, "CPU", 50, 46, Font{12, true}, tl);
        face(50, 64, 0.75);
        return;
    }
    if (k == "hacktool") {
        np(cr); path::roundPoly(cr, {{8, 100}, {92, 100}, {84, 82}, {16, 82}}, 4); part(cr, hex(0x4a4e69), lw);
        rr(cr, 16, 22, 68, 60, 5, c, lw);
        rrFlat(cr, 22, 28, 56, 48, 3, hex(0x0e1a12));
        TextLook tl; tl.fill = hex(0x4ef07a);
        drawText(cr, "> _", 50, 64, Font{11, true, "DejaVu Sans Mono"}, tl);
        // This object gets its face from plain shapes on the screen, a head, two dark eyes and a
        // jaw block, instead of calling face.
        np(cr); path::ellipse(cr, 50, 44, 10, 9); fillSolid(cr, hex(0x4ef07a)); np(cr);
        for (int s = -1; s <= 1; s += 2) { np(cr); path::circle(cr, 50 + s * 4, 44, 2.5); fillSolid(cr, hex(0x0e1a12)); }
        rrFlat(cr, 46, 50, 8, 4, 1, hex(0x4ef07a));
        for (int i = 0; i < 6; ++i) rrFlat(cr, 22 + i * 10, 88, 7, 4, 1, hex(0x8d99ae));
        return;
    }
    if (k == "boxman") {
        // Legs start at y = 86 but the box reaches down to 92, so painting the box next hides
        // their tops.
        for (int s = -1; s <= 1; s += 2) { rr(cr, 50 + s * 12 - 6, 86, 12, 18, 4, hex(0x3a86ff), lw); rr(cr, 50 + s * 12 - 8, 100, 16, 7, 3, hex(0x4a3b3b), lw); }
        np(cr); path::poly(cr, {{14, 30}, {86, 30}, {86, 92}, {14, 92}}); part(cr, c, lw);
        np(cr); path::poly(cr, {{14, 30}, {30, 14}, {50, 28}}); part(cr, lighter(c, 0.15), lw);
        np(cr); path::poly(cr, {{86, 30}, {72, 12}, {52, 28}}); part(cr, lighter(c, 0.1), lw);
        rrFlat(cr, 30, 44, 40, 14, 4, hex(0x2f2a3a));
        // The pupils sit 1 unit right of the eye centres, which gives a sideways glance.
        for (int s = -1; s <= 1; s += 2) { np(cr); path::circle(cr, 50 + s * 9, 51, 3.5); fillSolid(cr, kWhite); np(cr); path::circle(cr, 50 + s * 9 + 1, 51, 1.7); fillSolid(cr, kInk); }
        line(cr, 20, 70, 40, 72, 1.4, darker(c, 0.35));
        TextLook tl; tl.fill = darker(c, 0.4);
        drawText(cr, "FRAGILE", 56, 78, Font{8, true}, tl);
        return;
    }
    if (k == "heli") {
        line(cr, 4, 14, 96, 14, 4);
        // Repeats the rotor line at half the width, leaving a 1 unit border on each side. The skid
        // below does the same.
        line(cr, 4, 14, 96, 14, 2, dark);
        rr(cr, 46, 14, 8, 12, 2, dark, lw);
        thick(cr, [&] { cairo_move_to(cr, 70, 56); cairo_line_to(cr, 94, 50); }, 7, c);
        np(cr); path::circle(cr, 94, 50, 7); part(cr, steel, lw * 0.8);
        el(cr, 46, 56, 34, 28, c, lw);
        np(cr); cairo_move_to(cr, 18, 54); cairo_curve_to(cr, 20, 34, 40, 30, 46, 34); cairo_line_to(cr, 46, 56); cairo_close_path(cr); fillSolid(cr, hex(0xaee3ff)); ink(cr, lw * 0.8);
        gloss(cr, 30, 42, 6, 3, 0.8);
        line(cr, 20, 92, 76, 92, 4);
        line(cr, 20, 92, 76, 92, 2, dark);
        line(cr, 32, 82, 30, 92, 3);
        line(cr, 62, 82, 64, 92, 3);
        face(56, 60, 0.8);
        return;
    }
    if (k == "plane") {
        // The far wing and tail come before the fuselage and the near wing after it; that order
        // alone provides the depth.
        np(cr); path::roundPoly(cr, {{40, 60}, {62, 60}, {90, 36}, {96, 40}, {76, 66}}, 3); part(cr, hex(0x3a86ff), lw);
        np(cr); path::roundPoly(cr, {{80, 56}, {92, 30}, {98, 32}, {96, 58}}, 2); part(cr, hex(0xe84855), lw);
        np(cr); cairo_move_to(cr, 6, 70); cairo_curve_to(cr, 6, 56, 20, 54, 40, 54); cairo_line_to(cr, 92, 56); cairo_curve_to(cr, 98, 60, 98, 74, 92, 76);
        cairo_line_to(cr, 30, 84); cairo_curve_to(cr, 14, 84, 6, 80, 6, 70); cairo_close_path(cr);
        part(cr, c, lw);
        for (int i = 0; i < 4; ++i) { np(cr); path::circle(cr, 38 + i * 11, 64, 3); fillSolid(cr, hex(0x8ecae6)); ink(cr, 1); }
        np(cr); path::roundPoly(cr, {{34, 72}, {60, 72}, {40, 98}, {30, 98}}, 3); part(cr, hex(0x3a86ff), lw);
        face(18, 68, 0.65);
        return;
    }
    if (k == "ufo") {
        np(cr); path::poly(cr, {{30, 78}, {70, 78}, {86, 108}, {14, 108}}); fillVertical(cr, withAlpha(hex(0xfff3a0), 0.7), withAlpha(hex(0xfff3a0), 0.0)); np(cr);
        // The dome and its face precede the hull, whose top is at y = 45, so the hull covers the
        // dome's lower part, which reaches 66.
        el(cr, 50, 46, 22, 20, withAlpha(hex(0xaee3ff), 0.95), lw);
        drawFace(cr, 50, 44, 0.65, "happy", kInk, false);
        np(cr); path::ellipse(cr, 50, 60, 46, 15); part(cr, c, lw);
        el(cr, 50, 68, 24, 7, darker(c, 0.2), lw);
        // The outer lights sit at y = 59 and the inner three at 62, roughly following the curve of
        // the hull's front.
        for (int i = 0; i < 5; ++i) { np(cr); path::circle(cr, 16 + i * 17, 61 + (i == 0 || i == 4 ? -2 : 1), 3); part(cr, i % 2 ? hex(0xff5d8f) : hex(0xffd23f), 1.1); }
        gloss(cr, 40, 38, 6, 4, 0.8);
        return;
    }
    if (k == "star") {
        // Three trails narrowing from 7 to 5.5 to 4 units. The star is painted over their starting
        // ends.
        for (int i = 0; i < 3; ++i) { np(cr); cairo_move_to(cr, 40 + i * 6, 70 - i * 6); cairo_line_to(cr, 96 - i * 2, 104 - i * 10); ink(cr, 7 - i * 1.5, withAlpha(i == 1 ? hex(0xff8fab) : hex(0x8ecae6), 0.9)); }
        np(cr); path::roundStar(cr, 40, 48, 36, 17, 5, 5); part(cr, c, lw);
        face(40, 50, 0.95);
        return;
    }
    if (k == "balloondog") {
        Color b = c;
        // Paints one balloon segment. The angle is given in degrees and converted for cairo, while
        // gloss receives it unconverted. The highlight's offset is taken before rotation, so it
        // stays towards the upper left of the centre whatever the tilt.
        auto seg = [&](double x, double y, double rx, double ry, double deg) { np(cr); cairo_save(cr); cairo_translate(cr, x, y); cairo_rotate(cr, deg * M_PI / 180); path::ellipse(cr, 0, 0, rx, ry); cairo_restore(cr); part(cr, b, lw); gloss(cr, x - rx * 0.3, y - ry * 0.4, rx * 0.3, ry * 0.25, 0.85, deg); };
        // The order of the segments gives the depth: this outer pair of legs and the tail lie
        // behind the body, the inner pair in front of it, then neck, head and ears, with nose and
        // face last.
        seg(30, 88, 6, 14, 10); seg(72, 88, 6, 14, -10);
        seg(84, 54, 5, 13, 30);
        seg(52, 66, 26, 10, 0);
        seg(40, 88, 6, 14, -10); seg(64, 88, 6, 14, 10);
        seg(24, 50, 6, 14, -20);
        seg(30, 32, 13, 9, -10);
        seg(18, 20, 5, 11, -30); seg(36, 16, 5, 11, 20);
        np(cr); path::circle(cr, 14, 36, 4); part(cr, b, lw * 0.8);
        drawFace(cr, 30, 32, 0.55, "happy", kInk, false);
        return;
    }
    // Reached only when no branch above returned; the message carries the kind so that a misspelt
    // name can be found.
    fail("unknown object " + k);
}

} // namespace gen
