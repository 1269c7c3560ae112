// Scenery of the machine worlds.
#include "Worlds.h"

#include "Catalog.h"
#include "Gen.h"
#include "Toys.h"
#include "UiKit.h"

#include <cmath>

namespace gen {

namespace {

// Drops the current path. Shapes here are filled and then inked from one path, so each new shape
// starts with this call; otherwise the earlier outline would be painted again along with it.
void np(cairo_t* cr) { cairo_new_path(cr); }

// Draws a ridge as one closed shape reaching down to y + h, so whatever was painted earlier below
// the ridge is covered. `base` is measured down from y and y grows downwards, so subtracting `amp`
// raises the ground. The curve stays at or above y + base, which is what callers count on when
// they layer things against it.
void hills(cairo_t* cr, double x, double y, double w, double h, double base, double amp, int bumps, Color c, uint64_t seed)
{
    Rng rng(seed);
    np(cr);
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + base);
    double step = w / bumps;
    for (int i = 0; i < bumps; ++i) {
        // Two random values are taken per bump: the crest pull here and the joint height in the
        // call below. Both control points sit at the crest, and a curve between them only gets
        // about three quarters of the way there. With w = 600 and 3 bumps, step is 200 and the
        // controls lie 50 and 150 into the bump.
        double x0 = x + i * step, peak = base - amp * rng.real(0.5, 1.0);
        cairo_curve_to(cr, x0 + step * 0.25, y + peak, x0 + step * 0.75, y + peak, x0 + step, y + base - amp * rng.real(0, 0.3));
    }
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    fillVertical(cr, c, darker(c, 0.2));
    ink(cr, 3);
}

// Fills x0 to x1 with buildings of random width. The last one starts before x1 but may end beyond
// it, so the caller's clip has to cut it off. `tall` selects flat towers 120 to 320 high;
// otherwise houses are 60 to 120 high, plus a gable of 0.45 times their width.
void houses(cairo_t* cr, double x0, double x1, double groundY, Color c, Color window, uint64_t seed, bool tall)
{
    Rng rng(seed);
    double cx = x0;
    while (cx < x1) {
        double bw = rng.real(50, 90), bh = tall ? rng.real(120, 320) : rng.real(60, 120);
        np(cr);
        cairo_move_to(cr, cx, groundY);
        cairo_line_to(cr, cx, groundY - bh);
        if (!tall) cairo_line_to(cr, cx + bw / 2, groundY - bh - bw * 0.45);
        cairo_line_to(cr, cx + bw, groundY - bh);
        cairo_line_to(cr, cx + bw, groundY);
        cairo_close_path(cr);
        fillSolid(cr, c);
        ink(cr, 2.5);
        // The divisors are slightly larger than the window spacing of 32 by 22, which keeps the
        // grid inside the wall. A house 50 wide and 100 high gets 2 rows and 2 columns: the
        // windows start 8 and 30 from the left, and the last ends at 41.
        int rows = int(bh / 34), cols = int(bw / 24);
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < cols; ++k) {
                // A random value is drawn even for a window that stays dark, so changing the odds
                // or the grid also changes the buildings that follow.
                if (!rng.chance(0.6)) continue;
                np(cr);
                path::rrect(cr, cx + 8 + k * 22, groundY - bh + 12 + r * 32, 11, 14, 2);
                fillSolid(cr, window);
            }
        cx += bw + rng.real(4, 16);
    }
}

// Paints a soft halo of 1.9 times the radius first, then the disc over it, then three craters.
// Allow for the halo when placing it: it reaches almost a full radius beyond r. worldEmblem uses
// this too.
void moon(cairo_t* cr, double cx, double cy, double r, Color c)
{
    np(cr);
    path::circle(cr, cx, cy, r * 1.9);
    fillRadial(cr, cx, cy, r * 1.9, withAlpha(c, 0.45), withAlpha(c, 0));
    np(cr);
    path::circle(cr, cx, cy, r);
    fillPlush(cr, c, 0.4, 0.15);
    ink(cr, 3);
    for (int i = 0; i < 3; ++i) {
        np(cr);
        // The craters sit at -0.3r, 0.05r and 0.4r across, alternating above and below the centre,
        // with radii 0.12r, 0.16r and 0.2r. The outermost reaches about 0.65r from the centre, so
        // none touches the rim.
        path::circle(cr, cx - r * 0.3 + i * r * 0.35, cy + (i % 2 ? r * 0.3 : -r * 0.2), r * (0.12 + i * 0.04));
        fillSolid(cr, withAlpha(darker(c, 0.2), 0.6));
    }
}

