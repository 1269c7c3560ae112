// Chibi figures' held items, drawn around the right hand.
#include "Human.h"

#include <cmath>

namespace gen {

// x is the blade's centre line and y its base; the tip is at y - len. The point is as tall as the
// blade is wide: with len 38 and width 5.5 the edges begin to close in at y - 32.5. The shine
// stops 2 short of that, so len must be well above width.
void Human::blade(double x, double y, double len, Color c, double width)
{
    path0();
    path::roundPoly(cr, {{x - width / 2, y}, {x + width / 2, y}, {x + width / 2, y - len + width}, {x, y - len}, {x - width / 2, y - len + width}}, 1);
    partC(c);
    path0();
    cairo_move_to(cr, x, y - 2);
    cairo_line_to(cr, x, y - len + width + 2);
    ink(cr, 1, withAlpha(kWhite, 0.7));
}

// w is the full thickness, halved here because the capsule takes a radius. Callers rely on being
// able to paint heads and grips over the ends afterwards.
void Human::stick(double x1, double y1, double x2, double y2, double w, Color c)
{
    path0();
    path::capsule(cr, x1, y1, x2, y2, w / 2);
    partC(c);
}

// Looks up the painter for item. A null result means there is nothing to draw, while an unknown
// name is an error. The returned pointer leads into a static map that is never changed, so it
// stays valid and the caller must not free it.
const Human::HeldItem* Human::heldItem() const
{
    // "gloves" are no item of their own: the hands draw them.
    static const std::map<std::string, HeldItem> kItems = {
        {"sword", {&Human::itemSword, false}}, {"holysword", {&Human::itemSword, false}},
        {"darksword", {&Human::itemSword, false}}, {"greatsword", {&Human::itemSword, false}},
        {"katana", {&Human::itemSword, false}}, {"rapier", {&Human::itemSword, false}},
        {"scimitar", {&Human::itemSword, false}},
        {"dagger", {&Human::itemDagger, false}}, {"kunai", {&Human::itemDagger, false}},
        {"cleaver", {&Human::itemDagger, false}}, {"stake", {&Human::itemDagger, false}},
        {"axe", {&Human::itemAxe, false}}, {"hammer", {&Human::itemAxe, false}},
        {"mjolnir", {&Human::itemAxe, false}}, {"club", {&Human::itemAxe, false}},
        {"spikebat", {&Human::itemAxe, false}}, {"bat", {&Human::itemAxe, false}},
        {"spear", {&Human::itemSpear, true}}, {"lance", {&Human::itemSpear, false}},
        {"pike", {&Human::itemSpear, true}}, {"trident", {&Human::itemSpear, true}},
        {"glaive", {&Human::itemSpear, true}},
        {"staff", {&Human::itemStaff, true}}, {"woodstaff", {&Human::itemStaff, true}},
        {"orbstaff", {&Human::itemStaff, true}}, {"starstaff", {&Human::itemStaff, true}},
        {"crossstaff", {&Human::itemStaff, true}}, {"skullstaff", {&Human::itemStaff, true}},
        {"totem", {&Human::itemStaff, true}},
        {"wand", {&Human::itemWand, false}}, {"heartwand", {&Human::itemWand, false}},
        {"icewand", {&Human::itemWand, false}},
        {"bow", {&Human::itemBow, false}}, {"crossbow", {&Human::itemBow, false}},
        {"rifle", {&Human::itemRifle, false}}, {"sniper", {&Human::itemRifle, false}},
        {"tommygun", {&Human::itemRifle, false}}, {"pistol", {&Human::itemRifle, false}},
        {"flamer", {&Human::itemRifle, false}},
        {"chainsaw", {&Human::itemChainsaw, false}},
        {"briefcase", {&Human::itemBriefcase, false}}, {"purse", {&Human::itemBriefcase, false}},
        {"sack", {&Human::itemBriefcase, false}},
        {"cane", {&Human::itemCane, false}},
        {"baton", {&Human::itemBaton, false}},
        {"cross", {&Human::itemCross, false}},
        {"riotshield", {&Human::itemRiotshield, false}},
        {"towershield", {&Human::itemTowershield, false}},
        {"mower", {&Human::itemMower, false}},
        {"syringe", {&Human::itemSyringe, false}},
        {"lute", {&Human::itemLute, false}}, {"lyre", {&Human::itemLute, false}},
        {"flask", {&Human::itemFlask, false}},
        {"balloons", {&Human::itemBalloons, false}},
        {"bomb", {&Human::itemBomb, false}},
        {"lightning", {&Human::itemLightning, false}},
        {"scythe", {&Human::itemScythe, true}},
        {"shuriken", {&Human::itemShuriken, false}},
        {"claws", {&Human::itemClaws, false}},
        {"orb", {&Human::itemOrb, false}},
        {"sceptre", {&Human::itemSceptre, false}},
    };
    if (item.empty() || item == "gloves") return nullptr;
    auto it = kItems.find(item);
    // The next line reads through the iterator, so this relies on fail() not returning.
    if (it == kItems.end()) fail("a toy's description holds the item \"" + item + "\", which nothing draws");
    return &it->second;
}

// Passes the right hand's position to the painter as x and y. Most coordinates below are offsets
// from it, but a few items use fixed canvas heights instead and do not follow the hand up or down.
void Human::drawItem()
{
    if (const HeldItem* held = heldItem()) (this->*held->paint)(handRX, handRY);
}

// Sword, katana and scimitar share the default blade, 38 long and 5.5 wide; the katana differs
// only in its guard's colour. The guard is painted last because it spans y - 8 to y - 3.5 and has
// to cover the blade's base at y - 6.
void Human::itemSword(double x, double y)
{
    double len = item == "greatsword" ? 50 : item == "rapier" ? 44 : 38;
    Color bc = item == "darksword" ? hex(0x6d3fbf) : item == "holysword" ? hex(0xf7f3d0) : steel;
    double w = item == "greatsword" ? 8 : item == "rapier" ? 3 : 5.5;
    blade(x + 1, y - 6, len, bc, w);
    path0();
    path::rrect(cr, x - 8, y - 8, 18, 4.5, 2);
    partC(item == "katana" ? dark : hex(0xf2b705));
    if (item == "holysword" || item == "darksword") {
        gloss(cr, x + 1, y - 30, 5, 14, 0.5, 0);
    }
}

// Cleaver and stake have outlines of their own; dagger and kunai both end in the last branch and
// look the same.
void Human::itemDagger(double x, double y)
{
    if (item == "cleaver") {
        path0();
        path::roundPoly(cr, {{x - 2, y - 4}, {x + 14, y - 4}, {x + 14, y - 20}, {x - 2, y - 22}}, 2);
        partC(steel);
    } else if (item == "stake") {
        path0();
        path::roundPoly(cr, {{x - 3, y + 6}, {x + 3, y + 6}, {x + 2, y - 16}, {x, y - 24}, {x - 2, y - 16}}, 1);
        partC(wood);
    } else {
        blade(x + 1, y - 5, 20, steel, 5);
    }
}

// Draws the haft first, then lays the head over it. The bat has no head branch: its thicker, paler
// haft is the whole item.
void Human::itemAxe(double x, double y)
{
    bool longHaft = item == "axe" || item == "hammer";
    // Axe and hammer reach up to y - 38, the others to y - 28. The hammer's head is placed around
    // the same y - 38, so change both together.
    stick(x, y + 8, x + 3, y - (longHaft ? 38 : 28), item == "bat" || item == "club" || item == "spikebat" ? 6 : 4,
          item == "bat" ? hex(0xe3b778) : wood);
    if (item == "axe") {
        path0();
        cairo_move_to(cr, x + 3, y - 34);
        cairo_curve_to(cr, x + 20, y - 44, x + 24, y - 24, x + 20, y - 18);
        cairo_curve_to(cr, x + 14, y - 22, x + 8, y - 24, x + 3, y - 24);
        cairo_close_path(cr);
        partC(steel);
    } else if (item == "hammer" || item == "mjolnir") {
        double hy = item == "mjolnir" ? y - 16 : y - 38;
        if (item == "mjolnir") stick(x, y + 6, x + 1, y - 12, 4.5, hex(0x8d5524));
        path0();
        path::rrect(cr, x - 10, hy - 9, 24, 16, 3);
        partC(item == "mjolnir" ? hex(0xaab4bf) : steel);
    } else if (item == "club" || item == "spikebat") {
        path0();
        path::ellipse(cr, x + 3, y - 26, 7, 12);
        partC(item == "club" ? hex(0x8d6e4b) : hex(0x8d5524));
        if (item == "spikebat")
            for (int i = 0; i < 5; ++i) {
                path0();
                // The middle spike, i = 2, points straight up and the others fan out in steps of
                // 0.6 radians, to 1.2 on either side. For i = 2 the base lies at y - 40 and the
                // tip 5 further out, at y - 45.
                double a = -M_PI / 2 + (i - 2) * 0.6;
                double sx = x + 3 + std::cos(a) * 7, sy = y - 28 + std::sin(a) * 12;
                path::poly(cr, {{sx - 1.5, sy}, {sx + 1.5, sy}, {sx + std::cos(a) * 5, sy + std::sin(a) * 5}});
                partFlat(cr, steel, 0.9);
            }
    }
}

// The head sits at a fixed canvas height, so only the foot of the shaft follows the hand and the
// shaft stretches between the two. A pike's tip is at 6 - 4 = 2, a spear's at 14 - 4 = 10.
void Human::itemSpear(double x, double y)
{
    double topY = item == "pike" ? 6 : 14;
    stick(x + 1, y + 10, x + 1, topY + 10, 3.5, wood);
    path0();
    if (item == "trident") {
        // The lambda only lays out the path and leaves the stroking to strokeOutlined. The prongs
        // stand 9 to either side of the shaft's x + 1, with the middle one 4 taller.
        strokeOutlined(5.5, 2.6, hex(0xf2b705), [&] {
            cairo_move_to(cr, x - 8, topY + 12);
            cairo_line_to(cr, x - 8, topY + 2);
            cairo_move_to(cr, x + 1, topY + 12);
            cairo_line_to(cr, x + 1, topY - 2);
            cairo_move_to(cr, x + 10, topY + 12);
            cairo_line_to(cr, x + 10, topY + 2);
            cairo_move_to(cr, x - 8, topY + 12);
            cairo_line_to(cr, x + 10, topY + 12);
        });
    } else if (item == "lance") {
        path::poly(cr, {{x - 5, topY + 22}, {x + 7, topY + 22}, {x + 1, topY - 6}});
        partC(steel);
    } else if (item == "glaive") {
        cairo_arc(cr, x + 6, topY + 6, 11, -M_PI * 0.9, M_PI * 0.4);
        // Going back along a smaller arc whose centre is 3 to the left leaves a crescent. The end
        // angles are those of the first arc in reverse, so the two edges meet in short straight
        // ends.
        cairo_arc_negative(cr, x + 3, topY + 6, 7, M_PI * 0.4, -M_PI * 0.9);
        cairo_close_path(cr);
        partC(hex(0xcfe8ff));
    } else {
        path::poly(cr, {{x - 4, topY + 10}, {x + 6, topY + 10}, {x + 1, topY - 4}});
        partC(steel);
    }
}

// The shaft always ends at canvas height 22 and the heads are placed around x + 2 to cover that
// end, so a taller or shorter shaft means moving every head as well.
void Human::itemStaff(double x, double y)
{
    stick(x + 1, y + 14, x + 2, 22, 4.2, item == "woodstaff" ? hex(0x8d6e4b) : wood);
    path0();
    if (item == "orbstaff" || item == "staff") {
        path::circle(cr, x + 2, 18, 7);
        part(cr, item == "orbstaff" ? hex(0xb388eb) : hex(0x8ecae6), lw);
        gloss(cr, x, 16, 3, 2, 0.8);
    } else if (item == "starstaff") {
        path::roundStar(cr, x + 2, 16, 10, 4.5, 5, 1.2);
        part(cr, hex(0xffd23f), lw);
    } else if (item == "crossstaff") {
        // Both bars go into one path and are painted by a single call as one shape.
        path::rrect(cr, x - 0.5, 6, 5, 20, 1.5);
        path::rrect(cr, x - 5, 11, 14, 5, 1.5);
        part(cr, hex(0xf2b705), lw * 0.8);
    } else if (item == "skullstaff") {
        path::ellipse(cr, x + 2, 16, 8, 7);
        partC(hex(0xfff1d0));
        for (int side = -1; side <= 1; side += 2) {
            path0();
            path::circle(cr, x + 2 + side * 3, 16, 2);
            fillSolid(cr, hex(0x8e5cd9));
        }
    } else if (item == "totem") {
        path::rrect(cr, x - 6, 10, 16, 20, 4);
        partC(hex(0xe84855));
        // The totem's face is fixed to "angry" at half size and does not follow the figure's own
        // face.
        drawFace(cr, x + 2, 19, 0.5, "angry", kInk, false);
    } else {
        // Only woodstaff reaches this branch. Its leaves take a number from rng, so drawing this
        // staff advances the sequence for later users.
        path::blob(cr, x + 2, 18, 8, 7, 0.25, rng.next(), 5);
        partC(hex(0x57cc99));
    }
}

// The head is centred about 5 above the stick's end at y - 22 with a size of 7 or 8, so it hides
// that end. Everything but heartwand and icewand gets the five-pointed yellow star.
void Human::itemWand(double x, double y)
{
    stick(x, y + 2, x + 4, y - 22, 3, item == "icewand" ? hex(0xc9d1d9) : hex(0xf4f4ee));
    path0();
    if (item == "heartwand") path::heart(cr, x + 5, y - 27, 7);
    else if (item == "icewand") path::roundStar(cr, x + 5, y - 28, 8, 3, 6, 0.6);
    else path::roundStar(cr, x + 5, y - 27, 8, 3.5, 5, 1);
    part(cr, item == "heartwand" ? hex(0xff5d8f) : item == "icewand" ? hex(0xaee3ff) : hex(0xffd23f), lw * 0.9);
}

void Human::itemBow(double x, double y)
{
    if (item == "bow") {
        strokeOutlined(5.5, 3, hex(0xa0673d), [&] {
            cairo_arc(cr, x - 4, y - 8, 20, -M_PI * 0.45, M_PI * 0.45);
        });
        path0();
        // This angle must match the arc above, because the string joins its two ends. They lie at
        // about x - 0.9, from y - 27.8 to y + 11.8, so the string runs almost through the hand.
        double a = M_PI * 0.45;
        cairo_move_to(cr, x - 4 + std::cos(-a) * 20, y - 8 + std::sin(-a) * 20);
        cairo_line_to(cr, x - 4 + std::cos(a) * 20, y - 8 + std::sin(a) * 20);
        ink(cr, 1, kInk);
    } else {
        // The crossbow is a level stock with a half circle as its bow, bulging forward from x + 8.
        stick(x - 10, y - 6, x + 14, y - 6, 5, hex(0xa0673d));
        path0();
        cairo_arc(cr, x + 8, y - 6, 12, -M_PI * 0.5, M_PI * 0.5);
        ink(cr, 3.2, kInk);
    }
}

// The gun is laid out lying level around the hand and then turned by -0.55 radians, about 31
// degrees, which lifts the muzzle to the right. Parts must be drawn between save and restore to
// share that tilt.
void Human::itemRifle(double x, double y)
{
    double len = item == "sniper" ? 40 : item == "pistol" ? 14 : 30;
    path0();
    cairo_save(cr);
    cairo_translate(cr, x, y - 2);
    cairo_rotate(cr, -0.55);
    // The body starts 8 behind the hand, so its muzzle is at len - 8: 32 for the sniper, 22 for
    // the default length and 6 for the pistol. The flame below starts from the same value.
    path::rrect(cr, -8, -3.5, len, 7, 2.5);
    partC(item == "flamer" ? hex(0xc9d1d9) : dark);
    if (item != "pistol") {
        path0();
        path::rrect(cr, -14, -2, 9, 8, 2);
        partC(hex(0xa0673d));
    }
    if (item == "sniper") {
        path0();
        path::rrect(cr, 6, -8, 14, 4, 2);
        partC(dark);
    }
    if (item == "tommygun") {
        path0();
        path::circle(cr, 10, 6, 5);
        partC(dark);
    }
    if (item == "flamer") {
        path0();
        cairo_move_to(cr, len - 8, -4);
        cairo_curve_to(cr, len + 2, -12, len + 12, -4, len + 14, 0);
        cairo_curve_to(cr, len + 10, 6, len, 8, len - 8, 4);
        cairo_close_path(cr);
        fillVertical(cr, hex(0xfff3a0), hex(0xff6b35));
        ink(cr, 1.2, hex(0xd9480f));
    }
    cairo_restore(cr);
}

// Uses a turned frame like itemRifle, here by about 60 degrees, so the bar points steeply upwards.
// The motor block is painted after the bar and teeth to cover the bar's root.
void Human::itemChainsaw(double x, double y)
{
    path0();
    cairo_save(cr);
    cairo_translate(cr, x - 2, y - 2);
    cairo_rotate(cr, -1.05);
    path::rrect(cr, 6, -5.5, 38, 11, 5.5);
    partC(steel);
    for (int i = 0; i < 9; ++i) {
        path0();
        // Nine teeth of width 4 run from 8 to 44, which is also the bar's end (6 + 38). The 4.0
        // keeps the braced coordinates doubles, since an int computed from i would not be accepted
        // there.
        path::poly(cr, {{8 + i * 4.0, -5.5}, {10 + i * 4.0, -9}, {12 + i * 4.0, -5.5}});
        fillSolid(cr, dark);
    }
    path0();
    path::rrect(cr, -10, -10, 22, 20, 5);
    partC(hex(0xff9f1c));
    path0();
    path::rrect(cr, -6, -14, 12, 6, 3);
    partC(dark);
    cairo_restore(cr);
}

// This "sack" is a held item and has nothing to do with the hat of the same name that hides a
// face.
void Human::itemBriefcase(double x, double y)
{
    path0();
    if (item == "sack") {
        // Takes a number from rng for the uneven outline, which the other bags do not.
        path::blob(cr, x + 4, y + 6, 12, 11, 0.15, rng.next(), 5);
        partC(hex(0xc8a27a));
        TextLook t;
        t.fill = hex(0x2f7a3a);
        drawText(cr, "$", x + 4, y + 8, Font{12, true}, t);
    } else {
        cairo_move_to(cr, x - 3, y + 2);
        // The loop rises to y - 4, around the hand. Its ends reach y + 2 while the case starts at
        // y + 1, so painting the case afterwards hides them.
        cairo_curve_to(cr, x - 3, y - 6, x + 7, y - 6, x + 7, y + 2);
        ink(cr, 2.2, kInk);
        path0();
        path::rrect(cr, x - 9, y + 1, 20, 15, 3);
        partC(item == "purse" ? hex(0xb388eb) : hex(0x8d5524));
    }
}

void Human::itemCane(double x, double y)
{
    strokeOutlined(5.5, 3, hex(0xa0673d), [&] {
        cairo_move_to(cr, x + 4, y + 26);
        cairo_line_to(cr, x + 4, y - 6);
        // The arc starts at x - 1 + 5 = x + 4, where the shaft ends, so the line runs on without a
        // break. Going from 0 to pi in the negative direction takes it over the top, and the hook
        // comes down on the left at x - 6.
        cairo_arc_negative(cr, x - 1, y - 6, 5, 0, M_PI);
    });
}

void Human::itemBaton(double x, double y)
{
    stick(x, y + 4, x + 6, y - 18, 5, hex(0x2f3045));
}

void Human::itemCross(double x, double y)
{
    path0();
    path::rrect(cr, x - 2.5, y - 22, 5, 26, 1.5);
    path::rrect(cr, x - 8, y - 15, 16, 5, 1.5);
    part(cr, hex(0xf2b705), lw * 0.8);
}

// The filling is partly transparent so that the figure shows through. The outline is stroked from
// the same path straight after the fill.
void Human::itemRiotshield(double x, double y)
{
    path0();
    path::rrect(cr, x - 12, y - 30, 22, 44, 5);
    fillSolid(cr, withAlpha(hex(0xaee3ff), 0.75));
    ink(cr, lw);
    TextLook t;
    t.fill = kWhite;
    drawText(cr, "POLICE", x - 1, y - 8, Font{5.5, true}, t);
}

// The outline runs from x - 14 to x + 12, which puts its middle, and so the lower point and the
// emblem, at x - 1.
void Human::itemTowershield(double x, double y)
{
    path0();
    path::roundPoly(cr, {{x - 14, y - 34}, {x + 12, y - 34}, {x + 12, y + 10}, {x - 1, y + 20}, {x - 14, y + 10}}, 5);
    partC(hex(0xf2b705));
    path0();
    path::roundStar(cr, x - 1, y - 10, 8, 3.5, 4, 1);
    partFlat(cr, hex(0xe84855), 1.2);
}

// The mower stands on the ground: its deck and wheels have fixed heights and follow the hand only
// sideways. The handle bridges the gap and ends at 90, inside the deck that starts at 86.
void Human::itemMower(double x, double y)
{
    path0();
    path::rrect(cr, x - 4, 86, 24, 14, 4);
    partC(hex(0xe84855));
    for (int i = 0; i < 2; ++i) {
        path0();
        path::circle(cr, x + i * 18, 102, 4.5);
        partC(dark);
    }
    path0();
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 6, 90);
    ink(cr, 2.5, kInk);
}

