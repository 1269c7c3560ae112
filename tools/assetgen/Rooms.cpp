// The collection rooms: the wallpaper behind them, the 21 display rooms (ten for sale, eleven bonus rooms
// of the machine worlds) and the rows of the shop's room list. A room picture is centred on the screen
// and sized around the area where toys may stand (toys stand with their feet in it and are ~110 tall).
#include "Catalog.h"
#include "Gen.h"
#include "Toys.h"
#include "UiKit.h"
#include "Worlds.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {

// Draws the pictures for the toy rooms and queues one job per file set. For a room, the standing
// area from the catalogue is first turned into a picture size and pixel limits, and the painting
// code then works only from those limits, laying shapes from back to front with the shared shelf,
// panel and dot helpers. The finished picture is saved and, for rooms 1 to 10, handed on in memory
// to be shrunk into its shop row. Random decoration comes from a generator seeded with the room's
// number, so adding or reordering draws changes what follows in that room but not in the others.
constexpr int kW = 860, kH = 1136;
// Cairo keeps adding to the current path until it is cleared, and a fill followed by ink here
// relies on the path outliving the fill. Without this call before a new shape, the previous shape
// would be painted again along with it.
void np(cairo_t* cr) { cairo_new_path(cr); }

struct RoomBox {
    int w, h;
    double cx, cy;                         // picture centre = screen centre
    double ax0, ax1, ay0, ay1;             // standing area in picture pixels (y down; ay0 = top)
    double topPx, bottomPx;                // how far the drawing may reach: below the top bar, above the box
};

// Works out the extent above and below the centre separately, then takes the larger for both
// halves so that the picture can be centred on the screen. With yMax 200 and yMin -200, top is 300
// and bottom -260, so h is 600, cy 300, the standing area runs from 100 to 500, and drawing may
// reach from 0 to 560.
RoomBox roomBox(int r)
{
    const RoomInfo& ri = roomInfo(r);
    RoomBox b;
    // Only the height follows the room. The width is fixed, so a standing area must stay within
    // 320 of the centre on both sides to be inside the picture.
    b.w = 640;
    // The room stays below the top bar (430 above the centre) and above the box (430 below it).
    double top = std::min(430.0, ri.yMax + 100), bottom = std::max(-430.0, ri.yMin - 60);
    double half = std::max(top, -bottom);
    // Rounding up before doubling gives an even height, which keeps the centre on a whole pixel.
    // As both extents are capped at 430, the height is at most 860.
    b.h = int(2 * std::ceil(half));
    b.cx = b.w / 2.0;
    b.cy = b.h / 2.0;
    b.ax0 = b.cx + ri.xMin;
    b.ax1 = b.cx + ri.xMax;
    // The catalogue counts y upwards and the picture counts it downwards, so yMax gives the upper
    // edge and yMin the lower one.
    b.ay0 = b.cy - ri.yMax;
    b.ay1 = b.cy - ri.yMin;
    b.topPx = b.cy - top;
    b.bottomPx = b.cy - bottom;
    return b;
}

// Shelf rows across the standing area; toys placed on a row look like they stand on it.
void shelves(cairo_t* cr, const RoomBox& b, int rows, Color board, Color edge, bool glass)
{
    for (int i = 0; i < rows; ++i) {
        // Rows divide the area evenly and the last one lies on its lower edge; none lies on the
        // upper edge. For an area from 100 to 500 and 4 rows, y is 200, 300, 400 and 500. The tier
        // and step loops in room() repeat this formula, so a change here has to be made there too.
        double y = b.ay0 + (b.ay1 - b.ay0) * (i + 1) / rows;
        np(cr);
        path::rrect(cr, b.ax0 - 24, y - 4, b.ax1 - b.ax0 + 48, 18, 6);
        // Glass replaces the board colour on the face, but the lip below still takes its shade
        // from board.
        if (glass) fillSolid(cr, withAlpha(hex(0xdff6ff), 0.75));
        else fillVertical(cr, lighter(board, 0.15), darker(board, 0.1));
        ink(cr, 3, edge);
        np(cr);
        // The board starts at y - 4 and is 18 high, so the lip at y + 14 joins it without a gap.
        path::rrect(cr, b.ax0 - 24, y + 14, b.ax1 - b.ax0 + 48, 8, 3);
        fillSolid(cr, withAlpha(darker(board, 0.4), glass ? 0.25 : 0.6));
    }
}

