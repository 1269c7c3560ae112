// The cranes: one body picture for every type, and per type its rope, cover, both arms and the picture of
// the crane lists. The arms' pictures are sized so that each arm's joint anchor of the play scene,
// measured from the picture's centre, is its pivot (the sprite anchor): the arms hinge where they are drawn.
#include "Catalog.h"
#include "Gen.h"
#include "Paint.h"
#include "Shapes.h"
#include "Text.h"
#include "Toys.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {

// Two measurements of one hinge point: its place as a fraction of the arm picture, and its
// distance from that picture's centre. Together they fix the picture's size, because (ax - 0.5) of
// the width has to equal jx. Changing one pair without the other resizes the picture in
// armGeometry.
struct ArmAnchor {
    double ax, ay;      // left arm's sprite anchor (fractions, y up)
    double jx, jy;      // joint anchor on the left arm (design units from the body's origin)
};
// Row t - 1 belongs to crane type t. ax must stay clear of 0.5, since armGeometry divides by ax -
// 0.5; these rows keep it between 0.819 and 0.866.
const ArmAnchor kAnchors[kCranes] = {
    {0.842, 0.588, 54, 10}, {0.833, 0.656, 52, 20}, {0.833, 0.473, 52, 4}, {0.819, 0.607, 46, 10},
    {0.833, 0.574, 50, 8},  {0.824, 0.585, 48, 10}, {0.842, 0.582, 54, 10}, {0.866, 0.71, 68, 24},
    {0.842, 0.621, 54, 14}, {0.824, 0.6, 48, 12},
};