void stars(cairo_t* cr, double x, double y, double w, double h, int n, uint64_t seed)
{
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        np(cr);
        path::star(cr, x + rng.real(0, w), y + rng.real(0, h), rng.real(2, 6), 1.2, 4, rng.real(0, 90));
        fillSolid(cr, withAlpha(kWhite, rng.real(0.5, 1)));
    }
}

// Only the cloud centres are kept inside the box. With s up to 60 the puffs can reach almost 100
// past its right edge, so callers need a clip or room to spare.
void clouds(cairo_t* cr, double x, double y, double w, double h, int n, uint64_t seed, double alpha = 0.95)
{
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        double cx = x + rng.real(0, w), cy = y + rng.real(0, h), s = rng.real(30, 60);
        np(cr);
        // The puffs and the flat base go into one path and get a single fill, so `alpha` applies
        // once to the whole cloud. Filling them one by one would make the overlaps more opaque and
        // show the separate circles.
        path::circle(cr, cx, cy, s);
        path::circle(cr, cx - s * 0.9, cy + s * 0.3, s * 0.7);
        path::circle(cr, cx + s * 0.9, cy + s * 0.3, s * 0.75);
        path::rrect(cr, cx - s * 1.5, cy + s * 0.1, s * 3, s * 0.8, s * 0.4);
        fillSolid(cr, withAlpha(kWhite, alpha));
        np(cr);
    }
}

// Plants trees from x + 20 to x + w, with the trunk feet on groundY. Gaps and heights shrink with
// `scale`, so a smaller scale gives more trees as well as smaller ones.
void trees(cairo_t* cr, double x, double w, double groundY, Color leaf, uint64_t seed, double scale = 1)
{
    Rng rng(seed);
    for (double cx = x + 20; cx < x + w; cx += rng.real(60, 110) * scale) {
        double h = rng.real(60, 110) * scale;
        np(cr);
        path::rrect(cr, cx - 6 * scale, groundY - h * 0.5, 12 * scale, h * 0.5, 3);
        fillSolid(cr, hex(0x8d5524));
        ink(cr, 2);
        double cy = groundY - h * 0.7, r = 20 * scale;
        // The crown is traced twice because the path is cleared between the two passes. The thick
        // outline goes first and the leaf fill then covers its inner half and the lines where the
        // circles cross, leaving only the outer silhouette inked.
        auto crown = [&] {
            path::circle(cr, cx - r * 0.7, cy + r * 0.25, r * 0.8);
            path::circle(cr, cx + r * 0.7, cy + r * 0.25, r * 0.8);
            path::circle(cr, cx, cy - r * 0.35, r);
        };
        np(cr);
        crown();
        ink(cr, 5);
        np(cr);
        crown();
        fillSolid(cr, leaf);
        np(cr);
        path::circle(cr, cx - r * 0.3, cy - r * 0.6, r * 0.35);
        fillSolid(cr, withAlpha(kWhite, 0.3));
        np(cr);
        (void)rng;
    }
}

