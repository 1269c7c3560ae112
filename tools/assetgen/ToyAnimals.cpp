// Animal plushies: seated ("sit"), standing on four legs in profile ("quad"), birds, fish and bugs.
#include "Toys.h"

#include <cmath>

namespace gen {

namespace {

// Bundles a cairo context with a line width so the drawing functions can place a finished shape in
// one call. The pointer is borrowed: Pen neither references nor destroys the context. Cairo keeps
// adding to its current path until told otherwise, so each shape is built after np(); without
// that, whatever path was left over would be painted again together with the new one. Y grows
// downwards, so a smaller y is higher up in the picture.
struct Pen {
    cairo_t* cr;
    double lw;
    void np() { cairo_new_path(cr); }
    void el(double x, double y, double rx, double ry, Color c) { np(); path::ellipse(cr, x, y, rx, ry); part(cr, c, lw); }
    // Fill without an outline, for small details. The closing np() drops the path that is still
    // current after the fill; places that call fillSolid and then ink rely on that path still
    // being there to stroke it.
    void elFlat(double x, double y, double rx, double ry, Color c) { np(); path::ellipse(cr, x, y, rx, ry); fillSolid(cr, c); np(); }
    // Ellipse turned about its own centre, with deg in degrees; positive values turn clockwise on
    // screen. For example rot(80, 78, 10, 24, 30) moves the upper tip of the ellipse from (80, 54)
    // to about (92, 57), so it leans right.
    void rot(double x, double y, double rx, double ry, double deg, Color c)
    {
        np();
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, deg * M_PI / 180);
        path::ellipse(cr, 0, 0, rx, ry);
        // Restoring before part() is deliberate ordering: cairo keeps the path through save and
        // restore, so the shape stays rotated, while painting happens under the caller's own
        // matrix again.
        cairo_restore(cr);
        part(cr, c, lw);
    }
    void poly(const std::vector<Pt>& p, Color c, double r = 2) { np(); path::roundPoly(cr, p, r); part(cr, c, lw); }
    void cap(double x1, double y1, double x2, double y2, double r, Color c) { np(); path::capsule(cr, x1, y1, x2, y2, r); part(cr, c, lw); }
    void line(double x1, double y1, double x2, double y2, double w, Color c = kInk)
    {
        np();
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        ink(cr, w, c);
    }
    // Pupil plus a white glint, shifted right and up by amounts that scale with s. The shift is
    // not mirrored, so both eyes of a face catch the light on the same side. At s = 1 the glint
    // reaches 2.25 to the right of the centre, inside the pupil's 3. With c = kWhite the glint
    // merges into the eye, as on the sheep.
    void eye(double x, double y, double s = 1.0, Color c = kInk)
    {
        elFlat(x, y, 3.0 * s, 3.9 * s, c);
        elFlat(x + 1.0 * s, y - 1.4 * s, 1.25 * s, 1.25 * s, kWhite);
    }
    // Triangle pointing down. It is filled only, so the colour passed in is all that sets it off
    // from the muzzle.
    void nose(double x, double y, double s = 1.0, Color c = kInk)
    {
        np();
        path::roundPoly(cr, {{x - 3.5 * s, y - 1.5 * s}, {x + 3.5 * s, y - 1.5 * s}, {x, y + 2.5 * s}}, 1.5 * s);
        fillSolid(cr, c);
        np();
    }
    // Two shallow cups side by side that meet near (x, y). Angles between 0 and pi are the lower
    // half of a circle here because y grows downwards.
    void smile(double x, double y, double s = 1.0)
    {
        np();
        cairo_arc(cr, x - 2.3 * s, y, 2.3 * s, 0.1 * M_PI, 0.95 * M_PI);
        // cairo_arc draws a straight line from the current point to the start of the new arc;
        // opening a new sub-path keeps that line from crossing the mouth.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 2.3 * s, y, 2.3 * s, 0.05 * M_PI, 0.9 * M_PI);
        ink(cr, 1.5 * s);
    }
    // Drawn at 40 percent opacity, so it tints what is already there and has to come after the
    // head or body beneath it.
    void blush(double x, double y, double s = 1.0) { elFlat(x, y, 4 * s, 2.4 * s, withAlpha(hex(0xff6f91), 0.4)); }
    // side is -1 for the left cheek and 1 for the right. The three hairs fan out: they start 2.5
    // apart and end 4 apart, so the upper one runs from y - 2.5 to y - 4.
    void whiskers(double x, double y, int side)
    {
        for (int i = -1; i <= 1; ++i) line(x, y + i * 2.5, x + side * 10, y + i * 4.0, 1.0, withAlpha(kInk, 0.8));
    }
};

// Main colour of a toy: the look's "c1" entry, with the colour named by dflt handed over as the
// fallback, and white as the fallback for that name in turn. Each drawing function passes its own
// default.
Color c1Of(const Look& L, const char* dflt) { return namedColor(L.get("c1"), namedColor(dflt, kWhite)); }

} // namespace

// ---------------------------------------------------------------- seated plushies