// Leaves 60 more above the area than pad alone, as toys on the top row rise past the area's edge.
// Top and bottom stop 4 short of the reachable limits so the outline, half of which lies outside
// the path, is not cut. With pad 24 and an area from 100 to 500 the panel runs from 16 to 524. The
// sides are not limited this way.
void backPanel(cairo_t* cr, const RoomBox& b, double pad, Color top, Color bottom, double radius)
{
    np(cr);
    double y0 = std::max(b.topPx + 4, b.ay0 - pad - 60), y1 = std::min(b.bottomPx - 4, b.ay1 + pad);
    path::rrect(cr, b.ax0 - pad, y0, b.ax1 - b.ax0 + 2 * pad, y1 - y0, radius);
    fillVertical(cr, top, bottom);
    ink(cr, 4);
}

// Draws from the caller's generator and so moves its sequence on. Centres keep 12 below the
// reachable top, more than the largest radius of 9, so no dot crosses that limit.
void dots(cairo_t* cr, const RoomBox& b, Rng& rng)
{
    for (int i = 0; i < 30; ++i) {
        np(cr);
        path::circle(cr, rng.real(b.ax0, b.ax1), rng.real(std::max(b.topPx + 12, b.ay0 - 60), b.ay1), rng.real(4, 9));
        fillSolid(cr, withAlpha(hex(0xc8d4ff), 0.6));
    }
}