// Draws a castle standing on groundY, with all shape sizes multiplied by s while the ink widths
// stay fixed. With the roof overhang it spans 118s to each side of cx, and the middle spire rises
// to about 259s. Use these figures to choose s for a given width.
void castle(cairo_t* cr, double cx, double groundY, double s, Color wall, Color roof)
{
    // Draws one tower with its foot on groundY: wall, pointed roof wider than the wall by 6s on
    // each side, then a lit window.
    auto tower = [&](double x, double w, double h) {
        np(cr);
        path::rrect(cr, x - w / 2, groundY - h, w, h, 2);
        fillVertical(cr, wall, darker(wall, 0.15));
        ink(cr, 2.5);
        np(cr);
        path::poly(cr, {{x - w / 2 - 6 * s, groundY - h}, {x + w / 2 + 6 * s, groundY - h}, {x, groundY - h - w * 1.1}});
        fillSolid(cr, roof);
        ink(cr, 2.5);
        np(cr);
        path::rrect(cr, x - 5 * s, groundY - h * 0.7, 10 * s, 16 * s, 5 * s);
        fillSolid(cr, hex(0xfff0a0));
        ink(cr, 1.5);
    };
    np(cr);
    path::rrect(cr, cx - 90 * s, groundY - 90 * s, 180 * s, 90 * s, 2);
    fillVertical(cr, wall, darker(wall, 0.15));
    ink(cr, 2.5);
    // Seven merlons 16s wide at a pitch of 27s end at 6 * 27 + 16 = 178s, just within the 180s
    // wall. Their lower 2s overlap the wall so no gap shows.
    for (int i = 0; i < 7; ++i) {
        np(cr);
        path::rrect(cr, cx - 90 * s + i * 27 * s, groundY - 102 * s, 16 * s, 14 * s, 1);
        fillSolid(cr, wall);
        ink(cr, 2);
    }
    // The towers follow the wall so that they cover its ends and the outer merlons. The middle one
    // comes last, and the gate is then painted over its foot.
    tower(cx - 90 * s, 44 * s, 150 * s);
    tower(cx + 90 * s, 44 * s, 150 * s);
    tower(cx, 54 * s, 200 * s);
    np(cr);
    // Cairo angles turn clockwise on screen because y points down, so running from pi to 2 pi goes
    // over the top and gives the upper half disc.
    cairo_arc(cr, cx, groundY, 24 * s, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillSolid(cr, hex(0x4a3020));
    ink(cr, 2);
}

void sky(cairo_t* cr, double x, double y, double w, double h, Color top, Color bottom, double alpha)
{
    np(cr);
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, withAlpha(top, alpha), withAlpha(bottom, alpha));
    np(cr);
}

} // namespace