void drawSitAnimal(ToyCtx& t)
{
    // Paints back to front, because nothing is removed once drawn: tail, body, limbs, ears, head,
    // face. The kind string picks the variant at each stage, and a kind that no branch names still
    // gives a complete toy: oval body with a belly patch, limbs, a round head without ears, eyes,
    // nose, smile and blush.
    Pen p{t.cr, t.lw};
    const std::string& k = t.look.kind;
    Color fur = c1Of(t.look, "brown");
    Color belly = lighter(fur, 0.55);
    Color inner = hex(0xffb3c6);
    // Ears, head and face are placed relative to hx and hy, so changing these moves them together.
    // Tails, limbs and most bodies use their own literal coordinates and would stay behind.
    double hx = 50, hy = 44, hrx = 27, hry = 24;   // head
    double by = 82;                                 // body centre

    // tails and things behind
    if (k == "cat") { p.np(); cairo_move_to(t.cr, 72, 96); cairo_curve_to(t.cr, 94, 92, 92, 66, 84, 60); ink(t.cr, 8.5, kInk); p.np(); cairo_move_to(t.cr, 72, 96); cairo_curve_to(t.cr, 94, 92, 92, 66, 84, 60); ink(t.cr, 4.5, fur); }
    if (k == "redpanda") {
        p.rot(80, 78, 10, 24, 30, fur);
        // The tail rings repeat the tail's centre and 30 degree turn so that they lie across it;
        // changing one without the other pulls them apart. In the tail's own axes the rings start
        // at y = -16, -5 and 6, each 20 wide like the tail.
        for (int i = 0; i < 3; ++i) { p.np(); cairo_save(t.cr); cairo_translate(t.cr, 80, 78); cairo_rotate(t.cr, 30 * M_PI / 180); path::rrect(t.cr, -10, -16 + i * 11, 20, 4.5, 2); cairo_restore(t.cr); fillSolid(t.cr, hex(0x7a3b1a)); p.np(); }
    }
    if (k == "mouse") { p.np(); cairo_move_to(t.cr, 72, 98); cairo_curve_to(t.cr, 96, 100, 96, 78, 86, 76); ink(t.cr, 2.4, hex(0xff9fb5)); }
    if (k == "rabbit" || k == "bunny") p.el(76, 96, 8, 7, kWhite);
    if (k == "hedgehog") {
        // The spiky shape goes down first; body and head are then painted over its middle, leaving
        // the points visible around them.
        p.np();
        path::roundStar(t.cr, 52, 66, 44, 32, 14, 2, -90);
        part(t.cr, hex(0x6b4a2e), t.lw);
    }
    // An outlined tube made of two strokes along the same curve: a wide dark one, then a narrower
    // one in the fur colour. The visible border is half the difference in width, here (4.5 - 2.2)
    // / 2 = 1.15 on each side. The path has to be built again for the second stroke, and both
    // copies must stay identical.
    if (k == "pug") { p.np(); path::circle(t.cr, 78, 88, 5); ink(t.cr, 4.5, kInk); p.np(); path::circle(t.cr, 78, 88, 5); ink(t.cr, 2.2, fur); }

    // body
    if (k == "sheep") {
        // Blob shapes take their seed from t.rng, so the number and order of these draws decide
        // the look of each later blob of the same toy. Adding one here changes the wool on the
        // head too.
        p.np(); path::blob(t.cr, 50, 78, 34, 26, 0.14, t.rng.next(), 9); part(t.cr, fur, t.lw);
    } else if (k == "gorilla") {
        p.el(50, 80, 30, 24, fur);
        p.el(50, 84, 16, 14, hex(0x7a7f8f));
    } else if (k == "shihtzu") {
        p.np(); path::blob(t.cr, 50, 84, 28, 22, 0.1, t.rng.next(), 8); part(t.cr, fur, t.lw);
    } else {
        p.el(50, by, 25, 22, k == "panda" ? kWhite : fur);
        if (k != "hedgehog" && k != "mouse" && k != "molerat") p.el(50, by + 3, 14, 13, k == "panda" ? kWhite : belly);
    }
    // feet and arms
    Color limb = k == "panda" ? hex(0x2f3045) : fur;
    // The gorilla gets longer, thicker arms set further out, and the sheep gets none. The opposite
    // angles on the two sides make the arms mirror each other.
    if (k == "gorilla") { p.rot(24, 86, 9, 16, 20, fur); p.rot(76, 86, 9, 16, -20, fur); }
    else if (k != "sheep") { p.rot(28, 84, 7, 11, 25, limb); p.rot(72, 84, 7, 11, -25, limb); }
    // Loops over s = -1 and 1 mirror a part about the centre line: the feet land at x = 36 and x =
    // 64.
    for (int s = -1; s <= 1; s += 2) {
        p.el(50 + s * 14, 101, 10, 6.5, k == "sheep" ? hex(0x4a4e69) : limb);
        if (k != "sheep" && k != "gorilla") p.elFlat(50 + s * 14, 101, 4.5, 3, k == "panda" ? hex(0x4a4e69) : inner);
    }

    // ears behind the head
    auto pointyEars = [&](Color c, Color in, double spread, double height) {
        // spread is how far the ears sit from the middle of the head and height is how far the tip
        // rises above hy. For a cat (18, 34) the right ear has its base at (58, 30) and (74, 38)
        // and its tip at (70, 10); the inner triangle stops 7 lower. The head is painted later and
        // hides the base.
        for (int s = -1; s <= 1; s += 2) {
            p.poly({{hx + s * (spread - 10), hy - 14}, {hx + s * (spread + 6), hy - 6}, {hx + s * (spread + 2), hy - height}}, c, 3);
            p.np(); path::roundPoly(t.cr, {{hx + s * (spread - 5), hy - 13}, {hx + s * (spread + 2), hy - 9}, {hx + s * (spread + 1), hy - height + 7}}, 2); fillSolid(t.cr, in); p.np();
        }
    };
    if (k == "bunny" || k == "rabbit") {
        // Both kinds share this left ear. They differ on the right, where the bunny's ear mirrors
        // it and the rabbit's flops outwards at 40 degrees.
        p.rot(hx - 11, hy - 30, 7, 19, -8, fur);
        p.elFlat(hx - 11, hy - 30, 3.2, 13, inner);
        // The inner ear is rotated by hand because elFlat cannot turn and rot would add an
        // outline. Its centre and angle must match the outer ear just drawn.
        if (k == "rabbit") { p.rot(hx + 16, hy - 24, 7, 19, 40, fur); p.np(); cairo_save(t.cr); cairo_translate(t.cr, hx + 16, hy - 24); cairo_rotate(t.cr, 40 * M_PI / 180); path::ellipse(t.cr, 0, 0, 3.2, 13); cairo_restore(t.cr); fillSolid(t.cr, inner); p.np(); }
        else { p.rot(hx + 11, hy - 30, 7, 19, 8, fur); p.elFlat(hx + 11, hy - 30, 3.2, 13, inner); }
    } else if (k == "cat" || k == "husky") {
        pointyEars(fur, k == "husky" ? kWhite : inner, 18, 34);
    } else if (k == "mouse") {
        for (int s = -1; s <= 1; s += 2) { p.el(hx + s * 22, hy - 16, 14, 14, fur); p.elFlat(hx + s * 22, hy - 16, 8.5, 8.5, inner); }
    } else if (k == "panda") {
        for (int s = -1; s <= 1; s += 2) p.el(hx + s * 20, hy - 19, 8.5, 8.5, hex(0x2f3045));
    } else if (k == "redpanda") {
        for (int s = -1; s <= 1; s += 2) { p.el(hx + s * 20, hy - 18, 9, 9, fur); p.elFlat(hx + s * 20, hy - 18, 5, 5, kWhite); }
    } else if (k == "gorilla" || k == "molerat" || k == "hedgehog") {
        // Small side ears centred one unit inside the edge of the standard head, at x = 24 and 76,
        // so the head painted afterwards covers their inner part.
        for (int s = -1; s <= 1; s += 2) p.el(hx + s * (hrx - 1), hy + 2, 5, 6, k == "gorilla" ? hex(0x7a7f8f) : fur);
    } else if (k == "sheep") {
        for (int s = -1; s <= 1; s += 2) p.rot(hx + s * 20, hy - 2, 10, 5, s * 20, hex(0x4a4e69));
    }

    // head
    if (k == "dog") {
        p.el(hx, hy, hrx, hry, fur);
        // Unlike the ears above, these come after the head because they hang down over its sides.
        // The pug's ears are handled in the same way.
        for (int s = -1; s <= 1; s += 2) p.rot(hx + s * 25, hy + 4, 8, 16, s * -15, darker(fur, 0.1));
        for (int s = -1; s <= 1; s += 2) p.elFlat(hx + s * 10, hy - 9, 3.5, 2.5, hex(0xd4a373));
        p.el(hx, hy + 10, 13, 9, hex(0xd4a373));
    } else if (k == "sheep") {
        // Wool behind, then the dark face, then more wool in front: the face has to sit between
        // the two blobs for the fringe to fall over the forehead.
        p.np(); path::blob(t.cr, hx, hy - 16, 18, 9, 0.2, t.rng.next(), 6); part(t.cr, fur, t.lw);
        p.el(hx, hy + 2, 17, 19, hex(0x4a4e69));
        p.np(); path::blob(t.cr, hx, hy - 14, 15, 7, 0.25, t.rng.next(), 6); part(t.cr, fur, t.lw);
    } else if (k == "shihtzu") {
        // The second colour "c2" is read only here in these drawing functions; it sets the long
        // hair at the sides of the head.
        Color c2 = namedColor(t.look.get("c2"), hex(0x8d5524));
        for (int s = -1; s <= 1; s += 2) { p.np(); path::blob(t.cr, hx + s * 22, hy + 10, 11, 20, 0.15, t.rng.next(), 6); part(t.cr, c2, t.lw); }
        p.el(hx, hy, hrx - 1, hry, fur);
        p.np(); path::blob(t.cr, hx, hy + 12, 16, 10, 0.18, t.rng.next(), 7); part(t.cr, kWhite, t.lw);
        p.el(hx, hy - hry + 2, 6, 6, fur);
        // The two triangles of the bow share the point (hx, hy - hry), which is (50, 20), and open
        // outwards to x = 40 and x = 60.
        for (int s = -1; s <= 1; s += 2) p.poly({{hx, hy - hry}, {hx + s * 10, hy - hry - 6}, {hx + s * 10, hy - hry + 4}}, hex(0xe84855), 1.5);
    } else if (k == "hedgehog") {
        p.el(hx, hy + 4, 22, 20, hex(0xf1d6b0));
    } else if (k == "gorilla") {
        p.el(hx, hy, hrx, hry, fur);
        p.el(hx, hy + 6, 19, 16, hex(0x7a7f8f));
        p.np(); path::rrect(t.cr, hx - 18, hy - 10, 36, 7, 3.5); fillSolid(t.cr, darker(fur, 0.3)); p.np();
    } else if (k == "pug") {
        p.el(hx, hy, hrx, hry, fur);
        for (int s = -1; s <= 1; s += 2) p.rot(hx + s * 22, hy - 16, 7, 9, s * 40, hex(0x3d3347));
        p.el(hx, hy + 8, 15, 11, hex(0x3d3347));
    } else {
        p.el(hx, hy, hrx, hry, k == "panda" ? kWhite : fur);
    }

    // faces
    double ey = hy - 1;
    // The eye patches must be in place before the eyes, which are drawn on top of them further
    // down.
    if (k == "panda") { for (int s = -1; s <= 1; s += 2) p.rot(hx + s * 11, ey + 1, 6.5, 8, s * -25, hex(0x2f3045)); }
    if (k == "husky") {
        // One closed mask, symmetric about hx, that dips between the eyes at hy - 2. It is filled
        // after the head and before the eyes, so it covers the fur but not the eyes.
        p.np(); cairo_move_to(t.cr, hx - 18, hy + 16); cairo_curve_to(t.cr, hx - 16, hy - 8, hx - 6, hy - 12, hx, hy - 2);
        cairo_curve_to(t.cr, hx + 6, hy - 12, hx + 16, hy - 8, hx + 18, hy + 16); cairo_curve_to(t.cr, hx + 8, hy + 24, hx - 8, hy + 24, hx - 18, hy + 16);
        fillSolid(t.cr, kWhite); p.np();
    }
    if (k == "redpanda") { for (int s = -1; s <= 1; s += 2) p.elFlat(hx + s * 11, hy + 6, 7, 6, kWhite); p.elFlat(hx, hy + 10, 8, 6, kWhite); }
    Color ec = k == "husky" ? hex(0x3a86ff) : kInk;
    // Kinds with a face of their own finish and return here, so the shared eyes, nose, smile and
    // blush below are never added on top. A step meant for every kind has to go above this point.
    if (k == "molerat") {
        p.line(hx - 12, ey, hx - 7, ey, 2); p.line(hx + 7, ey, hx + 12, ey, 2);
        // Both teeth are in one path, 0.6 apart, so a single fill and a single stroke do both.
        p.np(); path::rrect(t.cr, hx - 4.5, hy + 10, 4.2, 8, 1.2); path::rrect(t.cr, hx + 0.3, hy + 10, 4.2, 8, 1.2); fillSolid(t.cr, kWhite); ink(t.cr, 1.2);
        p.nose(hx, hy + 7, 1.0, hex(0xd45d79));
        // Angles from 1.2 pi to 1.8 pi are the upper part of the circle, giving wrinkles that arch
        // upwards.
        for (int i = 0; i < 2; ++i) { p.np(); cairo_arc(t.cr, hx, hy - 14 + i * 4, 7, 1.2 * M_PI, 1.8 * M_PI); ink(t.cr, 1, withAlpha(kInk, 0.5)); }
        return;
    }
    if (k == "gorilla") {
        p.eye(hx - 9, ey - 3, 0.9); p.eye(hx + 9, ey - 3, 0.9);
        p.elFlat(hx - 4, hy + 5, 2.2, 1.5, kInk); p.elFlat(hx + 4, hy + 5, 2.2, 1.5, kInk);
        p.np(); cairo_arc(t.cr, hx, hy + 10, 5, 0.15 * M_PI, 0.85 * M_PI); ink(t.cr, 1.6);
        return;
    }
    if (k == "sheep") { p.eye(hx - 7, hy + 1, 0.9, kWhite); p.eye(hx + 7, hy + 1, 0.9, kWhite); p.np(); cairo_arc(t.cr, hx, hy + 9, 3, 0.2 * M_PI, 0.8 * M_PI); ink(t.cr, 1.5, kWhite); return; }
    if (k == "hedgehog") { p.eye(hx - 8, ey + 4, 0.9); p.eye(hx + 8, ey + 4, 0.9); p.elFlat(hx, hy + 12, 3.5, 3, kInk); p.blush(hx - 14, hy + 11, 0.8); p.blush(hx + 14, hy + 11, 0.8); return; }
    p.eye(hx - 10.5, ey, 1.0, ec);
    p.eye(hx + 10.5, ey, 1.0, ec);
    if (k == "panda") { p.elFlat(hx - 10.5, ey, 2.8, 3.6, kInk); p.elFlat(hx + 10.5, ey, 2.8, 3.6, kInk); p.elFlat(hx - 9.5, ey - 1.4, 1.2, 1.2, kWhite); p.elFlat(hx + 11.5, ey - 1.4, 1.2, 1.2, kWhite); }
    // Nose height; the smile, whiskers and tongue below are measured from it, so they follow when
    // the dog's nose is raised by one.
    double ny = hy + 7;
    if (k == "pug") { p.nose(hx, hy + 4, 1.1); p.smile(hx, hy + 8, 1.0); p.line(hx - 7, hy - 14, hx + 7, hy - 14, 1.1, withAlpha(kInk, 0.5)); return; }
    if (k == "dog") ny = hy + 6;
    p.nose(hx, ny, 1.0, (k == "bunny" || k == "mouse" || k == "cat" || k == "rabbit") ? hex(0xff7a9c) : kInk);
    p.smile(hx, ny + 4, 1.0);
    if (k != "dog" && k != "husky") { p.blush(hx - 16, hy + 7); p.blush(hx + 16, hy + 7); }
    if (k == "cat" || k == "mouse") { p.whiskers(hx - 9, ny + 2, -1); p.whiskers(hx + 9, ny + 2, 1); }
    // The tongue comes after the smile so that it covers the middle of the mouth line and seems to
    // hang out of it.
    if (k == "dog" || k == "husky") { p.np(); path::ellipse(t.cr, hx, ny + 8, 3, 3.5); fillSolid(t.cr, hex(0xff7a9c)); ink(t.cr, 1.2); }
}

