// Chibi figures' bodies: legs, the torso and its outfits, the arms and the shield.
#include "Human.h"

#include <cmath>

namespace gen {

// Under a long outfit only the shoe tips show, centred on y 104, where torso() puts the hem; legs
// and ball are passed over.
void Human::drawLegs()
{
    if (longOutfit) {
        for (int side = -1; side <= 1; side += 2) {
            path0();
            path::ellipse(cr, 50 + side * 8, 104, 8, 4.5);
            partC(hex(0x4a3b3b));
        }
        return;
    }
    double spread = fat ? 11 : 9;
    for (int side = -1; side <= 1; side += 2) {
        path0();
        path::rrect(cr, 50 + side * spread - 6.5, legTop, 13, 16, 5);
        partC(legs);
        path0();
        // The extra 1.5 pushes each shoe outwards, so its inner edge lines up with the leg's and
        // the toe stands out by 3: at spread 9 the right leg spans 52.5 to 65.5 and the shoe 52.5
        // to 68.5.
        path::rrect(cr, 50 + side * spread - 8 + side * 1.5, 100, 16, 7.5, 3.8);
        partC(top == "robot" ? hex(0x6c7a8c) : hex(0x4a3b3b));
    }
    if (L.has("ball")) {
        path0();
        cairo_move_to(cr, 59, 104);
        cairo_line_to(cr, 80, 101);
        ink(cr, 1.6, hex(0x555b6e));
        path0();
        path::circle(cr, 84, 99, 8);
        partC(hex(0x3d4452));
    }
}

// Four corners in order around the shape, starting at the upper left. The long outfit is tested
// first, so it overrides the dress: its hem is at 104, the dress's at 94, and other tops end at
// bodyBot. With hip 19 both skirts reach x 25 to 75.
std::vector<Pt> Human::torso() const
{
    if (longOutfit) return {{50 - shoulder, bodyTop}, {50 + shoulder, bodyTop}, {50 + hip + 6, 104}, {50 - hip - 6, 104}};
    if (top == "dress" || top == "feathers") return {{50 - shoulder + 1, bodyTop}, {50 + shoulder - 1, bodyTop}, {50 + hip + 6, 94}, {50 - hip - 6, 94}};
    return {{50 - shoulder, bodyTop}, {50 + shoulder, bodyTop}, {50 + hip, bodyBot}, {50 - hip, bodyBot}};
}

// Paints the plain body first, then the top's own details over it, then pads and tattoo, so these
// last two stay visible on any outfit. An empty top leaves just the body, while a name missing
// from the table ends the run. Several names share a painter, which tells them apart by looking at
// `top` again.
void Human::drawTorso()
{
    static const std::map<std::string, void (Human::*)()> kTops = {
        {"suit", &Human::topSuit}, {"coat", &Human::topSuit}, {"trench", &Human::topSuit},
        {"uniform", &Human::topUniform},
        {"armor", &Human::topArmor}, {"robot", &Human::topArmor},
        {"camo", &Human::topCamo},
        {"stripes", &Human::topStripes}, {"prison", &Human::topStripes},
        {"jersey", &Human::topJersey},
        {"hero", &Human::topHero},
        {"gi", &Human::topGi}, {"robe", &Human::topGi}, {"tunic", &Human::topGi}, {"tabard", &Human::topGi},
        {"toga", &Human::topGi},
        {"fur", &Human::topFur}, {"rags", &Human::topFur}, {"loincloth", &Human::topFur},
        {"tornshirt", &Human::topFur},
        {"overall", &Human::topOverall},
        {"labcoat", &Human::topLabcoat},
        {"leather", &Human::topLeather}, {"jacket", &Human::topLeather}, {"hoodie", &Human::topLeather},
        {"cardigan", &Human::topLeather}, {"vest", &Human::topLeather},
        {"spacesuit", &Human::topSpacesuit}, {"jumpsuit", &Human::topSpacesuit},
        {"gown", &Human::topGown},
        {"dress", &Human::topDress},
        {"feathers", &Human::topFeathers},
        {"tee", &Human::topPlain}, {"tank", &Human::topPlain}, {"none", &Human::topPlain},
    };
    Color body = c1;
    // Bare chests and loincloths show skin; a tank top keeps its cloth colour here, and only its
    // arms are bare, through sleeve().
    if (top == "none" || top == "loincloth" || top == "tank") body = top == "tank" ? c1 : skin;
    if (top == "camo") body = c1;
    path0();
    // A fat figure swaps the four corners for an ellipse from y 56 to 98. clipTorso must build the
    // same shape, or patterns would be cut along a different edge than the body's.
    if (fat) path::ellipse(cr, 50, 77, hip + 1, 21);
    else path::roundPoly(cr, torso(), 7);
    partC(body);
    paint(kTops, top);
    if (L.has("pads")) {
        for (int side = -1; side <= 1; side += 2) {
            path0();
            path::ellipse(cr, 50 + side * 17, bodyTop + 3, 11, 7);
            partC(c1);
        }
    }
    if (L.has("tattoo")) {
        path0();
        cairo_move_to(cr, 30, 72);
        cairo_curve_to(cr, 26, 66, 34, 64, 30, 60);
        ink(cr, 1.5, hex(0x3a86ff));
    }
}

// Opens a cairo_save that the caller must close with cairo_restore once its pattern is drawn;
// without it the clip would cut off everything painted later.
void Human::clipTorso()
{
    cairo_save(cr);
    path0();
    if (fat) path::ellipse(cr, 50, 77, hip + 1, 21);
    else path::roundPoly(cr, torso(), 7);
    cairo_clip(cr);
}

void Human::topSuit()
{
    clipTorso();
    path0();
    path::poly(cr, {{44, bodyTop - 1}, {56, bodyTop - 1}, {50, bodyTop + 16}});
    // Only the suit shows a white shirt in the opening; coat and trench get a darker shade of
    // their own cloth.
    fillSolid(cr, top == "suit" ? kWhite : darker(c1, 0.2));
    path0();
    if (L.has("tie")) {
        Color tc = namedColor(L.get("tie"), hex(0xe84855));
        path::poly(cr, {{48, bodyTop + 1}, {52, bodyTop + 1}, {53.5, bodyTop + 13}, {50, bodyTop + 17}, {46.5, bodyTop + 13}});
        partFlat(cr, tc, 1.2);
    }
    path0();
    cairo_move_to(cr, 44, bodyTop);
    cairo_line_to(cr, 50, bodyTop + 20);
    cairo_line_to(cr, 56, bodyTop);
    ink(cr, 1.4, darker(c1, 0.5));
    if (L.has("pinstripe")) {
        for (double x = 50 - hip; x < 50 + hip; x += 5) {
            path0();
            cairo_move_to(cr, x, bodyTop);
            cairo_line_to(cr, x + 1, 104);
            ink(cr, 0.8, withAlpha(kWhite, 0.35));
        }
    }
    cairo_restore(cr);
    // The button lies 4 units below the tip of the lapels.
    path0();
    path::circle(cr, 50, bodyTop + 24, 1.5);
    fillSolid(cr, darker(c1, 0.5));
}

void Human::topUniform()
{
    clipTorso();
    path0();
    // Wider than the usual waist on purpose: the clip trims the belt to the body's edge.
    path::rrect(cr, 30, 84, 40, 6, 2);
    fillSolid(cr, hex(0x2f3045));
    cairo_restore(cr);
    path0();
    path::star(cr, 43, 68, 4.5, 2, 5);
    partFlat(cr, hex(0xffd23f), 1.1);
    if (L.has("medals")) {
        for (int i = 0; i < 3; ++i) {
            path0();
            path::rrect(cr, 53 + i * 4, 64, 3.5, 5, 1);
            fillSolid(cr, i == 1 ? hex(0xe84855) : hex(0x3a86ff));
            path0();
            path::circle(cr, 54.7 + i * 4, 71, 1.8);
            partFlat(cr, hex(0xffd23f), 0.8);
        }
    }
}

void Human::topArmor()
{
    clipTorso();
    for (int i = 0; i < 3; ++i) {
        path0();
        cairo_move_to(cr, 20, bodyTop + 10 + i * 8);
        cairo_line_to(cr, 80, bodyTop + 10 + i * 8);
        ink(cr, 1.2, withAlpha(darker(c1, 0.5), 0.7));
    }
    cairo_restore(cr);
    gloss(cr, 43, bodyTop + 8, 6, 3, 0.6);
    // A robot gets a chest panel with two lights where the other armour gets shoulder plates.
    if (top == "robot") {
        path0();
        path::rrect(cr, 43, 66, 14, 10, 3);
        partFlat(cr, hex(0x2f3045), 1.2);
        path0();
        path::circle(cr, 47, 71, 2);
        fillSolid(cr, hex(0x4ef0c2));
        path0();
        path::circle(cr, 53, 71, 2);
        fillSolid(cr, hex(0xff5470));
    } else {
        for (int side = -1; side <= 1; side += 2) {
            path0();
            path::ellipse(cr, 50 + side * (shoulder + 1), bodyTop + 3, 8, 6);
            partC(lighter(c1, 0.1));
        }
    }
}

void Human::topCamo()
{
    clipTorso();
    // One number from the figure's stream seeds a separate one, so changing how many draws the
    // blobs take does not shift the random numbers of parts painted later.
    Rng r2(rng.next());
    for (int i = 0; i < 9; ++i) {
        path0();
        path::blob(cr, r2.real(28, 72), r2.real(bodyTop, 100), r2.real(4, 7), r2.real(3, 5), 0.3, r2.next(), 4);
        fillSolid(cr, i % 2 ? darker(c1, 0.35) : lighter(c1, 0.25));
    }
    cairo_restore(cr);
    path0();
    path::rrect(cr, 50 - hip, 84, 2 * hip, 5, 2);
    fillSolid(cr, hex(0x4a3b3b));
}

void Human::topStripes()
{
    clipTorso();
    // Bands 4 high with gaps of 4, from y 61 to 101. The clip decides how many show: a normal body
    // ending at 92 has four, a long one six.
    for (double y = bodyTop + 4; y < 108; y += 8) {
        path0();
        path::rrect(cr, 20, y, 60, 4, 0);
        fillSolid(cr, top == "prison" ? withAlpha(kWhite, 0.85) : hex(0xf4f4ee));
    }
    cairo_restore(cr);
    // The number tag comes after the restore, over the stripes and free of the clip.
    if (top == "prison") {
        path0();
        path::rrect(cr, 53, 64, 12, 7, 1.5);
        partFlat(cr, kWhite, 1);
    }
}

void Human::topJersey()
{
    TextLook n;
    n.fill = kWhite;
    n.outline = darker(c1, 0.5);
    n.outlineWidth = 1.4;
    drawText(cr, "7", 50, 75, Font{15, true}, n);
}

void Human::topHero()
{
    if (L.has("emblem")) {
        path0();
        path::roundStar(cr, 50, 72, 8, 4, 5, 1.5);
        partFlat(cr, hex(0xffd23f), 1.2);
    }
    path0();
    path::rrect(cr, 50 - hip, 84, 2 * hip, 5, 2);
    fillSolid(cr, hex(0xffd23f));
}

// Robe-like tops share a belt and differ by name: dark for the gi, gold for the robe, a darker
// cloth colour for the rest. No clip is needed, as the belt is fitted by size: with shoulder 15
// and hip 19 the body is about 18 units to each side at y 83, and so is the belt.
void Human::topGi()
{
    path0();
    path::rrect(cr, 50 - hip + 1, 83, 2 * hip - 2, 5, 2);
    fillSolid(cr, top == "gi" ? hex(0x2f3045) : (top == "robe" ? hex(0xf2b705) : darker(c1, 0.4)));
    if (top == "gi" || top == "robe" || top == "toga") {
        path0();
        cairo_move_to(cr, 44, bodyTop);
        cairo_line_to(cr, 52, bodyTop + 18);
        ink(cr, 1.4, darker(c1, 0.45));
    }
    if (top == "tabard") {
        path0();
        path::roundStar(cr, 50, 71, 6, 3, 4, 1, -90);
        partFlat(cr, hex(0xf4f4ee), 1.1);
    }
    if (L.has("collar")) {
        path0();
        path::rrect(cr, 46, bodyTop, 8, 4, 1.5);
        fillSolid(cr, kWhite);
    }
}

void Human::topFur()
{
    if (top == "loincloth" || top == "fur") {
        path0();
        // A ragged hem whose points hang to y 97, past the body's usual end at 92, so it breaks
        // the straight lower edge.
        path::poly(cr, {{50 - hip, 82}, {50 + hip, 82}, {50 + hip - 2, 95}, {50 + 5, 92}, {50, 97}, {50 - 5, 92}, {50 - hip + 2, 95}});
        partC(top == "fur" ? hex(0xc8a27a) : c1);
    }
    if (top == "fur") {
        path0();
        // Takes a number from the figure's stream, so a fur top shifts the random numbers drawn
        // after it.
        path::blob(cr, 50, bodyTop + 3, shoulder + 5, 6, 0.25, rng.next(), 6);
        partC(hex(0xd9c2a0));
    }
    if (top == "rags" || top == "tornshirt") {
        path0();
        path::poly(cr, {{50 - hip, 90}, {50 - hip + 6, 95}, {50 - 6, 90}, {50, 96}, {50 + 7, 90}, {50 + hip - 4, 95}, {50 + hip, 90}});
        fillSolid(cr, c1);
        // Strokes the path that fillSolid has just filled; a path0 between the two would lose the
        // torn edge's outline.
        ink(cr, lw * 0.8);
        if (top == "tornshirt") {
            path0();
            path::poly(cr, {{56, 70}, {61, 76}, {55, 80}});
            fillSolid(cr, skin);
        }
    }
}

void Human::topOverall()
{
    path0();
    path::rrect(cr, 40, 68, 20, 24, 4);
    partFlat(cr, darker(c1, 0.15), 1.3);
    for (int side = -1; side <= 1; side += 2) {
        path0();
        // Each strap leans outwards, from 8 units off the centre at the bib to 12 at the shoulder.
        cairo_move_to(cr, 50 + side * 8, 68);
        cairo_line_to(cr, 50 + side * 12, bodyTop);
        ink(cr, 3, darker(c1, 0.3));
    }
}

void Human::topLabcoat()
{
    path0();
    cairo_move_to(cr, 50, bodyTop + 4);
    // Runs down to 104, the hem that torso() gives a long outfit.
    cairo_line_to(cr, 50, 104);
    ink(cr, 1.3, hex(0xb8c0cc));
    path0();
    path::rrect(cr, 56, 74, 8, 7, 1.5);
    partFlat(cr, kWhite, 1.1);
}

void Human::topLeather()
{
    path0();
    cairo_move_to(cr, 50, bodyTop + 3);
    cairo_line_to(cr, 50, bodyBot);
    ink(cr, 1.3, darker(c1, 0.5));
    // The open front is painted over the seam drawn just before, and hides it down to 2 units
    // above the body's end.
    if (top == "vest") {
        path0();
        path::poly(cr, {{45, bodyTop}, {55, bodyTop}, {52, bodyBot - 2}, {48, bodyBot - 2}});
        fillSolid(cr, skin);
    }
    if (top == "cardigan") {
        for (int i = 0; i < 3; ++i) {
            path0();
            path::circle(cr, 53, bodyTop + 9 + i * 8, 1.4);
            fillSolid(cr, hex(0xf4f4ee));
        }
    }
    if (L.has("spikes")) {
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 3; ++i) {
                path0();
                // Steps inwards from the shoulder: with shoulder 15 the right side's spikes stand
                // at x 63, 59 and 55. Their bases lie 1 unit inside the body so that no gap shows.
                double x = 50 + side * (shoulder - 2 - i * 4), y = bodyTop + 1;
                path::poly(cr, {{x - 2, y}, {x + 2, y}, {x, y - 5}});
                partFlat(cr, hex(0xd6dde3), 1);
            }
    }
}