Pt add(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt mul(Pt a, double k) { return {a.x * k, a.y * k}; }
// Unit vector at a right angle to the line from a to b, used to give a centre line its thickness
// on both sides. The two points must differ, because their distance is the divisor. For a = (0, 0)
// and b = (3, 4) the result is (-0.8, 0.6).
Pt perp(Pt a, Pt b)
{
    double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
    return {-dy / l, dx / l};
}

// Sorting by x, then y, lets two sweeps build the two sides of the outline. The winding direction
// comes out the same for any order of input, which the overlapping fill in drawArm relies on. pts
// must not be empty, because the unsigned size() - 1 starts the second sweep.
Poly convexHull(std::vector<Pt> pts)
{
    // small local hull (y-down input): Andrew's chain
    std::sort(pts.begin(), pts.end(), [](Pt a, Pt b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // The sign tells to which side the path o, a, b turns, and 0 means a straight line. The loops
    // drop a point at <= 0, so points in the middle of an edge go too: (0, 0), (2, 0), (4, 0)
    // gives 0 and loses (2, 0).
    auto cr = [](Pt o, Pt a, Pt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // Room for both sweeps before trimming, since h is written by index and does not grow.
    Poly h(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cr(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    // The second sweep walks back from the last point but one, as the last is already stored. The
    // limit t keeps it from removing points that the first sweep settled.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cr(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    // The second sweep ends on the starting point again, so the repeated last entry is cut off.
    h.resize(k - 1);
    return h;
}

} // namespace

ArmGeometry armGeometry(int type, bool left)
{
    // type indexes the table directly and must lie in 1 to kCranes.
    const ArmAnchor& a = kAnchors[type - 1];
    ArmGeometry g;
    // Solves (ax - 0.5) * w = jx for the width. Type 1 gives 54 / 0.342 = 157.9, so 158; its pivot
    // at 0.842 * 158 = 133 is then 54 right of the centre at 79.
    g.w = int(std::lround(a.jx / (a.ax - 0.5)));
    double dy = a.ay - 0.5;
    // The same equation for the height, used where the anchor is far enough from the middle to
    // give a sensible size. Type 1 gives 10 / 0.088 = 113.6, so 114. Type 3 has ay 0.027 below the
    // middle, where the quotient would be negative, and takes 110.
    g.h = (std::fabs(dy) > 0.03 && a.jy / dy > 60) ? int(std::lround(a.jy / dy)) : 110;
    // ay counts from the bottom while picture rows count from the top, hence 1 - ay. For type 1
    // that puts py at 0.412 * 114 = 47.
    double px = a.ax * g.w, py = (1 - a.ay) * g.h;
    // Grab tuning (play scene): an open arm reaches at most 100 out from its hinge, so with the crane at the
    // end of its track the claw still opens clear of the machine's wall instead of locking against it.
    double L = std::min(px - 6, 100.0), D = g.h - py - 5;
    // For type 1 the reach L is min(127, 100) = 100 and the drop D is 114 - 47 - 5 = 62. The shape
    // is now laid out around the pivot as a left arm, and pv moves it into the picture at the end.
    Pt pv{px, py};
    // pieces relative to the pivot, y down; the arm reaches left and down from its hinge
    Pt E{-0.5 * L, 0.32 * D};
    // With the numbers of type 1 the elbow E is (-50, 19.8) and the finger's end F is (-86, 46).
    // The hook's outermost corner, at F.x - 6.5 = -92.5, still lies within the reach of 100.
    Pt F{-L + 14, D - 16};
    double t1 = 10.5, t2 = 8.5, rh = 14;
    std::vector<Pt> hub;
    // Eight corners of the hub around the hinge. Starting at 22.5 degrees turns flat sides, not
    // corners, to the top, bottom, left and right.
    for (int i = 0; i < 8; ++i) hub.push_back({std::cos(i * M_PI / 4 + M_PI / 8) * rh, std::sin(i * M_PI / 4 + M_PI / 8) * rh});
    Pt n1 = perp({0, 0}, E);
    // The hull around the hub and two corners at the elbow becomes a bar that narrows from the hub
    // to a half width of 10.5.
    std::vector<Pt> bar = hub;
    bar.push_back(add(E, mul(n1, t1)));
    bar.push_back(add(E, mul(n1, -t1)));
    Pt n2 = perp(E, F);
    // These corners are not in outline order; convexHull sorts that out below. The finger starts
    // at the elbow corners' centre E, so it overlaps the bar there and leaves no gap at the bend.
    std::vector<Pt> finger = {add(E, mul(n2, t1)), add(E, mul(n2, -t1)), add(F, mul(n2, t2)), add(F, mul(n2, -t2))};
    std::vector<Pt> hook = {add(F, mul(n2, t2)), add(F, mul(n2, -t2)), {F.x + 30, D - 2}, {F.x + 6, D}, {F.x - t2 + 2, D - 6}};
    // The order is part of the result: drawArm takes piece 0 as the bar and piece 2 as the hook.
    for (auto* piece : {&bar, &finger, &hook}) {
        std::vector<Pt> abs;
        for (Pt p : *piece) {
            Pt q = add(pv, p);
            // The right arm is the left one mirrored within the picture's width. Mirroring before
            // the hull lets convexHull order the corners afresh, so both arms keep the same
            // winding.
            if (!left) q.x = g.w - q.x;
            abs.push_back(q);
        }
        g.pieces.push_back(convexHull(abs));
    }
    g.pivotX = left ? px : g.w - px;
    g.pivotY = py;
    // The elbow is mirrored in the same way as the pieces. For type 1 it is at 133 - 50 = 83 on
    // the left arm and at 158 - 83 = 75 on the right one.
    g.elbowX = left ? px + E.x : g.w - (px + E.x);
    g.elbowY = py + E.y;
    return g;
}

std::vector<Poly> craneBodyPieces()
{
    // One octagon, centred; the arm hinges sit on its sides at the middle height (+-42).
    // Grab tuning (play scene): the underside is shallow (18 below the hinges, not 44), so a toy fits
    // between the body and the closed hooks; the picture keeps its height, the lower part stays clear.
    double cx = kCraneBodyW / 2.0, cy = kCraneBodyH / 2.0;
    // The sides stand at 46 from the middle between cy - 30 and cy + 10, so the hinge centres at
    // 42 lie just inside them.
    return {{{cx - 30, cy - 46}, {cx + 30, cy - 46}, {cx + 46, cy - 30}, {cx + 46, cy + 10},
             {cx + 28, cy + 18}, {cx - 28, cy + 18}, {cx - 46, cy + 10}, {cx - 46, cy - 30}}};
}

namespace {

// Draws several overlapping pieces as one silhouette. The outlines of all pieces go down first and
// the fill covers them afterwards, which hides the lines where one piece crosses another.
// Outlining after the fill would show those joints.
void strokeThenFill(cairo_t* cr, const std::vector<Poly>& pieces, double round, double lw, const std::function<void()>& fill)
{
    cairo_new_path(cr);
    for (const Poly& p : pieces) path::roundPoly(cr, p, round);
    // Half of a stroke falls inside its shape and is painted over by the fill. Doubling the width
    // therefore leaves lw visible outside.
    ink(cr, lw * 2);
    cairo_new_path(cr);
    for (const Poly& p : pieces) path::roundPoly(cr, p, round);
    // The callback receives the rebuilt path of all pieces and has to paint it.
    fill();
    cairo_new_path(cr);
}

Image drawArm(int type, bool left)
{
    ArmGeometry g = armGeometry(type, left);
    const CraneInfo& ci = craneInfo(type);
    Image img(g.w, g.h);
    cairo_t* cr = img.cr();
    Color main = ci.main, trim = ci.trim;
    if (type == 6) main = hex(0xaee8ff);
    strokeThenFill(cr, g.pieces, 4, 1.3, [&] {
        // The gradient spans the whole picture height and not one piece, so bar, finger and hook
        // shade as a single body. All pieces wind the same way, so cairo's default winding rule
        // fills their overlaps instead of cancelling them.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, g.h);
        cairo_pattern_add_color_stop_rgb(p, 0, lighter(main, 0.35).r, lighter(main, 0.35).g, lighter(main, 0.35).b);
        cairo_pattern_add_color_stop_rgb(p, 1, darker(main, 0.25).r, darker(main, 0.25).g, darker(main, 0.25).b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    // the tip (hook piece) in the trim colour, the hinge as a bolt
    const Poly& hook = g.pieces[2];
    cairo_new_path(cr);
    path::roundPoly(cr, hook, 4);
    if (type == 3 || type == 10) {
        fillSolid(cr, type == 3 ? hex(0xfff1dc) : hex(0xf5d9b8));
        ink(cr, 2.2);
        // The mean of the corners places the round pad on the hook, whatever its rounding or side.
        double cx = 0, cy = 0;
        for (Pt p : hook) { cx += p.x; cy += p.y; }
        cx /= double(hook.size()); cy /= double(hook.size());
        cairo_new_path(cr);
        path::circle(cr, cx, cy + 1, 4);
        fillSolid(cr, type == 3 ? hex(0xff9fb5) : hex(0x7a4a2a));
        cairo_new_path(cr);
    } else if (type == 4 || type == 6) {
        fillVertical(cr, kWhite, type == 4 ? hex(0xc9d1d9) : hex(0xdff6ff));
        ink(cr, 2.2);
    } else {
        fillPlush(cr, trim);
        ink(cr, 2.2);
    }
    // stripes along the upper bar
    const Poly& bar = g.pieces[0];
    double bx = 0, by = 0;
    for (Pt p : bar) { bx += p.x; by += p.y; }
    bx /= double(bar.size()); by /= double(bar.size());
    // Outwards from the hinge is left for the left arm and right for the right one. The details
    // below multiply their x offsets by this to stay mirrored.
    double dir = left ? -1 : 1;
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        // The dots sit 8 and 22 outwards from the bar's mean corner and 4 and 7 below it,
        // following the downward slope of the bar.
        path::circle(cr, bx + dir * (8 + i * 14), by + 4 + i * 3, 2.3);
        fillSolid(cr, withAlpha(kWhite, 0.75));
        cairo_new_path(cr);
    }
    // the elbow bolt where the finger bends
    cairo_new_path(cr);
    path::circle(cr, g.elbowX, g.elbowY, 5);
    fillPlush(cr, hex(0xd6dde3));
    ink(cr, 1.8);
    cairo_new_path(cr);
    // The hinge bolt goes on after the pieces and is centred on the pivot, so it stays in place
    // while the arm turns around it.
    path::circle(cr, g.pivotX, g.pivotY, 8);
    fillPlush(cr, hex(0xd6dde3));
    ink(cr, 2);
    cairo_new_path(cr);
    path::circle(cr, g.pivotX, g.pivotY, 3);
    fillSolid(cr, hex(0x6c7a8c));
    cairo_new_path(cr);
    gloss(cr, g.pivotX + dir * 30, g.pivotY + 2, 12, 3, 0.5, dir * 15);
    return img;
}

Image drawBody()
{
    Image img(kCraneBodyW, kCraneBodyH);
    cairo_t* cr = img.cr();
    double cx = kCraneBodyW / 2.0;
    // rope ring
    cairo_new_path(cr);
    path::circle(cr, cx, 8, 6);
    ink(cr, 6);
    cairo_new_path(cr);
    path::circle(cr, cx, 8, 6);
    // A light ring 3 wide over a dark one 6 wide leaves a dark edge of 1.5 on both sides. The ring
    // comes before the body, which covers whatever part of it reaches that far down.
    ink(cr, 3, hex(0xc9d1d9));
    auto pieces = craneBodyPieces();
    cairo_new_path(cr);
    path::roundPoly(cr, pieces[0], 10);
    fillVertical3(cr, hex(0xf2f5f8), hex(0xb8c2cc), hex(0x7d8896));
    ink(cr, 2.6);
    cairo_new_path(cr);
    path::rrect(cr, cx - 30, 56, 60, 12, 5);  // the light strip, on the shallow underside
    fillSolid(cr, hex(0x6c7a8c));
    ink(cr, 2);
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        // The spacing spreads four lamps evenly from cx - 22 to cx + 22, as 3 * 14.67 is 44.
        path::circle(cr, cx - 22 + i * 14.67, 62, 2.2);
        fillSolid(cr, hex(0xffd23f));
    }
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        // The 42 here must match the offset at which drawCraneListPicture hangs the arms' pivots,
        // or the arms would sit beside their sockets.
        path::circle(cr, cx + s * 42, kCraneBodyH / 2.0, 9);
        fillPlush(cr, hex(0x9aa7b8));
        ink(cr, 2);
    }
    gloss(cr, cx - 18, 26, 16, 6, 0.6);
    return img;
}

Image drawRope(int type)
{
    Image img(24, 64);
    cairo_t* cr = img.cr();
    const CraneInfo& ci = craneInfo(type);
    // Draws one upright cord, x being its middle. The shading runs across only, so all rows are
    // alike and the picture can be stretched in height without showing it.
    auto column = [&](double x, double w, Color c) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x - w / 2, 0, w, 64);
        cairo_pattern_t* p = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
        Color l = lighter(c, 0.45), d = darker(c, 0.35);
        cairo_pattern_add_color_stop_rgb(p, 0, d.r, d.g, d.b);
        cairo_pattern_add_color_stop_rgb(p, 0.35, l.r, l.g, l.b);
        cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 1);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, x - w / 2, 0); cairo_line_to(cr, x - w / 2, 64);
        cairo_move_to(cr, x + w / 2, 0); cairo_line_to(cr, x + w / 2, 64);
        cairo_stroke(cr);
    };
    switch (type) {
    // The beam fades from clear at both sides to 0.85 opaque in the middle, with a thin bright
    // cord on top as its core.
    case 7: {   // a tractor beam rather than a cable
        cairo_rectangle(cr, 0, 0, 24, 64);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 24, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.55, 1, 0.65, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 0.75, 1, 0.8, 0.85);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.55, 1, 0.65, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        column(12, 4, hex(0xe8fff0));
        break;
    }
    case 8: column(6, 3.5, hex(0xa0673d)); column(18, 3.5, hex(0xa0673d)); break;
    case 2: case 5: column(12, 12, hex(0x9aa7b8)); break;
    case 3: case 9: case 10: column(12, 9, lighter(ci.main, 0.1)); break;
    case 6: column(12, 9, hex(0xbfeaff)); break;
    default: column(12, 8, hex(0xc9d1d9)); break;
    }
    return img;
}

Image drawCover(int type)
{
    const CraneInfo& ci = craneInfo(type);
    int W = 150, H = type == 8 ? 200 : 140;
    Image img(W, H);
    cairo_t* cr = img.cr();
    // drawCraneListPicture centres this picture on the body, so offsets from (cx, cy) are offsets
    // from the body's centre. They hold for the taller picture of type 8 too, where cy is 100
    // instead of 70.
    double cx = W / 2.0, cy = H / 2.0;   // the body's centre
    double lw = 2.6;
    auto faceAt = [&](double x, double y, double s, const char* kind) { drawFace(cr, x, y, s, kind); };
    switch (type) {
    case 1: {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 52, cy + 4);
        cairo_curve_to(cr, cx - 52, cy - 58, cx + 52, cy - 58, cx + 52, cy + 4);
        cairo_curve_to(cr, cx + 30, cy + 14, cx - 30, cy + 14, cx - 52, cy + 4);
        cairo_close_path(cr);
        part(cr, ci.main, lw);
        cairo_new_path(cr);
        path::roundStar(cr, cx, cy - 16, 17, 8, 5, 2);
        part(cr, ci.trim, lw);
        gloss(cr, cx - 24, cy - 30, 12, 6, 0.6);
        break;
    }
    case 2: {
        cairo_new_path(cr);
        path::roundPoly(cr, {{cx - 54, cy + 6}, {cx - 46, cy - 36}, {cx, cy - 50}, {cx + 46, cy - 36}, {cx + 54, cy + 6}, {cx, cy + 16}}, 8);
        part(cr, ci.main, lw);
        cairo_new_path(cr);
        path::roundPoly(cr, {{cx - 34, cy - 18}, {cx + 34, cy - 18}, {cx + 24, cy - 2}, {cx - 24, cy - 2}}, 4);
        fillVertical(cr, hex(0x9ff3ff), hex(0x2ec4b6));
        ink(cr, 2);
        cairo_new_path(cr);
        path::roundPoly(cr, {{cx - 6, cy - 40}, {cx - 30, cy - 66}, {cx, cy - 48}, {cx + 30, cy - 66}, {cx + 6, cy - 40}}, 2);
        part(cr, hex(0xffd23f), lw * 0.8);
        break;
    }
    case 3: case 10: {
        Color fur = ci.main;
        // The ears come before the head, so the head covers their inner ends. s mirrors one set of
        // offsets to both sides.
        for (int s = -1; s <= 1; s += 2) {
            cairo_new_path(cr);
            if (type == 3) path::roundPoly(cr, {{cx + s * 18, cy - 36}, {cx + s * 48, cy - 30}, {cx + s * 42, cy - 64}}, 4);
            else path::circle(cr, cx + s * 36, cy - 38, 14);
            part(cr, fur, lw);
            cairo_new_path(cr);
            if (type == 3) path::roundPoly(cr, {{cx + s * 24, cy - 37}, {cx + s * 42, cy - 34}, {cx + s * 39, cy - 54}}, 3);
            else path::circle(cr, cx + s * 36, cy - 38, 7);
            fillSolid(cr, type == 3 ? hex(0xffb3c6) : hex(0xf5d9b8));
            cairo_new_path(cr);
        }
        cairo_new_path(cr);
        path::ellipse(cr, cx, cy - 8, 52, 38);
        part(cr, fur, lw);
        if (type == 3) {
            for (int i = -1; i <= 1; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx + i * 10, cy - 46);
                cairo_line_to(cr, cx + i * 8, cy - 34);
                ink(cr, 4, darker(fur, 0.25));
            }
        }
        cairo_new_path(cr);
        // The muzzle patch has to be down before the face and the nose, which are drawn over it.
        path::ellipse(cr, cx, cy + 6, 22, 15);
        fillSolid(cr, ci.trim);
        cairo_new_path(cr);
        faceAt(cx, cy - 8, 1.5, type == 3 ? "cat" : "smile");
        cairo_new_path(cr);
        path::roundPoly(cr, {{cx - 5, cy + 1}, {cx + 5, cy + 1}, {cx, cy + 6}}, 1.5);
        fillSolid(cr, type == 3 ? hex(0xff7a9c) : kInk);
        cairo_new_path(cr);
        break;
    }
    case 4: {
        cairo_new_path(cr);
        path::ellipse(cr, cx, cy - 8, 52, 40);
        part(cr, ci.main, lw);
        cairo_new_path(cr);
        path::rrect(cr, cx - 50, cy - 22, 100, 16, 8);
        fillSolid(cr, hex(0xfff1dc));
        ink(cr, 2);
        drawFace(cr, cx, cy - 14, 1.3, "angry", kInk, false);
        cairo_new_path(cr);
        path::rrect(cr, cx - 52, cy - 40, 104, 10, 5);
        part(cr, ci.trim, lw);
        cairo_new_path(cr);
        path::poly(cr, {{cx + 46, cy - 38}, {cx + 72, cy - 50}, {cx + 66, cy - 32}});
        part(cr, ci.trim, lw);
        break;
    }
    case 5: {
        cairo_new_path(cr);
        // The aerial starts at the top edge of the head, and the head drawn after it covers the
        // line's end.
        cairo_move_to(cr, cx, cy - 50);
        cairo_line_to(cr, cx, cy - 66);
        ink(cr, 3);
        cairo_new_path(cr);
        path::circle(cr, cx, cy - 66, 6);
        part(cr, hex(0xff5470), lw);
        cairo_new_path(cr);
        path::rrect(cr, cx - 50, cy - 50, 100, 62, 16);
        part(cr, ci.main, lw);
        cairo_new_path(cr);
        path::rrect(cr, cx - 38, cy - 38, 76, 34, 10);
        fillSolid(cr, hex(0x2f3045));
        ink(cr, 2);
        for (int s = -1; s <= 1; s += 2) {
            cairo_new_path(cr);
            path::circle(cr, cx + s * 16, cy - 22, 7);
            fillSolid(cr, ci.trim);
            cairo_new_path(cr);
        }
        break;
    }
    case 6: {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 54, cy + 4);
        cairo_curve_to(cr, cx - 54, cy - 60, cx + 54, cy - 60, cx + 54, cy + 4);
        cairo_curve_to(cr, cx + 30, cy + 14, cx - 30, cy + 14, cx - 54, cy + 4);
        cairo_close_path(cr);
        fillVertical(cr, withAlpha(hex(0xe8f8ff), 0.97), withAlpha(hex(0x8fd8f8), 0.97));
        ink(cr, lw, hex(0x2b6a8c));
        // Three bars through one centre, turned by 0, 60 and 120 degrees, make a star of six arms.
        for (int i = 0; i < 3; ++i) {
            // Saving and restoring inside the loop keeps one turn and shift from adding to the
            // next.
            cairo_save(cr);
            cairo_translate(cr, cx, cy - 20);
            cairo_rotate(cr, i * M_PI / 3);
            cairo_new_path(cr);
            cairo_move_to(cr, -20, 0);
            cairo_line_to(cr, 20, 0);
            ink(cr, 3.2, kWhite);
            cairo_restore(cr);
        }
        gloss(cr, cx - 22, cy - 32, 14, 6, 0.8);
        break;
    }
    case 7: {
        cairo_new_path(cr);
        // The dome is drawn first so that the wide disc hides its lower part.
        path::ellipse(cr, cx, cy - 26, 30, 26);
        fillSolid(cr, withAlpha(hex(0xaee3ff), 0.9));
        ink(cr, lw);
        drawFace(cr, cx, cy - 28, 1.0, "happy", kInk, false);
        cairo_new_path(cr);
        path::ellipse(cr, cx, cy - 4, 70, 20);
        part(cr, ci.main, lw);
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(cr);
            // The lamps run from cx - 48 to cx + 48. The two outer ones sit 4 higher than the
            // three inner ones, which follows the curve of the disc's front.
            path::circle(cr, cx - 48 + i * 24, cy - 2 + (i == 0 || i == 4 ? -3 : 1), 4.5);
            part(cr, i % 2 ? ci.trim : hex(0xffd23f), 1.3);
        }
        gloss(cr, cx - 12, cy - 40, 8, 5, 0.8);
        break;
    }
    case 8: {
        double by = cy - 62;
        cairo_new_path(cr);
        path::ellipse(cr, cx, by, 58, 56);
        part(cr, ci.main, lw);
        // The stripes are 60 high in radius against the balloon's 56, so they are clipped to its
        // outline. The clip needs the save and restore around it, or it would also cut the cords
        // and the basket.
        cairo_save(cr);
        cairo_new_path(cr);
        path::ellipse(cr, cx, by, 58, 56);
        cairo_clip(cr);
        for (int s = -1; s <= 1; s += 2) {
            cairo_new_path(cr);
            path::ellipse(cr, cx + s * 34, by, 12, 60);
            fillSolid(cr, ci.trim);
        }
        cairo_restore(cr);
        cairo_new_path(cr);
        path::ellipse(cr, cx, by, 58, 56);
        // The stripes cover the inner half of the first outline, so it is drawn again once the
        // clip is gone.
        ink(cr, lw);
        for (int s = -1; s <= 1; s += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx + s * 30, by + 48);
            cairo_line_to(cr, cx + s * 34, cy - 12);
            ink(cr, 2, hex(0x7a4a2a));
        }
        cairo_new_path(cr);
        path::rrect(cr, cx - 38, cy - 14, 76, 30, 6);
        part(cr, hex(0xc8a27a), lw);
        for (int i = 0; i < 4; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx - 30 + i * 20, cy - 12);
            cairo_line_to(cr, cx - 30 + i * 20, cy + 14);
            ink(cr, 1.4, hex(0x8d6e4b));
        }
        drawFace(cr, cx, by + 8, 1.6, "happy");
        gloss(cr, cx - 26, by - 24, 14, 8, 0.6);
        break;
    }
    case 9: {
        // The layers are stacked from the bottom up, each one covering the upper edge or the joint
        // of those before it.
        cairo_new_path(cr);
        path::rrect(cr, cx - 56, cy - 4, 112, 16, 8);
        part(cr, hex(0xe8a04c), lw);
        cairo_new_path(cr);
        path::roundPoly(cr, {{cx - 58, cy - 14}, {cx + 58, cy - 14}, {cx + 44, cy + 2}, {cx + 30, cy - 6}, {cx + 14, cy + 6}, {cx, cy - 6}, {cx - 18, cy + 6}, {cx - 36, cy - 6}, {cx - 50, cy + 2}}, 2);
        part(cr, hex(0xffd23f), lw);
        cairo_new_path(cr);
        path::rrect(cr, cx - 56, cy - 28, 112, 16, 8);
        part(cr, hex(0x7a4a2a), lw);
        cairo_new_path(cr);
        path::blob(cr, cx, cy - 30, 56, 6, 0.25, 9, 9);
        part(cr, hex(0x8fd16b), lw);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 56, cy - 32);
        cairo_curve_to(cr, cx - 54, cy - 86, cx + 54, cy - 86, cx + 56, cy - 32);
        cairo_close_path(cr);
        part(cr, hex(0xf0b060), lw);
        for (int i = 0; i < 6; ++i) {
            cairo_new_path(cr);
            // The odd marks sit 8 lower than the even ones, which breaks the row into a zigzag.
            path::ellipse(cr, cx - 30 + i * 12, cy - 60 + (i % 2) * 8, 2.4, 1.4);
            fillSolid(cr, hex(0xfff1d0));
        }
        drawFace(cr, cx, cy - 46, 1.1, "happy");
        break;
    }
    }
    return img;
}