// Paints back to front inside a clip, so later layers hide the feet of earlier ones and shapes may
// run over the edges. Reordering the calls in a case changes what is hidden. Positions mostly
// follow w and h, while many details, such as gravestones and palms, have fixed sizes and look
// larger in a small rectangle. A number outside 1 to 10 is still looked up by machineInfo and then
// gets the default scene.
void paintWorld(cairo_t* cr, int m, double x, double y, double w, double h, double skyAlpha, double horizon)
{
    const MachineInfo& mi = machineInfo(m);
    // The seed depends only on m, not on the rectangle. Layers add their own offsets to it, so
    // extra random draws in one layer do not shift the others.
    uint64_t seed = hashName("world/" + std::to_string(m));
    double gy = y + h * horizon;   // ground line
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    Color top = darker(mi.sky, 0.25), bottom = lighter(mi.sky, 0.35);
    // The sky runs 20 below the horizon because valleys in the front hills can dip that far: cases
    // 4, 5 and 7 use a base of gy + 20. A shorter sky could leave a strip unpainted.
    sky(cr, x, y, w, gy - y + 20, top, bottom, skyAlpha);
    switch (m) {
    case 1:   // Deadville: a moonlit town with a friendly graveyard
        stars(cr, x, y, w, h * 0.4, 40, seed);
        moon(cr, x + w * 0.72, y + h * 0.16, h * 0.07, hex(0xfff3c4));
        houses(cr, x, x + w, gy - 10, hex(0x4b4f7a), hex(0xffe680), seed + 1, false);
        hills(cr, x, y, w, h, gy - y, 30, 5, mi.ground, seed + 2);
        for (int i = 0; i < 6; ++i) {
            // Six stones spread from 0.08 to 0.93 of the width. Odd ones stand 24 lower, which
            // reads as two staggered rows.
            double tx = x + w * (0.08 + i * 0.17), ty = gy + 40 + (i % 2) * 24;
            np(cr);
            path::rrect(cr, tx - 18, ty - 40, 36, 46, 16);
            fillVertical(cr, hex(0xc9d1d9), hex(0x8d99ae));
            ink(cr, 2.5);
            np(cr);
            cairo_move_to(cr, tx, ty - 30); cairo_line_to(cr, tx, ty - 12);
            cairo_move_to(cr, tx - 8, ty - 24); cairo_line_to(cr, tx + 8, ty - 24);
            ink(cr, 3, hex(0x6c7a8c));
        }
        break;
    case 2:   // Bloodmoon Village: castle under a red moon, bats
        stars(cr, x, y, w, h * 0.5, 30, seed);
        moon(cr, x + w * 0.5, y + h * 0.2, h * 0.11, hex(0xff6b6b));
        castle(cr, x + w * 0.5, gy, w / 700, hex(0x4a3a60), hex(0x2c2038));
        for (int i = 0; i < 7; ++i) {
            // A separate generator per bat keeps its position and size independent of how many
            // values the other bats draw.
            Rng r(seed + 10 + uint64_t(i));
            double bx = x + r.real(0.1, 0.9) * w, by = y + r.real(0.08, 0.35) * h, s = r.real(10, 18);
            np(cr);
            // Four curves trace the bat: along the top of the left wing to its tip, back under it
            // to the body, then the same mirrored. The tips lie 1.6s to each side, so s from 10 to
            // 18 gives spans of 32 to about 58.
            cairo_move_to(cr, bx, by);
            cairo_curve_to(cr, bx - s * 0.5, by - s * 0.8, bx - s * 1.3, by - s * 0.6, bx - s * 1.6, by - s * 0.2);
            cairo_curve_to(cr, bx - s, by - s * 0.1, bx - s * 0.6, by + s * 0.3, bx, by);
            cairo_curve_to(cr, bx + s * 0.6, by + s * 0.3, bx + s, by - s * 0.1, bx + s * 1.6, by - s * 0.2);
            cairo_curve_to(cr, bx + s * 1.3, by - s * 0.6, bx + s * 0.5, by - s * 0.8, bx, by);
            fillSolid(cr, hex(0x1d1530));
        }
        hills(cr, x, y, w, h, gy - y + 10, 24, 4, mi.ground, seed + 2);
        break;
    case 3: {   // Elderwood Dungeon: bricks, arches and torches
        np(cr);
        cairo_rectangle(cr, x, y, w, h);
        // This covers the whole rectangle, over the sky painted above, and applies skyAlpha a
        // second time. At 0.5 the two layers together hide three quarters of what lies behind
        // them, and half of it below the sky's lower edge.
        fillVertical(cr, withAlpha(hex(0x6b7d8f), skyAlpha), withAlpha(hex(0x4d5f73), skyAlpha));
        // Odd rows shift by half a brick, so k starts at -1 to fill the gap at the left: in row 1
        // that brick runs from x - 37 to x + 37. Bricks of 74 by 34 in cells of 80 by 40 leave
        // joints 6 wide.
        for (int r = 0; r * 40 < h; ++r)
            for (int k = -1; k * 80 < w; ++k) {
                np(cr);
                path::rrect(cr, x + k * 80 + (r % 2) * 40 + 3, y + r * 40 + 3, 74, 34, 6);
                // The alpha goes from 0.2 at skyAlpha 0 to 0.75 at skyAlpha 1, so the brick
                // pattern stays faintly visible even when the sky is fully transparent.
                fillSolid(cr, withAlpha(hex(0x8a9aab), 0.55 * skyAlpha + 0.2));
                ink(cr, 2, withAlpha(kInk, 0.35));
            }
        for (int i = 0; i < 3; ++i) {
            // Arches stand at 0.2, 0.5 and 0.8 of the width: 140 of straight side plus a half
            // circle of radius 60, so 200 high. Their width is fixed at 120, so they start to
            // overlap once w drops below 400.
            double ax = x + w * (0.2 + i * 0.3), ay = gy;
            np(cr);
            cairo_move_to(cr, ax - 60, ay);
            cairo_line_to(cr, ax - 60, ay - 140);
            cairo_arc(cr, ax, ay - 140, 60, M_PI, 2 * M_PI);
            cairo_line_to(cr, ax + 60, ay);
            cairo_close_path(cr);
            fillVertical(cr, hex(0x2a2438), hex(0x3d3350));
            ink(cr, 3);
        }
        for (int i = 0; i < 4; ++i) {
            // The torches fall at 0.05, 0.35, 0.65 and 0.95, which puts the inner two midway
            // between arches. Glow, handle and flame are painted in that order so the glow stays
            // behind; the flame's seed varies with i to give different shapes.
            double tx = x + w * (0.05 + i * 0.3), ty = gy - 150;
            np(cr);
            path::circle(cr, tx, ty - 18, 40);
            fillRadial(cr, tx, ty - 18, 40, withAlpha(hex(0xffc04d), 0.6), withAlpha(hex(0xffc04d), 0));
            np(cr);
            path::rrect(cr, tx - 5, ty, 10, 40, 3);
            fillSolid(cr, hex(0x8d5524));
            ink(cr, 2);
            np(cr);
            path::blob(cr, tx, ty - 12, 10, 16, 0.3, seed + uint64_t(i), 5);
            fillVertical(cr, hex(0xfff3a0), hex(0xff6b35));
            ink(cr, 2);
        }
        np(cr);
        // The floor comes after the arches and hides the lower half of the ink along their bottom
        // edges.
        cairo_rectangle(cr, x, gy, w, y + h - gy);
        fillVertical(cr, mi.ground, darker(mi.ground, 0.3));
        ink(cr, 3);
        break;
    }
    // Three worlds share this layout, and the tests on m only change extras, placement and
    // colours. Check all three when moving a layer.
    case 4: case 5: case 7: {   // Valoria and Lumina Wars: castles over the hills
        if (m == 7) stars(cr, x, y, w, h * 0.2, 10, seed);
        clouds(cr, x, y + h * 0.05, w, h * 0.25, 5, seed + 3, 0.9);
        if (m == 5) {
            np(cr);
            path::circle(cr, x + w * 0.25, y + h * 0.2, h * 0.08);
            fillRadial(cr, x + w * 0.25, y + h * 0.2, h * 0.08, hex(0xfff3a0), withAlpha(hex(0xffb36b), 0.8));
        }
        // The back ridge never dips below gy - 60, so the castle's foot at gy - 30 always has
        // hillside behind it and not sky.
        hills(cr, x, y, w, h, gy - y - 60, 60, 3, lighter(mi.ground, 0.2), seed + 4);
        // A castle spans 236 units at scale 1, so w / 560 makes it about 42% of the scene width
        // and w / 760 about 31%. The larger one for case 5 sits right of centre, leaving the sun
        // at 0.25 clear.
        castle(cr, x + w * (m == 5 ? 0.62 : 0.5), gy - 30, w / (m == 5 ? 560 : 760), m == 7 ? hex(0xc9a890) : hex(0xe8e0d0),
               m == 4 ? hex(0x3a86ff) : (m == 5 ? hex(0xe84855) : hex(0x6a4fd8)));
        if (m == 7) {
            for (int i = 0; i < 5; ++i) {
                // The flagpoles go in before the front hills so that a crest can cover their feet.
                double fx = x + w * (0.1 + i * 0.2), fy = gy + 10;
                np(cr);
                cairo_move_to(cr, fx, fy); cairo_line_to(cr, fx, fy - 90);
                ink(cr, 3);
                np(cr);
                path::poly(cr, {{fx, fy - 90}, {fx + 40, fy - 78}, {fx, fy - 64}});
                fillSolid(cr, i % 2 ? hex(0x3a86ff) : hex(0xe84855));
                ink(cr, 2);
            }
        }
        hills(cr, x, y, w, h, gy - y + 20, 30, 4, mi.ground, seed + 5);
        // The front ridge lies at or above gy + 20, so trunks ending at gy + 40 stand on the hill
        // and not in front of the sky.
        trees(cr, x, w, gy + 40, hex(0x57cc99), seed + 6, 0.8);
        break;
    }
    case 6: {   // Lumina Heroes: floating islands in a starry violet sky
        stars(cr, x, y, w, h * 0.6, 60, seed);
        for (int i = 0; i < 3; ++i) {
            Rng r(seed + 20 + uint64_t(i));
            // The islands keep fixed columns at 0.2, 0.5 and 0.8 of the width; only height and
            // size are random, again from one generator per island.
            double ix = x + w * (0.2 + i * 0.3), iy = y + h * r.real(0.18, 0.4), s = r.real(50, 80);
            np(cr);
            cairo_move_to(cr, ix - s, iy);
            // The rock hangs below iy as a bowl. Its control points lie 1.1s down but the curve
            // reaches about 0.83s, or 66 for s = 80. The grass slab painted next covers the flat
            // top edge.
            cairo_curve_to(cr, ix - s * 0.6, iy + s * 1.1, ix + s * 0.6, iy + s * 1.1, ix + s, iy);
            cairo_close_path(cr);
            fillVertical(cr, hex(0x8a6b5a), hex(0x5a4035));
            ink(cr, 2.5);
            np(cr);
            path::rrect(cr, ix - s - 4, iy - 10, 2 * s + 8, 16, 8);
            fillSolid(cr, hex(0x8fd16b));
            ink(cr, 2.5);
            np(cr);
            // The crystal starts 2 below the top of the grass slab, so it looks planted and not
            // floating.
            path::poly(cr, {{ix - 10, iy - 8}, {ix, iy - 48}, {ix + 10, iy - 8}});
            fillVertical(cr, hex(0xe8d0ff), hex(0xa070ff));
            ink(cr, 2);
        }
        hills(cr, x, y, w, h, gy - y, 40, 4, mi.ground, seed + 5);
        break;
    }
    case 8: {   // Fluffy Animal Island: sea, sand and palms
        np(cr);
        path::circle(cr, x + w * 0.78, y + h * 0.14, h * 0.07);
        fillPlush(cr, hex(0xffd23f), 0.4, 0.1);
        ink(cr, 3);
        clouds(cr, x, y + h * 0.06, w, h * 0.22, 4, seed + 3);
        np(cr);
        // The water band spans gy - 70 to gy + 20. The sand painted afterwards rises to gy or
        // higher everywhere, so it hides the lower edge and forms the shoreline.
        cairo_rectangle(cr, x, gy - 70, w, 90);
        fillVertical(cr, hex(0x3fb8f0), hex(0x1f86c8));
        for (int i = 0; i < 8; ++i) {
            np(cr);
            cairo_move_to(cr, x + i * w / 8, gy - 40);
            cairo_curve_to(cr, x + i * w / 8 + 20, gy - 50, x + i * w / 8 + 40, gy - 30, x + i * w / 8 + 60, gy - 40);
            ink(cr, 3, withAlpha(kWhite, 0.7));
        }
        hills(cr, x, y, w, h, gy - y, 20, 3, hex(0xffe3a0), seed + 4);
        for (int i = 0; i < 3; ++i) {
            double px = x + w * (0.15 + i * 0.36), py = gy + 10;
            np(cr);
            // The trunk curve is stroked twice, 14 wide and then 9 wide in brown, leaving a border
            // of 2.5 on each side. Both copies must keep the same points, and the crown below
            // starts from their end at (px + 18, py - 150).
            cairo_move_to(cr, px, py);
            cairo_curve_to(cr, px + 10, py - 60, px + 24, py - 110, px + 18, py - 150);
            ink(cr, 14);
            np(cr);
            cairo_move_to(cr, px, py);
            cairo_curve_to(cr, px + 10, py - 60, px + 24, py - 110, px + 18, py - 150);
            ink(cr, 9, hex(0xb4814f));
            for (int l = 0; l < 5; ++l) {
                // The five leaves point at -18, -54, -90, -126 and -162 degrees, a fan symmetric
                // about straight up, since negative angles point upwards here. Outline and green
                // are finished leaf by leaf, so a later leaf overlaps the earlier ones with its
                // border intact.
                double a = -M_PI * 0.1 - l * M_PI * 0.2;
                np(cr);
                cairo_move_to(cr, px + 18, py - 150);
                cairo_curve_to(cr, px + 18 + std::cos(a) * 40, py - 175 + std::sin(a) * 10, px + 18 + std::cos(a) * 70, py - 150 + std::sin(a) * 40, px + 18 + std::cos(a) * 80, py - 130 + std::sin(a) * 50);
                ink(cr, 12, kInk);
                np(cr);
                cairo_move_to(cr, px + 18, py - 150);
                cairo_curve_to(cr, px + 18 + std::cos(a) * 40, py - 175 + std::sin(a) * 10, px + 18 + std::cos(a) * 70, py - 150 + std::sin(a) * 40, px + 18 + std::cos(a) * 80, py - 130 + std::sin(a) * 50);
                ink(cr, 8, hex(0x57cc99));
            }
        }
        break;
    }
    case 9: {   // Greyport City: a neon skyline at night
        stars(cr, x, y, w, h * 0.3, 20, seed);
        // The towers start 20 outside the scene so the clip cuts into the first one and the
        // skyline seems to continue. The lower row then stands 30 further down, in front of their
        // feet.
        houses(cr, x - 20, x + w + 20, gy, hex(0x2f3a52), withAlpha(hex(0x4ef0c2), 0.9), seed + 1, true);
        houses(cr, x, x + w, gy + 30, hex(0x3d4a66), hex(0xff7eb6), seed + 2, false);
        np(cr);
        // The rectangle starts at gy + 30 but keeps the height measured from gy, so it ends 30
        // below the scene. Its bottom outline is therefore clipped away.
        cairo_rectangle(cr, x, gy + 30, w, y + h - gy);
        fillVertical(cr, mi.ground, darker(mi.ground, 0.3));
        ink(cr, 3);
        for (int i = 0; i < 6; ++i) {
            np(cr);
            // Dashes are half as long as their spacing: for w = 600 they are 50 long and start
            // every 100, from x + 20.
            path::rrect(cr, x + i * w / 6 + 20, gy + 60, w / 12, 8, 4);
            fillSolid(cr, hex(0xffe680));
        }
        break;
    }
    case 10: {   // Chaos Town: a sunny town with a UFO and thunder
        clouds(cr, x, y + h * 0.05, w, h * 0.2, 4, seed + 3);
        np(cr);
        path::poly(cr, {{x + w * 0.18, y + h * 0.12}, {x + w * 0.13, y + h * 0.24}, {x + w * 0.17, y + h * 0.24}, {x + w * 0.12, y + h * 0.36}, {x + w * 0.24, y + h * 0.2}, {x + w * 0.2, y + h * 0.2}, {x + w * 0.25, y + h * 0.12}});
        fillSolid(cr, hex(0xffe14d));
        ink(cr, 3);
        double ux = x + w * 0.7, uy = y + h * 0.22;
        np(cr);
        // The beam widens from 80 to 180 while fading out. It is painted before the dome and
        // saucer so that the saucer hides its top edge, and the saucer in turn covers the lower
        // part of the dome.
        path::poly(cr, {{ux - 40, uy + 10}, {ux + 40, uy + 10}, {ux + 90, uy + 200}, {ux - 90, uy + 200}});
        fillVertical(cr, withAlpha(hex(0xb8ffc8), 0.6), withAlpha(hex(0xb8ffc8), 0));
        np(cr);
        path::ellipse(cr, ux, uy - 12, 30, 24);
        fillSolid(cr, hex(0xaee3ff));
        ink(cr, 3);
        np(cr);
        path::ellipse(cr, ux, uy + 4, 80, 20);
        fillPlush(cr, hex(0xc9d1d9));
        ink(cr, 3);
        houses(cr, x, x + w, gy, hex(0xf4a261), hex(0x8ecae6), seed + 1, false);
        hills(cr, x, y, w, h, gy - y, 10, 3, mi.ground, seed + 2);
        break;
    }
    default: {   // Woof Sky Park: clouds, balloons and a grassy park
        clouds(cr, x, y + h * 0.05, w, h * 0.4, 7, seed + 3);
        for (int i = 0; i < 5; ++i) {
            Rng r(seed + 30 + uint64_t(i));
            double bx = x + r.real(0.1, 0.9) * w, by = y + r.real(0.1, 0.45) * h;
            np(cr);
            // The string starts at by + 22, the lowest point of the balloon, whose vertical radius
            // is 22. Colours repeat after four, so the fifth balloon is pink again.
            cairo_move_to(cr, bx, by + 22); cairo_line_to(cr, bx + 4, by + 70);
            ink(cr, 1.5);
            np(cr);
            path::ellipse(cr, bx, by, 18, 22);
            const Color bc[4] = {pal::pink, pal::yellow, pal::blue, pal::red};
            fillPlush(cr, bc[i % 4]);
            ink(cr, 2.5);
        }
        hills(cr, x, y, w, h, gy - y, 40, 4, mi.ground, seed + 4);
        trees(cr, x, w, gy + 30, hex(0x8fd16b), seed + 6, 0.9);
        break;
    }
    }
    // Removes the clip as well, so the caller can go on drawing outside the rectangle.
    cairo_restore(cr);
}

