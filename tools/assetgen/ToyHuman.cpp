// Chibi figures: people, monsters and heroes. One head-heavy body plan with swappable hair, headgear,
// outfits, back pieces and a held item; the item sits in the right hand, a shield on the left arm. Each part's
// name picks its painter from a table, so a new part is one painter and one row.
#include "Toys.h"

#include <cmath>
#include <map>
#include <string>

namespace gen {

namespace {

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

    void setup()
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

    // ---------- back pieces

    void drawBack()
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

    void backCape()
    {
        path0();
        path::roundPoly(cr, {{50 - shoulder + 2, 58}, {50 + shoulder - 2, 58}, {50 + shoulder + 12, 104}, {50 - shoulder - 12, 104}}, 5);
        partC(backC);
        path0();
        path::roundPoly(cr, {{50 - shoulder + 5, 62}, {50 + shoulder - 5, 62}, {50 + shoulder + 7, 101}, {50 - shoulder - 7, 101}}, 4);
        fillSolid(cr, L.get("backc") == "black" ? hex(0xc0143c) : darker(backC, 0.25));
        path0();
    }

    void backWings()
    {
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
            for (int f = 0; f < 3; ++f) {
                path0();
                cairo_move_to(cr, bx + side * (12 + f * 9), 52 + f * 3);
                cairo_curve_to(cr, bx + side * (16 + f * 9), 60 + f * 3, bx + side * (14 + f * 8), 66 + f * 2, bx + side * (8 + f * 7), 72);
                ink(cr, 1.3, withAlpha(darker(wc, 0.45), 0.8));
            }
        }
    }