Image room(int r)
{
    RoomBox b = roomBox(r);
    Image img(b.w, b.h);
    cairo_t* cr = img.cr();
    // The seed name holds the room number, which gives the room its own sequence whatever order
    // the jobs run in.
    Rng rng("room/" + std::to_string(r));
    // a point up to d above the standing area, but never into the top bar; and below it, above the box
    auto up = [&](double d) { return std::max(b.topPx + 4, b.ay0 - d); };
    // For example, with ay1 at 500 and bottomPx at 560, down(36) gives 536 while down(80) is held
    // at 556. Heights below are written as down(..) - up(..) so that they shrink when either end
    // is held.
    auto down = [&](double d) { return std::min(b.bottomPx - 4, b.ay1 + d); };
    switch (r) {
    case 1: {   // a big open paper box seen from above: floor, four inner walls and the flaps
        double ox0 = b.ax0 - 34, ox1 = b.ax1 + 34, oy0 = up(96), oy1 = down(36);   // rim
        double ix0 = b.ax0 - 4, ix1 = b.ax1 + 4, iy0 = up(40), iy1 = down(14);     // floor
        Color card = hex(0xd9a066);
        // flaps folded out past the rim
        if (oy0 - 30 > b.topPx) {
            np(cr);
            path::poly(cr, {{ox0 + 10, oy0}, {ox1 - 10, oy0}, {ox1 - 40, oy0 - 30}, {ox0 + 40, oy0 - 30}});
            fillVertical(cr, hex(0xe8b47a), card);
            ink(cr, 3.5);
        }
        // Here d is the outward direction, -1 for the left edge and 1 for the right. The flaps are
        // painted before the rim so that its fill hides their inner outlines.
        for (int sd = 0; sd < 2; ++sd) {
            double x = sd ? ox1 : ox0, d = sd ? 1 : -1;
            np(cr);
            path::poly(cr, {{x, oy0 + 10}, {x + d * 22, oy0 + 40}, {x + d * 22, oy1 - 40}, {x, oy1 - 10}});
            fillSolid(cr, hex(0xc98f5a));
            ink(cr, 3.5);
        }
        np(cr);
        path::rrect(cr, ox0, oy0, ox1 - ox0, oy1 - oy0, 8);
        fillSolid(cr, card);
        ink(cr, 4);
        // Corners must be given in order around the wall, or the polygon crosses itself.
        // Neighbouring walls share their corners, so moving the rim or the floor means moving the
        // same point in two calls.
        auto wall = [&](std::vector<Pt> p, Color c) { np(cr); path::poly(cr, p); fillSolid(cr, c); ink(cr, 2.5); };
        wall({{ox0 + 8, oy0 + 8}, {ox1 - 8, oy0 + 8}, {ix1, iy0}, {ix0, iy0}}, hex(0xb97a42));        // back wall
        wall({{ox0 + 8, oy0 + 8}, {ix0, iy0}, {ix0, iy1}, {ox0 + 8, oy1 - 8}}, hex(0xc98a50));        // left wall
        wall({{ox1 - 8, oy0 + 8}, {ox1 - 8, oy1 - 8}, {ix1, iy1}, {ix1, iy0}}, hex(0xc98a50));        // right wall
        wall({{ix0, iy1}, {ix1, iy1}, {ox1 - 8, oy1 - 8}, {ox0 + 8, oy1 - 8}}, hex(0xe8b47a));        // front wall
        // The floor comes after the walls, so its fill covers the inner half of their outlines and
        // one clean edge remains.
        np(cr);
        cairo_rectangle(cr, ix0, iy0, ix1 - ix0, iy1 - iy0);
        fillVertical(cr, hex(0xe2b27c), hex(0xf0c896));
        ink(cr, 2.5);
        for (double y = iy0 + 24; y < iy1; y += 24) {   // corrugation
            np(cr);
            cairo_move_to(cr, ix0 + 6, y);
            cairo_line_to(cr, ix1 - 6, y);
            ink(cr, 1.2, withAlpha(hex(0xb97a42), 0.35));
        }
        // tape across the back, a stamp on the floor
        np(cr);
        // The tape starts 2 below the rim and its length adds 6 to the wall's height, so it ends 8
        // past the fold, lying on the floor.
        path::rrect(cr, b.cx - 40, oy0 + 2, 80, iy0 - oy0 + 6, 4);
        fillSolid(cr, withAlpha(hex(0xfff1d0), 0.7));
        ink(cr, 1.5, withAlpha(hex(0xb97a42), 0.6));
        // Moving and turning the canvas lets the stamp's frame and its word share one centre and
        // tilt. The restore has to come before the next text, which is placed in picture
        // coordinates.
        cairo_save(cr);
        cairo_translate(cr, b.cx + 120, iy1 - 90);
        cairo_rotate(cr, -0.2);
        np(cr);
        path::rrect(cr, -70, -24, 140, 48, 10);
        ink(cr, 4, withAlpha(hex(0xc0392b), 0.55));
        TextLook t;
        t.fill = withAlpha(hex(0xc0392b), 0.55);
        drawText(cr, "FRAGILE", 0, 0, Font{26, true}, t);
        cairo_restore(cr);
        // This name hides the up() helper for the rest of the case, so nothing after it in this
        // block can call up(..).
        TextLook up;
        up.fill = hex(0x8a5a2a);
        drawText(cr, "THIS SIDE UP", b.cx, oy1 - 22, Font{16, true}, up);
        break;
    }
    case 2: case 4: {   // tiered display stands: pastel plastic and wood
        bool wood = r == 4;
        backPanel(cr, b, 24, wood ? hex(0xc98f5a) : hex(0xf4f6ff), wood ? hex(0xa8703e) : hex(0xdde4f6), 30);
        if (wood) {
            // The spacing does not adapt to the room: the last line lies at ax0 + 578, which stays
            // inside the panel while the standing area is at least 554 wide.
            for (int i = 0; i < 14; ++i) { np(cr); cairo_move_to(cr, b.ax0 - 20 + i * 46, up(80)); cairo_line_to(cr, b.ax0 - 20 + i * 46, down(20)); ink(cr, 1.5, withAlpha(hex(0x7a4a22), 0.4)); }
            shelves(cr, b, 4, hex(0x9a6236), kInk, false);
        } else {
            dots(cr, b, rng);
            const uint32_t tiers[4] = {0xffb3c6, 0xb8e8ff, 0xc8f5c8, 0xfff0a8};
            // Tiers sit at the same heights as shelves() with 4 rows. The loop count must match
            // the length of the colour table.
            for (int i = 0; i < 4; ++i) {
                double y = b.ay0 + (b.ay1 - b.ay0) * (i + 1) / 4;
                np(cr);
                path::rrect(cr, b.ax0 - 24, y - 4, b.ax1 - b.ax0 + 48, 20, 10);
                fillVertical(cr, lighter(hex(tiers[i]), 0.3), hex(tiers[i]));
                ink(cr, 3);
                gloss(cr, b.ax0 + 60, y + 1, 40, 3, 0.7, 0);
            }
            // Painted after the tiers to hide their ends: a tier reaches 24 past the area, and the
            // post covers the stretch from 14 to 30 past it.
            for (int s = -1; s <= 1; s += 2) {
                np(cr);
                path::rrect(cr, s < 0 ? b.ax0 - 30 : b.ax1 + 14, up(70), 16, down(20) - up(70), 8);
                fillVertical(cr, hex(0xffffff), hex(0xd8e0f0));
                ink(cr, 3);
            }
        }
        break;
    }
    case 3: case 5: {   // showcases with a glass front
        bool wood = r == 5;
        np(cr);
        path::rrect(cr, b.ax0 - 50, up(100), b.ax1 - b.ax0 + 100, down(50) - up(100), 24);
        fillVertical(cr, wood ? hex(0xb97a42) : hex(0xffffff), wood ? hex(0x8a5528) : hex(0xd8e0f0));
        ink(cr, 4);
        np(cr);
        path::rrect(cr, b.ax0 - 24, up(74), b.ax1 - b.ax0 + 48, down(24) - up(74), 14);
        fillVertical(cr, wood ? hex(0x5a3a22) : hex(0xe8f4ff), wood ? hex(0x7a5232) : hex(0xc8dcf0));
        ink(cr, 3);
        shelves(cr, b, 3, wood ? hex(0xc98f5a) : hex(0xf0f4ff), kInk, !wood);
        // The glints follow the shelves so that they pass over the boards as a reflection in front
        // would. Each leans 100 to the left on its way down.
        for (int i = 0; i < 3; ++i) {
            np(cr);
            double x = b.ax0 + 20 + i * 120;
            path::poly(cr, {{x, up(70)}, {x + 40, up(70)}, {x - 60, down(20)}, {x - 100, down(20)}});
            fillSolid(cr, withAlpha(kWhite, 0.12));
        }
        np(cr);
        path::rrect(cr, b.cx - 70, up(96), 140, 18, 9);
        fillSolid(cr, hex(0xffcf3a));
        ink(cr, 2.5);
        break;
    }
    case 6: {   // an open suitcase
        np(cr);
        // The lid ends at 45% of the area's height, while the lower half, painted later, starts at
        // 42%. For an area from 100 to 500 that is 280 against 268, and the overlap of 12 hides
        // the seam.
        path::rrect(cr, b.ax0 - 40, up(110), b.ax1 - b.ax0 + 80, b.ay0 + (b.ay1 - b.ay0) * 0.45 - up(110), 30);
        fillVertical(cr, hex(0x8a4a3a), hex(0x6a3428));
        ink(cr, 4);
        np(cr);
        path::rrect(cr, b.ax0 - 20, up(90), b.ax1 - b.ax0 + 40, b.ay0 + (b.ay1 - b.ay0) * 0.45 - 10 - up(90), 20);
        fillVertical(cr, hex(0xd86a7a), hex(0xb8485a));
        ink(cr, 3);
        for (int i = 0; i < 8; ++i) { np(cr); path::circle(cr, b.ax0 + 10 + i * 72, up(60) + (i % 2) * 90, 14); fillSolid(cr, withAlpha(hex(0xffd6de), 0.5)); }
        double y = b.ay0 + (b.ay1 - b.ay0) * 0.42;
        np(cr);
        path::rrect(cr, b.ax0 - 40, y, b.ax1 - b.ax0 + 80, b.ay1 - y + 40, 30);
        fillVertical(cr, hex(0xa85a48), hex(0x7a3a2c));
        ink(cr, 4);
        np(cr);
        path::rrect(cr, b.ax0 - 20, y + 16, b.ax1 - b.ax0 + 40, b.ay1 - y, 20);
        fillVertical(cr, hex(0xffb8c4), hex(0xe88a9c));
        ink(cr, 3);
        // The clasps come last because they reach from 10 above the lower half's edge to 14 below
        // it and have to cover both parts.
        for (int s = -1; s <= 1; s += 2) { np(cr); path::rrect(cr, b.cx + s * 150 - 16, y - 10, 32, 24, 6); fillSolid(cr, hex(0xffcf3a)); ink(cr, 2.5); }
        break;
    }
    case 7: {   // dream sea: a little ocean diorama
        backPanel(cr, b, 30, hex(0x5fd4ff), hex(0x1f7fc8), 40);
        for (int i = 0; i < 18; ++i) { np(cr); path::circle(cr, rng.real(b.ax0, b.ax1), rng.real(up(50), b.ay1), rng.real(4, 12)); fillSolid(cr, withAlpha(kWhite, 0.3)); ink(cr, 1.5, withAlpha(kWhite, 0.6)); }
        // Dividing by 5 for six strands puts the first and last 20 in from the area's sides. Their
        // tips alternate between 180 and 240 above its lower edge.
        for (int i = 0; i < 6; ++i) {
            double x = b.ax0 + 20 + i * (b.ax1 - b.ax0 - 40) / 5;
            np(cr);
            cairo_move_to(cr, x, down(20));
            cairo_curve_to(cr, x - 20, b.ay1 - 60, x + 20, b.ay1 - 120, x - 6, b.ay1 - 180 - (i % 2) * 60);
            ink(cr, 12);
            // The same curve is stroked again, 7 wide over 12, which leaves a dark rim of 2.5 on
            // both sides. The two sets of points must stay equal or the rim becomes uneven.
            np(cr);
            cairo_move_to(cr, x, down(20));
            cairo_curve_to(cr, x - 20, b.ay1 - 60, x + 20, b.ay1 - 120, x - 6, b.ay1 - 180 - (i % 2) * 60);
            ink(cr, 7, hex(0x57cc99));
        }
        // The sand is painted after the weed because it hides the roots, which end below the
        // area's lower edge.
        np(cr);
        path::rrect(cr, b.ax0 - 30, b.ay1 - 30, b.ax1 - b.ax0 + 60, 70, 30);
        fillVertical(cr, hex(0xffe3a0), hex(0xf2c46a));
        ink(cr, 3.5);
        shelves(cr, b, 3, hex(0xffffff), withAlpha(kInk, 0.6), true);
        break;
    }
    case 8: {   // night night: a starry bedroom shelf
        backPanel(cr, b, 30, hex(0x2b2f7a), hex(0x4a3f9a), 40);
        for (int i = 0; i < 40; ++i) { np(cr); path::star(cr, rng.real(b.ax0, b.ax1), rng.real(up(60), b.ay1), rng.real(2, 6), 1.4, 4, 0); fillSolid(cr, withAlpha(hex(0xfff3c4), rng.real(0.5, 1))); }
        np(cr);
        path::circle(cr, b.ax1 - 60, b.ay0, 40);
        fillPlush(cr, hex(0xfff3c4), 0.3, 0.1);
        ink(cr, 3);
        // A second disc, set 20 away from the moon's centre, cuts it to a crescent 24 thick at its
        // widest (40 + 20 - 36). Its colour lies between the panel's two, so it blends in, and it
        // has to follow the stars to hide those in the dark part.
        np(cr);
        path::circle(cr, b.ax1 - 44, b.ay0 - 12, 36);
        fillSolid(cr, hex(0x34388a));
        shelves(cr, b, 3, hex(0xb8b0ff), kInk, false);
        break;
    }
    case 9: {   // jungle base
        backPanel(cr, b, 24, hex(0x8fd16b), hex(0x3f8a4a), 30);
        for (int i = 0; i < 12; ++i) {
            np(cr);
            // The turn applies only while the ellipse is built. Cairo does not save or restore the
            // path along with the other state, so the leaf is still there to be filled after the
            // restore.
            cairo_save(cr);
            cairo_translate(cr, rng.real(b.ax0, b.ax1), rng.real(up(60), b.ay1));
            cairo_rotate(cr, rng.real(-1, 1));
            path::ellipse(cr, 0, 0, 40, 14);
            cairo_restore(cr);
            fillSolid(cr, withAlpha(hex(0x2d6a4f), 0.5));
        }
        shelves(cr, b, 4, hex(0xa0673d), kInk, false);
        for (int s = -1; s <= 1; s += 2) {
            np(cr);
            cairo_move_to(cr, s < 0 ? b.ax0 - 10 : b.ax1 + 10, up(80));
            cairo_curve_to(cr, b.cx + s * 120, b.ay0, b.cx + s * 200, b.ay0 + 80, b.cx + s * 260, b.ay0 + 180);
            ink(cr, 9);
            np(cr);
            cairo_move_to(cr, s < 0 ? b.ax0 - 10 : b.ax1 + 10, up(80));
            cairo_curve_to(cr, b.cx + s * 120, b.ay0, b.cx + s * 200, b.ay0 + 80, b.cx + s * 260, b.ay0 + 180);
            ink(cr, 5, hex(0x6b9a3a));
        }
        break;
    }
    case 10: {   // temple road: steps between stone pillars, vines and a sun disc
        backPanel(cr, b, 24, hex(0xf2e2b8), hex(0xd8c08a), 12);
        // Odd courses shift by 35, half the pitch of 70, to give a brick bond. Bricks of 66 by 32
        // on a pitch of 70 by 36 leave joints of 4.
        for (int r2 = 0; r2 * 36 < b.ay1 - b.ay0 + 80; ++r2)
            for (int k = 0; k * 70 < b.ax1 - b.ax0 + 40; ++k) {
                np(cr);
                path::rrect(cr, b.ax0 - 20 + k * 70 + (r2 % 2) * 35, up(80) + r2 * 36, 66, 32, 6);
                ink(cr, 1.5, withAlpha(hex(0xa08850), 0.45));
            }
        for (int sd = -1; sd <= 1; sd += 2)
            for (int i = 0; i < 9; ++i) {
                np(cr);
                path::ellipse(cr, b.cx + sd * (b.ax1 - b.ax0) / 2 - sd * 30 + std::sin(i * 1.3) * 10, up(60) + i * 40, 12, 7);
                fillSolid(cr, withAlpha(hex(0x57a84a), 0.85));
                ink(cr, 1.5, withAlpha(kInk, 0.6));
            }
        // The pillars follow the leaves so that the vines seem to grow out from behind them.
        for (int s = -1; s <= 1; s += 2) {
            np(cr);
            path::rrect(cr, s < 0 ? b.ax0 - 20 : b.ax1 - 30, up(80), 50, down(20) - up(80), 6);
            fillVertical(cr, hex(0xe8dcc0), hex(0xbfae88));
            ink(cr, 3);
        }
        for (int i = 0; i < 4; ++i) {
            double y = b.ay0 + (b.ay1 - b.ay0) * (i + 1) / 4;
            // The insets run 48, 32, 16 and 0 from the top step down, so the steps widen towards
            // the viewer.
            double inset = (3 - i) * 16;
            np(cr);
            path::rrect(cr, b.ax0 + inset, y - 6, b.ax1 - b.ax0 - 2 * inset, 26, 4);
            fillVertical(cr, hex(0xd8c08a), hex(0xb09060));
            ink(cr, 3);
        }
        np(cr);
        path::roundStar(cr, b.cx, up(40), 26, 12, 8, 2);
        fillSolid(cr, hex(0xffcf3a));
        ink(cr, 3);
        break;
    }
    // Room 11 shows machine 1 and room 21 machine 11. Any number outside 1 to 10 lands here, so r
    // must not be below 11 at this point or the machine number would not be positive.
    default: {   // the bonus rooms: a diorama of the machine's world
        int m = r - 10;
        const MachineInfo& mi = machineInfo(m);
        np(cr);
        path::rrect(cr, b.ax0 - 34, up(96), b.ax1 - b.ax0 + 68, down(54) - up(96), 34);
        fillVertical(cr, lighter(mi.colorA, 0.25), darker(mi.colorA, 0.2));
        ink(cr, 4);
        // A clip can only be narrowed, so the save and restore around it are what lift it again
        // for the border and shelves.
        cairo_save(cr);
        np(cr);
        path::rrect(cr, b.ax0 - 14, up(76), b.ax1 - b.ax0 + 28, down(34) - up(76), 24);
        cairo_clip(cr);
        np(cr);
        cairo_rectangle(cr, 0, 0, b.w, b.h);
        fillSolid(cr, hex(0xeef2ff));
        paintWorld(cr, m, b.ax0 - 14, up(76), b.ax1 - b.ax0 + 28, down(34) - up(76), 1.0, 0.45);
        cairo_restore(cr);
        // cairo_clip used up the window's path, so it is built again. Inking it after the restore
        // keeps the outer half of the line, which the clip would have removed.
        np(cr);
        path::rrect(cr, b.ax0 - 14, up(76), b.ax1 - b.ax0 + 28, down(34) - up(76), 24);
        ink(cr, 3);
        shelves(cr, b, 3, withAlpha(kWhite, 0.7), withAlpha(kInk, 0.7), true);
        np(cr);
        path::circle(cr, b.cx, up(92), 30);
        fillPlush(cr, mi.accent);
        ink(cr, 3);
        worldEmblem(cr, m, b.cx, up(92), 36);
        break;
    }
    }
    return img;
}