// Body and needle are drawn upright around the origin and tilted together by 0.3 radians. Without
// the restore at the end, whatever is drawn next would be tilted too.
void Human::itemSyringe(double x, double y)
{
    path0();
    cairo_save(cr);
    cairo_translate(cr, x + 2, y - 10);
    cairo_rotate(cr, 0.3);
    path::rrect(cr, -4, -12, 8, 20, 2);
    fillSolid(cr, withAlpha(hex(0xaee3ff), 0.9));
    ink(cr, lw * 0.7);
    path0();
    cairo_move_to(cr, 0, -12);
    cairo_line_to(cr, 0, -20);
    ink(cr, 1.4, kInk);
    cairo_restore(cr);
}

// The lute's neck is painted over its body and the sound hole last. The lyre is an open stroked
// frame.
void Human::itemLute(double x, double y)
{
    if (item == "lute") {
        path0();
        path::ellipse(cr, x - 2, y + 2, 10, 12);
        partC(hex(0xd4a373));
        stick(x + 2, y - 6, x + 10, y - 28, 4, hex(0x8d5524));
        path0();
        path::circle(cr, x - 2, y + 2, 3);
        fillSolid(cr, hex(0x4a3b3b));
    } else {
        path0();
        cairo_move_to(cr, x - 8, y - 20);
        cairo_curve_to(cr, x - 14, y - 4, x - 4, y + 4, x + 2, y + 4);
        cairo_curve_to(cr, x + 8, y + 4, x + 18, y - 4, x + 12, y - 20);
        ink(cr, 4.5, hex(0xf2b705));
        path0();
        // The strings stand at x - 3, x + 2 and x + 7, centred in the frame whose arms end at x -
        // 8 and x + 12. They share one path and one stroke.
        for (int i = 0; i < 3; ++i) { cairo_move_to(cr, x - 3 + i * 5, y - 16); cairo_line_to(cr, x - 3 + i * 5, y + 2); }
        ink(cr, 1, kInk);
    }
}

