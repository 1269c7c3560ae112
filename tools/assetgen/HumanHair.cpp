// Chibi figures' hair: the cuts drawn in front of the head.
#include "Human.h"

#include <cmath>

namespace gen {

// Looks the cut up by name, has its member function lay down a path, then paints, glosses and
// perhaps bows that path. A cut flagged glossy must leave its last path unpainted for partC here.
// One flagged false has to paint itself, because the function returns straight after it.
void Human::drawHairFront()
{
    if (!head.empty() || hair == "bald" || hair.empty()) {
        // Tested again inside the early exit so that a bald figure keeps its side tufts and shine
        // even when head is set.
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
    // Smaller y is higher up, so this sits one unit above the head's edge; drawHat uses the edge
    // itself.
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
        // The knot goes on last to cover the point where the two triangles meet.
        path0();
        path::circle(cr, x, y, 3);
        partC(bc);
    }
}

void Human::hairSpiky(double)
{
    std::vector<Pt> p;
    p.push_back({50 - headR - 1, headY + 2});
    for (int i = 0; i <= 6; ++i) {
        double a = M_PI + i * M_PI / 6;
        double r1 = headR + 1, r2 = headR + 10;
        // The angle runs from pi (left) over the top to 2 pi (right). Roots sit 0.13 rad back and
        // tips 0.26 rad on, so a spike rises over 0.39 rad and drops over 0.13, leaning clockwise.
        p.push_back({50 + std::cos(a - 0.13) * r1, headY + std::sin(a - 0.13) * r1});
        // Seven roots need six tips between them; a tip at i = 6 would stick out past the right
        // side.
        if (i < 6) p.push_back({50 + std::cos(a + M_PI / 12) * r2, headY - 2 + std::sin(a + M_PI / 12) * r2});
    }
    p.push_back({50 + headR + 1, headY + 2});
    p.push_back({60, headY - 12});
    p.push_back({50, headY - 9});
    p.push_back({40, headY - 12});
    path::roundPoly(cr, p, 1.5);
}

void Human::hairMohawk(double top)
{
    path::roundPoly(cr, {{44, headY - headR + 4}, {42, top - 10}, {50, top - 16}, {58, top - 10}, {56, headY - headR + 4}}, 3);
    partC(hairC);
}

void Human::hairMessy(double)
{
    // Wild gives sizes headR + 8 and 18, messy headR + 3 and 15.5.
    double k = hair == "wild" ? 8 : 3;
    path::blob(cr, 50, headY - 12, headR + k, 14 + k * 0.5, 0.22, rng.next(), 9);
}

void Human::hairCurly(double)
{
    for (int i = 0; i < 7; ++i) {
        double a = M_PI + i * M_PI / 6;
        path::circle(cr, 50 + std::cos(a) * (headR - 1), headY - 4 + std::sin(a) * (headR - 2), 7.5);
    }
    partC(hairC);
}

void Human::hairSlick(double top)
{
    cairo_move_to(cr, 50 - headR - 1, headY + 2);
    cairo_curve_to(cr, 50 - headR - 2, top - 4, 50 + headR + 2, top - 4, 50 + headR + 1, headY + 2);
    cairo_line_to(cr, 50 + headR - 6, headY - 10);
    cairo_line_to(cr, 50, headY - 16);
    cairo_line_to(cr, 50 - headR + 6, headY - 10);
    cairo_close_path(cr);
}

// The bun is painted here first so that the cap overlaps its base; the cap's path is left for
// drawHairFront to paint.
void Human::hairBun(double top)
{
    path::circle(cr, 50, top - 3, 9);
    partC(hairC);
    path0();
    cairo_move_to(cr, 50 - headR - 1, headY);
    cairo_curve_to(cr, 50 - headR, top - 2, 50 + headR, top - 2, 50 + headR + 1, headY);
    cairo_curve_to(cr, 50 + 10, headY - 14, 50 - 10, headY - 14, 50 - headR - 1, headY);
    cairo_close_path(cr);
}

void Human::hairCap(double top)
{
    // Bob and long hang to headY + 10; other names, unknown ones included, stop at headY + 1.
    double side = (hair == "bob" || hair == "long") ? headY + 10 : headY + 1;
    cairo_move_to(cr, 50 - headR - 1.5, side);
    cairo_curve_to(cr, 50 - headR - 4, top - 6, 50 + headR + 4, top - 6, 50 + headR + 1.5, side);
    cairo_line_to(cr, 50 + headR - 5, headY - 6);
    cairo_curve_to(cr, 56, headY - 8, 54, headY - 12, 50, headY - 14);
    cairo_curve_to(cr, 46, headY - 9, 40, headY - 8, 50 - headR + 5, headY - 6);
    cairo_close_path(cr);
}

} // namespace gen