Image roomBackground()
{
    Image img(kW, kH);
    cairo_t* cr = img.cr();
    cairo_rectangle(cr, 0, 0, kW, kH);
    fillVertical(cr, hex(0xfff2f8), hex(0xffe0ee));
    for (int i = 0; i < 24; ++i) {
        np(cr);
        cairo_rectangle(cr, i * 40.0, 0, 20, kH);
        fillSolid(cr, withAlpha(hex(0xffc8de), 0.35));
    }
    np(cr);
    cairo_rectangle(cr, 0, 0, kW, 130);
    fillVertical(cr, hex(0xb9a6ff), hex(0x9a84f0));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 130);
    cairo_line_to(cr, kW, 130);
    ink(cr, 4);
    // the band where SPACE and LOCK are written, in black, 387 above the centre
    double y = kH / 2.0 - 387;
    // With kH / 2 at 568, y is 181 and the strip covers 155 to 207, clear of the header that ends
    // at 130.
    np(cr);
    path::rrect(cr, kW / 2.0 - 300, y - 26, 600, 52, 26);
    fillVertical(cr, hex(0xfffdf5), hex(0xf3ead8));
    ink(cr, 3);
    // the floor under the box
    np(cr);
    cairo_rectangle(cr, 0, kH - 170, kW, 170);
    fillVertical(cr, hex(0xd9a066), hex(0xb97a42));
    for (int i = 0; i < 10; ++i) {
        np(cr);
        cairo_move_to(cr, i * 96.0, kH - 170);
        cairo_line_to(cr, i * 96.0 - 40, kH);
        ink(cr, 2, withAlpha(hex(0x7a4a22), 0.4));
    }
    // The edge line comes after the slanted board lines to cover their upper ends.
    np(cr);
    cairo_move_to(cr, 0, kH - 170);
    cairo_line_to(cr, kW, kH - 170);
    ink(cr, 4);
    return img;
}

