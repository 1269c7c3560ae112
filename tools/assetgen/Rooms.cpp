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

constexpr int kW = 860, kH = 1136;
void np(cairo_t* cr) { cairo_new_path(cr); }

struct RoomBox {
    int w, h;
    double cx, cy;                         // picture centre = screen centre
    double ax0, ax1, ay0, ay1;             // standing area in picture pixels (y down; ay0 = top)
};

RoomBox roomBox(int r)
{
    const RoomInfo& ri = roomInfo(r);
    RoomBox b;
    b.w = 640;
    double half = std::max(ri.yMax + 34, -ri.yMin + 44);
    b.h = int(2 * std::ceil(half));
    b.cx = b.w / 2.0;
    b.cy = b.h / 2.0;
    b.ax0 = b.cx + ri.xMin;
    b.ax1 = b.cx + ri.xMax;
    b.ay0 = b.cy - ri.yMax;
    b.ay1 = b.cy - ri.yMin;
    return b;
}

// Shelf rows across the standing area; toys placed on a row look like they stand on it.
void shelves(cairo_t* cr, const RoomBox& b, int rows, Color board, Color edge, bool glass)
{
    for (int i = 0; i < rows; ++i) {
        double y = b.ay0 + (b.ay1 - b.ay0) * (i + 1) / rows;
        np(cr);
        path::rrect(cr, b.ax0 - 24, y - 4, b.ax1 - b.ax0 + 48, 18, 6);
        if (glass) fillSolid(cr, withAlpha(hex(0xdff6ff), 0.75));
        else fillVertical(cr, lighter(board, 0.15), darker(board, 0.1));
        ink(cr, 3, edge);
        np(cr);
        path::rrect(cr, b.ax0 - 24, y + 14, b.ax1 - b.ax0 + 48, 8, 3);
        fillSolid(cr, withAlpha(darker(board, 0.4), glass ? 0.25 : 0.6));
    }
}

void backPanel(cairo_t* cr, const RoomBox& b, double pad, Color top, Color bottom, double radius)
{
    np(cr);
    path::rrect(cr, b.ax0 - pad, b.ay0 - pad - 60, b.ax1 - b.ax0 + 2 * pad, b.ay1 - b.ay0 + 2 * pad + 60, radius);
    fillVertical(cr, top, bottom);
    ink(cr, 4);
}

void dots(cairo_t* cr, const RoomBox& b, Rng& rng)
{
    for (int i = 0; i < 30; ++i) {
        np(cr);
        path::circle(cr, rng.real(b.ax0, b.ax1), rng.real(b.ay0 - 60, b.ay1), rng.real(4, 9));
        fillSolid(cr, withAlpha(hex(0xc8d4ff), 0.6));
    }
}