// ---------------------------------------------------------------- four legs, in profile facing left

void drawQuadAnimal(ToyCtx& t)
{
    // The animal faces left: the head has the smaller x and the tail grows from the right end of
    // the body. The dimensions are settled first, then everything is painted back to front. Most
    // heads return as soon as they are finished, and a kind that no head branch names ends up with
    // the dog head at the bottom.
    Pen p{t.cr, t.lw};
    const std::string& k = t.look.kind;
    Color fur = c1Of(t.look, "brown");
    // Default proportions. The tests below are separate ifs, not an else chain, so several may
    // apply and the last assignment wins. A dachshund first gets the low-body values (by 86,
    // legTop 90, legLen 16, bry 14, hy 76), then its own line widens the body to 36 and raises the
    // head to 68.
    double bx = 56, by = 76, brx = 30, bry = 17;   // body
    double hx = 24, hy = 58, hr = 16;              // head
    double legTop = 84, legLen = 22, legW = 5.5;
    bool lowBody = k == "croc" || k == "dachshund" || k == "corgi" || k == "turtle" || k == "armadillo" || k == "chameleon";
    if (lowBody) { by = 86; legTop = 90; legLen = 16; bry = 14; hy = 76; }
    if (k == "dachshund") { brx = 36; bx = 58; hy = 68; hx = 22; }
    if (k == "croc") { brx = 36; bry = 10; by = 94; legTop = 96; legLen = 11; hy = 92; hx = 20; }
    if (k == "elephant") { brx = 32; bry = 22; by = 70; legTop = 78; legLen = 26; legW = 8; hx = 26; hy = 52; hr = 19; }
    if (k == "giraffe" || k == "alpaca" || k == "camel") { hx = 26; hy = k == "giraffe" ? 18 : 26; hr = 12; legW = 6.5; }
    if (k == "giraffe") { by = 78; brx = 26; bry = 15; legTop = 84; legLen = 22; }
    if (k == "horse") { hx = 22; hy = 46; hr = 12; by = 72; legTop = 80; legLen = 26; legW = 6.5; }
    if (k == "rhino") { brx = 32; bry = 20; by = 74; legW = 7.5; hr = 17; hy = 68; }
    if (k == "pig") { brx = 33; bry = 22; legLen = 12; legTop = 92; by = 80; hy = 70; hr = 20; legW = 7; }
    if (k == "cow" || k == "goat") { by = 74; legTop = 82; legLen = 24; hy = 56; brx = 32; bry = 19; legW = 6.5; hr = 17; }
    if (k == "anteater") { by = 76; bry = 18; hx = 18; hy = 78; hr = 9; }
    // Has to follow all the overrides above. The result stays between 104 (elephant, pig) and 107
    // (croc), which keeps the toys standing at nearly the same height; when changing legTop or
    // legLen, adjust the other to keep the sum.
    double groundY = legTop + legLen;

    // tail
    Color tailC = k == "anteater" ? darker(fur, 0.1) : fur;
    if (k == "horse" || k == "anteater" || k == "cow" || k == "goat" || k == "giraffe" || k == "camel" || k == "elephant" || k == "rhino") {
        p.np();
        // The tail starts 3 inside the right end of the body, and the body painted later covers
        // its root. The wide dark stroke followed by the narrower coloured one leaves a border,
        // 1.25 per side for the thin tails.
        cairo_move_to(t.cr, bx + brx - 3, by - 6);
        cairo_curve_to(t.cr, bx + brx + 12, by - 4, bx + brx + 12, by + 10, bx + brx + 8, by + 22);
        ink(t.cr, k == "horse" || k == "anteater" ? 9 : 4.5, kInk);
        p.np();
        cairo_move_to(t.cr, bx + brx - 3, by - 6);
        cairo_curve_to(t.cr, bx + brx + 12, by - 4, bx + brx + 12, by + 10, bx + brx + 8, by + 22);
        ink(t.cr, k == "horse" || k == "anteater" ? 5.5 : 2, k == "horse" ? hex(0x4a2c17) : tailC);
    }
    // The arc covers 1.6 pi, or 288 degrees, so the curl stays open.
    if (k == "pig") { p.np(); cairo_arc(t.cr, bx + brx + 4, by - 6, 4, 0, 1.6 * M_PI); ink(t.cr, 4.5); p.np(); cairo_arc(t.cr, bx + brx + 4, by - 6, 4, 0, 1.6 * M_PI); ink(t.cr, 2.2, fur); }
    if (k == "croc") p.poly({{bx + brx - 6, by - 6}, {98, by + 2}, {bx + brx - 6, by + 8}}, fur, 3);
    // The curve leads into the curl: cairo joins its end at by + 16 to the arc's start at by + 15
    // with a tiny line. Going from pi / 2 down to -pi, the arc passes the bottom, right, top and
    // left, three quarters of a turn.
    if (k == "chameleon") { p.np(); cairo_move_to(t.cr, bx + brx - 4, by); cairo_curve_to(t.cr, 96, by, 96, by + 18, 86, by + 16); cairo_arc_negative(t.cr, 86, by + 10, 5, M_PI / 2, -M_PI); ink(t.cr, 7, kInk); p.np(); cairo_move_to(t.cr, bx + brx - 4, by); cairo_curve_to(t.cr, 96, by, 96, by + 18, 86, by + 16); cairo_arc_negative(t.cr, 86, by + 10, 5, M_PI / 2, -M_PI); ink(t.cr, 3.5, fur); }
    if (k == "corgi") p.el(bx + brx, by - 4, 7, 6, kWhite);

    // far legs (darker), then body, then near legs
    auto legs = [&](bool near) {
        // Called once before and once after the body. The far pair is shifted 6 to the right and
        // darkened to give depth. With the default body the near legs stand at x = 39.5 and 72.5
        // and the far ones at 45.5 and 78.5.
        double xs[2] = {bx - brx * 0.55, bx + brx * 0.55};
        for (int i = 0; i < 2; ++i) {
            double x = xs[i] + (near ? 0 : 6);
            Color c = near ? fur : darker(fur, 0.18);
            if (k == "giraffe" || k == "cow") c = near ? fur : darker(fur, 0.18);
            // The lower end of the capsule is centred one radius above the ground, so its round
            // tip just touches groundY: for the horse 106 - 6.5 = 99.5.
            p.cap(x, legTop - 6, x, groundY - legW, legW, c);
            if (k == "horse" || k == "goat" || k == "cow" || k == "giraffe" || k == "camel" || k == "alpaca") {
                // The hoof is 0.5 wider than the leg on each side and ends exactly at groundY,
                // hiding the round tip of the capsule.
                p.np(); path::rrect(t.cr, x - legW - 0.5, groundY - 6, 2 * legW + 1, 6, 2); part(t.cr, hex(0x4a3b3b), t.lw);
            }
        }
    };
    // Turtle and armadillo skip both leg passes and draw two stubby feet under the shell instead.
    if (k != "turtle" && k != "armadillo") legs(false);
    if (k == "alpaca" || k == "sheep") { p.np(); path::blob(t.cr, bx, by, brx + 2, bry + 4, 0.12, t.rng.next(), 9); part(t.cr, fur, t.lw); }
    else if (k == "camel") {
        p.el(bx, by, brx, bry, fur);
        // The humps are full ellipses; the slightly smaller body painted over them afterwards
        // hides their lower halves.
        p.el(bx - 10, by - 14, 10, 11, fur); p.el(bx + 10, by - 14, 10, 11, fur);
        p.el(bx, by, brx - 2, bry - 2, fur);
        p.np(); path::rrect(t.cr, bx - 30, by - 30, 60, 16, 0); p.np();
    } else if (k == "turtle") {
        // Feet first, shell over them, then the plates, and the rim last to cover the shell's
        // lower edge. All the turtle's colours are fixed, so "c1" does not change it.
        for (int s = -1; s <= 1; s += 2) p.el(bx + s * 18, groundY - 5, 7, 6, hex(0x8fd16b));
        p.np(); cairo_move_to(t.cr, bx - 32, by + 8); cairo_curve_to(t.cr, bx - 30, by - 30, bx + 30, by - 30, bx + 32, by + 8); cairo_close_path(t.cr); part(t.cr, hex(0x6b9a3a), t.lw);
        for (int i = -1; i <= 1; ++i) { p.np(); path::roundPoly(t.cr, {{bx + i * 16 - 6, by - 8}, {bx + i * 16 + 6, by - 8}, {bx + i * 16 + 8, by}, {bx + i * 16 - 8, by}}, 2); fillSolid(t.cr, hex(0x9bc46a)); p.np(); }
        p.np(); path::rrect(t.cr, bx - 33, by + 4, 66, 7, 3.5); part(t.cr, hex(0xd9c27a), t.lw);
    } else if (k == "armadillo") {
        for (int s = -1; s <= 1; s += 2) p.el(bx + s * 16, groundY - 5, 6, 6, darker(fur, 0.15));
        p.np(); cairo_move_to(t.cr, bx - 30, by + 8); cairo_curve_to(t.cr, bx - 28, by - 28, bx + 30, by - 28, bx + 32, by + 8); cairo_close_path(t.cr); part(t.cr, fur, t.lw);
        // Each band is 10 from the next at the bottom but only 7 at the top, so the bands lean
        // together towards the back of the shell.
        for (int i = -2; i <= 2; ++i) { p.np(); cairo_move_to(t.cr, bx + i * 10, by + 8); cairo_curve_to(t.cr, bx + i * 12, by - 10, bx + i * 9, by - 16, bx + i * 7, by - 19); ink(t.cr, 1.5, darker(fur, 0.4)); }
    } else {
        p.el(bx, by, brx, bry, fur);
    }
    if (k != "turtle" && k != "armadillo") legs(true);

    // markings
    cairo_t* cr = t.cr;
    // Confines the markings to the body ellipse. The cairo_save made here is left open on purpose:
    // each user must call cairo_restore when done, or the neck and head would be cut off at the
    // body's edge. Clearing the path afterwards does not lift the clip.
    auto clipBody = [&] { cairo_save(cr); p.np(); path::ellipse(cr, bx, by, brx, bry); cairo_clip(cr); };
    // Takes a single value from t.rng to seed a generator of its own, so changing the number of
    // patches does not shift the draws that follow.
    if (k == "cow") { clipBody(); Rng r(t.rng.next()); for (int i = 0; i < 4; ++i) { p.np(); path::blob(cr, bx - 20 + i * 14, by - 6 + r.real(-4, 8), 7, 6, 0.3, r.next(), 5); fillSolid(cr, hex(0x8d5524)); } cairo_restore(cr); }
    // i % 3 is the column and i / 3 the row. Patch 4 is column 1, row 1, and spans x from bx - 6
    // to bx + 4 with its top at by.
    if (k == "giraffe") { clipBody(); for (int i = 0; i < 6; ++i) { p.np(); path::roundPoly(cr, {{bx - 22 + (i % 3) * 16, by - 12 + (i / 3) * 12}, {bx - 12 + (i % 3) * 16, by - 12 + (i / 3) * 12}, {bx - 12 + (i % 3) * 16, by - 4 + (i / 3) * 12}, {bx - 22 + (i % 3) * 16, by - 3 + (i / 3) * 12}}, 2); fillSolid(cr, hex(0xc77d2e)); } cairo_restore(cr); }
    // Two parallel diagonals. Their centre lines are about 5.7 apart and their half widths add up
    // to 4 + 2 = 6, so the dark stripe touches the white one without a gap.
    if (k == "anteater") { clipBody(); p.np(); cairo_move_to(cr, bx - 30, by - 20); cairo_line_to(cr, bx + 10, by + 20); ink(cr, 8, kWhite); p.np(); cairo_move_to(cr, bx - 36, by - 18); cairo_line_to(cr, bx + 4, by + 22); ink(cr, 4, kInk); cairo_restore(cr); }
    if (k == "corgi") { clipBody(); p.el(bx - 6, by + 12, 24, 10, kWhite); cairo_restore(cr); }
    if (k == "croc") { for (int i = 0; i < 6; ++i) { p.np(); path::poly(cr, {{bx - 26 + i * 10.0, by - bry + 2}, {bx - 22 + i * 10.0, by - bry - 5}, {bx - 18 + i * 10.0, by - bry + 2}}); part(cr, darker(fur, 0.2), t.lw * 0.8); } }
    if (k == "chameleon") { for (int i = 0; i < 5; ++i) { p.np(); path::poly(cr, {{bx - 20 + i * 10.0, by - bry + 2}, {bx - 16 + i * 10.0, by - bry - 4}, {bx - 12 + i * 10.0, by - bry + 2}}); part(cr, hex(0xff9f1c), t.lw * 0.7); } }

    // neck
    if (k == "giraffe" || k == "alpaca" || k == "camel" || k == "horse") {
        double nw = k == "giraffe" ? 6 : 7.5;
        // Runs from the shoulder to just behind the middle of the head; the head is painted later
        // and hides the upper end.
        p.cap(bx - brx + 12, by - 6, hx + 4, hy + 6, nw, fur);
        // The spots lie on the neck's centre line at 25, 50 and 75 percent. The giraffe's neck
        // goes from (42, 72) to (30, 24), so they fall at (39, 60), (36, 48) and (33, 36). The
        // factors repeat the endpoints of the capsule above and must change with them.
        if (k == "giraffe") for (int i = 0; i < 3; ++i) p.elFlat(bx - brx + 12 + (hx - bx + brx - 8) * (0.25 + i * 0.25), by - 6 + (hy - by + 12) * (0.25 + i * 0.25), 3.5, 4, hex(0xc77d2e));
        if (k == "horse") { p.np(); cairo_move_to(cr, hx + 8, hy - 10); cairo_curve_to(cr, hx + 18, hy - 2, bx - 12, by - 22, bx - 6, by - 14); ink(cr, 8, kInk); p.np(); cairo_move_to(cr, hx + 8, hy - 10); cairo_curve_to(cr, hx + 18, hy - 2, bx - 12, by - 22, bx - 6, by - 14); ink(cr, 4.5, hex(0x4a2c17)); }
    }

    // head
    if (k == "elephant") {
        // The ear lies behind the head circle and the trunk in front of it, so this order matters.
        p.rot(hx + 14, hy + 2, 13, 17, 10, lighter(fur, 0.1));
        p.elFlat(hx + 14, hy + 2, 8, 11, hex(0xffb3c6));
        p.el(hx, hy, hr, hr, fur);
        p.np(); cairo_move_to(cr, hx - 10, hy + 6); cairo_curve_to(cr, hx - 22, hy + 14, hx - 16, hy + 36, hx - 8, hy + 34); ink(cr, 12, kInk); p.np(); cairo_move_to(cr, hx - 10, hy + 6); cairo_curve_to(cr, hx - 22, hy + 14, hx - 16, hy + 36, hx - 8, hy + 34); ink(cr, 8, fur);
        p.eye(hx - 4, hy - 4); p.blush(hx + 2, hy + 6);
        return;
    }
    if (k == "croc") {
        p.poly({{hx + 12, hy - 8}, {hx - 16, hy - 4}, {hx - 18, hy + 4}, {hx + 14, hy + 6}}, fur, 5);
        for (int i = 0; i < 4; ++i) { p.np(); path::poly(cr, {{hx - 12 + i * 6.0, hy + 1}, {hx - 9 + i * 6.0, hy + 5}, {hx - 6 + i * 6.0, hy + 1}}); fillSolid(cr, kWhite); p.np(); }
        // A bump on top of the skull carries the eye; both use the same centre.
        p.el(hx + 8, hy - 10, 5, 5, fur); p.eye(hx + 8, hy - 10, 0.8);
        return;
    }
    if (k == "turtle" || k == "armadillo" || k == "chameleon" || k == "anteater") {
        Color hc = k == "turtle" ? hex(0x8fd16b) : fur;
        if (k == "anteater") {
            // Head and snout are one wedge, tapering from 16 high at the back to 4 at the tip.
            p.poly({{hx + 14, hy - 8}, {hx - 14, hy - 1}, {hx - 14, hy + 3}, {hx + 14, hy + 8}}, fur, 3);
            p.el(hx + 12, hy - 8, 4, 5, fur);
            p.eye(hx + 6, hy - 2, 0.7);
            return;
        }
        if (k == "armadillo") { p.poly({{hx + 14, hy - 10}, {hx - 10, hy}, {hx + 14, hy + 8}}, hc, 4); p.poly({{hx + 10, hy - 8}, {hx + 14, hy - 20}, {hx + 16, hy - 8}}, hc, 2); p.eye(hx + 6, hy - 3, 0.75); return; }
        // Only turtle and chameleon get this far; the other two kinds of this group have already
        // returned.
        p.el(hx + 4, hy, 13, 11, hc);
        if (k == "chameleon") { p.el(hx + 6, hy - 6, 6, 6, hc); p.eye(hx + 6, hy - 6, 0.9); p.np(); cairo_arc(cr, hx - 4, hy + 4, 4, 0.2 * M_PI, 0.8 * M_PI); ink(cr, 1.4); return; }
        p.eye(hx, hy - 2, 0.9); p.smile(hx - 4, hy + 4, 0.7); p.blush(hx + 6, hy + 4, 0.7);
        return;
    }
    // ears behind the head
    if (k == "corgi") for (int s = 0; s < 2; ++s) p.poly({{hx - 6 + s * 12, hy - 10}, {hx + 2 + s * 12, hy - 12}, {hx - 2 + s * 14, hy - 30}}, fur, 3);
    if (k == "dachshund") p.rot(hx + 8, hy + 6, 6, 12, 15, darker(fur, 0.2));
    if (k == "horse" || k == "alpaca" || k == "camel" || k == "giraffe") p.poly({{hx + 2, hy - hr + 4}, {hx + 8, hy - hr + 2}, {hx + 6, hy - hr - 9}}, fur, 2);
    if (k == "goat" || k == "cow") {
        // The two horns are 8 apart, each a dark stroke with a lighter one inside. They start 4
        // below the top of the head circle, which is painted afterwards and covers their roots.
        for (int s = 0; s < 2; ++s) { p.np(); cairo_move_to(cr, hx + 2 + s * 8, hy - hr + 4); cairo_curve_to(cr, hx + 6 + s * 8, hy - hr - 8, hx + 14 + s * 8, hy - hr - 10, hx + 18 + s * 8, hy - hr - 4); ink(cr, 5.5); p.np(); cairo_move_to(cr, hx + 2 + s * 8, hy - hr + 4); cairo_curve_to(cr, hx + 6 + s * 8, hy - hr - 8, hx + 14 + s * 8, hy - hr - 10, hx + 18 + s * 8, hy - hr - 4); ink(cr, 3, hex(0xfff1d0)); }
        p.rot(hx + 15, hy - 4, 8, 4, 20, fur);
    }
    if (k == "pig") p.poly({{hx + 2, hy - hr + 6}, {hx + 14, hy - hr + 2}, {hx + 12, hy - hr - 8}}, fur, 3);
    if (k == "giraffe") { for (int s = 0; s < 2; ++s) { p.line(hx - 2 + s * 7, hy - hr + 2, hx - 3 + s * 7, hy - hr - 7, 2.5); p.el(hx - 3 + s * 7, hy - hr - 8, 2.6, 2.6, hex(0xc77d2e)); } }
    if (k == "rhino") p.poly({{hx + 6, hy - hr + 4}, {hx + 14, hy - hr}, {hx + 12, hy - hr - 7}}, fur, 2);

    // head shape and snout
    if (k == "horse") { p.rot(hx - 2, hy + 2, 11, 16, 25, fur); p.el(hx - 8, hy + 12, 7, 6, lighter(fur, 0.2)); p.elFlat(hx - 10, hy + 12, 1.5, 1.5, kInk); p.eye(hx + 1, hy - 3, 0.8); return; }
    if (k == "alpaca" || k == "camel" || k == "giraffe") {
        p.el(hx, hy, hr, hr - 1, fur);
        if (k == "alpaca") { p.np(); path::blob(cr, hx + 2, hy - hr + 1, 8, 5, 0.3, t.rng.next(), 5); part(cr, fur, t.lw); }
        p.el(hx - 8, hy + 4, 7, 6, lighter(fur, 0.25));
        p.eye(hx - 1, hy - 3, 0.75);
        p.smile(hx - 9, hy + 6, 0.6);
        return;
    }
    // Common head circle for the kinds that have not returned: pig, rhino, cow, goat and the dogs.
    // Each adds its own snout at the left, the side it faces.
    p.el(hx, hy, hr, hr - 1, fur);
    if (k == "pig") { p.el(hx - 12, hy + 3, 6, 7, hex(0xff9fb5)); p.elFlat(hx - 13, hy + 1, 1.3, 2, kInk); p.elFlat(hx - 13, hy + 5, 1.3, 2, kInk); p.eye(hx, hy - 4, 0.85); p.blush(hx + 4, hy + 6, 0.8); return; }
    if (k == "rhino") {
        p.el(hx - 10, hy + 5, 9, 8, lighter(fur, 0.15));
        p.poly({{hx - 18, hy + 1}, {hx - 12, hy - 2}, {hx - 22, hy - 16}}, hex(0xfff1d0), 2);
        p.eye(hx + 1, hy - 3, 0.8);
        return;
    }
    if (k == "cow") { p.el(hx - 8, hy + 6, 10, 7, hex(0xffb3c6)); p.elFlat(hx - 11, hy + 6, 1.4, 1.8, kInk); p.elFlat(hx - 5, hy + 6, 1.4, 1.8, kInk); p.eye(hx + 1, hy - 4, 0.85); p.np(); path::circle(cr, hx + 6, hy + 16, 4); part(cr, hex(0xffd23f), t.lw * 0.8); return; }
    if (k == "goat") { p.el(hx - 8, hy + 5, 8, 6, lighter(fur, 0.1)); p.poly({{hx - 8, hy + 9}, {hx - 2, hy + 9}, {hx - 6, hy + 20}}, hex(0xe0e0e0), 2); p.eye(hx + 1, hy - 3, 0.8); return; }
    // dogs
    p.el(hx - 9, hy + 5, 9, 7, k == "corgi" ? kWhite : lighter(fur, 0.25));
    // From here on the code has no kind test until the dachshund's tongue, so these features go to
    // every kind still left.
    p.elFlat(hx - 15, hy + 2, 3, 2.5, kInk);
    p.eye(hx + 1, hy - 4, 0.9);
    p.blush(hx + 5, hy + 5, 0.8);
    p.np(); cairo_arc(cr, hx - 11, hy + 7, 3, 0.1 * M_PI, 0.9 * M_PI); ink(cr, 1.4);
    if (k == "dachshund") { p.np(); path::ellipse(cr, hx - 10, hy + 12, 2.5, 3); fillSolid(cr, hex(0xff7a9c)); ink(cr, 1); }
}

