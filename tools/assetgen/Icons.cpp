// The application icon for the desktop menu, in the hicolor sizes: a little claw machine on a rounded tile,
// its claw holding a plush ball over a heap of toys. Drawn as vectors at each size (not scaled down from one
// bitmap) so the small sizes stay crisp; below 32 px the details that would turn to mush are left out.
#include "Gen.h"
#include "Paint.h"

#include <string>

namespace gen {

namespace {

Image drawIcon(int size)
{
    Image img(size, size);
    cairo_t* cr = img.cr();
    const double s = size / 256.0;   // drawn in a 256-unit box
    const bool small = size < 32;
    cairo_scale(cr, s, s);
    const double line = small ? 10 : 6;

    // The tile.
    path::rrect(cr, 8, 8, 240, 240, 52);
    fillVertical(cr, hex(0xff8fb8), hex(0xff5f8f));
    ink(cr, line);

    // Cabinet with its glass front.
    path::rrect(cr, 46, 34, 164, 190, 22);
    fillVertical(cr, hex(0x7fd3ff), hex(0x3c9ee8));
    ink(cr, line);
    path::rrect(cr, 62, 62, 132, 110, 12);
    fillVertical(cr, hex(0xf4fbff), hex(0xcdebff));
    ink(cr, line * 0.8);
    if (!small) gloss(cr, 96, 84, 26, 10, 0.55);

    // Toys heaped at the bottom of the glass.
    const Color toys[] = {hex(0xffd54a), hex(0x8be07a), hex(0xb48cff), hex(0xff9a5c)};
    const double heap[][3] = {{80, 160, 16}, {108, 164, 14}, {160, 160, 17}, {136, 158, 15}};
    for (int i = 0; i < (small ? 2 : 4); ++i) {
        path::circle(cr, heap[i][0], heap[i][1], heap[i][2]);
        part(cr, toys[i], line * 0.6);
    }

    // The claw on its cable, gripping a ball.
    cairo_move_to(cr, 128, 62);
    cairo_line_to(cr, 128, 96);
    ink(cr, line * 0.8);
    path::rrect(cr, 114, 92, 28, 14, 5);
    part(cr, hex(0xc0c8d4), line * 0.6);
    path::circle(cr, 128, 126, 17);
    part(cr, hex(0xff6f91), line * 0.6);
    if (!small) {
        for (int side : {-1, 1}) {
            cairo_move_to(cr, 128 + side * 10, 104);
            cairo_curve_to(cr, 128 + side * 28, 112, 128 + side * 26, 132, 128 + side * 14, 140);
            ink(cr, line * 0.9, hex(0x5b6573));
        }
        // The ball's face: two eyes and a smile.
        path::circle(cr, 122, 123, 2.4);
        path::circle(cr, 134, 123, 2.4);
        fillSolid(cr, kInk);
        cairo_new_path(cr);
        cairo_arc(cr, 128, 128, 5, 0.2, 3.0);
        ink(cr, 2.2);
    }

    // The button panel under the glass.
    path::rrect(cr, 62, 182, 132, 28, 10);
    fillSolid(cr, hex(0x2f6fb8));
    ink(cr, line * 0.6);
    path::circle(cr, 100, 196, 8);
    part(cr, hex(0xffd54a), line * 0.5);
    path::circle(cr, 156, 196, 8);
    part(cr, hex(0x8be07a), line * 0.5);
    return img;
}

} // namespace

void registerIcons()
{
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        addJob("icons/" + dim, 1, size >= 256 ? 1.0 : 0.2,
               [size, dim] { drawIcon(size).save("icons/" + dim + "/grabbaroo.png"); });
    }
}

} // namespace gen