Image shopRow(int r, const Image& roomPic)
{
    // the game writes the room's name from 160 left of the row's centre, and puts the buy button 210 right of it
    Image img(600, 164);
    // With the row's centre at x = 300, the name starts at 140 and the button is placed at 510.
    // The thumbnail frame therefore ends at 132.
    cairo_t* cr = img.cr();
    shadow(img, [&](cairo_t* c) { path::rrect(c, 8, 10, 584, 146, 30); }, 0, 4, 5, 0.3);
    np(cr);
    path::rrect(cr, 8, 8, 584, 146, 30);
    fillVertical(cr, hex(0xfffdf5), hex(0xf6ecd9));
    ink(cr, 3.5);
    np(cr);
    path::rrect(cr, 20, 18, 112, 126, 18);
    fillSolid(cr, hex(0xe8e0ff));
    ink(cr, 2.5);
    cairo_save(cr);
    np(cr);
    path::rrect(cr, 22, 20, 108, 122, 16);
    cairo_clip(cr);
    // The smaller ratio makes the whole picture fit without distortion. A 640 by 600 room gets
    // 0.1625 from its width, while one 860 high is limited by its height to about 0.137. The point
    // 76, 81 is the middle of the clipped window.
    double s = std::min(104.0 / roomPic.w(), 118.0 / roomPic.h());
    img.paintCentered(roomPic, 76, 81, s);
    cairo_restore(cr);
    np(cr);
    path::rrect(cr, 140, 92, 250, 4, 2);
    fillSolid(cr, withAlpha(hex(0xc9b89a), 0.7));
    // The number of gold stars follows from the room number alone: room 1 gets two, room 2 three,
    // room 3 one, and then it repeats.
    for (int i = 0; i < 3; ++i) {
        np(cr);
        path::star(cr, 150 + i * 20, 116, 7, 3, 5);
        fillSolid(cr, i < 1 + (r % 3) ? hex(0xffcf3a) : hex(0xe0d8c8));
        ink(cr, 1.5);
    }
    return img;
}

} // namespace

void registerRooms()
{
    addJob("room/room_bg", 1, 6.0, [] { roomBackground().save("room/room_bg.png"); });
    // r is captured by value, so a job does not depend on the loop variable. The room picture and
    // its shop row share a job because the row is made from the image just drawn.
    for (int r = 1; r <= kRooms; ++r)
        addJob("room/room" + std::to_string(r), 1, 4.0, [r] {
            Image pic = room(r);
            pic.save("room/room" + std::to_string(r) + ".png");
            if (r <= 10) shopRow(r, pic).save("ui/shoplist_room" + std::to_string(r) + ".png");
        });
}

} // namespace gen
