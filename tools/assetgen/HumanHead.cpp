// Chibi figures' heads: the plain head, the masks and beasts' heads, faces and what sits on them.
#include "Human.h"

#include <cmath>

namespace gen {

// Paints the round head that headPlain and drawBeastHead share. It is 1 wider than headR on both
// sides, and x = 50 is the midline that the heads here are mirrored about.
void Human::headCircle(Color c)
{
    path0();
    path::ellipse(cr, 50, headY, headR + 1, headR);
    partC(c);
}

// The "pointy" look wins whatever head is named; round ears need an empty head. They go on before
// the head circle, which hides their inner part: a round ear reaches from headR - 4 to headR + 5,
// so about 4 units stay visible.
void Human::ears()
{
    if (L.has("pointy")) {
        for (int side = -1; side <= 1; side += 2) {
            path0();
            double x = 50 + side * (headR - 2);
            path::roundPoly(cr, {{x, headY - 2}, {x + side * 15, headY - 10}, {x, headY + 8}}, 2);
            partC(skin);
        }
    } else if (head.empty()) {
        for (int side = -1; side <= 1; side += 2) {
            path0();
            path::ellipse(cr, 50 + side * (headR + 0.5), headY + 4, 4.5, 6);
            partC(skin);
        }
    }
}

// Picks a painter by the name in head. Names that share a painter are told apart again inside it,
// so a new row for drawBeastHead or headStone also needs its own branches there.
void Human::drawHead()
{
    static const std::map<std::string, void (Human::*)()> kHeads = {
        {"pumpkin", &Human::headPumpkin},
        {"robot", &Human::headRobot},
        {"alien", &Human::headAlien},
        {"wolf", &Human::drawBeastHead}, {"tiger", &Human::drawBeastHead}, {"bull", &Human::drawBeastHead},
        {"goat", &Human::drawBeastHead},
        {"stone", &Human::headStone}, {"stump", &Human::headStone},
    };
    // An empty or unlisted name falls back to the plain head without an error. An unlisted one
    // gets no round ears, and drawFaceAndExtras gives it no face.
    auto it = kHeads.find(head);
    if (it != kHeads.end()) (this->*(it->second))();
    else headPlain();
}

// The stem ends at headY - headR + 2, just where the top of the middle lobe begins. The lobes are
// painted left to right, so the right one overlaps the middle one. Eyes and mouth are fixed
// cut-outs that ignore face.
void Human::headPumpkin()
{
    path0();
    path::rrect(cr, 47, headY - headR - 7, 6, 9, 2);
    partC(hex(0x57cc99));
    for (int i = -1; i <= 1; ++i) {
        path0();
        path::ellipse(cr, 50 + i * 13, headY + 1, i == 0 ? 15 : 14, headR - 1);
        partC(hex(0xff8c1a));
    }
    path0();
    path::poly(cr, {{38, headY - 4}, {46, headY - 4}, {42, headY - 11}});
    path::poly(cr, {{54, headY - 4}, {62, headY - 4}, {58, headY - 11}});
    fillSolid(cr, hex(0x3b1f0e));
    path0();
    // Seven points zigzag from x = 35 to 65 to make the teeth; the last two close the mouth along
    // headY + 15.
    path::poly(cr, {{35, headY + 6}, {40, headY + 11}, {45, headY + 7}, {50, headY + 12}, {55, headY + 7}, {60, headY + 11}, {65, headY + 6}, {60, headY + 15}, {40, headY + 15}});
    fillSolid(cr, hex(0x3b1f0e));
    path0();
}

// Builds the head from back to front in fixed colours, so neither skin nor face has an effect
// here.
void Human::headRobot()
{
    path0();
    cairo_move_to(cr, 50, headY - headR - 2);
    cairo_line_to(cr, 50, headY - headR - 10);
    ink(cr, 2, kInk);
    path0();
    path::circle(cr, 50, headY - headR - 11, 3.5);
    partC(hex(0xff5470));
    path0();
    path::rrect(cr, 50 - headR, headY - headR + 2, 2 * headR, 2 * headR - 4, 10);
    partC(hex(0xc3cfdb));
    path0();
    path::rrect(cr, 50 - headR + 6, headY - 10, 2 * headR - 12, 18, 7);
    partFlat(cr, hex(0x2f3045), 1.4);
    for (int side = -1; side <= 1; side += 2) {
        path0();
        path::rrect(cr, 50 + side * 9 - 4, headY - 3, 8, 4, 2);
        fillSolid(cr, hex(0x4ef0c2));
    }
    path0();
    path::rrect(cr, 44, headY + 12, 12, 3, 1.5);
    fillSolid(cr, hex(0x6c7a8c));
    for (int side = -1; side <= 1; side += 2) {
        path0();
        // Painted after the head box so that the plates sit on its edges: they run from headR - 2
        // to headR + 4, with 2 units on the box and 4 sticking out.
        path::rrect(cr, 50 + side * (headR + 1) - 3, headY - 6, 6, 12, 2);
        partC(hex(0xe84855));
    }
    gloss(cr, 38, headY - 16, 7, 3.5, 0.7);
}

// The antennae come first because their feet, at headY - headR + 2, lie below the crown at headY -
// headR - 2 and must be covered by the skull.
void Human::headAlien()
{
    path0();
    for (int side = -1; side <= 1; side += 2) {
        path0();
        cairo_move_to(cr, 50 + side * 6, headY - headR + 2);
        cairo_line_to(cr, 50 + side * 11, headY - headR - 9);
        ink(cr, 1.6);
        path0();
        path::circle(cr, 50 + side * 11, headY - headR - 10, 3);
        partC(hex(0xffd23f));
    }
    path0();
    cairo_move_to(cr, 50, headY + headR - 1);
    cairo_curve_to(cr, 24, headY + 14, 20, headY - headR - 2, 50, headY - headR - 2);
    cairo_curve_to(cr, 80, headY - headR - 2, 76, headY + 14, 50, headY + headR - 1);
    cairo_close_path(cr);
    partC(skin);
    for (int side = -1; side <= 1; side += 2) {
        path0();
        // Cairo fixes path points in place as they are added, so the tilted ellipse survives the
        // restore and the fill runs in the normal frame. The angle's sign follows side, which
        // lowers the outer corner of both eyes.
        cairo_save(cr);
        cairo_translate(cr, 50 + side * 10, headY + 1);
        cairo_rotate(cr, side * 0.5);
        path::ellipse(cr, 0, 0, 7.5, 4.5);
        cairo_restore(cr);
        fillSolid(cr, hex(0x1d1b2e));
        path0();
        // The glint is shifted by +2 in both eyes rather than mirrored, so the light seems to come
        // from one direction.
        path::circle(cr, 50 + side * 10 + 2, headY - 1, 1.4);
        fillSolid(cr, kWhite);
    }
    path0();
    // With y growing downwards, the angles from 0.2 to 0.8 pi pass through the bottom of the
    // circle, which gives a smile.
    cairo_arc(cr, 50, headY + 9, 3, 0.2 * M_PI, 0.8 * M_PI);
    ink(cr, 1.5);
}

// The stone takes the toy's skin colour while the stump has a fixed brown. Both outlines use fixed
// widths instead of headR. The face is drawn here because drawFaceAndExtras skips named heads.
void Human::headStone()
{
    Color c = head == "stone" ? skin : hex(0xb4814f);
    path0();
    if (head == "stone") path::roundPoly(cr, {{26, headY - 18}, {44, headY - 26}, {68, headY - 22}, {76, headY}, {70, headY + 22}, {30, headY + 22}, {24, headY + 2}}, 6);
    else path::rrect(cr, 26, headY - 22, 48, 46, 10);
    partC(c);
    if (head == "stump") {
        path0();
        // The cut top is centred on the trunk's upper edge, and its radius of 24 is half the
        // trunk's width of 48, so it caps the trunk exactly.
        path::ellipse(cr, 50, headY - 22, 24, 6);
        partC(hex(0xe8c08a));
        path0();
        path::ellipse(cr, 50, headY - 22, 12, 3);
        ink(cr, 1.1, hex(0x9a6b47));
        for (int i = 0; i < 3; ++i) {
            path0();
            // Every leaf clump takes one number from rng, so changing how many there are shifts
            // what later users of rng receive. The middle clump sits 5 higher than its neighbours.
            path::blob(cr, 38 + i * 12, headY - 30 - (i == 1 ? 5 : 0), 8, 6, 0.25, rng.next(), 5);
            partC(hex(0x57cc99));
        }
    } else {
        path0();
        cairo_move_to(cr, 34, headY - 10);
        cairo_line_to(cr, 40, headY - 4);
        cairo_line_to(cr, 37, headY + 4);
        ink(cr, 1.2, darker(c, 0.4));
    }
    drawFace(cr, 50, headY + 2, 1.0, face, kInk, false);
}

// Ears must come before the circle that covers their roots; horn and nose come after it because
// they lie on top. The face is added separately by drawFaceAndExtras.
void Human::headPlain()
{
    ears();
    headCircle(skin);
    if (L.has("horn")) {
        path0();
        path::roundPoly(cr, {{45, headY - headR + 3}, {55, headY - headR + 3}, {50, headY - headR - 11}}, 1.5);
        partC(hex(0xfff1d0));
    }
    if (L.has("nose")) {
        path0();
        path::ellipse(cr, 50, headY + 5, 6, 5);
        partC(darker(skin, 0.12));
    }
}

// Only the wolf's fur can be set, through "c2"; goat is the last fallback of the colour choice.
// Ears and horns go behind the head circle, while markings, muzzle, eyes and fangs go over it, so
// the order of the blocks matters.
void Human::drawBeastHead()
{
    Color fur = head == "wolf" ? namedColor(L.get("c2"), hex(0x8d6e63)) : head == "tiger" ? hex(0xff9f1c)
              : head == "bull" ? hex(0x7a4a2a) : hex(0x6b5b73);
    if (head == "wolf" || head == "tiger") {
        for (int side = -1; side <= 1; side += 2) {
            path0();
            double x = 50 + side * 15;
            if (head == "wolf") path::roundPoly(cr, {{x - 8, headY - 14}, {x + 8, headY - 14}, {x + side * 4, headY - 34}}, 2);
            else path::circle(cr, x + side * 3, headY - 19, 8);
            partC(fur);
        }
    }
    if (head == "bull" || head == "goat") {
        for (int side = -1; side <= 1; side += 2) {
            path0();
            double x = 50 + side * 18;
            // The first curve runs along the outer edge to the tip and the second returns to the
            // inner root. For the bull's right horn, x = 68, the tip lies at 80 and the inner root
            // at 66.
            cairo_move_to(cr, x, headY - 10);
            if (head == "bull") cairo_curve_to(cr, x + side * 16, headY - 12, x + side * 18, headY - 24, x + side * 12, headY - 32);
            else cairo_curve_to(cr, x + side * 6, headY - 30, x + side * 18, headY - 34, x + side * 22, headY - 20);
            cairo_curve_to(cr, x + side * 10, headY - 24, x + side * 8, headY - 18, x - side * 2, headY - 16);
            cairo_close_path(cr);
            partC(hex(0xfff1d0));
        }
    }
    headCircle(fur);
    if (head == "tiger") {
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 2; ++i) {
                path0();
                cairo_move_to(cr, 50 + side * (headR - 1), headY - 6 + i * 8);
                cairo_line_to(cr, 50 + side * (headR - 9), headY - 4 + i * 8);
                ink(cr, 2.4, kInk);
            }
        path0();
        cairo_move_to(cr, 46, headY - headR + 3);
        cairo_line_to(cr, 50, headY - headR + 10);
        cairo_line_to(cr, 54, headY - headR + 3);
        ink(cr, 2.2, kInk);
    }
    // muzzle
    path0();
    path::ellipse(cr, 50, headY + 10, head == "goat" ? 11 : 14, 10);
    partC(head == "tiger" ? hex(0xfff1d0) : lighter(fur, 0.35));
    path0();
    path::ellipse(cr, 50, headY + 6, 4.5, 3.2);
    fillSolid(cr, kInk);
    if (head == "bull") {
        path0();
        path::circle(cr, 50, headY + 14, 4);
        ink(cr, 1.8, hex(0xd6dde3));
    }
    if (head == "goat") {
        path0();
        path::poly(cr, {{46, headY + 18}, {54, headY + 18}, {50, headY + 30}});
        partC(hex(0xd6d6d6));
    }
    for (int side = -1; side <= 1; side += 2) {
        path0();
        if (head == "goat") {
            path::ellipse(cr, 50 + side * 9, headY - 4, 3.2, 2.2);
            fillSolid(cr, hex(0xff5a3c));
        } else {
            path::ellipse(cr, 50 + side * 9, headY - 5, 3, 3.8);
            fillSolid(cr, kInk);
            path0();
            path::circle(cr, 50 + side * 9 + 1, headY - 6.5, 1.2);
            fillSolid(cr, kWhite);
        }
    }
    if (head == "wolf") {
        for (int side = -1; side <= 1; side += 2) {
            path0();
            // Writing 50.0 makes the sums doubles; an int computed from side would be a narrowing
            // conversion inside the braces, which C++ rejects.
            path::poly(cr, {{50.0 + side * 4, headY + 13}, {50.0 + side * 7, headY + 13}, {50.0 + side * 5.5, headY + 17}});
            fillSolid(cr, kWhite);
        }
    }
}