Image room(int r)
{
    RoomBox b = roomBox(r);
    Image img(b.w, b.h);
    cairo_t* cr = img.cr();
    Rng rng("room/" + std::to_string(r));
    switch (r) {
    case 1: {   // a big open paper box
        np(cr);
        path::roundPoly(cr, {{b.ax0 - 30, b.ay0 - 70}, {b.ax1 + 30, b.ay0 - 70}, {b.ax1 + 20, b.ay1 + 30}, {b.ax0 - 20, b.ay1 + 30}}, 10);
        fillVertical(cr, hex(0xd9a066), hex(0xb97a42));
        ink(cr, 4);
        np(cr);
        path::roundPoly(cr, {{b.ax0 - 6, b.ay0 - 40}, {b.ax1 + 6, b.ay0 - 40}, {b.ax1, b.ay1 + 10}, {b.ax0, b.ay1 + 10}}, 8);
        fillVertical(cr, hex(0xc08850), hex(0xe8c08a));
        ink(cr, 3);
        for (int s = -1; s <= 1; s += 2) {
            np(cr);
            double x = s < 0 ? b.ax0 - 30 : b.ax1 + 30;
            path::poly(cr, {{x, b.ay0 - 70}, {x + s * 0, b.ay0 - 130}, {b.cx + s * 30, b.ay0 - 110}, {b.cx + s * 10, b.ay0 - 70}});
            fillVertical(cr, hex(0xe8b47a), hex(0xd9a066));
            ink(cr, 3.5);
        }
        np(cr);
        path::rrect(cr, b.cx - 60, b.ay1 - 30, 120, 30, 4);
        fillSolid(cr, withAlpha(hex(0xfff1d0), 0.6));
        TextLook t;
        t.fill = hex(0x8a5a2a);
        drawText(cr, "THIS SIDE UP", b.cx, b.ay1 - 15, Font{16, true}, t);
        break;
    }
    case 2: case 4: {   // tiered display stands: plastic and wood
        bool wood = r == 4;
        backPanel(cr, b, 24, wood ? hex(0xc98f5a) : hex(0xf4f6ff), wood ? hex(0xa8703e) : hex(0xdde4f6), 30);
        if (wood) for (int i = 0; i < 14; ++i) { np(cr); cairo_move_to(cr, b.ax0 - 20 + i * 46, b.ay0 - 80); cairo_line_to(cr, b.ax0 - 20 + i * 46, b.ay1 + 20); ink(cr, 1.5, withAlpha(hex(0x7a4a22), 0.4)); }
        else dots(cr, b, rng);
        shelves(cr, b, 4, wood ? hex(0x9a6236) : hex(0xffffff), kInk, false);
        break;
    }
    case 3: case 5: {   // showcases with a glass front
        bool wood = r == 5;
        np(cr);
        path::rrect(cr, b.ax0 - 50, b.ay0 - 100, b.ax1 - b.ax0 + 100, b.ay1 - b.ay0 + 150, 24);
        fillVertical(cr, wood ? hex(0xb97a42) : hex(0xffffff), wood ? hex(0x8a5528) : hex(0xd8e0f0));
        ink(cr, 4);
        np(cr);
        path::rrect(cr, b.ax0 - 24, b.ay0 - 74, b.ax1 - b.ax0 + 48, b.ay1 - b.ay0 + 98, 14);
        fillVertical(cr, wood ? hex(0x5a3a22) : hex(0xe8f4ff), wood ? hex(0x7a5232) : hex(0xc8dcf0));
        ink(cr, 3);
        shelves(cr, b, 3, wood ? hex(0xc98f5a) : hex(0xf0f4ff), kInk, !wood);
        for (int i = 0; i < 3; ++i) {
            np(cr);
            double x = b.ax0 + 20 + i * 120;
            path::poly(cr, {{x, b.ay0 - 70}, {x + 40, b.ay0 - 70}, {x - 60, b.ay1 + 20}, {x - 100, b.ay1 + 20}});
            fillSolid(cr, withAlpha(kWhite, 0.12));
        }
        np(cr);
        path::rrect(cr, b.cx - 70, b.ay0 - 96, 140, 18, 9);
        fillSolid(cr, hex(0xffcf3a));
        ink(cr, 2.5);
        break;
    }
    case 6: {   // an open suitcase
        np(cr);
        path::rrect(cr, b.ax0 - 40, b.ay0 - 110, b.ax1 - b.ax0 + 80, (b.ay1 - b.ay0) * 0.45 + 110, 30);
        fillVertical(cr, hex(0x8a4a3a), hex(0x6a3428));
        ink(cr, 4);
        np(cr);
        path::rrect(cr, b.ax0 - 20, b.ay0 - 90, b.ax1 - b.ax0 + 40, (b.ay1 - b.ay0) * 0.45 + 80, 20);
        fillVertical(cr, hex(0xd86a7a), hex(0xb8485a));
        ink(cr, 3);
        for (int i = 0; i < 8; ++i) { np(cr); path::circle(cr, b.ax0 + 10 + i * 72, b.ay0 - 60 + (i % 2) * 90, 14); fillSolid(cr, withAlpha(hex(0xffd6de), 0.5)); }
        double y = b.ay0 + (b.ay1 - b.ay0) * 0.42;
        np(cr);
        path::rrect(cr, b.ax0 - 40, y, b.ax1 - b.ax0 + 80, b.ay1 - y + 40, 30);
        fillVertical(cr, hex(0xa85a48), hex(0x7a3a2c));
        ink(cr, 4);
        np(cr);
        path::rrect(cr, b.ax0 - 20, y + 16, b.ax1 - b.ax0 + 40, b.ay1 - y, 20);
        fillVertical(cr, hex(0xffb8c4), hex(0xe88a9c));
        ink(cr, 3);
        for (int s = -1; s <= 1; s += 2) { np(cr); path::rrect(cr, b.cx + s * 150 - 16, y - 10, 32, 24, 6); fillSolid(cr, hex(0xffcf3a)); ink(cr, 2.5); }
        break;
    }
    case 7: {   // dream sea: a little ocean diorama
        backPanel(cr, b, 30, hex(0x5fd4ff), hex(0x1f7fc8), 40);
        for (int i = 0; i < 18; ++i) { np(cr); path::circle(cr, rng.real(b.ax0, b.ax1), rng.real(b.ay0 - 50, b.ay1), rng.real(4, 12)); fillSolid(cr, withAlpha(kWhite, 0.3)); ink(cr, 1.5, withAlpha(kWhite, 0.6)); }
        for (int i = 0; i < 6; ++i) {
            double x = b.ax0 + 20 + i * (b.ax1 - b.ax0 - 40) / 5;
            np(cr);
            cairo_move_to(cr, x, b.ay1 + 20);
            cairo_curve_to(cr, x - 20, b.ay1 - 60, x + 20, b.ay1 - 120, x - 6, b.ay1 - 180 - (i % 2) * 60);
            ink(cr, 12);
            np(cr);
            cairo_move_to(cr, x, b.ay1 + 20);
            cairo_curve_to(cr, x - 20, b.ay1 - 60, x + 20, b.ay1 - 120, x - 6, b.ay1 - 180 - (i % 2) * 60);
            ink(cr, 7, hex(0x57cc99));
        }
        np(cr);
        path::rrect(cr, b.ax0 - 30, b.ay1 - 30, b.ax1 - b.ax0 + 60, 70, 30);
        fillVertical(cr, hex(0xffe3a0), hex(0xf2c46a));
        ink(cr, 3.5);
        shelves(cr, b, 3, hex(0xffffff), withAlpha(kInk, 0.6), true);
        break;
    }
    case 8: {   // night night: a starry bedroom shelf
        backPanel(cr, b, 30, hex(0x2b2f7a), hex(0x4a3f9a), 40);
        for (int i = 0; i < 40; ++i) { np(cr); path::star(cr, rng.real(b.ax0, b.ax1), rng.real(b.ay0 - 60, b.ay1), rng.real(2, 6), 1.4, 4, 0); fillSolid(cr, withAlpha(hex(0xfff3c4), rng.real(0.5, 1))); }
        np(cr);
        path::circle(cr, b.ax1 - 60, b.ay0, 40);
        fillPlush(cr, hex(0xfff3c4), 0.3, 0.1);
        ink(cr, 3);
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
            cairo_save(cr);
            cairo_translate(cr, rng.real(b.ax0, b.ax1), rng.real(b.ay0 - 60, b.ay1));
            cairo_rotate(cr, rng.real(-1, 1));
            path::ellipse(cr, 0, 0, 40, 14);
            cairo_restore(cr);
            fillSolid(cr, withAlpha(hex(0x2d6a4f), 0.5));
        }
        shelves(cr, b, 4, hex(0xa0673d), kInk, false);
        for (int s = -1; s <= 1; s += 2) {
            np(cr);
            cairo_move_to(cr, s < 0 ? b.ax0 - 10 : b.ax1 + 10, b.ay0 - 80);
            cairo_curve_to(cr, b.cx + s * 120, b.ay0, b.cx + s * 200, b.ay0 + 80, b.cx + s * 260, b.ay0 + 180);
            ink(cr, 9);
            np(cr);
            cairo_move_to(cr, s < 0 ? b.ax0 - 10 : b.ax1 + 10, b.ay0 - 80);
            cairo_curve_to(cr, b.cx + s * 120, b.ay0, b.cx + s * 200, b.ay0 + 80, b.cx + s * 260, b.ay0 + 180);
            ink(cr, 5, hex(0x6b9a3a));
        }
        break;
    }
    case 10: {   // temple road: steps between stone pillars
        backPanel(cr, b, 24, hex(0xf2e2b8), hex(0xd8c08a), 12);
        for (int s = -1; s <= 1; s += 2) {
            np(cr);
            path::rrect(cr, s < 0 ? b.ax0 - 20 : b.ax1 - 30, b.ay0 - 80, 50, b.ay1 - b.ay0 + 100, 6);
            fillVertical(cr, hex(0xe8dcc0), hex(0xbfae88));
            ink(cr, 3);
        }
        for (int i = 0; i < 4; ++i) {
            double y = b.ay0 + (b.ay1 - b.ay0) * (i + 1) / 4;
            double inset = (3 - i) * 16;
            np(cr);
            path::rrect(cr, b.ax0 + inset, y - 6, b.ax1 - b.ax0 - 2 * inset, 26, 4);
            fillVertical(cr, hex(0xd8c08a), hex(0xb09060));
            ink(cr, 3);
        }
        np(cr);
        path::roundStar(cr, b.cx, b.ay0 - 40, 26, 12, 8, 2);
        fillSolid(cr, hex(0xffcf3a));
        ink(cr, 3);
        break;
    }
    default: {   // the bonus rooms: a diorama of the machine's world
        int m = r - 10;
        const MachineInfo& mi = machineInfo(m);
        np(cr);
        path::rrect(cr, b.ax0 - 34, b.ay0 - 96, b.ax1 - b.ax0 + 68, b.ay1 - b.ay0 + 150, 34);
        fillVertical(cr, lighter(mi.colorA, 0.25), darker(mi.colorA, 0.2));
        ink(cr, 4);
        cairo_save(cr);
        np(cr);
        path::rrect(cr, b.ax0 - 14, b.ay0 - 76, b.ax1 - b.ax0 + 28, b.ay1 - b.ay0 + 110, 24);
        cairo_clip(cr);
        np(cr);
        cairo_rectangle(cr, 0, 0, b.w, b.h);
        fillSolid(cr, hex(0xeef2ff));
        paintWorld(cr, m, b.ax0 - 14, b.ay0 - 76, b.ax1 - b.ax0 + 28, b.ay1 - b.ay0 + 110, 1.0, 0.45);
        cairo_restore(cr);
        np(cr);
        path::rrect(cr, b.ax0 - 14, b.ay0 - 76, b.ax1 - b.ax0 + 28, b.ay1 - b.ay0 + 110, 24);
        ink(cr, 3);
        shelves(cr, b, 3, withAlpha(kWhite, 0.7), withAlpha(kInk, 0.7), true);
        np(cr);
        path::circle(cr, b.cx, b.ay0 - 92, 30);
        fillPlush(cr, mi.accent);
        ink(cr, 3);
        worldEmblem(cr, m, b.cx, b.ay0 - 92, 36);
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
    double s = std::min(104.0 / roomPic.w(), 118.0 / roomPic.h());
    img.paintCentered(roomPic, 76, 81, s);
    cairo_restore(cr);
    np(cr);
    path::rrect(cr, 140, 92, 250, 4, 2);
    fillSolid(cr, withAlpha(hex(0xc9b89a), 0.7));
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
    for (int r = 1; r <= kRooms; ++r)
        addJob("room/room" + std::to_string(r), 1, 4.0, [r] {
            Image pic = room(r);
            pic.save("room/room" + std::to_string(r) + ".png");
            if (r <= 10) shopRow(r, pic).save("ui/shoplist_room" + std::to_string(r) + ".png");
        });
}

} // namespace gen
