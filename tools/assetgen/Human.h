// The chibi figure's painter: the look of one figure, read once, and one painter per part.
#pragma once

#include "Toys.h"

#include <map>
#include <string>
#include <vector>

namespace gen {

// One figure being drawn. The painters live beside their family: HumanBack, HumanBody (legs, torso, arms),
// HumanHead, HumanHair, HumanHats and HumanItems; ToyHuman.cpp reads the look and runs them in order.
struct Human {
    cairo_t* cr;
    Rng& rng;
    const Look& L;
    double lw;
    Color skin, c1, c2, legs, hairC, hatC, backC;
    std::string top, hair, hat, head, item, back, face;
    double headR = 25, headY = 33, bodyTop = 57, bodyBot = 92, shoulder = 15, hip = 19;
    double legTop = 88;
    bool longOutfit = false, fat = false, buff = false;
    double handRX = 74, handRY = 81, handLX = 26, handLY = 81;

    Human(ToyCtx& t) : cr(t.cr), rng(t.rng), L(t.look), lw(t.lw) {}

    // The held items' stock materials.
    const Color wood = hex(0xa0673d), steel = hex(0xd6dde3), dark = hex(0x3d4452);

    void path0() { cairo_new_path(cr); }
    void partC(Color c) { part(cr, c, lw); }

    // Strokes a path twice, a dark line under a coloured one, so thin shafts and rims keep an outline.
    template <class Path>
    void strokeOutlined(double outline, double width, Color c, Path path)
    {
        path0();
        path();
        ink(cr, outline, kInk);
        path0();
        path();
        ink(cr, width, c);
    }

    // Runs the painter the table names for this part. A name the table does not know is a fault of the toy's
    // description, not a part to leave out: the toy would quietly come out without it.
    template <class Painter, class... Args>
    void paint(const std::map<std::string, Painter>& table, const std::string& name, Args... args)
    {
        if (name.empty()) return;
        auto it = table.find(name);
        if (it == table.end()) fail("a toy's description names the part \"" + name + "\", which nothing draws");
        (this->*(it->second))(args...);
    }

    void setup();

    // ---------- back pieces

    void drawBack();
    void backCape();
    void backWings();
    void backBatwings();
    void backFairywings();
    void backJetpack();
    void backGlider();
    void backTank();
    void backQuiver();
    void drawHairBack();

    // ---------- lower body

    void drawLegs();

    // ---------- torso

    std::vector<Pt> torso() const;

    // The tee, the tank top and bare skin are the torso's own colour, drawn with the body.
    void topPlain() {}

    void drawTorso();

    // Clips to the torso's outline (restored by the caller), for patterns that must not spill over its edge.
    void clipTorso();
    void topSuit();
    void topUniform();
    void topArmor();
    void topCamo();
    void topStripes();
    void topJersey();
    void topHero();
    void topGi();
    void topFur();
    void topOverall();
    void topLabcoat();
    void topLeather();
    void topSpacesuit();
    void topGown();
    void topDress();
    void topFeathers();

    // ---------- arms

    Color sleeve() const;
    void arm(double sx, double sy, double hx, double hy, bool gloves);
    void drawLeftArm();
    void drawRightHand();
    void drawShield();

    // ---------- head

    void headCircle(Color c);
    void ears();
    void drawHead();
    void headPumpkin();
    void headRobot();
    void headAlien();
    void headStone();

    // Every other head: the figure's own, with ears, a horn or a nose when the look asks for one.
    void headPlain();
    void drawBeastHead();
    void drawFaceAndExtras();

    // ---------- hair (front)

    // The outline of each cut on the current path, above the head's top `top`.
    struct HairCut {
        void (Human::*shape)(double top);
        bool glossy;
    };

    void drawHairFront();
    void hairSpiky(double);
    void hairMohawk(double top);
    void hairMessy(double);
    void hairCurly(double);
    void hairSlick(double top);
    void hairBun(double top);

    // Short, long, bob, pony, twin: a cap of hair with a fringe.
    void hairCap(double top);

    // ---------- headgear

    void brimCap(Color c, double y, double brimDir);
    void drawHat();
    void hatCap(double top);
    void hatPolice(double);
    void hatArmy(double top);
    void hatNurse(double top);
    void hatCrown(double top);
    void hatWizard(double top);
    void hatHood(double top);
    void hatNinja(double);
    void hatHockey(double);
    void hatKnight(double top);
    void hatKettle(double top);
    void hatLeathercap(double top);
    void hatTophat(double top);
    void hatFeather(double top);
    void hatFeathers(double top);
    void hatViking(double top);
    void hatGladiator(double top);
    void hatMitre(double top);
    void hatAntlers(double top);
    void hatSkull(double top);
    void hatBandana(double top);
    void hatTurban(double top);
    void hatPharaoh(double top);
    void hatHalo(double top);
    void hatGoggles(double);

    // ---------- held items (drawn around the right hand)

    void blade(double x, double y, double len, Color c, double width = 5);
    void stick(double x1, double y1, double x2, double y2, double w, Color c);

    // What a held item is drawn by, and whether it stands behind the figure (long shafts) or in front of it.
    struct HeldItem {
        void (Human::*paint)(double x, double y);
        bool behind;
    };

    const HeldItem* heldItem() const;
    void drawItem();
    void itemSword(double x, double y);
    void itemDagger(double x, double y);
    void itemAxe(double x, double y);
    void itemSpear(double x, double y);
    void itemStaff(double x, double y);
    void itemWand(double x, double y);
    void itemBow(double x, double y);
    void itemRifle(double x, double y);
    void itemChainsaw(double x, double y);
    void itemBriefcase(double x, double y);
    void itemCane(double x, double y);
    void itemBaton(double x, double y);
    void itemCross(double x, double y);
    void itemRiotshield(double x, double y);
    void itemTowershield(double x, double y);
    void itemMower(double x, double y);
    void itemSyringe(double x, double y);
    void itemLute(double x, double y);
    void itemFlask(double x, double y);
    void itemBalloons(double x, double y);
    void itemBomb(double x, double y);
    void itemLightning(double x, double y);
    void itemScythe(double x, double y);
    void itemShuriken(double x, double y);
    void itemClaws(double x, double y);
    void itemOrb(double x, double y);

    // A ruler's sceptre: a gold rod topped by a red jewel in a small crown.
    void itemSceptre(double x, double y);
    void run();
};

} // namespace gen