// Draws inside a square of side s centred on (cx, cy), with offsets as fractions of the half side
// u. Nothing is clipped, and ink widths do not shrink with s, so small emblems look bolder. Loops
// over `sd` run for -1 and 1 to mirror a part. The path is empty on return.
void worldEmblem(cairo_t* cr, int m, double cx, double cy, double s)
{
    double u = s / 2;
    switch (m) {
    case 1:   // skull
        np(cr); path::ellipse(cr, cx, cy - u * 0.1, u * 0.8, u * 0.7); path::rrect(cr, cx - u * 0.45, cy + u * 0.3, u * 0.9, u * 0.5, u * 0.15);
        fillSolid(cr, kWhite); ink(cr, 2.5);
        for (int sd = -1; sd <= 1; sd += 2) { np(cr); path::circle(cr, cx + sd * u * 0.32, cy - u * 0.05, u * 0.2); fillSolid(cr, kInk); }
        break;
    // The halo reaches 0.7 * 1.9 = 1.33u, so this emblem spills past the square.
    case 2: moon(cr, cx, cy, u * 0.7, hex(0xff6b6b)); break;
    case 3: icon(cr, "star", cx, cy, s, hex(0x7de0c8)); break;
    case 4: case 7: {
        for (int sd = -1; sd <= 1; sd += 2) {
            // The blade is described upright around the origin, then moved and turned 0.7 radians,
            // about 40 degrees, to either side so the two cross. The restore is needed so the
            // second turn does not add to the first.
            cairo_save(cr); cairo_translate(cr, cx, cy); cairo_rotate(cr, sd * 0.7);
            np(cr); path::roundPoly(cr, {{-u * 0.12, u * 0.6}, {u * 0.12, u * 0.6}, {u * 0.12, -u * 0.7}, {0, -u * 0.9}, {-u * 0.12, -u * 0.7}}, 1);
            fillSolid(cr, hex(0xe8eef2)); ink(cr, 2);
            np(cr); path::rrect(cr, -u * 0.35, u * 0.45, u * 0.7, u * 0.14, 2); fillSolid(cr, hex(0xffcf3a)); ink(cr, 2);
            cairo_restore(cr);
        }
        break;
    }
    case 5:
        np(cr); path::roundPoly(cr, {{cx - u * 0.8, cy + u * 0.5}, {cx - u * 0.8, cy - u * 0.4}, {cx - u * 0.4, cy}, {cx, cy - u * 0.7}, {cx + u * 0.4, cy}, {cx + u * 0.8, cy - u * 0.4}, {cx + u * 0.8, cy + u * 0.5}}, 2);
        fillVertical(cr, hex(0xfff0a0), hex(0xffb800)); ink(cr, 2.5);
        break;
    case 6: icon(cr, "star", cx, cy, s, hex(0xffd36b)); break;
    case 8:
        np(cr); path::ellipse(cr, cx, cy + u * 0.3, u * 0.45, u * 0.38); fillSolid(cr, hex(0x9a6b47)); ink(cr, 2);
        // The toes are spaced 0.35u apart, and the middle two are raised by 0.18u to form an arc
        // over the pad.
        for (int i = 0; i < 4; ++i) { np(cr); path::circle(cr, cx - u * 0.52 + i * u * 0.35, cy - u * 0.25 - (i == 1 || i == 2 ? u * 0.18 : 0), u * 0.17); fillSolid(cr, hex(0x9a6b47)); ink(cr, 2); }
        break;
    case 9:
        np(cr); path::rrect(cr, cx - u * 0.7, cy - u * 0.8, u * 1.4, u * 1.6, u * 0.2); fillSolid(cr, hex(0x2f3a52)); ink(cr, 2.5);
        // i % 2 picks the column and i / 2 the row, giving 2 by 3 windows; i = 5 is the right one
        // in the bottom row.
        for (int i = 0; i < 6; ++i) { np(cr); path::rrect(cr, cx - u * 0.45 + (i % 2) * u * 0.5, cy - u * 0.55 + (i / 2) * u * 0.45, u * 0.35, u * 0.3, 1); fillSolid(cr, hex(0x4ef0c2)); }
        break;
    case 10:
        np(cr); path::poly(cr, {{cx + u * 0.2, cy - u}, {cx - u * 0.5, cy + u * 0.1}, {cx, cy + u * 0.1}, {cx - u * 0.25, cy + u}, {cx + u * 0.55, cy - u * 0.2}, {cx + u * 0.05, cy - u * 0.2}, {cx + u * 0.35, cy - u}});
        fillSolid(cr, hex(0xffe14d)); ink(cr, 2.5);
        break;
    default:
        // The four knobs come first so that the fill of the bar, painted over them, hides their
        // outlines where they overlap.
        for (int sd = -1; sd <= 1; sd += 2) { np(cr); path::circle(cr, cx + sd * u * 0.6, cy - u * 0.2, u * 0.25); path::circle(cr, cx + sd * u * 0.6, cy + u * 0.2, u * 0.25); fillSolid(cr, kWhite); ink(cr, 2); }
        np(cr); path::rrect(cr, cx - u * 0.6, cy - u * 0.15, u * 1.2, u * 0.3, 2); fillSolid(cr, kWhite); ink(cr, 2);
        np(cr); path::rrect(cr, cx - u * 0.55, cy - u * 0.12, u * 1.1, u * 0.24, 2); fillSolid(cr, kWhite);
        break;
    }
    np(cr);
}

} // namespace gen