void Human::topSpacesuit()
{
    path0();
    path::rrect(cr, 50 - hip, 84, 2 * hip, 5, 2);
    fillSolid(cr, darker(c1, 0.35));
    path0();
    path::circle(cr, 56, 68, 3);
    fillSolid(cr, top == "spacesuit" ? hex(0x3a86ff) : kWhite);
}

void Human::topGown()
{
    path0();
    cairo_move_to(cr, 30, 90);
    cairo_curve_to(cr, 40, 94, 60, 94, 70, 90);
    ink(cr, 1.4, darker(c1, 0.35));
    path0();
    path::heart(cr, 50, 66, 4);
    fillSolid(cr, lighter(c1, 0.5));
}

void Human::topDress()
{
    path0();
    // The waist line stays inside the skirt: with shoulder 15 it reaches 16 units to each side,
    // where the dress is almost 18 wide at y 70.
    cairo_move_to(cr, 50 - shoulder - 1, 70);
    cairo_line_to(cr, 50 + shoulder + 1, 70);
    ink(cr, 2, darker(c1, 0.25));
}

void Human::topFeathers()
{
    for (int i = 0; i < 4; ++i) {
        path0();
        // From 0 to pi cairo draws the lower half of the circle, since y grows downwards. Radius 5
        // at steps of 9.5 makes neighbouring scallops overlap by half a unit.
        cairo_arc(cr, 36 + i * 9.5, 88, 5, 0, M_PI);
        ink(cr, 1.2, darker(c1, 0.4));
    }
}