// ---------------------------------------------------------------- birds

void drawBird(ToyCtx& t)
{
    // Each named bird is a self-contained picture in literal coordinates that returns when done;
    // the code at the bottom serves every other kind, including names it does not know.
    Pen p{t.cr, t.lw};
    cairo_t* cr = t.cr;
    const std::string& k = t.look.kind;
    Color c = c1Of(t.look, "white");
    Color beak = hex(0xffa62b), feet = hex(0xff8c1a);
    auto feetAt = [&](double x, double y, double len = 8) {
        // Two legs, 7 to either side of x, with the soles at y. Callers draw them before the body
        // so that it can cover the tops: the chick's legs start at y = 98 and its body reaches
        // down to 102.
        for (int s = -1; s <= 1; s += 2) {
            p.line(x + s * 7, y - len, x + s * 7, y, 2.6, kInk);
            p.line(x + s * 7, y - len, x + s * 7, y, 1.4, feet);
            p.el(x + s * 7, y, 5, 2.5, feet);
        }
    };
    if (k == "chick") {
        feetAt(50, 104, 6);
        p.el(50, 70, 32, 32, c);
        p.np(); path::roundPoly(cr, {{46, 39}, {50, 28}, {54, 39}}, 1.5); part(cr, c, t.lw);
        p.rot(20, 74, 7, 12, 30, darker(c, 0.05)); p.rot(80, 74, 7, 12, -30, darker(c, 0.05));
        p.eye(40, 64); p.eye(60, 64);
        p.poly({{44, 72}, {56, 72}, {50, 80}}, beak, 1.5);
        p.blush(32, 74); p.blush(68, 74);
        return;
    }
    if (k == "hen") {
        // The tail fan is painted first because the body has to overlap its root.
        p.np(); cairo_move_to(cr, 72, 66); cairo_curve_to(cr, 92, 40, 96, 56, 92, 78); cairo_close_path(cr); part(cr, c, t.lw);
        feetAt(50, 105, 10);
        p.el(50, 72, 30, 25, c);
        p.el(42, 42, 16, 16, c);
        // Three bumps of the comb, 7 apart, the middle one raised by 2.
        for (int i = 0; i < 3; ++i) p.el(34 + i * 7, 25 + (i == 1 ? -2 : 0), 4.5, 5.5, hex(0xe84855));
        p.el(30, 54, 3.5, 5, hex(0xe84855));
        p.poly({{30, 42}, {20, 46}, {30, 49}}, beak, 1.5);
        p.eye(40, 40, 0.9);
        p.rot(58, 74, 15, 10, 15, darker(c, 0.06));
        return;
    }
    if (k == "penguin") {
        feetAt(50, 105, 3);
        p.el(50, 64, 28, 40, c);
        p.el(50, 72, 19, 30, kWhite);
        p.rot(21, 70, 7, 17, 20, c); p.rot(79, 70, 7, 17, -20, c);
        p.eye(42, 48); p.eye(58, 48);
        p.poly({{44, 56}, {56, 56}, {50, 64}}, beak, 1.5);
        p.blush(36, 58); p.blush(64, 58);
        return;
    }
    if (k == "owl") {
        feetAt(50, 105, 3);
        p.el(50, 66, 32, 38, c);
        // The 50.0 matters: inside braces an int expression such as 50 + s * 14 would be a
        // narrowing conversion to a floating-point coordinate, which C++ rejects. The same holds
        // for the 6.0 and 18.0 in the beak further down.
        for (int s = -1; s <= 1; s += 2) p.poly({{50.0 + s * 14, 34}, {50.0 + s * 30, 28}, {50.0 + s * 26, 44}}, c, 2);
        p.el(50, 80, 20, 20, lighter(c, 0.45));
        for (int i = 0; i < 3; ++i) { p.np(); cairo_arc(cr, 42 + i * 8, 76 + (i % 2) * 5, 3, 0, M_PI); ink(cr, 1.2, c); }
        // The glint is offset by 1.5 to the right in both eyes, not mirrored with s, so they seem
        // lit from one side.
        for (int s = -1; s <= 1; s += 2) { p.el(50 + s * 12, 48, 11, 11, hex(0xfff1d0)); p.el(50 + s * 12, 48, 5, 5.5, kInk); p.elFlat(50 + s * 12 + 1.5, 46, 1.8, 1.8, kWhite); }
        p.poly({{46, 56}, {54, 56}, {50, 64}}, beak, 1.5);
        return;
    }
    if (k == "ostrich" || k == "longbird") {
        // Two long-legged birds share legs, neck curve and head position; this flag switches
        // colours, line widths, body shape and beak length.
        bool heron = k == "longbird";
        Color leg = heron ? hex(0xffa62b) : hex(0xf4a6b8);
        for (int s = 0; s < 2; ++s) { p.line(52 + s * 8, 76, 50 + s * 10, 104, 4.5); p.line(52 + s * 8, 76, 50 + s * 10, 104, 2.2, leg); p.el(47 + s * 10, 105, 5, 2, leg); }
        p.np(); cairo_move_to(cr, 40, 60); cairo_curve_to(cr, 26, 40, 46, 30, 34, 16); ink(cr, heron ? 8.5 : 9.5); p.np(); cairo_move_to(cr, 40, 60); cairo_curve_to(cr, 26, 40, 46, 30, 34, 16); ink(cr, heron ? 5 : 6, heron ? c : hex(0xf4a6b8));
        // The commas make this one statement, so the else still belongs to the if without braces.
        // The heron takes one value from t.rng and the ostrich two.
        if (heron) p.np(), path::blob(cr, 58, 66, 24, 14, 0.05, t.rng.next(), 7), part(cr, c, t.lw);
        else { p.np(); path::blob(cr, 58, 64, 26, 18, 0.18, t.rng.next(), 9); part(cr, c, t.lw); p.np(); path::blob(cr, 80, 58, 10, 9, 0.3, t.rng.next(), 5); part(cr, kWhite, t.lw); }
        p.el(34, 14, 8, 7, heron ? c : hex(0xf4a6b8));
        // The beak starts at x = 28 and reaches x = 6 for the heron but only x = 18 for the
        // ostrich, so 22 against 10 long.
        p.poly({{28, 12}, {heron ? 6.0 : 18.0, heron ? 16.0 : 15.0}, {28, 17}}, heron ? hex(0xffd23f) : hex(0xffc07a), 1.5);
        p.eye(35, 12, 0.7);
        if (heron) { p.line(38, 10, 48, 6, 2.5, kInk); }
        return;
    }
    if (k == "pelican") {
        feetAt(56, 105, 6);
        p.el(58, 72, 26, 24, c);
        p.rot(64, 72, 15, 11, 10, darker(c, 0.08));
        p.el(40, 40, 13, 12, c);
        // Bill and pouch are one closed shape: a straight upper edge out to the tip at (4, 50),
        // then a sagging curve back to the head. The line drawn next separates the two.
        p.np(); cairo_move_to(cr, 34, 40); cairo_line_to(cr, 4, 50); cairo_curve_to(cr, 10, 70, 28, 66, 36, 50); cairo_close_path(cr); part(cr, hex(0xffc94d), t.lw);
        p.line(34, 44, 6, 50, 1.5);
        p.eye(42, 36, 0.85);
        return;
    }
    // side-view perching birds: dove, pigeon, eagle, baldeagle
    bool eagle = k == "eagle" || k == "baldeagle";
    Color body = c, head = c;
    // Eagles ignore "c1" and take fixed colours. feetAt captured feet by reference, so this new
    // value reaches the legs as long as it is set before feetAt is called below.
    if (eagle) { body = k == "eagle" ? hex(0x8d5524) : hex(0x5a3a22); head = kWhite; beak = hex(0xffd23f); feet = hex(0xffd23f); }
    if (k == "pigeon") head = hex(0x8d99ae);
    p.poly({{66, 78}, {94, 92}, {90, 100}, {62, 88}}, darker(body, 0.1), 3);
    feetAt(52, 105, 8);
    if (k == "baldeagle") {
        // Spread wings, painted before the body so that it hides where they join. This kind
        // therefore skips the folded wing further down.
        for (int s = -1; s <= 1; s += 2) { p.np(); cairo_move_to(cr, 50 + s * 10, 62); cairo_curve_to(cr, 50 + s * 30, 30, 50 + s * 44, 30, 50 + s * 46, 40); cairo_curve_to(cr, 50 + s * 40, 56, 50 + s * 30, 70, 50 + s * 14, 80); cairo_close_path(cr); part(cr, darker(body, 0.08), t.lw); }
    }
    p.el(54, 74, 24, 22, body);
    if (k == "pigeon") { p.np(); cairo_save(cr); path::ellipse(cr, 54, 74, 24, 22); cairo_clip(cr); p.el(40, 64, 14, 10, hex(0x57cc99)); p.elFlat(44, 70, 10, 5, hex(0xb388eb)); cairo_restore(cr); p.line(58, 82, 72, 80, 2.5, hex(0x4a4e69)); p.line(58, 88, 70, 86, 2.5, hex(0x4a4e69)); }
    if (k != "baldeagle") p.rot(60, 76, 16, 11, 20, darker(body, 0.08));
    p.el(40, 46, 17, 16, head);
    if (eagle) {
        // The beak curves out and down to a hook at (18, 56), then back under to the face.
        p.np(); cairo_move_to(cr, 28, 42); cairo_curve_to(cr, 14, 40, 12, 52, 18, 56); cairo_curve_to(cr, 20, 50, 24, 50, 30, 50); cairo_close_path(cr); part(cr, beak, t.lw);
        p.np(); cairo_move_to(cr, 30, 38); cairo_line_to(cr, 44, 41); ink(cr, 2.2);
        p.eye(37, 44, 0.8);
    } else {
        p.poly({{26, 44}, {16, 48}, {26, 51}}, k == "pigeon" ? hex(0x4a4e69) : beak, 1.5);
        p.eye(36, 44, 0.85);
        p.blush(42, 52, 0.8);
    }
}

