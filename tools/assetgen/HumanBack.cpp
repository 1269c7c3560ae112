// Chibi figures' back pieces: capes, wings, packs, the quiver, and the hair that falls behind.
#include "Human.h"

#include <cmath>

namespace gen {

// Paints what lies behind the figure, on coordinates centred on x = 50 with y growing downwards.
// drawBack picks one painter by the look's word for the back piece: an empty word draws nothing,
// an unknown one ends the run. The paired pieces loop over side = -1 and 1 and multiply their x
// offsets by it, so one set of numbers gives both halves. drawHairBack stands apart from the table
// and goes by the hair's name instead.
void Human::drawBack()
{
    static const std::map<std::string, void (Human::*)()> kBacks = {
        {"cape", &Human::backCape},
        {"wings", &Human::backWings}, {"angelwings", &Human::backWings},
        {"batwings", &Human::backBatwings},
        {"fairywings", &Human::backFairywings},
        {"jetpack", &Human::backJetpack},
        {"glider", &Human::backGlider},
        {"tank", &Human::backTank},
        {"quiver", &Human::backQuiver},
    };
    paint(kBacks, back);
}

// Two nested shapes that widen downwards, the cloth and its lining. With shoulder 15 the cloth
// runs from 37..63 at the top to 23..77 at the hem, and the lining from 40..60 to 28..72, which
// leaves a rim of cloth around it.
void Human::backCape()
{
    path0();
    path::roundPoly(cr, {{50 - shoulder + 2, 58}, {50 + shoulder - 2, 58}, {50 + shoulder + 12, 104}, {50 - shoulder - 12, 104}}, 5);
    partC(backC);
    path0();
    path::roundPoly(cr, {{50 - shoulder + 5, 62}, {50 + shoulder - 5, 62}, {50 + shoulder + 7, 101}, {50 - shoulder - 7, 101}}, 4);
    // The test is on the look's word, not on the colour: a black cape gets a red lining, since a
    // darker black would not show.
    fillSolid(cr, L.get("backc") == "black" ? hex(0xc0143c) : darker(backC, 0.25));
    path0();
}

void Human::backWings()
{
    // Angel wings are white whatever back colour the look gives.
    Color wc = back == "angelwings" ? hex(0xffffff) : backC;
    for (int side = -1; side <= 1; side += 2) {
        path0();
        double bx = 50 + side * 8;
        cairo_move_to(cr, bx, 66);
        cairo_curve_to(cr, bx + side * 20, 30, bx + side * 40, 34, bx + side * 43, 44);
        cairo_curve_to(cr, bx + side * 38, 52, bx + side * 42, 58, bx + side * 36, 64);
        cairo_curve_to(cr, bx + side * 34, 72, bx + side * 30, 76, bx + side * 22, 80);
        cairo_curve_to(cr, bx + side * 14, 82, bx + side * 6, 78, bx, 74);
        cairo_close_path(cr);
        partC(wc);
        // Three feather lines, each starting 9 units further out and 3 lower than the one before:
        // offsets 12, 21 and 30 at y 52, 55 and 58.
        for (int f = 0; f < 3; ++f) {
            path0();
            cairo_move_to(cr, bx + side * (12 + f * 9), 52 + f * 3);
            cairo_curve_to(cr, bx + side * (16 + f * 9), 60 + f * 3, bx + side * (14 + f * 8), 66 + f * 2, bx + side * (8 + f * 7), 72);
            ink(cr, 1.3, withAlpha(darker(wc, 0.45), 0.8));
        }
    }
}

void Human::backBatwings()
{
    for (int side = -1; side <= 1; side += 2) {
        path0();
        double bx = 50 + side * 8;
        cairo_move_to(cr, bx, 64);
        cairo_line_to(cr, bx + side * 18, 36);
        cairo_line_to(cr, bx + side * 44, 32);
        cairo_curve_to(cr, bx + side * 38, 42, bx + side * 40, 50, bx + side * 42, 56);
        cairo_curve_to(cr, bx + side * 34, 54, bx + side * 30, 60, bx + side * 30, 66);
        cairo_curve_to(cr, bx + side * 22, 62, bx + side * 18, 68, bx + side * 16, 74);
        cairo_curve_to(cr, bx + side * 10, 70, bx + side * 6, 72, bx, 74);
        cairo_close_path(cr);
        partC(backC);
        // Two finger bones from the wing's upper joint, each ending 2 units above a point where
        // two scallops of the lower edge meet.
        path0();
        cairo_move_to(cr, bx + side * 18, 36);
        cairo_line_to(cr, bx + side * 30, 64);
        cairo_move_to(cr, bx + side * 18, 36);
        cairo_line_to(cr, bx + side * 16, 72);
        ink(cr, 1.3, darker(backC, 0.45));
    }
}

void Human::backFairywings()
{
    for (int side = -1; side <= 1; side += 2) {
        path0();
        cairo_save(cr);
        cairo_translate(cr, 50 + side * 24, 56);
        cairo_rotate(cr, side * -0.5);
        path::ellipse(cr, 0, 0, 17, 11);
        // Cairo's path is not part of the saved state, so the tilted ellipse survives the restore
        // and is filled and stroked below.
        cairo_restore(cr);
        fillSolid(cr, withAlpha(hex(0xc8f0ff), 0.85));
        ink(cr, 1.6, hex(0x6fa8dc));
        path0();
        cairo_save(cr);
        cairo_translate(cr, 50 + side * 20, 74);
        cairo_rotate(cr, side * 0.5);
        path::ellipse(cr, 0, 0, 11, 7);
        cairo_restore(cr);
        fillSolid(cr, withAlpha(hex(0xffd6f5), 0.85));
        ink(cr, 1.6, hex(0xc27ba0));
    }
}

void Human::backJetpack()
{
    for (int side = -1; side <= 1; side += 2) {
        double x = 50 + side * 21;
        // The flame goes first: it starts at y 92, and the tank painted next reaches down to 94
        // and hides its flat top.
        path0();
        cairo_move_to(cr, x - 4, 92);
        cairo_curve_to(cr, x - 6, 100, x, 106, x, 108);
        cairo_curve_to(cr, x, 106, x + 6, 100, x + 4, 92);
        cairo_close_path(cr);
        fillVertical(cr, hex(0xfff3a0), hex(0xff6b35));
        path0();
        path::rrect(cr, x - 7, 54, 14, 40, 6);
        partC(hex(0xc9d1d9));
        path0();
        path::rrect(cr, x - 7, 54, 14, 8, 4);
        partC(hex(0xe84855));
    }
}

void Human::backGlider()
{
    // The sail is a thin crescent: its upper curve peaks at y 10 in the middle, 4 units above the
    // point at y 14 where the lower edges meet.
    path0();
    cairo_move_to(cr, 3, 22);
    cairo_curve_to(cr, 30, 6, 70, 6, 97, 22);
    cairo_line_to(cr, 50, 14);
    cairo_close_path(cr);
    partC(backC);
    path0();
    cairo_move_to(cr, 50, 14);
    cairo_line_to(cr, 50, 60);
    cairo_move_to(cr, 20, 18);
    cairo_line_to(cr, 42, 62);
    cairo_move_to(cr, 80, 18);
    cairo_line_to(cr, 58, 62);
    ink(cr, 1.4, hex(0x555b6e));
}

void Human::backTank()
{
    path0();
    // With shoulder 15 the tank spans x 25 to 38, so it sticks out 10 units beyond the shoulder
    // and tucks 3 behind it.
    path::rrect(cr, 50 - shoulder - 10, 58, 13, 32, 6);
    partC(hex(0xe84855));
}

void Human::backQuiver()
{
    path0();
    cairo_save(cr);
    cairo_translate(cr, 36, 66);
    cairo_rotate(cr, -0.45);
    // Arrows before the case, whose top at -12 covers the shafts' lower ends at -10. All of it is
    // drawn in the tilted frame, which holds until the restore.
    for (int i = 0; i < 3; ++i) {
        path0();
        cairo_move_to(cr, -3 + i * 3, -10);
        cairo_line_to(cr, -3 + i * 3, -24);
        ink(cr, 1.6, hex(0x8d5524));
        path0();
        path::poly(cr, {{-6 + i * 3.0, -24}, {i * 3.0, -24}, {-3 + i * 3.0, -30}});
        partFlat(cr, hex(0xf4f4ee), 1.0);
    }
    path0();
    path::rrect(cr, -7, -12, 14, 30, 4);
    partC(hex(0x8d5524));
    cairo_restore(cr);
}

void Human::drawHairBack()
{
    if (hair == "long" || hair == "twin") {
        path0();
        if (hair == "long") {
            path::rrect(cr, 50 - headR - 2, headY - 4, 2 * headR + 4, 44, 14);
        } else {
            // Both bunches go on one path, so a single partC paints the pair.
            for (int side = -1; side <= 1; side += 2) path::ellipse(cr, 50 + side * (headR + 4), headY + 14, 9, 18);
        }
        partC(hairC);
    }
    if (hair == "pony") {
        path0();
        path::ellipse(cr, 50 + headR - 2, headY + 6, 9, 16);
        partC(hairC);
    }
}

} // namespace gen