void Human::itemFlask(double x, double y)
{
    path0();
    path::roundPoly(cr, {{x - 3, y - 24}, {x + 5, y - 24}, {x + 5, y - 14}, {x + 14, y + 2}, {x - 12, y + 2}, {x - 3, y - 14}}, 3);
    fillSolid(cr, withAlpha(hex(0xe8f4ff), 0.9));
    ink(cr, lw * 0.8);
    path0();
    // The liquid follows the glass wall: at y - 5 the sloping sides are at about x - 8 and x + 10,
    // the corners used here, and the bottom stays 1 inside. Reshaping the glass means working
    // these points out again.
    path::roundPoly(cr, {{x - 8, y - 5}, {x + 10, y - 5}, {x + 13, y + 1}, {x - 11, y + 1}}, 2);
    fillSolid(cr, hex(0x57e389));
    path0();
    path::circle(cr, x + 2, y - 28, 3);
    fillSolid(cr, withAlpha(hex(0x57e389), 0.7));
}

// The balloons hang at fixed canvas heights, so the strings grow or shrink with the hand. All the
// strings are drawn in a loop of their own first, otherwise a later string could cross a balloon
// already painted.
void Human::itemBalloons(double x, double y)
{
    const Color bc[3] = {hex(0xff5d8f), hex(0xffd23f), hex(0x3a86ff)};
    const double bx[3] = {x - 12, x + 2, x + 12}, by[3] = {18, 8, 22};
    for (int i = 0; i < 3; ++i) {
        path0();
        cairo_move_to(cr, x, y);
        // The balloon's vertical radius is 10, so the string ends exactly at its lower edge.
        cairo_line_to(cr, bx[i], by[i] + 10);
        ink(cr, 1, kInk);
    }
    for (int i = 0; i < 3; ++i) {
        path0();
        path::ellipse(cr, bx[i], by[i], 8, 10);
        partC(bc[i]);
        gloss(cr, bx[i] - 3, by[i] - 4, 2.5, 1.8, 0.8);
    }
}