// ---------------------------------------------------------------- fish (lying on the floor)

void drawFish(ToyCtx& t)
{
    // Fugu and whale return from their own blocks; any other kind is drawn as the shark.
    Pen p{t.cr, t.lw};
    cairo_t* cr = t.cr;
    const std::string& k = t.look.kind;
    Color c = c1Of(t.look, "blue");
    if (k == "fugu") {
        p.poly({{82, 70}, {98, 58}, {98, 84}}, darker(c, 0.1), 3);
        // The spikes show only where they stick out beyond the 33 by 30 ellipse painted over them
        // next.
        p.np(); path::roundStar(cr, 48, 70, 42, 34, 18, 2); part(cr, c, t.lw);
        p.el(48, 72, 33, 30, c);
        p.el(48, 82, 22, 16, lighter(c, 0.55));
        p.eye(36, 62); p.eye(60, 62);
        p.el(48, 80, 4, 3.5, hex(0xe8607a));
        p.rot(20, 78, 5, 9, 30, darker(c, 0.1));
        return;
    }
    if (k == "whale") {
        p.np(); cairo_move_to(cr, 80, 84); cairo_curve_to(cr, 90, 66, 96, 60, 98, 56); cairo_curve_to(cr, 96, 66, 96, 76, 88, 90); cairo_close_path(cr); part(cr, c, t.lw);
        p.np(); cairo_move_to(cr, 86, 82); cairo_curve_to(cr, 94, 84, 98, 90, 99, 96); cairo_curve_to(cr, 92, 94, 88, 92, 82, 92); cairo_close_path(cr); part(cr, c, t.lw);
        p.el(46, 82, 44, 24, c);
        // The belly ellipse is centred near the bottom of the body and would hang out below it;
        // the clip trims it and the throat grooves to the body outline. The restore has to come
        // before the fin, which reaches outside that outline.
        p.np(); cairo_save(cr); path::ellipse(cr, 46, 82, 44, 24); cairo_clip(cr); p.el(42, 104, 40, 14, lighter(c, 0.55)); for (int i = 0; i < 5; ++i) p.line(16 + i * 12, 94, 20 + i * 12, 106, 1.2, withAlpha(kInk, 0.4)); cairo_restore(cr);
        p.rot(50, 96, 10, 5, -20, darker(c, 0.12));
        p.eye(22, 78); p.blush(26, 88);
        p.np(); cairo_arc(cr, 10, 84, 6, 0.0 * M_PI, 0.5 * M_PI); ink(cr, 1.6);
        // Three jets leave the same point, (40, 58); i bends them left, straight up and right,
        // ending at x = 26, 40 and 54.
        for (int i = -1; i <= 1; ++i) { p.np(); cairo_move_to(cr, 40, 58); cairo_curve_to(cr, 40 + i * 4, 48, 40 + i * 10, 44, 40 + i * 14, 46); ink(cr, 5, kInk); p.np(); cairo_move_to(cr, 40, 58); cairo_curve_to(cr, 40 + i * 4, 48, 40 + i * 10, 44, 40 + i * 14, 46); ink(cr, 2.6, hex(0x9fe3ff)); }
        return;
    }
    // shark
    p.poly({{76, 80}, {98, 62}, {92, 82}, {98, 100}}, c, 3);
    // The back fin goes down before the body, which covers its base.
    p.poly({{46, 66}, {56, 40}, {66, 68}}, c, 3);
    p.el(46, 84, 40, 20, c);
    p.np(); cairo_save(cr); path::ellipse(cr, 46, 84, 40, 20); cairo_clip(cr); p.el(40, 100, 38, 11, kWhite); cairo_restore(cr);
    p.rot(50, 98, 10, 5, -25, darker(c, 0.15));
    p.eye(22, 78);
    p.np(); cairo_move_to(cr, 10, 90); cairo_curve_to(cr, 16, 96, 26, 96, 32, 92); ink(cr, 1.6);
    // Triangles hanging from the mouth line just drawn. The fill leaves the path in place, so ink
    // can outline the same tooth.
    for (int i = 0; i < 3; ++i) { p.np(); path::poly(cr, {{14 + i * 6.0, 92}, {17 + i * 6.0, 96.5}, {20 + i * 6.0, 92.5}}); fillSolid(cr, kWhite); ink(cr, 0.8); }
    for (int i = 0; i < 3; ++i) p.line(34 + i * 4, 76, 32 + i * 4, 84, 1.2, withAlpha(kInk, 0.6));
}