    void backBatwings()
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
            path0();
            cairo_move_to(cr, bx + side * 18, 36);
            cairo_line_to(cr, bx + side * 30, 64);
            cairo_move_to(cr, bx + side * 18, 36);
            cairo_line_to(cr, bx + side * 16, 72);
            ink(cr, 1.3, darker(backC, 0.45));
        }
    }

    void backFairywings()
    {
        for (int side = -1; side <= 1; side += 2) {
            path0();
            cairo_save(cr);
            cairo_translate(cr, 50 + side * 24, 56);
            cairo_rotate(cr, side * -0.5);
            path::ellipse(cr, 0, 0, 17, 11);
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

    void backJetpack()
    {
        for (int side = -1; side <= 1; side += 2) {
            double x = 50 + side * 21;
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

    void backGlider()
    {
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

    void backTank()
    {
        path0();
        path::rrect(cr, 50 - shoulder - 10, 58, 13, 32, 6);
        partC(hex(0xe84855));
    }

    void backQuiver()
    {
        path0();
        cairo_save(cr);
        cairo_translate(cr, 36, 66);
        cairo_rotate(cr, -0.45);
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

    void drawHairBack()
    {
        if (hair == "long" || hair == "twin") {
            path0();
            if (hair == "long") {
                path::rrect(cr, 50 - headR - 2, headY - 4, 2 * headR + 4, 44, 14);
            } else {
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

    // ---------- lower body

    void drawLegs()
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

    // ---------- torso

    std::vector<Pt> torso() const
    {
        if (longOutfit) return {{50 - shoulder, bodyTop}, {50 + shoulder, bodyTop}, {50 + hip + 6, 104}, {50 - hip - 6, 104}};
        if (top == "dress" || top == "feathers") return {{50 - shoulder + 1, bodyTop}, {50 + shoulder - 1, bodyTop}, {50 + hip + 6, 94}, {50 - hip - 6, 94}};
        return {{50 - shoulder, bodyTop}, {50 + shoulder, bodyTop}, {50 + hip, bodyBot}, {50 - hip, bodyBot}};
    }

    // The tee, the tank top and bare skin are the torso's own colour, drawn with the body.
    void topPlain() {}

    void drawTorso()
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
        if (top == "none" || top == "loincloth" || top == "tank") body = top == "tank" ? c1 : skin;
        if (top == "camo") body = c1;
        path0();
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

    // Clips to the torso's outline (restored by the caller), for patterns that must not spill over its edge.
    void clipTorso()
    {
        cairo_save(cr);
        path0();
        if (fat) path::ellipse(cr, 50, 77, hip + 1, 21);
        else path::roundPoly(cr, torso(), 7);
        cairo_clip(cr);
    }

    void topSuit()
    {
        clipTorso();
        path0();
        path::poly(cr, {{44, bodyTop - 1}, {56, bodyTop - 1}, {50, bodyTop + 16}});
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
        path0();
        path::circle(cr, 50, bodyTop + 24, 1.5);
        fillSolid(cr, darker(c1, 0.5));
    }

    void topUniform()
    {
        clipTorso();
        path0();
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

    void topArmor()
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

    void topCamo()
    {
        clipTorso();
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

    void topStripes()
    {
        clipTorso();
        for (double y = bodyTop + 4; y < 108; y += 8) {
            path0();
            path::rrect(cr, 20, y, 60, 4, 0);
            fillSolid(cr, top == "prison" ? withAlpha(kWhite, 0.85) : hex(0xf4f4ee));
        }
        cairo_restore(cr);
        if (top == "prison") {
            path0();
            path::rrect(cr, 53, 64, 12, 7, 1.5);
            partFlat(cr, kWhite, 1);
        }
    }

    void topJersey()
    {
        TextLook n;
        n.fill = kWhite;
        n.outline = darker(c1, 0.5);
        n.outlineWidth = 1.4;
        drawText(cr, "7", 50, 75, Font{15, true}, n);
    }

    void topHero()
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

    void topGi()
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

    void topFur()
    {
        if (top == "loincloth" || top == "fur") {
            path0();
            path::poly(cr, {{50 - hip, 82}, {50 + hip, 82}, {50 + hip - 2, 95}, {50 + 5, 92}, {50, 97}, {50 - 5, 92}, {50 - hip + 2, 95}});
            partC(top == "fur" ? hex(0xc8a27a) : c1);
        }
        if (top == "fur") {
            path0();
            path::blob(cr, 50, bodyTop + 3, shoulder + 5, 6, 0.25, rng.next(), 6);
            partC(hex(0xd9c2a0));
        }
        if (top == "rags" || top == "tornshirt") {
            path0();
            path::poly(cr, {{50 - hip, 90}, {50 - hip + 6, 95}, {50 - 6, 90}, {50, 96}, {50 + 7, 90}, {50 + hip - 4, 95}, {50 + hip, 90}});
            fillSolid(cr, c1);
            ink(cr, lw * 0.8);
            if (top == "tornshirt") {
                path0();
                path::poly(cr, {{56, 70}, {61, 76}, {55, 80}});
                fillSolid(cr, skin);
            }
        }
    }

    void topOverall()
    {
        path0();
        path::rrect(cr, 40, 68, 20, 24, 4);
        partFlat(cr, darker(c1, 0.15), 1.3);
        for (int side = -1; side <= 1; side += 2) {
            path0();
            cairo_move_to(cr, 50 + side * 8, 68);
            cairo_line_to(cr, 50 + side * 12, bodyTop);
            ink(cr, 3, darker(c1, 0.3));
        }
    }

    void topLabcoat()
    {
        path0();
        cairo_move_to(cr, 50, bodyTop + 4);
        cairo_line_to(cr, 50, 104);
        ink(cr, 1.3, hex(0xb8c0cc));
        path0();
        path::rrect(cr, 56, 74, 8, 7, 1.5);
        partFlat(cr, kWhite, 1.1);
    }

    void topLeather()
    {
        path0();
        cairo_move_to(cr, 50, bodyTop + 3);
        cairo_line_to(cr, 50, bodyBot);
        ink(cr, 1.3, darker(c1, 0.5));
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
                    double x = 50 + side * (shoulder - 2 - i * 4), y = bodyTop + 1;
                    path::poly(cr, {{x - 2, y}, {x + 2, y}, {x, y - 5}});
                    partFlat(cr, hex(0xd6dde3), 1);
                }
        }
    }

    void topSpacesuit()
    {
        path0();
        path::rrect(cr, 50 - hip, 84, 2 * hip, 5, 2);
        fillSolid(cr, darker(c1, 0.35));
        path0();
        path::circle(cr, 56, 68, 3);
        fillSolid(cr, top == "spacesuit" ? hex(0x3a86ff) : kWhite);
    }

    void topGown()
    {
        path0();
        cairo_move_to(cr, 30, 90);
        cairo_curve_to(cr, 40, 94, 60, 94, 70, 90);
        ink(cr, 1.4, darker(c1, 0.35));
        path0();
        path::heart(cr, 50, 66, 4);
        fillSolid(cr, lighter(c1, 0.5));
    }

    void topDress()
    {
        path0();
        cairo_move_to(cr, 50 - shoulder - 1, 70);
        cairo_line_to(cr, 50 + shoulder + 1, 70);
        ink(cr, 2, darker(c1, 0.25));
    }

    void topFeathers()
    {
        for (int i = 0; i < 4; ++i) {
            path0();
            cairo_arc(cr, 36 + i * 9.5, 88, 5, 0, M_PI);
            ink(cr, 1.2, darker(c1, 0.4));
        }
    }

    // ---------- arms

    Color sleeve() const
    {
        if (top == "tank" || top == "none" || top == "loincloth" || top == "vest" || top == "fur" || top == "rags") return skin;
        if (top == "feathers") return c1;
        if (top == "overall") return hex(0xf4f4ee);
        return c1;
    }

    void arm(double sx, double sy, double hx, double hy, bool gloves)
    {
        double r = buff ? 7 : 5.5;
        path0();
        path::capsule(cr, sx, sy, hx, hy, r);
        partC(sleeve());
        path0();
        path::circle(cr, hx, hy, gloves ? 8 : r + 0.5);
        partC(gloves ? hex(0xe84855) : (L.get("skin") == "metal" ? hex(0x9aa7b8) : skin));
    }

    void drawLeftArm()
    {
        bool gloves = item == "gloves";
        arm(50 - shoulder + 2, bodyTop + 6, handLX, handLY, gloves);
        if (L.has("shield")) drawShield();
    }
    void drawRightHand()
    {
        bool gloves = item == "gloves";
        arm(50 + shoulder - 2, bodyTop + 6, handRX, handRY, gloves);
    }

    void drawShield()
    {
        std::string s = L.get("shield");
        double x = handLX - 2, y = handLY - 4;
        path0();
        if (s == "round") {
            path::circle(cr, x, y, 13);
            partC(hex(0xb07d4f));
            path0();
            path::circle(cr, x, y, 4);
            partC(hex(0xc9d1d9));
        } else {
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

    // ---------- head

    void headCircle(Color c)
    {
        path0();
        path::ellipse(cr, 50, headY, headR + 1, headR);
        partC(c);
    }

    void ears()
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

    void drawHead()
    {
        static const std::map<std::string, void (Human::*)()> kHeads = {
            {"pumpkin", &Human::headPumpkin},
            {"robot", &Human::headRobot},
            {"alien", &Human::headAlien},
            {"wolf", &Human::drawBeastHead}, {"tiger", &Human::drawBeastHead}, {"bull", &Human::drawBeastHead},
            {"goat", &Human::drawBeastHead},
            {"stone", &Human::headStone}, {"stump", &Human::headStone},
        };
        auto it = kHeads.find(head);
        if (it != kHeads.end()) (this->*(it->second))();
        else headPlain();
    }

    void headPumpkin()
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
        path::poly(cr, {{35, headY + 6}, {40, headY + 11}, {45, headY + 7}, {50, headY + 12}, {55, headY + 7}, {60, headY + 11}, {65, headY + 6}, {60, headY + 15}, {40, headY + 15}});
        fillSolid(cr, hex(0x3b1f0e));
        path0();
    }

    void headRobot()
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
            path::rrect(cr, 50 + side * (headR + 1) - 3, headY - 6, 6, 12, 2);
            partC(hex(0xe84855));
        }
        gloss(cr, 38, headY - 16, 7, 3.5, 0.7);
    }

    void headAlien()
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
            cairo_save(cr);
            cairo_translate(cr, 50 + side * 10, headY + 1);
            cairo_rotate(cr, side * 0.5);
            path::ellipse(cr, 0, 0, 7.5, 4.5);
            cairo_restore(cr);
            fillSolid(cr, hex(0x1d1b2e));
            path0();
            path::circle(cr, 50 + side * 10 + 2, headY - 1, 1.4);
            fillSolid(cr, kWhite);
        }
        path0();
        cairo_arc(cr, 50, headY + 9, 3, 0.2 * M_PI, 0.8 * M_PI);
        ink(cr, 1.5);
    }

    void headStone()
    {
        Color c = head == "stone" ? skin : hex(0xb4814f);
        path0();
        if (head == "stone") path::roundPoly(cr, {{26, headY - 18}, {44, headY - 26}, {68, headY - 22}, {76, headY}, {70, headY + 22}, {30, headY + 22}, {24, headY + 2}}, 6);
        else path::rrect(cr, 26, headY - 22, 48, 46, 10);
        partC(c);
        if (head == "stump") {
            path0();
            path::ellipse(cr, 50, headY - 22, 24, 6);
            partC(hex(0xe8c08a));
            path0();
            path::ellipse(cr, 50, headY - 22, 12, 3);
            ink(cr, 1.1, hex(0x9a6b47));
            for (int i = 0; i < 3; ++i) {
                path0();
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

    // Every other head: the figure's own, with ears, a horn or a nose when the look asks for one.
    void headPlain()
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

    void drawBeastHead()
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
                path::poly(cr, {{50.0 + side * 4, headY + 13}, {50.0 + side * 7, headY + 13}, {50.0 + side * 5.5, headY + 17}});
                fillSolid(cr, kWhite);
            }
        }
    }

    void drawFaceAndExtras()
    {
        if (!head.empty()) return;
        bool masked = hat == "ninja" || hat == "balaclava" || hat == "hockey" || hat == "sack" || hat == "gasmask"
                   || hat == "greathelm" || hat == "knight";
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
        drawFace(cr, 50, fy, 1.0, f, L.get("skin") == "pale" ? hex(0x8a1c3c) : kInk, L.get("skin", "light") == "light" || L.get("skin") == "pale");
        if (L.has("stitch")) {
            path0();
            cairo_move_to(cr, 36, headY - 12);
            cairo_line_to(cr, 44, headY - 6);
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, 37 + i * 3, headY - 8 - i * 2.5);
                cairo_line_to(cr, 40 + i * 3, headY - 12 - i * 0.5);
            }
            ink(cr, 1.2);
        }
        if (L.has("beard")) {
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

    // ---------- hair (front)

    // The outline of each cut on the current path, above the head's top `top`.
    struct HairCut {
        void (Human::*shape)(double top);
        bool glossy;
    };

    void drawHairFront()
    {
        if (!head.empty() || hair == "bald" || hair.empty()) {
            if (hair == "bald") {
                for (int side = -1; side <= 1; side += 2) {
                    path0();
                    path::ellipse(cr, 50 + side * (headR - 2), headY - 4, 5, 8);
                    partC(hairColor(L.get("hc", "white")));
                }
                gloss(cr, 42, headY - 17, 7, 3.5, 0.55);
            }
            return;
        }
        // A cut that fills itself takes no gloss and no bow; every name the table does not know is a plain cap.
        static const std::map<std::string, HairCut> kCuts = {
            {"spiky", {&Human::hairSpiky, true}}, {"mohawk", {&Human::hairMohawk, false}},
            {"messy", {&Human::hairMessy, true}}, {"wild", {&Human::hairMessy, true}},
            {"curly", {&Human::hairCurly, false}}, {"slick", {&Human::hairSlick, true}}, {"bun", {&Human::hairBun, true}},
        };
        auto it = kCuts.find(hair);
        const HairCut cut = it == kCuts.end() ? HairCut{&Human::hairCap, true} : it->second;
        double top = headY - headR - 1;
        path0();
        (this->*cut.shape)(top);
        if (!cut.glossy) return;
        partC(hairC);
        gloss(cr, 40, top + 7, 7, 3, 0.45);
        if (L.has("bow")) {
            Color bc = namedColor(L.get("bow"), hex(0xff5d8f));
            double x = 50 + headR - 6, y = top + 6;
            for (int side = -1; side <= 1; side += 2) {
                path0();
                path::poly(cr, {{x, y}, {x + side * 10, y - 6}, {x + side * 10, y + 6}});
                partC(bc);
            }
            path0();
            path::circle(cr, x, y, 3);
            partC(bc);
        }
    }

    void hairSpiky(double)
    {
        std::vector<Pt> p;
        p.push_back({50 - headR - 1, headY + 2});
        for (int i = 0; i <= 6; ++i) {
            double a = M_PI + i * M_PI / 6;
            double r1 = headR + 1, r2 = headR + 10;
            p.push_back({50 + std::cos(a - 0.13) * r1, headY + std::sin(a - 0.13) * r1});
            if (i < 6) p.push_back({50 + std::cos(a + M_PI / 12) * r2, headY - 2 + std::sin(a + M_PI / 12) * r2});
        }
        p.push_back({50 + headR + 1, headY + 2});
        p.push_back({60, headY - 12});
        p.push_back({50, headY - 9});
        p.push_back({40, headY - 12});
        path::roundPoly(cr, p, 1.5);
    }

    void hairMohawk(double top)
    {
        path::roundPoly(cr, {{44, headY - headR + 4}, {42, top - 10}, {50, top - 16}, {58, top - 10}, {56, headY - headR + 4}}, 3);
        partC(hairC);
    }

    void hairMessy(double)
    {
        double k = hair == "wild" ? 8 : 3;
        path::blob(cr, 50, headY - 12, headR + k, 14 + k * 0.5, 0.22, rng.next(), 9);
    }

    void hairCurly(double)
    {
        for (int i = 0; i < 7; ++i) {
            double a = M_PI + i * M_PI / 6;
            path::circle(cr, 50 + std::cos(a) * (headR - 1), headY - 4 + std::sin(a) * (headR - 2), 7.5);
        }
        partC(hairC);
    }

    void hairSlick(double top)
    {
        cairo_move_to(cr, 50 - headR - 1, headY + 2);
        cairo_curve_to(cr, 50 - headR - 2, top - 4, 50 + headR + 2, top - 4, 50 + headR + 1, headY + 2);
        cairo_line_to(cr, 50 + headR - 6, headY - 10);
        cairo_line_to(cr, 50, headY - 16);
        cairo_line_to(cr, 50 - headR + 6, headY - 10);
        cairo_close_path(cr);
    }

    void hairBun(double top)
    {
        path::circle(cr, 50, top - 3, 9);
        partC(hairC);
        path0();
        cairo_move_to(cr, 50 - headR - 1, headY);
        cairo_curve_to(cr, 50 - headR, top - 2, 50 + headR, top - 2, 50 + headR + 1, headY);
        cairo_curve_to(cr, 50 + 10, headY - 14, 50 - 10, headY - 14, 50 - headR - 1, headY);
        cairo_close_path(cr);
    }

    // Short, long, bob, pony, twin: a cap of hair with a fringe.
    void hairCap(double top)
    {
        double side = (hair == "bob" || hair == "long") ? headY + 10 : headY + 1;
        cairo_move_to(cr, 50 - headR - 1.5, side);
        cairo_curve_to(cr, 50 - headR - 4, top - 6, 50 + headR + 4, top - 6, 50 + headR + 1.5, side);
        cairo_line_to(cr, 50 + headR - 5, headY - 6);
        cairo_curve_to(cr, 56, headY - 8, 54, headY - 12, 50, headY - 14);
        cairo_curve_to(cr, 46, headY - 9, 40, headY - 8, 50 - headR + 5, headY - 6);
        cairo_close_path(cr);
    }

    // ---------- headgear

    void brimCap(Color c, double y, double brimDir)
    {
        path0();
        cairo_move_to(cr, 50 - headR, y);
        cairo_curve_to(cr, 50 - headR, y - 30, 50 + headR, y - 30, 50 + headR, y);
        cairo_close_path(cr);
        partC(c);
        path0();
        if (brimDir != 0) path::ellipse(cr, 50 + brimDir * 12, y, 20, 4.5);
        else path::ellipse(cr, 50, y, headR + 4, 4.5);
        partC(darker(c, 0.15));
    }

    void drawHat()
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
        if (L.has("horns") && hat != "hood") {
            for (int side = -1; side <= 1; side += 2) {
                path0();
                path::roundPoly(cr, {{50.0 + side * 10, top + 4}, {50.0 + side * 18, top + 2}, {50.0 + side * 22, top - 12}}, 1.5);
                partC(hex(0x4a4e69));
            }
        }
    }

    void hatCap(double top)
    {
        brimCap(hatC, headY - 8, 1);
        path0();
        path::circle(cr, 50, top - 2, 2.5);
        fillSolid(cr, darker(hatC, 0.3));
    }

    void hatPolice(double)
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

    void hatArmy(double top)
    {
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
            fillSolid(cr, withAlpha(hex(0xaee3ff), 0.55));
            ink(cr, lw * 0.8);
            gloss(cr, 40, headY, 6, 3, 0.7);
        }
        if (hat == "football") {
            path0();
            cairo_move_to(cr, 34, headY + 10);
            cairo_line_to(cr, 66, headY + 10);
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
            partC(darker(hc, 0.15));
        }
        gloss(cr, 40, top - 2, 8, 3.5, 0.5);
    }

    void hatNurse(double top)
    {
        path0();
        path::roundPoly(cr, {{34, headY - 20}, {66, headY - 20}, {62, top - 6}, {38, top - 6}}, 3);
        partC(kWhite);
        path0();
        path::rrect(cr, 47.5, top - 4, 5, 12, 1);
        path::rrect(cr, 44, top + 0.5, 12, 5, 1);
        fillSolid(cr, hex(0xe84855));
    }

    void hatCrown(double top)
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
                path::roundPoly(cr, {{50.0 + i * 8 - 3, top + 4}, {50.0 + i * 8 + 3, top + 4}, {50.0 + i * 8, top - 10 + std::abs(i) * 2}}, 1);
                partC(hex(0xfff1d0));
            }
        } else if (hat == "tiara" || hat == "circlet") {
            path0();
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
                double a = M_PI * (1.1 + i * 0.8 / 6);
                path0();
                path::ellipse(cr, 50 + std::cos(a) * (headR + 1), headY - 2 + std::sin(a) * (headR + 1), 4.5, 3);
                partC(lc);
            }
        }
    }

    void hatWizard(double top)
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

    void hatHood(double top)
    {
        path0();
        cairo_move_to(cr, 50 - headR - 5, headY + 16);
        cairo_curve_to(cr, 50 - headR - 8, top - 14, 50 + headR + 8, top - 14, 50 + headR + 5, headY + 16);
        cairo_curve_to(cr, 50 + headR - 4, headY + 6, 50 + headR - 2, headY - 14, 50, headY - 16);
        cairo_curve_to(cr, 50 - headR + 2, headY - 14, 50 - headR + 4, headY + 6, 50 - headR - 5, headY + 16);
        cairo_close_path(cr);
        partC(hatC);
        if (L.has("horns")) {
            for (int side = -1; side <= 1; side += 2) {
                path0();
                path::roundPoly(cr, {{50.0 + side * 12, top + 2}, {50.0 + side * 20, top - 1}, {50.0 + side * 24, top - 14}}, 1.5);
                partC(hex(0xfff1d0));
            }
        }
    }

    void hatNinja(double)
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
        path::roundPoly(cr, {{33, headY - 5}, {67, headY - 5}, {65, headY + 6}, {35, headY + 6}}, 4);
        cairo_save(cr);
        cairo_clip(cr);
        path0();
        path::rrect(cr, 30, headY + 4, 40, 10, 0);
        fillSolid(cr, hatC);
        cairo_restore(cr);
        path0();
        if (hat == "ninja") {
            path::poly(cr, {{50 + headR - 2, headY - 8}, {50 + headR + 12, headY - 14}, {50 + headR + 10, headY - 4}});
            partC(hatC);
        }
    }

    void hatHockey(double)
    {
        Color mc = hat == "hockey" ? hex(0xf4f4ee) : hat == "sack" ? hex(0xc8a27a) : hex(0x6b7a3a);
        path0();
        path::ellipse(cr, 50, headY, headR + 1, headR);
        partC(mc);
        if (hat == "hockey") {
            for (int i = 0; i < 6; ++i) {
                path0();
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

    void hatKnight(double top)
    {
        Color hc = L.get("hatc") == "gold" ? hex(0xf2b705) : hex(0xc9d1d9);
        path0();
        path::roundPoly(cr, {{50 - headR - 1, headY + 16}, {50 - headR - 1, headY - 10}, {50, top - 6}, {50 + headR + 1, headY - 10}, {50 + headR + 1, headY + 16}}, 9);
        partC(hc);
        path0();
        path::rrect(cr, 32, headY - 4, 36, 5, 2);
        fillSolid(cr, hex(0x1d1b2e));
        path0();
        cairo_move_to(cr, 50, top - 4);
        cairo_line_to(cr, 50, headY - 5);
        cairo_move_to(cr, 50, headY + 2);
        cairo_line_to(cr, 50, headY + 15);
        ink(cr, 1.4, darker(hc, 0.4));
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

    void hatKettle(double top)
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

    void hatLeathercap(double top)
    {
        path0();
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
            path::rrect(cr, 50 - headR - 2, headY - 10, 2 * headR + 4, 7, 3);
            partC(darker(hatC, 0.1));
        }
    }

    void hatTophat(double top)
    {
        path0();
        if (hat == "tophat") path::rrect(cr, 36, top - 20, 28, 26, 3);
        else path::roundPoly(cr, {{35, headY - 12}, {38, top - 8}, {50, top - 4}, {62, top - 8}, {65, headY - 12}}, 5);
        partC(hatC);
        path0();
        path::rrect(cr, hat == "tophat" ? 36 : 37, headY - 16, hat == "tophat" ? 28 : 26, 4, 1);
        fillSolid(cr, hat == "ranger" ? hex(0xe9c46a) : hex(0x1d1b2e));
        path0();
        path::ellipse(cr, 50, headY - 11, headR + 9, 4.5);
        partC(darker(hatC, 0.1));
    }

    void hatFeather(double top)
    {
        path0();
        path::ellipse(cr, 48, top + 4, headR + 2, 9);
        partC(hatC);
        path0();
        cairo_move_to(cr, 60, top + 2);
        cairo_curve_to(cr, 76, top - 8, 80, top - 20, 74, top - 24);
        cairo_curve_to(cr, 70, top - 14, 66, top - 6, 60, top + 2);
        cairo_close_path(cr);
        partC(hex(0xf4f4ee));
    }

    void hatFeathers(double top)
    {
        for (int i = -2; i <= 2; ++i) {
            path0();
            cairo_save(cr);
            cairo_translate(cr, 50 + i * 7, top + 2);
            cairo_rotate(cr, i * 0.3);
            path::ellipse(cr, 0, -9, 3.5, 10);
            cairo_restore(cr);
            partC(i % 2 ? hex(0xe84855) : hex(0xffd23f));
        }
        path0();
        path::rrect(cr, 50 - headR, headY - 12, 2 * headR, 6, 3);
        partC(hex(0x8d5524));
    }

    void hatViking(double top)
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

    void hatGladiator(double top)
    {
        path0();
        cairo_move_to(cr, 50 - headR - 1, headY + 6);
        cairo_curve_to(cr, 50 - headR - 2, top - 12, 50 + headR + 2, top - 12, 50 + headR + 1, headY + 6);
        cairo_line_to(cr, 50 + headR - 6, headY - 8);
        cairo_line_to(cr, 50 - headR + 6, headY - 8);
        cairo_close_path(cr);
        partC(hex(0xcd7f32));
        path0();
        path::blob(cr, 50, top - 8, 6, 9, 0.2, rng.next(), 5);
        partC(hex(0xe84855));
    }

    void hatMitre(double top)
    {
        path0();
        path::roundPoly(cr, {{36, headY - 10}, {38, top - 12}, {50, top - 22}, {62, top - 12}, {64, headY - 10}}, 4);
        partC(kWhite);
        path0();
        path::rrect(cr, 48, top - 16, 4, 16, 1);
        path::rrect(cr, 44, top - 10, 12, 4, 1);
        fillSolid(cr, hex(0xf2b705));
    }

    void hatAntlers(double top)
    {
        for (int side = -1; side <= 1; side += 2) {
            strokeOutlined(5.5, 2.6, hex(0xb4814f), [&] {
                cairo_move_to(cr, 50 + side * 10, top + 4);
                cairo_line_to(cr, 50 + side * 18, top - 12);
                cairo_line_to(cr, 50 + side * 28, top - 16);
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

    void hatSkull(double top)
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

    void hatBandana(double top)
    {
        path0();
        cairo_move_to(cr, 50 - headR - 1, headY - 4);
        cairo_curve_to(cr, 50 - headR - 1, top - 10, 50 + headR + 1, top - 10, 50 + headR + 1, headY - 4);
        cairo_close_path(cr);
        partC(hatC);
        path0();
        path::poly(cr, {{50 + headR - 2, headY - 6}, {50 + headR + 10, headY + 2}, {50 + headR + 2, headY + 6}});
        partC(hatC);
        for (int i = 0; i < 4; ++i) {
            path0();
            path::circle(cr, 38 + i * 8, headY - 14 + (i % 2) * 3, 1.6);
            fillSolid(cr, kWhite);
        }
    }

    void hatTurban(double top)
    {
        path0();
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

    void hatPharaoh(double top)
    {
        path0();
        path::roundPoly(cr, {{50 - headR - 6, headY + 22}, {50 - headR - 2, top - 4}, {50 + headR + 2, top - 4}, {50 + headR + 6, headY + 22}, {50 + headR - 4, headY + 22}, {50 + headR - 4, headY - 8}, {50 - headR + 4, headY - 8}, {50 - headR + 4, headY + 22}}, 4);
        partC(hex(0xf2b705));
        for (int i = 0; i < 3; ++i) {
            path0();
            cairo_move_to(cr, 50 - headR - 3, headY - 2 + i * 8);
            cairo_line_to(cr, 50 - headR + 3, headY - 2 + i * 8);
            cairo_move_to(cr, 50 + headR + 3, headY - 2 + i * 8);
            cairo_line_to(cr, 50 + headR - 3, headY - 2 + i * 8);
            ink(cr, 2.5, hex(0x2b4c8c));
        }
    }

    void hatHalo(double top)
    {
        strokeOutlined(6, 3.2, hex(0xffd23f), [&] {
            path::ellipse(cr, 50, top - 8, 15, 4.5);
        });
    }

    void hatGoggles(double)
    {
        path0();
        path::rrect(cr, 50 - headR - 1, headY - 15, 2 * headR + 2, 6, 3);
        fillSolid(cr, hex(0x4a3b3b));
        for (int side = -1; side <= 1; side += 2) {
            path0();
            path::circle(cr, 50 + side * 9, headY - 13, 6.5);
            fillSolid(cr, hex(0xaee3ff));
            ink(cr, 2.2, hex(0xcd7f32));
        }
    }

    // ---------- held items (drawn around the right hand)

    void blade(double x, double y, double len, Color c, double width = 5)
    {
        path0();
        path::roundPoly(cr, {{x - width / 2, y}, {x + width / 2, y}, {x + width / 2, y - len + width}, {x, y - len}, {x - width / 2, y - len + width}}, 1);
        partC(c);
        path0();
        cairo_move_to(cr, x, y - 2);
        cairo_line_to(cr, x, y - len + width + 2);
        ink(cr, 1, withAlpha(kWhite, 0.7));
    }

    void stick(double x1, double y1, double x2, double y2, double w, Color c)
    {
        path0();
        path::capsule(cr, x1, y1, x2, y2, w / 2);
        partC(c);
    }

    // What a held item is drawn by, and whether it stands behind the figure (long shafts) or in front of it.
    struct HeldItem {
        void (Human::*paint)(double x, double y);
        bool behind;
    };

    const HeldItem* heldItem() const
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
        if (it == kItems.end()) fail("a toy's description holds the item \"" + item + "\", which nothing draws");
        return &it->second;
    }

    void drawItem()
    {
        if (const HeldItem* held = heldItem()) (this->*held->paint)(handRX, handRY);
    }

    void itemSword(double x, double y)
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

    void itemDagger(double x, double y)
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

    void itemAxe(double x, double y)
    {
        bool longHaft = item == "axe" || item == "hammer";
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
                    double a = -M_PI / 2 + (i - 2) * 0.6;
                    double sx = x + 3 + std::cos(a) * 7, sy = y - 28 + std::sin(a) * 12;
                    path::poly(cr, {{sx - 1.5, sy}, {sx + 1.5, sy}, {sx + std::cos(a) * 5, sy + std::sin(a) * 5}});
                    partFlat(cr, steel, 0.9);
                }
        }
    }

    void itemSpear(double x, double y)
    {
        double topY = item == "pike" ? 6 : 14;
        stick(x + 1, y + 10, x + 1, topY + 10, 3.5, wood);
        path0();
        if (item == "trident") {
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
            cairo_arc_negative(cr, x + 3, topY + 6, 7, M_PI * 0.4, -M_PI * 0.9);
            cairo_close_path(cr);
            partC(hex(0xcfe8ff));
        } else {
            path::poly(cr, {{x - 4, topY + 10}, {x + 6, topY + 10}, {x + 1, topY - 4}});
            partC(steel);
        }
    }

    void itemStaff(double x, double y)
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
            drawFace(cr, x + 2, 19, 0.5, "angry", kInk, false);
        } else {
            path::blob(cr, x + 2, 18, 8, 7, 0.25, rng.next(), 5);
            partC(hex(0x57cc99));
        }
    }

    void itemWand(double x, double y)
    {
        stick(x, y + 2, x + 4, y - 22, 3, item == "icewand" ? hex(0xc9d1d9) : hex(0xf4f4ee));
        path0();
        if (item == "heartwand") path::heart(cr, x + 5, y - 27, 7);
        else if (item == "icewand") path::roundStar(cr, x + 5, y - 28, 8, 3, 6, 0.6);
        else path::roundStar(cr, x + 5, y - 27, 8, 3.5, 5, 1);
        part(cr, item == "heartwand" ? hex(0xff5d8f) : item == "icewand" ? hex(0xaee3ff) : hex(0xffd23f), lw * 0.9);
    }

    void itemBow(double x, double y)
    {
        if (item == "bow") {
            strokeOutlined(5.5, 3, hex(0xa0673d), [&] {
                cairo_arc(cr, x - 4, y - 8, 20, -M_PI * 0.45, M_PI * 0.45);
            });
            path0();
            double a = M_PI * 0.45;
            cairo_move_to(cr, x - 4 + std::cos(-a) * 20, y - 8 + std::sin(-a) * 20);
            cairo_line_to(cr, x - 4 + std::cos(a) * 20, y - 8 + std::sin(a) * 20);
            ink(cr, 1, kInk);
        } else {
            stick(x - 10, y - 6, x + 14, y - 6, 5, hex(0xa0673d));
            path0();
            cairo_arc(cr, x + 8, y - 6, 12, -M_PI * 0.5, M_PI * 0.5);
            ink(cr, 3.2, kInk);
        }
    }

    void itemRifle(double x, double y)
    {
        double len = item == "sniper" ? 40 : item == "pistol" ? 14 : 30;
        path0();
        cairo_save(cr);
        cairo_translate(cr, x, y - 2);
        cairo_rotate(cr, -0.55);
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

    void itemChainsaw(double x, double y)
    {
        path0();
        cairo_save(cr);
        cairo_translate(cr, x - 2, y - 2);
        cairo_rotate(cr, -1.05);
        path::rrect(cr, 6, -5.5, 38, 11, 5.5);
        partC(steel);
        for (int i = 0; i < 9; ++i) {
            path0();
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

    void itemBriefcase(double x, double y)
    {
        path0();
        if (item == "sack") {
            path::blob(cr, x + 4, y + 6, 12, 11, 0.15, rng.next(), 5);
            partC(hex(0xc8a27a));
            TextLook t;
            t.fill = hex(0x2f7a3a);
            drawText(cr, "$", x + 4, y + 8, Font{12, true}, t);
        } else {
            cairo_move_to(cr, x - 3, y + 2);
            cairo_curve_to(cr, x - 3, y - 6, x + 7, y - 6, x + 7, y + 2);
            ink(cr, 2.2, kInk);
            path0();
            path::rrect(cr, x - 9, y + 1, 20, 15, 3);
            partC(item == "purse" ? hex(0xb388eb) : hex(0x8d5524));
        }
    }

    void itemCane(double x, double y)
    {
        strokeOutlined(5.5, 3, hex(0xa0673d), [&] {
            cairo_move_to(cr, x + 4, y + 26);
            cairo_line_to(cr, x + 4, y - 6);
            cairo_arc_negative(cr, x - 1, y - 6, 5, 0, M_PI);
        });
    }

    void itemBaton(double x, double y)
    {
        stick(x, y + 4, x + 6, y - 18, 5, hex(0x2f3045));
    }

    void itemCross(double x, double y)
    {
        path0();
        path::rrect(cr, x - 2.5, y - 22, 5, 26, 1.5);
        path::rrect(cr, x - 8, y - 15, 16, 5, 1.5);
        part(cr, hex(0xf2b705), lw * 0.8);
    }

    void itemRiotshield(double x, double y)
    {
        path0();
        path::rrect(cr, x - 12, y - 30, 22, 44, 5);
        fillSolid(cr, withAlpha(hex(0xaee3ff), 0.75));
        ink(cr, lw);
        TextLook t;
        t.fill = kWhite;
        drawText(cr, "POLICE", x - 1, y - 8, Font{5.5, true}, t);
    }

    void itemTowershield(double x, double y)
    {
        path0();
        path::roundPoly(cr, {{x - 14, y - 34}, {x + 12, y - 34}, {x + 12, y + 10}, {x - 1, y + 20}, {x - 14, y + 10}}, 5);
        partC(hex(0xf2b705));
        path0();
        path::roundStar(cr, x - 1, y - 10, 8, 3.5, 4, 1);
        partFlat(cr, hex(0xe84855), 1.2);
    }

    void itemMower(double x, double y)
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

    void itemSyringe(double x, double y)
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

    void itemLute(double x, double y)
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
            for (int i = 0; i < 3; ++i) { cairo_move_to(cr, x - 3 + i * 5, y - 16); cairo_line_to(cr, x - 3 + i * 5, y + 2); }
            ink(cr, 1, kInk);
        }
    }

    void itemFlask(double x, double y)
    {
        path0();
        path::roundPoly(cr, {{x - 3, y - 24}, {x + 5, y - 24}, {x + 5, y - 14}, {x + 14, y + 2}, {x - 12, y + 2}, {x - 3, y - 14}}, 3);
        fillSolid(cr, withAlpha(hex(0xe8f4ff), 0.9));
        ink(cr, lw * 0.8);
        path0();
        path::roundPoly(cr, {{x - 8, y - 5}, {x + 10, y - 5}, {x + 13, y + 1}, {x - 11, y + 1}}, 2);
        fillSolid(cr, hex(0x57e389));
        path0();
        path::circle(cr, x + 2, y - 28, 3);
        fillSolid(cr, withAlpha(hex(0x57e389), 0.7));
    }

    void itemBalloons(double x, double y)
    {
        const Color bc[3] = {hex(0xff5d8f), hex(0xffd23f), hex(0x3a86ff)};
        const double bx[3] = {x - 12, x + 2, x + 12}, by[3] = {18, 8, 22};
        for (int i = 0; i < 3; ++i) {
            path0();
            cairo_move_to(cr, x, y);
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

    void itemBomb(double x, double y)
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

    void itemLightning(double x, double y)
    {
        path0();
        path::poly(cr, {{x + 6, y - 42}, {x - 6, y - 18}, {x + 2, y - 18}, {x - 6, y + 2}, {x + 12, y - 24}, {x + 4, y - 24}, {x + 12, y - 42}});
        partFlat(cr, hex(0xffe14d), lw * 0.9);
    }

    void itemScythe(double x, double y)
    {
        stick(x, y + 20, x + 2, 10, 4, hex(0x4a3b3b));
        path0();
        cairo_move_to(cr, x + 2, 12);
        cairo_curve_to(cr, x - 14, 2, x - 30, 12, x - 34, 24);
        cairo_curve_to(cr, x - 24, 16, x - 10, 16, x + 2, 20);
        cairo_close_path(cr);
        partC(steel);
    }

    void itemShuriken(double x, double y)
    {
        path0();
        path::star(cr, x + 4, y - 10, 10, 3, 4, 0);
        partC(steel);
        path0();
        path::circle(cr, x + 4, y - 10, 2);
        fillSolid(cr, kInk);
    }

    void itemClaws(double x, double y)
    {
        for (int i = 0; i < 3; ++i) {
            path0();
            path::poly(cr, {{x - 4 + i * 4.0, y - 4}, {x - 1 + i * 4.0, y - 4}, {x + 1 + i * 4.0, y - 18}});
            partFlat(cr, steel, 1);
        }
    }

    void itemOrb(double x, double y)
    {
        path0();
        path::circle(cr, x + 2, y - 10, 9);
        part(cr, hex(0xb388eb), lw);
        gloss(cr, x - 1, y - 13, 3.5, 2.5, 0.8);
    }

    // A ruler's sceptre: a gold rod topped by a red jewel in a small crown.
    void itemSceptre(double x, double y)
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

    void run()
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
};

} // namespace

void drawHuman(ToyCtx& t)
{
    Human h(t);
    h.run();
}

} // namespace gen
