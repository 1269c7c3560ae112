// Chibi figures' headgear, one painter a hat.
#include "Human.h"

#include <cmath>

namespace gen {

// Paints a dome standing on the line y, then a darker brim over its lower edge. The curve's
// controls lie 30 units up, but a cubic reaches three quarters of that at its middle, so the dome
// is 22.5 high whatever headR is.
void Human::brimCap(Color c, double y, double brimDir)
{
    path0();
    cairo_move_to(cr, 50 - headR, y);
    cairo_curve_to(cr, 50 - headR, y - 30, 50 + headR, y - 30, 50 + headR, y);
    cairo_close_path(cr);
    partC(c);
    path0();
    // The sign of brimDir picks the side of a peak: 1 centres it at x = 62, -1 at x = 38. Zero
    // gives a centred brim that follows headR.
    if (brimDir != 0) path::ellipse(cr, 50 + brimDir * 12, y, 20, 4.5);
    else path::ellipse(cr, 50, y, headR + 4, 4.5);
    partC(darker(c, 0.15));
}

// Picks a painter from the table by the name in hat and passes it the y of the head's upper edge.
// Names that share a painter are told apart inside it by testing hat again, often with a final
// else. A new name added to such a row therefore takes the else look until its painter gets a
// branch for it: in hatHockey that is the gas mask, in hatCrown the ring of leaves.
void Human::drawHat()
{
    static const std::map<std::string, void (Human::*)(double top)> kHats = {
        {"cap", &Human::hatCap},
        {"police", &Human::hatPolice},
        {"army", &Human::hatArmy}, {"helmet", &Human::hatArmy}, {"riot", &Human::hatArmy},
        {"football", &Human::hatArmy}, {"bikehelmet", &Human::hatArmy},
        {"nurse", &Human::hatNurse},
        {"crown", &Human::hatCrown}, {"bonecrown", &Human::hatCrown}, {"tiara", &Human::hatCrown},
        {"circlet", &Human::hatCrown}, {"leafcrown", &Human::hatCrown}, {"laurel", &Human::hatCrown},
        {"wizard", &Human::hatWizard},
        {"hood", &Human::hatHood},
        {"ninja", &Human::hatNinja}, {"balaclava", &Human::hatNinja},
        {"hockey", &Human::hatHockey}, {"sack", &Human::hatHockey}, {"gasmask", &Human::hatHockey},
        {"knight", &Human::hatKnight}, {"greathelm", &Human::hatKnight},
        {"kettle", &Human::hatKettle},
        {"leathercap", &Human::hatLeathercap}, {"beanie", &Human::hatLeathercap},
        {"beret", &Human::hatLeathercap},
        {"tophat", &Human::hatTophat}, {"fedora", &Human::hatTophat}, {"ranger", &Human::hatTophat},
        {"feather", &Human::hatFeather},
        {"feathers", &Human::hatFeathers},
        {"viking", &Human::hatViking}, {"wingedhelm", &Human::hatViking},
        {"gladiator", &Human::hatGladiator},
        {"mitre", &Human::hatMitre},
        {"antlers", &Human::hatAntlers},
        {"skull", &Human::hatSkull},
        {"bandana", &Human::hatBandana},
        {"turban", &Human::hatTurban},
        {"pharaoh", &Human::hatPharaoh},
        {"halo", &Human::hatHalo},
        {"goggles", &Human::hatGoggles},
    };
    double top = headY - headR;
    paint(kHats, hat, top);
    // Horns come after the hat and so lie on top of it. The hood is left out because hatHood draws
    // its own pair, set two units further out; without this test a hooded figure would get four.
    if (L.has("horns") && hat != "hood") {
        for (int side = -1; side <= 1; side += 2) {
            path0();
            // The 50.0 matters: side is an int, and 50 + side * 10 would be an int narrowed to a
            // floating type inside braces, which C++ rejects for a value that is not constant.
            path::roundPoly(cr, {{50.0 + side * 10, top + 4}, {50.0 + side * 18, top + 2}, {50.0 + side * 22, top - 12}}, 1.5);
            partC(hex(0x4a4e69));
        }
    }
}

void Human::hatCap(double top)
{
    brimCap(hatC, headY - 8, 1);
    path0();
    // The button follows headR through top, while the dome's height is fixed in brimCap, so a
    // change to headR shifts the two against each other.
    path::circle(cr, 50, top - 2, 2.5);
    fillSolid(cr, darker(hatC, 0.3));
}

// Uses fixed colours and ignores hatC. The crown is wider at its top than at its base, by five
// units a side; the peak then goes over the base, and the star comes last.
void Human::hatPolice(double)
{
    path0();
    path::roundPoly(cr, {{50 - headR - 2, headY - 24}, {50 + headR + 2, headY - 24}, {50 + headR - 3, headY - 9}, {50 - headR + 3, headY - 9}}, 3);
    partC(hex(0x2b4c8c));
    path0();
    path::ellipse(cr, 50, headY - 8, headR - 1, 4);
    partC(hex(0x1d1b2e));
    path0();
    path::roundStar(cr, 50, headY - 16, 5, 2.5, 5, 0.8);
    partFlat(cr, hex(0xffd23f), 1);
}

// One shell serves five names, with extras added by name on top of it: a visor, a face guard with
// a stripe, or a brim. The shine is painted last for all five.
void Human::hatArmy(double top)
{
    // Football and bikehelmet fall through to the figure's own hatC; the other three have fixed
    // colours.
    Color hc = hat == "army" ? hex(0x6b7a3a) : hat == "helmet" ? hex(0xc9d1d9) : hat == "riot" ? hex(0x2b3f6c)
             : hatC;
    path0();
    cairo_move_to(cr, 50 - headR - 3, headY - 2);
    cairo_curve_to(cr, 50 - headR - 3, top - 12, 50 + headR + 3, top - 12, 50 + headR + 3, headY - 2);
    cairo_close_path(cr);
    partC(hc);
    if (hat == "riot" || hat == "bikehelmet") {
        path0();
        path::roundPoly(cr, {{50 - headR + 2, headY - 6}, {50 + headR - 2, headY - 6}, {50 + headR - 4, headY + 14}, {50 - headR + 4, headY + 14}}, 6);
        // The fill is part transparent because the visor reaches from headY - 6 to headY + 14,
        // over the face, which has to stay visible.
        fillSolid(cr, withAlpha(hex(0xaee3ff), 0.55));
        ink(cr, lw * 0.8);
        gloss(cr, 40, headY, 6, 3, 0.7);
    }
    if (hat == "football") {
        path0();
        cairo_move_to(cr, 34, headY + 10);
        cairo_line_to(cr, 66, headY + 10);
        // A second move_to starts a separate bar in the same path, so one ink call strokes both
        // without a line joining them.
        cairo_move_to(cr, 38, headY + 15);
        cairo_line_to(cr, 62, headY + 15);
        ink(cr, 2.2, hex(0xd6dde3));
        path0();
        cairo_move_to(cr, 50, top - 8);
        cairo_line_to(cr, 50, headY - 3);
        ink(cr, 3, kWhite);
    }
    if (hat == "army") {
        path0();
        path::ellipse(cr, 50, headY - 2, headR + 5, 4);
        // Derived from hc, not hatC, so that the brim matches the fixed shell colour.
        partC(darker(hc, 0.15));
    }
    gloss(cr, 40, top - 2, 8, 3.5, 0.5);
}

void Human::hatNurse(double top)
{
    path0();
    path::roundPoly(cr, {{34, headY - 20}, {66, headY - 20}, {62, top - 6}, {38, top - 6}}, 3);
    partC(kWhite);
    path0();
    path::rrect(cr, 47.5, top - 4, 5, 12, 1);
    // The cross is two overlapping bars in one path, filled once. That depends on a nonzero
    // winding rule; an even-odd fill would leave a hole where they cross.
    path::rrect(cr, 44, top + 0.5, 12, 5, 1);
    fillSolid(cr, hex(0xe84855));
}

// Six names give four looks: the crown, the bone spikes, a band with a jewel for tiara and
// circlet, and a ring of leaves for whatever is left. The colours are fixed here, so hatC has no
// effect.
void Human::hatCrown(double top)
{
    if (hat == "crown") {
        path0();
        path::roundPoly(cr, {{35, top + 4}, {35, top - 12}, {42, top - 4}, {50, top - 15}, {58, top - 4}, {65, top - 12}, {65, top + 4}}, 1.5);
        part(cr, hex(0xffd23f), lw);
        path0();
        path::circle(cr, 50, top - 2, 2.5);
        fillSolid(cr, hex(0xe84855));
    } else if (hat == "bonecrown") {
        for (int i = -2; i <= 2; ++i) {
            path0();
            // Five spikes stand at x = 34, 42, 50, 58 and 66. Their tips step down by two units
            // from the middle: top - 10 at i = 0, top - 8 at i = 1 or -1, top - 6 at the ends.
            path::roundPoly(cr, {{50.0 + i * 8 - 3, top + 4}, {50.0 + i * 8 + 3, top + 4}, {50.0 + i * 8, top - 10 + std::abs(i) * 2}}, 1);
            partC(hex(0xfff1d0));
        }
    } else if (hat == "tiara" || hat == "circlet") {
        path0();
        // Angles grow clockwise because y points down, so 216 to 324 degrees is the upper part of
        // the circle. The centre is eight units below the head's, which flattens the band and puts
        // its highest point at top + 10.
        cairo_arc(cr, 50, headY + 8, headR - 2, 1.2 * M_PI, 1.8 * M_PI);
        ink(cr, 3.5, hex(0xf2b705));
        path0();
        path::roundPoly(cr, {{45, top + 7}, {50, top - 4}, {55, top + 7}}, 1);
        partFlat(cr, hex(0xffd23f), 1.3);
        path0();
        path::circle(cr, 50, top + 3, 2.2);
        fillSolid(cr, hex(0x8ecae6));
    } else {
        Color lc = hat == "laurel" ? hex(0x9bd16b) : hex(0x57cc99);
        for (int i = 0; i < 7; ++i) {
            // Seven leaves run from 198 to 342 degrees in steps of 24, with i = 3 at 270, straight
            // up. Multiplying by 0.8 before dividing by 6 keeps the sum out of integer division.
            double a = M_PI * (1.1 + i * 0.8 / 6);
            path0();
            path::ellipse(cr, 50 + std::cos(a) * (headR + 1), headY - 2 + std::sin(a) * (headR + 1), 4.5, 3);
            partC(lc);
        }
    }
}

// The cone leans right to a tip at x = 66, thirty units above the head. Its base is a straight
// closing edge at headY - 8, and the brim, centred on that same y, must be painted afterwards to
// hide it.
void Human::hatWizard(double top)
{
    path0();
    cairo_move_to(cr, 50 - headR - 2, headY - 8);
    cairo_curve_to(cr, 45, top - 10, 58, top - 22, 66, top - 30);
    cairo_curve_to(cr, 60, top - 14, 62, headY - 16, 50 + headR + 2, headY - 8);
    cairo_close_path(cr);
    partC(hatC);
    path0();
    path::ellipse(cr, 50, headY - 8, headR + 8, 5.5);
    partC(darker(hatC, 0.15));
    path0();
    path::roundStar(cr, 53, top - 5, 4.5, 2, 5, 0.6);
    fillSolid(cr, hex(0xffd23f));
}

// The outline runs over the top of the head and then back along an inner edge through (50, headY -
// 16). The face lies outside the closed shape and so stays unpainted.
void Human::hatHood(double top)
{
    path0();
    cairo_move_to(cr, 50 - headR - 5, headY + 16);
    cairo_curve_to(cr, 50 - headR - 8, top - 14, 50 + headR + 8, top - 14, 50 + headR + 5, headY + 16);
    cairo_curve_to(cr, 50 + headR - 4, headY + 6, 50 + headR - 2, headY - 14, 50, headY - 16);
    cairo_curve_to(cr, 50 - headR + 2, headY - 14, 50 - headR + 4, headY + 6, 50 - headR - 5, headY + 16);
    cairo_close_path(cr);
    partC(hatC);
    // This pair replaces the one drawHat leaves out for a hood. It is painted after the cloth so
    // that the roots show on top.
    if (L.has("horns")) {
        for (int side = -1; side <= 1; side += 2) {
            path0();
            path::roundPoly(cr, {{50.0 + side * 12, top + 2}, {50.0 + side * 20, top - 1}, {50.0 + side * 24, top - 14}}, 1.5);
            partC(hex(0xfff1d0));
        }
    }
}

// The cloth ellipse covers the whole head, the face included, so a skin-coloured window is painted
// over it and the face is drawn again inside. The order is cloth, window, face, then a strip of
// cloth along the window's lower edge.
void Human::hatNinja(double)
{
    path0();
    path::ellipse(cr, 50, headY, headR + 1.5, headR + 0.5);
    partC(hatC);
    path0();
    path::roundPoly(cr, {{33, headY - 5}, {67, headY - 5}, {65, headY + 6}, {35, headY + 6}}, 4);
    fillSolid(cr, skinColor(L.get("skin", "light")));
    ink(cr, 1.3);
    drawFace(cr, 50, headY + 1, 0.9, hat == "ninja" ? "angry" : "smile", kInk, false);
    path0();
    // Repeats the window's outline as a clip. The two point lists must stay the same, or the strip
    // below will miss the window's edge or spill over it.
    path::roundPoly(cr, {{33, headY - 5}, {67, headY - 5}, {65, headY + 6}, {35, headY + 6}}, 4);
    // A cairo clip stays in force until the state is restored. Without this save and its restore,
    // the knot's tail and any horns drawn later would be cut to the window.
    cairo_save(cr);
    cairo_clip(cr);
    path0();
    // The strip reaches down to headY + 14, but the window ends at headY + 6, so the clip lets
    // through just the two units from headY + 4.
    path::rrect(cr, 30, headY + 4, 40, 10, 0);
    fillSolid(cr, hatC);
    cairo_restore(cr);
    path0();
    if (hat == "ninja") {
        path::poly(cr, {{50 + headR - 2, headY - 8}, {50 + headR + 12, headY - 14}, {50 + headR + 10, headY - 4}});
        partC(hatC);
    }
}

// Paints a mask over the whole head, hiding the face, and then adds eyes and details for the name.
// The last branch, with lenses and a filter, is the gas mask. Mask colours are fixed by name, and
// hatC is not used.
void Human::hatHockey(double)
{
    Color mc = hat == "hockey" ? hex(0xf4f4ee) : hat == "sack" ? hex(0xc8a27a) : hex(0x6b7a3a);
    path0();
    path::ellipse(cr, 50, headY, headR + 1, headR);
    partC(mc);
    if (hat == "hockey") {
        for (int i = 0; i < 6; ++i) {
            path0();
            // Six holes in two rows of three: i % 3 picks the column and the integer division i /
            // 3 the row. For i = 4 that is x = 50, y = headY + 15.
            path::circle(cr, 40 + (i % 3) * 10, headY + 10 + (i / 3) * 5, 1.2);
            fillSolid(cr, kInk);
        }
        for (int side = -1; side <= 1; side += 2) {
            path0();
            path::ellipse(cr, 50 + side * 9, headY - 2, 5, 4);
            fillSolid(cr, hex(0x1d1b2e));
        }
        path0();
        cairo_move_to(cr, 44, headY - 16);
        cairo_line_to(cr, 56, headY - 12);
        ink(cr, 2.2, hex(0xe84855));
    } else if (hat == "sack") {
        for (int side = -1; side <= 1; side += 2) {
            path0();
            path::circle(cr, 50 + side * 9, headY - 1, 4);
            fillSolid(cr, hex(0x1d1b2e));
        }
        path0();
        cairo_move_to(cr, 40, headY + 11);
        cairo_line_to(cr, 60, headY + 11);
        // The stitches stand at x = 41 to 59 in steps of 3.6 and cross the mouth line, three units
        // above and below it. They share its path, so one ink call draws the lot.
        for (int i = 0; i < 6; ++i) { cairo_move_to(cr, 41 + i * 3.6, headY + 8); cairo_line_to(cr, 41 + i * 3.6, headY + 14); }
        ink(cr, 1.2);
        path0();
        cairo_move_to(cr, 30, headY - 12);
        cairo_curve_to(cr, 40, headY - 20, 60, headY - 20, 70, headY - 12);
        ink(cr, 1.4, hex(0x7a5230));
    } else {
        for (int side = -1; side <= 1; side += 2) {
            path0();
            path::circle(cr, 50 + side * 10, headY - 2, 6.5);
            fillSolid(cr, hex(0xaee3ff));
            ink(cr, 2);
        }
        path0();
        path::circle(cr, 50, headY + 12, 7);
        partC(hex(0x4a4e69));
        path0();
        path::circle(cr, 50, headY + 12, 3);
        fillSolid(cr, kInk);
    }
}

void Human::hatKnight(double top)
{
    // Reads the raw hatc setting instead of hatC: "gold" is the one value with an effect, and
    // others leave the default metal colour.
    Color hc = L.get("hatc") == "gold" ? hex(0xf2b705) : hex(0xc9d1d9);
    path0();
    path::roundPoly(cr, {{50 - headR - 1, headY + 16}, {50 - headR - 1, headY - 10}, {50, top - 6}, {50 + headR + 1, headY - 10}, {50 + headR + 1, headY + 16}}, 9);
    partC(hc);
    path0();
    path::rrect(cr, 32, headY - 4, 36, 5, 2);
    fillSolid(cr, hex(0x1d1b2e));
    path0();
    // The seam is drawn in two pieces with a gap from headY - 5 to headY + 2, so it does not run
    // across the eye slit, which fills headY - 4 to headY + 1.
    cairo_move_to(cr, 50, top - 4);
    cairo_line_to(cr, 50, headY - 5);
    cairo_move_to(cr, 50, headY + 2);
    cairo_line_to(cr, 50, headY + 15);
    ink(cr, 1.4, darker(hc, 0.4));
    // The plume is what sets a knight apart from a greathelm; the rest of the helmet is shared.
    if (hat == "knight") {
        path0();
        cairo_move_to(cr, 50, top - 6);
        cairo_curve_to(cr, 60, top - 18, 72, top - 10, 74, top + 4);
        cairo_curve_to(cr, 66, top - 4, 58, top - 4, 52, top);
        cairo_close_path(cr);
        partC(hex(0xe84855));
    }
    gloss(cr, 38, headY - 12, 6, 3, 0.6);
}

// Takes fixed metal colours, not hatC. The brim is centred on the dome's straight lower edge at
// headY - 8 and painted second, which hides that edge.
void Human::hatKettle(double top)
{
    path0();
    cairo_move_to(cr, 50 - headR + 2, headY - 8);
    cairo_curve_to(cr, 50 - headR + 2, top - 10, 50 + headR - 2, top - 10, 50 + headR - 2, headY - 8);
    cairo_close_path(cr);
    partC(hex(0xc9d1d9));
    path0();
    path::ellipse(cr, 50, headY - 8, headR + 9, 5);
    partC(hex(0xaab4bf));
}

void Human::hatLeathercap(double top)
{
    path0();
    // The branches just build a path, and the partC after them paints whichever was chosen. The
    // beret is an ellipse set two units left of centre; the other names get a dome.
    if (hat == "beret") {
        path::ellipse(cr, 48, top + 4, headR + 4, 10);
    } else {
        cairo_move_to(cr, 50 - headR - 1, headY - 6);
        cairo_curve_to(cr, 50 - headR - 1, top - 14, 50 + headR + 1, top - 14, 50 + headR + 1, headY - 6);
        cairo_close_path(cr);
    }
    partC(hatC);
    if (hat == "beanie") {
        path0();
        // The fold is two units wider than the head on both sides, so it juts out past the dome it
        // is painted over.
        path::rrect(cr, 50 - headR - 2, headY - 10, 2 * headR + 4, 7, 3);
        partC(darker(hatC, 0.1));
    }
}

void Human::hatTophat(double top)
{
    path0();
    if (hat == "tophat") path::rrect(cr, 36, top - 20, 28, 26, 3);
    else path::roundPoly(cr, {{35, headY - 12}, {38, top - 8}, {50, top - 4}, {62, top - 8}, {65, headY - 12}}, 5);
    partC(hatC);
    path0();
    // The band has to match the crown it lies on: x = 36 to 64 on a top hat, 37 to 63 on the
    // others. It is painted before the brim, which overlaps its lower part.
    path::rrect(cr, hat == "tophat" ? 36 : 37, headY - 16, hat == "tophat" ? 28 : 26, 4, 1);
    fillSolid(cr, hat == "ranger" ? hex(0xe9c46a) : hex(0x1d1b2e));
    path0();
    path::ellipse(cr, 50, headY - 11, headR + 9, 4.5);
    partC(darker(hatC, 0.1));
}

void Human::hatFeather(double top)
{
    path0();
    path::ellipse(cr, 48, top + 4, headR + 2, 9);
    partC(hatC);
    path0();
    cairo_move_to(cr, 60, top + 2);
    cairo_curve_to(cr, 76, top - 8, 80, top - 20, 74, top - 24);
    // The second curve runs back to the starting point by a tighter route, and the space between
    // the two curves is the feather's blade.
    cairo_curve_to(cr, 70, top - 14, 66, top - 6, 60, top + 2);
    cairo_close_path(cr);
    partC(hex(0xf4f4ee));
}

void Human::hatFeathers(double top)
{
    for (int i = -2; i <= 2; ++i) {
        path0();
        cairo_save(cr);
        // Moving the origin to the feather's root before rotating makes it tilt about that root.
        // The roots stand at x = 36 to 64 in steps of 7, with tilts from -0.6 to 0.6 rad.
        cairo_translate(cr, 50 + i * 7, top + 2);
        cairo_rotate(cr, i * 0.3);
        path::ellipse(cr, 0, -9, 3.5, 10);
        // Restoring here keeps the path, because cairo transforms points as they are added, and it
        // lets partC run without the rotation. Left out, the shift and tilt would build up from
        // feather to feather.
        cairo_restore(cr);
        // In C++ -1 % 2 is -1, which still counts as true, so the colours alternate evenly on both
        // sides of the middle.
        partC(i % 2 ? hex(0xe84855) : hex(0xffd23f));
    }
    path0();
    path::rrect(cr, 50 - headR, headY - 12, 2 * headR, 6, 3);
    partC(hex(0x8d5524));
}

// Horns or wings are painted before the dome and its band, so the metal covers their inner ends
// and they seem to come out from behind it. Any name but viking gets wings.
void Human::hatViking(double top)
{
    for (int side = -1; side <= 1; side += 2) {
        path0();
        if (hat == "viking") {
            path::roundPoly(cr, {{50.0 + side * 18, headY - 12}, {50.0 + side * 30, headY - 20}, {50.0 + side * 30, top - 12}, {50.0 + side * 22, headY - 22}}, 2);
            partC(hex(0xfff1d0));
        } else {
            cairo_move_to(cr, 50 + side * 20, headY - 14);
            cairo_curve_to(cr, 50 + side * 30, top - 6, 50 + side * 34, top - 10, 50 + side * 36, top - 16);
            cairo_curve_to(cr, 50 + side * 30, headY - 22, 50 + side * 28, headY - 16, 50 + side * 20, headY - 10);
            cairo_close_path(cr);
            partC(kWhite);
        }
    }
    path0();
    cairo_move_to(cr, 50 - headR - 1, headY - 6);
    cairo_curve_to(cr, 50 - headR - 1, top - 12, 50 + headR + 1, top - 12, 50 + headR + 1, headY - 6);
    cairo_close_path(cr);
    partC(hex(0xc9d1d9));
    path0();
    path::rrect(cr, 50 - headR - 2, headY - 10, 2 * headR + 4, 6, 3);
    partC(hex(0xcd7f32));
}

void Human::hatGladiator(double top)
{
    path0();
    cairo_move_to(cr, 50 - headR - 1, headY + 6);
    cairo_curve_to(cr, 50 - headR - 2, top - 12, 50 + headR + 2, top - 12, 50 + headR + 1, headY + 6);
    // The lower edge climbs to headY - 8 between the two sides, which end at headY + 6. That
    // leaves the face open and makes the sides read as cheek guards.
    cairo_line_to(cr, 50 + headR - 6, headY - 8);
    cairo_line_to(cr, 50 - headR + 6, headY - 8);
    cairo_close_path(cr);
    partC(hex(0xcd7f32));
    path0();
    // The crest's outline depends on the next value from rng, so a draw added or removed earlier
    // on the same generator gives it a different shape.
    path::blob(cr, 50, top - 8, 6, 9, 0.2, rng.next(), 5);
    partC(hex(0xe84855));
}

void Human::hatMitre(double top)
{
    path0();
    path::roundPoly(cr, {{36, headY - 10}, {38, top - 12}, {50, top - 22}, {62, top - 12}, {64, headY - 10}}, 4);
    partC(kWhite);
    path0();
    path::rrect(cr, 48, top - 16, 4, 16, 1);
    // The crossbar overlaps the upright in the same path and is filled with it, as in hatNurse's
    // cross.
    path::rrect(cr, 44, top - 10, 12, 4, 1);
    fillSolid(cr, hex(0xf2b705));
}

void Human::hatAntlers(double top)
{
    for (int side = -1; side <= 1; side += 2) {
        // The lambda just adds lines and leaves the painting to strokeOutlined. It captures side
        // by reference, so it must not be kept beyond this pass of the loop.
        strokeOutlined(5.5, 2.6, hex(0xb4814f), [&] {
            cairo_move_to(cr, 50 + side * 10, top + 4);
            cairo_line_to(cr, 50 + side * 18, top - 12);
            cairo_line_to(cr, 50 + side * 28, top - 16);
            // The side branch starts about one unit off the main beam, which passes top - 8 at
            // this x. The stroke's width hides the join, so move the two together.
            cairo_move_to(cr, 50 + side * 16, top - 7);
            cairo_line_to(cr, 50 + side * 26, top - 4);
            cairo_move_to(cr, 50 + side * 18, top - 12);
            cairo_line_to(cr, 50 + side * 16, top - 22);
        });
    }
    path0();
    path::rrect(cr, 50 - headR, headY - 12, 2 * headR, 5, 2.5);
    partC(hex(0x57cc99));
}

// Works from back to front: the jaw first, then the cranium over its upper edge, then the eyes,
// nose and tooth lines on top. With the cranium painted first, the jaw's outline would cut across
// it.
void Human::hatSkull(double top)
{
    path0();
    path::rrect(cr, 40, top + 4, 20, 10, 4);
    partC(hex(0xfff1d0));
    path0();
    path::ellipse(cr, 50, top - 2, 18, 14);
    partC(hex(0xfff1d0));
    for (int side = -1; side <= 1; side += 2) {
        path0();
        path::ellipse(cr, 50 + side * 7, top - 1, 4.5, 5);
        fillSolid(cr, kInk);
    }
    path0();
    path::poly(cr, {{48, top + 6}, {52, top + 6}, {50, top + 2}});
    fillSolid(cr, kInk);
    for (int i = 0; i < 3; ++i) {
        path0();
        cairo_move_to(cr, 44 + i * 6, top + 9);
        cairo_line_to(cr, 44 + i * 6, top + 14);
        ink(cr, 1.2);
    }
}

void Human::hatBandana(double top)
{
    path0();
    cairo_move_to(cr, 50 - headR - 1, headY - 4);
    cairo_curve_to(cr, 50 - headR - 1, top - 10, 50 + headR + 1, top - 10, 50 + headR + 1, headY - 4);
    cairo_close_path(cr);
    partC(hatC);
    path0();
    // The knot's tail hangs on the right, outside the head, and is a part of its own so that it
    // gets its own outline against the dome.
    path::poly(cr, {{50 + headR - 2, headY - 6}, {50 + headR + 10, headY + 2}, {50 + headR + 2, headY + 6}});
    partC(hatC);
    for (int i = 0; i < 4; ++i) {
        path0();
        // Four dots at x = 38, 46, 54 and 62 alternate between headY - 14 and headY - 11, as i % 2
        // adds three units to every second one.
        path::circle(cr, 38 + i * 8, headY - 14 + (i % 2) * 3, 1.6);
        fillSolid(cr, kWhite);
    }
}

void Human::hatTurban(double top)
{
    path0();
    // The shape hangs on the next rng value, as with the gladiator's crest; the fold line and the
    // jewel after it have fixed places.
    path::blob(cr, 50, top + 2, headR + 3, 13, 0.12, rng.next(), 6);
    partC(hatC);
    path0();
    cairo_move_to(cr, 30, top + 4);
    cairo_curve_to(cr, 44, top - 6, 58, top + 8, 70, top - 2);
    ink(cr, 1.4, darker(hatC, 0.3));
    path0();
    path::circle(cr, 50, top + 4, 3);
    partFlat(cr, hex(0xe84855), 1.2);
}

void Human::hatPharaoh(double top)
{
    path0();
    // The outline goes up the left, across the top and down the right, then back along an inner
    // edge at headY - 8. It leaves the face open and two lappets hanging to headY + 22.
    path::roundPoly(cr, {{50 - headR - 6, headY + 22}, {50 - headR - 2, top - 4}, {50 + headR + 2, top - 4}, {50 + headR + 6, headY + 22}, {50 + headR - 4, headY + 22}, {50 + headR - 4, headY - 8}, {50 - headR + 4, headY - 8}, {50 - headR + 4, headY + 22}}, 4);
    partC(hex(0xf2b705));
    for (int i = 0; i < 3; ++i) {
        path0();
        // Stripes lie at headY - 2, + 6 and + 14, and reach three units to both sides of the
        // head's edge. The left and right ones share a path, so a pass of the loop strokes a level
        // pair.
        cairo_move_to(cr, 50 - headR - 3, headY - 2 + i * 8);
        cairo_line_to(cr, 50 - headR + 3, headY - 2 + i * 8);
        cairo_move_to(cr, 50 + headR + 3, headY - 2 + i * 8);
        cairo_line_to(cr, 50 + headR - 3, headY - 2 + i * 8);
        ink(cr, 2.5, hex(0x2b4c8c));
    }
}

void Human::hatHalo(double top)
{
    // Stroked, not filled, so that the middle of the ring stays open.
    strokeOutlined(6, 3.2, hex(0xffd23f), [&] {
        path::ellipse(cr, 50, top - 8, 15, 4.5);
    });
}

void Human::hatGoggles(double)
{
    path0();
    path::rrect(cr, 50 - headR - 1, headY - 15, 2 * headR + 2, 6, 3);
    fillSolid(cr, hex(0x4a3b3b));
    for (int side = -1; side <= 1; side += 2) {
        path0();
        // The lenses sit over the strap on the forehead, clear of the eyes: with a radius of 6.5
        // they end at headY - 6.5. Their centres are 18 apart, which leaves five units of strap
        // showing between them.
        path::circle(cr, 50 + side * 9, headY - 13, 6.5);
        fillSolid(cr, hex(0xaee3ff));
        ink(cr, 2.2, hex(0xcd7f32));
    }
}

} // namespace gen