// The arm's colour follows the kind of top: skin where the garment leaves arms bare, off-white for
// the shirt under an overall, otherwise the cloth's colour.
Color Human::sleeve() const
{
    if (top == "tank" || top == "none" || top == "loincloth" || top == "vest" || top == "fur" || top == "rags") return skin;
    if (top == "feathers") return c1;
    if (top == "overall") return hex(0xf4f4ee);
    return c1;
}

// The sleeve runs from shoulder to hand, and the hand's disc then covers its round end. Without
// gloves the disc is half a unit larger than the sleeve's radius, 6 or, for a buff figure, 7.5, so
// it always shows around the end.
void Human::arm(double sx, double sy, double hx, double hy, bool gloves)
{
    double r = buff ? 7 : 5.5;
    path0();
    path::capsule(cr, sx, sy, hx, hy, r);
    partC(sleeve());
    path0();
    path::circle(cr, hx, hy, gloves ? 8 : r + 0.5);
    // Gloves win over the skin, and a metal skin turns the bare hand grey.
    partC(gloves ? hex(0xe84855) : (L.get("skin") == "metal" ? hex(0x9aa7b8) : skin));
}

void Human::drawLeftArm()
{
    bool gloves = item == "gloves";
    // The arm begins 2 units inside the shoulder and 6 below its top, so its round end overlaps
    // the body and no gap opens at the joint.
    arm(50 - shoulder + 2, bodyTop + 6, handLX, handLY, gloves);
    if (L.has("shield")) drawShield();
}