// The whole crane at rest, as the lists and the draw show it.
Image drawCraneListPicture(int type)
{
    Image body = drawBody(), cover = drawCover(type), rope = drawRope(type);
    Image la = drawArm(type, true), ra = drawArm(type, false);
    // The same geometry that sized the arm pictures supplies their pivots, so the arms can be hung
    // by the hinge.
    ArmGeometry gl = armGeometry(type, true), gr = armGeometry(type, false);
    // the assembly in a large scratch canvas, body centre at (300, 260)
    Image scratch(600, 460);
    double bx = 300, by = 260;
    cairo_t* cr = scratch.cr();
    cairo_save(cr);
    cairo_translate(cr, bx - rope.w() / 2.0, 0);
    // Stretches the rope from the canvas top to the body's centre, 260 / 64 = 4.06 times its
    // height. Its lower end disappears behind the body painted next.
    cairo_scale(cr, 1, by / rope.h());
    cairo_set_source_surface(cr, rope.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    scratch.paintCentered(body, bx, by);
    // Subtracting the pivot puts the hinge point itself, not the picture's corner, on the body's
    // socket at 42 from the centre. The cover follows last and overlaps body and hinges.
    scratch.paint(la, bx - 42 - gl.pivotX, by - gl.pivotY);
    scratch.paint(ra, bx + 42 - gr.pivotX, by - gr.pivotY);
    scratch.paintCentered(cover, bx, by);
    // crop to the drawn area, with the rope trimmed to a short stub
    int minX = 600, maxX = 0, minY = 460, maxY = 0;
    // The bounds start inside out, so the first visible pixel sets all four. An alpha of 8 or less
    // counts as empty, which keeps faint edge pixels from widening the crop.
    for (int y = 0; y < 460; ++y)
        for (int x = 0; x < 600; ++x)
            if (scratch.alphaAt(x, y) > 8) { minX = std::min(minX, x); maxX = std::max(maxX, x); minY = std::min(minY, y); maxY = std::max(maxY, y); }
    // The rope reaches up to row 0, which would make the crop very tall. Cutting at 260 - 150 =
    // 110 leaves the stub.
    minY = std::max(minY, int(by) - 150);
    double w = maxX - minX + 1, h = maxY - minY + 1;
    const int W = 240, H = 260;
    // The smaller ratio fits both directions and keeps a margin of at least 5 on all sides. An
    // area 280 wide and 215 high gives min(230 / 280, 250 / 215) = 0.82.
    double s = std::min((W - 10) / w, (H - 10) / h);
    Image out(W, H);
    cairo_t* o = out.cr();
    // Cairo applies these to a point in reverse order: the crop's centre moves to the origin, is
    // scaled there and then goes to the middle of the output.
    cairo_translate(o, W / 2.0, H / 2.0);
    cairo_scale(o, s, s);
    cairo_translate(o, -(minX + w / 2), -(minY + h / 2));
    // Without this clip the rope above the cut would show in the upper margin.
    cairo_rectangle(o, minX, minY, w, h);
    cairo_clip(o);
    cairo_set_source_surface(o, scratch.surface(), 0, 0);
    cairo_paint(o);
    return out;
}

} // namespace

void registerCranes()
{
    addJob("crane_leg/70/crane_body", 1, 1.0, [] { drawBody().save("crane_leg/70/crane_body.png"); });
    // Each type gets two jobs, one for its four play pictures and one for its list picture. t and
    // n are captured by value, so a job does not depend on the loop's variables still existing
    // when it runs.
    for (int t = 1; t <= kCranes; ++t) {
        std::string n = std::to_string(t);
        addJob("crane_leg/70/" + n, 1, 1.0, [t, n] {
            drawRope(t).save("crane_leg/70/" + n + "crane_long.png");
            drawCover(t).save("crane_leg/70/" + n + "crane_cover.png");
            drawArm(t, true).save("crane_leg/70/" + n + "crane90_left.png");
            drawArm(t, false).save("crane_leg/70/" + n + "crane90_right.png");
        });
        addJob("crane_leg/crane" + n, 1, 2.0, [t, n] { drawCraneListPicture(t).save("crane_leg/crane" + n + ".png"); });
    }
}

} // namespace gen