// Adds the face to a plain head, then whatever extras the look asks for. The extras are
// independent and can be combined, with later ones covering earlier ones. The eyewear is placed
// around fy, so moving fy moves it along with the face.
void Human::drawFaceAndExtras()
{
    if (!head.empty()) return;
    // A new hat that draws its own face must be listed here, otherwise a second face appears
    // beneath it and the extras are painted as well.
    bool masked = hat == "ninja" || hat == "balaclava" || hat == "hockey" || hat == "sack" || hat == "gasmask"
               || hat == "greathelm" || hat == "knight";
    // Only these two faces get the dark hollow, and they return before the extras. A hood with
    // another face is treated like a bare head.
    bool hooded = hat == "hood" && (face == "glow" || face == "shadow");
    double fy = headY + 3;
    if (hooded) {
        path0();
        path::ellipse(cr, 50, headY + 4, headR - 5, headR - 7);
        fillSolid(cr, hex(0x1d1b2e));
        path0();
        drawFace(cr, 50, fy, 1.0, face);
        return;
    }
    if (masked) return;   // their headgear draws the face
    std::string f = face;
    // A look without a skin entry counts as light for the last argument. Pale skin sets that flag
    // too, but swaps the ink for a dark red.
    drawFace(cr, 50, fy, 1.0, f, L.get("skin") == "pale" ? hex(0x8a1c3c) : kInk, L.get("skin", "light") == "light" || L.get("skin") == "pale");
    if (L.has("stitch")) {
        path0();
        cairo_move_to(cr, 36, headY - 12);
        cairo_line_to(cr, 44, headY - 6);
        for (int i = 0; i < 3; ++i) {
            // The move starts a new subpath, so one ink call below strokes the scar and its three
            // stitches together.
            cairo_move_to(cr, 37 + i * 3, headY - 8 - i * 2.5);
            cairo_line_to(cr, 40 + i * 3, headY - 12 - i * 0.5);
        }
        ink(cr, 1.2);
    }
    if (L.has("beard")) {
        // The outer curve sags to headY + 23 in the middle and the inner one to headY + 11. The
        // beard therefore covers the mouth area, and a mouth has to be drawn again on top.
        path0();
        cairo_move_to(cr, 50 - headR + 4, headY + 2);
        cairo_curve_to(cr, 50 - headR + 4, headY + 30, 50 + headR - 4, headY + 30, 50 + headR - 4, headY + 2);
        cairo_curve_to(cr, 50 + 12, headY + 14, 50 - 12, headY + 14, 50 - headR + 4, headY + 2);
        cairo_close_path(cr);
        partC(hairColor(L.get("hc", "white")));
        path0();
        cairo_arc(cr, 50, headY + 9, 4, 0.2 * M_PI, 0.8 * M_PI);
        ink(cr, 1.6);
    }
    if (L.has("glasses")) {
        for (int side = -1; side <= 1; side += 2) {
            path0();
            path::circle(cr, 50 + side * 9.5, fy, 5.5);
            fillSolid(cr, withAlpha(kWhite, 0.25));
            // Strokes the same circle that was just filled, so no path0() may come between the two
            // calls. The bridge below spans 46 to 54, exactly the gap between the rims: 50 - 9.5 +
            // 5.5 = 46.
            ink(cr, 1.5);
        }
        path0();
        cairo_move_to(cr, 46, fy);
        cairo_line_to(cr, 54, fy);
        ink(cr, 1.4);
    }
    if (L.has("shades")) {
        path0();
        path::roundPoly(cr, {{36, fy - 5}, {64, fy - 5}, {62, fy + 3}, {54, fy + 4}, {50, fy}, {46, fy + 4}, {38, fy + 3}}, 2.5);
        fillSolid(cr, hex(0x1d1b2e));
        ink(cr, 1.2);
        gloss(cr, 42, fy - 2, 3, 1.2, 0.7, 0);
    }
    if (L.has("eyepatch")) {
        path0();
        path::ellipse(cr, 40.5, fy, 5, 5.5);
        fillSolid(cr, hex(0x1d1b2e));
        path0();
        cairo_move_to(cr, 27, fy - 9);
        cairo_line_to(cr, 73, fy - 8);
        ink(cr, 1.6, hex(0x1d1b2e));
    }
    // The band hides the eyes drawn by drawFace, so plain white ones are painted back at the same
    // 9.5 offset the glasses use.
    if (L.has("mask")) {
        path0();
        path::roundPoly(cr, {{35, fy - 5}, {65, fy - 5}, {63, fy + 4}, {37, fy + 4}}, 3);
        fillSolid(cr, hex(0x1d1b2e));
        for (int side = -1; side <= 1; side += 2) {
            path0();
            path::ellipse(cr, 50 + side * 9.5, fy, 3, 2.5);
            fillSolid(cr, kWhite);
            path0();
            path::circle(cr, 50 + side * 9.5, fy, 1.3);
            fillSolid(cr, kInk);
        }
    }
}

} // namespace gen