void Human::drawRightHand()
{
    bool gloves = item == "gloves";
    arm(50 + shoulder - 2, bodyTop + 6, handRX, handRY, gloves);
}

void Human::drawShield()
{
    std::string s = L.get("shield");
    // Placed from the left hand, so it follows when the hand moves: a hand at 26, 81 puts the
    // centre at 24, 77, and the shield, drawn after the arm, covers it.
    double x = handLX - 2, y = handLY - 4;
    path0();
    if (s == "round") {
        path::circle(cr, x, y, 13);
        partC(hex(0xb07d4f));
        path0();
        path::circle(cr, x, y, 4);
        partC(hex(0xc9d1d9));
    } else {
        // Any value other than "round" is taken as a colour name for the pointed shield.
        Color sc = namedColor(s, hex(0x3a86ff));
        cairo_move_to(cr, x - 12, y - 14);
        cairo_line_to(cr, x + 12, y - 14);
        cairo_curve_to(cr, x + 12, y + 2, x + 6, y + 10, x, y + 15);
        cairo_curve_to(cr, x - 6, y + 10, x - 12, y + 2, x - 12, y - 14);
        cairo_close_path(cr);
        partC(sc);
        path0();
        path::roundStar(cr, x, y - 2, 5.5, 2.4, 4, 0.8, -90);
        partFlat(cr, hex(0xffd23f), 1);
    }
}

} // namespace gen