// The fuse starts on the rim, as (6, -8) from the centre is 10 away, the radius. The spark is
// painted over its far end.
void Human::itemBomb(double x, double y)
{
    path0();
    path::circle(cr, x + 4, y - 6, 10);
    partC(hex(0x3d4452));
    path0();
    cairo_move_to(cr, x + 10, y - 14);
    cairo_curve_to(cr, x + 14, y - 20, x + 18, y - 18, x + 18, y - 24);
    ink(cr, 1.6, hex(0xa0673d));
    path0();
    path::roundStar(cr, x + 18, y - 26, 5, 2, 6, 0.5);
    fillSolid(cr, hex(0xffd23f));
    gloss(cr, x, y - 10, 3, 2, 0.7);
}

void Human::itemLightning(double x, double y)
{
    path0();
    path::poly(cr, {{x + 6, y - 42}, {x - 6, y - 18}, {x + 2, y - 18}, {x - 6, y + 2}, {x + 12, y - 24}, {x + 4, y - 24}, {x + 12, y - 42}});
    partFlat(cr, hex(0xffe14d), lw * 0.9);
}

// The blade and the top of the handle have fixed heights; only the foot follows the hand. The
// blade sweeps left to x - 34, and its root from 12 to 20 lies across the handle just below the
// top.
void Human::itemScythe(double x, double y)
{
    stick(x, y + 20, x + 2, 10, 4, hex(0x4a3b3b));
    path0();
    cairo_move_to(cr, x + 2, 12);
    cairo_curve_to(cr, x - 14, 2, x - 30, 12, x - 34, 24);
    cairo_curve_to(cr, x - 24, 16, x - 10, 16, x + 2, 20);
    cairo_close_path(cr);
    partC(steel);
}