// ---------------------------------------------------------------- bugs

void drawBug(ToyCtx& t)
{
    // Bee and weta return from their own blocks; any other kind is drawn as the mantis.
    Pen p{t.cr, t.lw};
    cairo_t* cr = t.cr;
    const std::string& k = t.look.kind;
    Color c = c1Of(t.look, "yellow");
    if (k == "bee") {
        // Done by hand instead of through rot because the wings are filled at 90 percent opacity
        // and then stroked. cairo_rotate takes radians, so 0.4 is about 23 degrees, and s mirrors
        // it.
        for (int s = -1; s <= 1; s += 2) { p.np(); cairo_save(cr); cairo_translate(cr, 50 + s * 22, 44); cairo_rotate(cr, s * 0.4); path::ellipse(cr, 0, 0, 13, 18); cairo_restore(cr); fillSolid(cr, withAlpha(hex(0xe8f6ff), 0.9)); ink(cr, t.lw); }
        p.poly({{46, 100}, {54, 100}, {50, 108}}, hex(0x3d3347), 1);
        p.el(50, 70, 32, 32, c);
        p.np(); cairo_save(cr); path::ellipse(cr, 50, 70, 32, 32); cairo_clip(cr);
        // The bands, at y = 78 to 85 and 91 to 98, are wider than the body, and the clip gives
        // them their curved ends.
        for (int i = 0; i < 2; ++i) { p.np(); path::rrect(cr, 10, 78 + i * 13, 80, 7, 0); fillSolid(cr, hex(0x3d3347)); }
        cairo_restore(cr);
        // The bands have covered the inner half of the body's outline, so it is stroked again.
        // This must follow the restore, or the clip would cut off the outer half of the line.
        p.np(); path::ellipse(cr, 50, 70, 32, 32); ink(cr, t.lw);
        for (int s = -1; s <= 1; s += 2) { p.line(50 + s * 8, 40, 50 + s * 16, 26, 2); p.el(50 + s * 16, 25, 3.5, 3.5, hex(0x3d3347)); }
        drawFace(cr, 50, 62, 1.0, "happy");
        return;
    }
    if (k == "weta") {
        for (int s = 0; s < 3; ++s) {
            double x = 30 + s * 18;
            p.line(x, 80, x - 8, 104, 3.2); p.line(x, 80, x - 8, 104, 1.6, darker(c, 0.2));
        }
        // The jumping leg, with its knee at (92, 56), well above the hip, and its foot at (98,
        // 104). It comes before the body segments, which cover the hip.
        p.np(); cairo_move_to(cr, 70, 78); cairo_line_to(cr, 92, 56); cairo_line_to(cr, 98, 104); ink(cr, 4.5); p.np(); cairo_move_to(cr, 70, 78); cairo_line_to(cr, 92, 56); cairo_line_to(cr, 98, 104); ink(cr, 2.4, darker(c, 0.1));
        // Segments are laid from the tail towards the head, each overlapping the one before, in
        // alternating shades. Their centres go from (70, 78) to (34, 72), and the head continues
        // the row.
        for (int i = 0; i < 4; ++i) p.el(70 - i * 12, 78 - i * 2, 13, 12, i % 2 ? c : darker(c, 0.1));
        p.el(24, 68, 14, 14, c);
        p.np(); cairo_move_to(cr, 18, 58); cairo_curve_to(cr, 10, 30, 30, 10, 52, 8); ink(cr, 1.6);
        p.np(); cairo_move_to(cr, 22, 56); cairo_curve_to(cr, 20, 34, 44, 20, 70, 20); ink(cr, 1.6);
        p.eye(20, 66, 0.9); p.smile(16, 74, 0.7);
        return;
    }
    // mantis: upright
    p.line(44, 86, 36, 106, 3.2); p.line(56, 86, 64, 106, 3.2); p.line(44, 86, 36, 106, 1.6, c); p.line(56, 86, 64, 106, 1.6, c);
    // The wing case is behind the body, so it has to be painted before it.
    p.rot(58, 84, 10, 22, -25, lighter(c, 0.2));
    p.el(50, 80, 13, 18, c);
    p.cap(50, 62, 50, 46, 6, c);
    for (int s = -1; s <= 1; s += 2) {
        // A folded foreleg in one bent stroke: on the right from the chest (54, 56) out to the
        // elbow (68, 66) and back up to (62, 44). It lies over the neck, and the head painted next
        // goes over its upper end.
        p.np(); cairo_move_to(cr, 50 + s * 4, 56); cairo_line_to(cr, 50 + s * 18, 66); cairo_line_to(cr, 50 + s * 12, 44); ink(cr, 6.5); p.np(); cairo_move_to(cr, 50 + s * 4, 56); cairo_line_to(cr, 50 + s * 18, 66); cairo_line_to(cr, 50 + s * 12, 44); ink(cr, 3.8, c);
    }
    p.poly({{30, 26}, {70, 26}, {50, 50}}, c, 6);
    // The bulging eyes sit near the two upper corners of the triangular head at x = 35 and 65, and
    // go on after it so that they overlap its edge.
    for (int s = -1; s <= 1; s += 2) { p.el(50 + s * 15, 28, 7.5, 7.5, lighter(c, 0.3)); p.elFlat(50 + s * 15, 28, 3, 3.5, kInk); p.np(); cairo_move_to(cr, 50 + s * 6, 24); cairo_curve_to(cr, 50 + s * 10, 10, 50 + s * 20, 6, 50 + s * 26, 8); ink(cr, 1.4); }
    p.smile(50, 40, 0.7);
}

} // namespace gen
