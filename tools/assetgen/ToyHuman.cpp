// Chibi figures: people, monsters and heroes. One head-heavy body plan with swappable hair, headgear,
// outfits, back pieces and a held item; the item sits in the right hand, a shield on the left arm. Each part's
// name picks its painter from a table, so a new part is one painter and one row.
#include "Human.h"

#include <cmath>

namespace gen {

void Human::setup()
{
    static const char* kTops[] = {"red", "blue", "green", "yellow", "orange", "purple", "teal", "pink"};
    skin = skinColor(L.get("skin", "light"));
    c1 = namedColor(L.get("c1"), namedColor(kTops[rng.integer(0, 7)], kWhite));
    c2 = namedColor(L.get("c2"), darker(c1, 0.3));
    legs = namedColor(L.get("legs"), darker(c1, 0.45));
    hairC = hairColor(L.get("hc", "brown"));
    hatC = namedColor(L.get("hatc"), c1);
    backC = namedColor(L.get("backc"), c1);
    top = L.get("top", "tee");
    hair = L.get("hair", "");
    hat = L.get("hat", "");
    head = L.get("head", "");
    item = L.get("item", "");
    back = L.get("back", "");
    face = L.get("face", "smile");
    fat = L.has("fat");
    buff = L.has("buff");
    if (L.has("big")) headR = 27;
    if (fat) { shoulder = 19; hip = 25; }
    if (buff) { shoulder = 19; hip = 19; }
    longOutfit = top == "robe" || top == "gown" || top == "toga" || top == "labcoat" || top == "trench";
    if (L.has("armsup")) { handRX = 80; handRY = 52; handLX = 20; handLY = 52; }
    else { handRX = 50 + shoulder + 9; handLX = 50 - shoulder - 9; }
}

void Human::run()
{
    setup();
    cairo_save(cr);
    if (L.has("small")) {
        cairo_translate(cr, 50, 107);
        cairo_scale(cr, 0.88, 0.88);
        cairo_translate(cr, -50, -107);
    }
    const HeldItem* held = heldItem();
    const bool itemBehind = held && held->behind;
    drawBack();
    drawHairBack();
    if (itemBehind) drawItem();
    drawLegs();
    drawTorso();
    drawLeftArm();
    drawHead();
    drawFaceAndExtras();
    drawHairFront();
    drawHat();
    if (!itemBehind) drawItem();
    drawRightHand();
    cairo_restore(cr);
}

void drawHuman(ToyCtx& t)
{
    Human h(t);
    h.run();
}

} // namespace gen