void Human::itemShuriken(double x, double y)
{
    path0();
    path::star(cr, x + 4, y - 10, 10, 3, 4, 0);
    partC(steel);
    path0();
    path::circle(cr, x + 4, y - 10, 2);
    fillSolid(cr, kInk);
}

void Human::itemClaws(double x, double y)
{
    for (int i = 0; i < 3; ++i) {
        path0();
        // The bases are 3 wide and 4 apart, leaving a gap of 1 between claws. The tips lean to the
        // right, beyond their own bases.
        path::poly(cr, {{x - 4 + i * 4.0, y - 4}, {x - 1 + i * 4.0, y - 4}, {x + 1 + i * 4.0, y - 18}});
        partFlat(cr, steel, 1);
    }
}

// The lower edge is at y - 10 + 9 = y - 1, so the orb seems to rest on the hand.
void Human::itemOrb(double x, double y)
{
    path0();
    path::circle(cr, x + 2, y - 10, 9);
    part(cr, hex(0xb388eb), lw);
    gloss(cr, x - 1, y - 13, 3.5, 2.5, 0.8);
}

// The layers go upwards: the gem's lower edge at y - 22.5 hides the rod's end at y - 24, and the
// crown's base at y - 33 covers the top of the gem, which reaches y - 35.5. Gem and crown share
// the centre x + 3.5, so move them together.
void Human::itemSceptre(double x, double y)
{
    stick(x, y + 5, x + 3, y - 24, 3.8, hex(0xd99a06));
    path0();
    path::circle(cr, x + 3.5, y - 29, 6.5);
    part(cr, hex(0xe0324b), lw * 0.9);
    gloss(cr, x + 1.5, y - 31, 2.5, 1.8, 0.8);
    path0();
    path::poly(cr, {{x - 3.5, y - 33}, {x + 10.5, y - 33}, {x + 9, y - 40}, {x + 6.5, y - 35.5}, {x + 3.5, y - 41},
                    {x + 0.5, y - 35.5}, {x - 2, y - 40}});
    part(cr, hex(0xffd23f), lw * 0.8);
}

} // namespace gen
