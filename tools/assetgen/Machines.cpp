// The claw machines: the lobby card and its locked silhouette, the play scene's machine (inside, frame,
// the two tinted covers and the control panel), the world backdrop behind the glass and the banner.
// Play-scene pictures are full-screen (860 x 1136) and centred on the glass of catalogue/MachineBox.h, which
// the play scene's physics box and its sight line share.
#include "Catalog.h"
#include "Gen.h"
#include "Toys.h"
#include "UiKit.h"
#include "Worlds.h"

#include "catalogue/MachineBox.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {

// Canvas size in pixels. Shapes given through px and py are measured from its middle, (430, 568).
constexpr int kW = 860, kH = 1136;
constexpr double kCX = kW / 2.0, kCY = kH / 2.0;
namespace box = catalogue::machineBox;
// All three are positive distances from the middle, so the top of the glass is py(kHeader) while
// its floor is py(-kFloor).
constexpr double kGlassHalf = box::kGlassHalfWidth, kFloor = box::kFloorBelowMiddle, kHeader = box::kGlassTopAboveMiddle;
// These turn middle-relative units with y up into cairo pixels with y down: py(-534) is 568 + 534
// = 1102.
double px(double xRel) { return kCX + xRel; }
double py(double yRel) { return kCY - yRel; }

// The path helpers append to the current path, so a leftover outline would be filled and inked
// again with the next shape. Starting empty prevents that.
void np(cairo_t* cr) { cairo_new_path(cr); }

// A few of the machine's own toys, piled on the floor of a glass window.
void toyPile(const Image& img, int machine, double x, double floorY, double w, double scale, int count)
{
    // The seed depends on the machine number alone, so a card gets the same toys, offsets and
    // tilts on each run. Adding or reordering draws below changes the whole pile.
    Rng rng("card-toys/" + std::to_string(machine));
    const auto& list = machineToys(machine);
    std::vector<int> picks;
    // Draws again on a duplicate until enough different toys are found. The target is capped at
    // the list's length, so an empty list gives no toys, but the list must hold that many distinct
    // numbers for the loop to end.
    while (int(picks.size()) < std::min(count, int(list.size()))) {
        int t = list[size_t(rng.integer(0, int(list.size()) - 1))];
        if (std::find(picks.begin(), picks.end(), t) == picks.end()) picks.push_back(t);
    }
    // The spacing leaves a margin at both ends. For the card's w of 186 and count of 5 the step is
    // 33.8, putting the centres about 25 to 161 px from x before the random shift. It uses count,
    // not the number picked, so a short list fills only the left part.
    double step = w / (count + 0.5);
    for (size_t i = 0; i < picks.size(); ++i) {
        const Image& toy = toyImage(picks[i]);
        double cx = x + step * (0.75 + double(i)) + rng.real(-4, 4);
        // Odd toys stand higher, 7 px at the card's scale of 0.5, which breaks up the straight
        // row.
        double back = (i % 2) ? 14 * scale : 0;
        cairo_t* cr = img.cr();
        cairo_save(cr);
        // The origin moves to the toy's foot before the turn and the scaling, so the toy tilts
        // about its base. The picture is then offset in its own unscaled pixels.
        cairo_translate(cr, cx, floorY - back);
        cairo_rotate(cr, rng.real(-0.25, 0.25));
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, toy.surface(), -kToyW / 2.0, -kToyH + 4);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

// Painted from back to front: shadow, cabinet, glass, control panel, sign. The sign reaches down
// to y 80 and so covers the top edge of the glass frame, which starts at 78.
Image card(int m)
{
    const MachineInfo& mi = machineInfo(m);
    Color a = mi.colorA, b = mi.colorB;
    // Replaces the second colour on this card only. The shared machine info stays as it is.
    if (m == 2) b = hex(0x5a5a66);
    Image img(250, 420);
    cairo_t* cr = img.cr();
    // The shadow's outline is slightly narrower than the cabinet but ends lower, at y 416 against
    // 412, so it shows beneath.
    shadow(img, [&](cairo_t* c) { path::rrect(c, 16, 70, 218, 346, 26); }, 0, 4, 6, 0.35);
    // cabinet
    np(cr);
    path::rrect(cr, 14, 62, 222, 350, 26);
    fillVertical3(cr, lighter(a, 0.3), a, darker(a, 0.25));
    ink(cr, 4);
    for (int s = -1; s <= 1; s += 2) {
        np(cr);
        // The two stripes are centred 100 px either side of x 125. The glass frame, drawn later,
        // covers the inner 4 px of both.
        path::rrect(cr, 125 + s * 100 - 5, 90, 10, 300, 5);
        fillSolid(cr, withAlpha(b, 0.9));
        ink(cr, 1.5);
    }
    // glass with the world and its toys
    double gx = 32, gy = 84, gw = 186, gh = 214;
    np(cr);
    path::rrect(cr, gx - 6, gy - 6, gw + 12, gh + 12, 18);
    fillSolid(cr, b);
    ink(cr, 3);
    // From here to the restore, drawing is cut to the rounded pane. A cairo clip can only be
    // narrowed, so restoring the saved state is what lifts it again.
    cairo_save(cr);
    np(cr);
    path::rrect(cr, gx, gy, gw, gh, 14);
    cairo_clip(cr);
    np(cr);
    cairo_rectangle(cr, gx, gy, gw, gh);
    fillSolid(cr, hex(0xeef2ff));
    // The world's box is larger than the pane by 20 px at the sides and 10 px above and below, so
    // its edges fall outside the clip.
    paintWorld(cr, m, gx - 20, gy - 10, gw + 40, gh + 20, 1.0, 0.62);
    np(cr);
    cairo_move_to(cr, 125, gy);
    cairo_line_to(cr, 125, gy + 50);
    ink(cr, 2.5, hex(0x6c7a8c));
    icon(cr, "crane", 125, gy + 66, 34, hex(0xd6dde3));
    toyPile(img, m, gx, gy + gh - 4, gw, 0.5, 5);
    cairo_new_path(cr);
    // A slanted glare that starts 10 px left of the pane at its foot. It relies on the clip to
    // trim it and must therefore come before the restore.
    cairo_move_to(cr, gx + 30, gy);
    cairo_line_to(cr, gx - 10, gy + 70);
    cairo_line_to(cr, gx + 10, gy + 70);
    cairo_line_to(cr, gx + 50, gy);
    cairo_close_path(cr);
    fillSolid(cr, withAlpha(kWhite, 0.25));
    cairo_restore(cr);
    np(cr);
    // The pane's outline waits until the clip is gone, since the clip would cut off the outer half
    // of the line.
    path::rrect(cr, gx, gy, gw, gh, 14);
    ink(cr, 3);
    // control panel
    np(cr);
    path::roundPoly(cr, {{24, 306}, {226, 306}, {236, 336}, {14, 336}}, 4);
    fillVertical(cr, lighter(b, 0.2), darker(b, 0.15));
    ink(cr, 3);
    np(cr);
    path::circle(cr, 70, 318, 9);
    fillPlush(cr, hex(0xff5a6e));
    ink(cr, 2.5);
    np(cr);
    path::circle(cr, 180, 318, 9);
    fillPlush(cr, hex(0x45a6ff));
    ink(cr, 2.5);
    np(cr);
    path::rrect(cr, 84, 350, 82, 44, 10);
    fillSolid(cr, hex(0x1d1930));
    ink(cr, 3);
    np(cr);
    path::rrect(cr, 92, 356, 66, 12, 6);
    fillSolid(cr, withAlpha(hex(0xfff3a0), 0.35));
    // header sign with bulbs and the world's emblem
    np(cr);
    path::rrect(cr, 6, 6, 238, 74, 26);
    fillVertical(cr, lighter(a, 0.4), darker(a, 0.1));
    ink(cr, 4);
    np(cr);
    path::rrect(cr, 20, 16, 210, 54, 18);
    fillSolid(cr, hex(0x2b2140));
    ink(cr, 3);
    // Nine bulbs 23 px apart run from x 33 to 217, centred on 125. The lower row swaps the two
    // colours so that facing bulbs differ.
    for (int i = 0; i < 9; ++i) {
        np(cr);
        path::circle(cr, 33 + i * 23, 21, 3.5);
        fillSolid(cr, i % 2 ? hex(0xfff3a0) : kWhite);
    }
    for (int i = 0; i < 9; ++i) {
        np(cr);
        path::circle(cr, 33 + i * 23, 65, 3.5);
        fillSolid(cr, i % 2 ? kWhite : hex(0xfff3a0));
    }
    worldEmblem(cr, m, 125, 43, 34);
    TextLook nt;
    nt.fill = hex(0xfff3a0);
    nt.outline = kInk;
    nt.outlineWidth = 2.5;
    drawText(cr, std::to_string(m), 60, 43, Font{22, true}, nt);
    drawText(cr, std::to_string(m), 190, 43, Font{22, true}, nt);
    gloss(cr, 70, 14, 40, 4, 0.5, 0);
    return img;
}

// Built from the finished colour card, so both share one shape. The lock and the question marks at
// x 125 assume that card's width of 250.
Image lockedCard(const Image& colour)
{
    Image img = silhouette(colour, hex(0x1d1930, 0.93));
    cairo_t* cr = img.cr();
    icon(cr, "lock", 125, 200, 86, hex(0x6c6488));
    TextLook t;
    t.fill = hex(0x6c6488);
    drawText(cr, "? ? ?", 125, 290, Font{34, true}, t);
    return img;
}

// Fills the image exactly to its edges, with no overhang or clip, unlike the world in card and
// banner.
Image backdrop(int m)
{
    Image img(760, 1040);
    paintWorld(img.cr(), m, 0, 0, 760, 1040, 0.62, 0.6);
    return img;
}

Image banner(int m)
{
    const MachineInfo& mi = machineInfo(m);
    Image img(440, 92);
    cairo_t* cr = img.cr();
    Color a = mi.colorA;
    np(cr);
    path::rrect(cr, 4, 4, 432, 84, 30);
    fillVertical(cr, lighter(a, 0.35), darker(a, 0.1));
    ink(cr, 3.5);
    cairo_save(cr);
    np(cr);
    path::rrect(cr, 14, 12, 412, 68, 22);
    cairo_clip(cr);
    np(cr);
    cairo_rectangle(cr, 0, 0, 440, 92);
    fillSolid(cr, hex(0xeef2ff));
    // The world is painted far taller than the banner. Its box starts at y -130, so the window
    // from 12 to 80 shows the band 142 to 210 of its 300 px, near the middle.
    paintWorld(cr, m, -20, -130, 480, 300, 1.0, 0.55);
    np(cr);
    cairo_rectangle(cr, 0, 0, 440, 92);
    // A thin dark veil over the world keeps the emblem and title readable on any machine's
    // scenery.
    fillSolid(cr, withAlpha(kBlack, 0.18));
    cairo_restore(cr);
    np(cr);
    path::rrect(cr, 14, 12, 412, 68, 22);
    ink(cr, 3);
    np(cr);
    path::circle(cr, 48, 46, 26);
    fillPlush(cr, mi.accent);
    ink(cr, 3);
    worldEmblem(cr, m, 48, 46, 30);
    // Placed right of the image's middle, 240 against 220, because the emblem disc takes up the
    // left as far as x 74.
    label(cr, mi.title, 240, 44, 34, Lang::EN, darker(a, 0.1), 300, 60);
    return img;
}

Image machineInside()
{
    // pale, so the scene's red and yellow flashes read as light inside the machine
    Image img(kW, kH);
    cairo_t* cr = img.cr();
    cairo_rectangle(cr, 0, 0, kW, kH);
    fillVertical(cr, hex(0xffffff), hex(0xe6ecff));
    np(cr);
    path::ellipse(cr, kCX, py(kHeader), 360, 260);
    fillRadial(cr, kCX, py(kHeader), 360, withAlpha(kWhite, 0.9), withAlpha(kWhite, 0));
    // Thirteen faint lines at multiples of 46 px from the centre, the same pitch and centre as the
    // bulbs in cover.
    for (int i = -6; i <= 6; ++i) {
        np(cr);
        cairo_move_to(cr, px(i * 46.0), py(kHeader));
        cairo_line_to(cr, px(i * 46.0), py(-kFloor));
        ink(cr, 1.5, withAlpha(hex(0xc8d0f0), 0.6));
    }
    return img;
}

void glassEdge(cairo_t* cr)
{
    // soft inner shadow along the glass, over the backdrop
    double x0 = px(-kGlassHalf), x1 = px(kGlassHalf), y0 = py(kHeader), y1 = py(-kFloor);
    for (int side = 0; side < 2; ++side) {
        double x = side ? x1 - 28 : x0;
        np(cr);
        cairo_rectangle(cr, x, y0, 28, y1 - y0);
        // The gradient runs from the pane's edge inwards on both sides, so one pair of colour
        // stops serves left and right.
        cairo_pattern_t* p = cairo_pattern_create_linear(side ? x1 : x0, 0, side ? x1 - 28 : x0 + 28, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.08, 0.2, 0.28);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.08, 0.2, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the source pattern, so ours can be released here.
        cairo_pattern_destroy(p);
    }
}

Image machineFrame()
{
    Image img(kW, kH);
    cairo_t* cr = img.cr();
    double x0 = px(-kGlassHalf), x1 = px(kGlassHalf), y0 = py(kHeader), y1 = py(-kFloor);
    np(cr);
    cairo_rectangle(cr, 0, 0, kW, kH);
    // The negative width makes this rectangle run against the outer one. Under cairo's default
    // winding rule the two cancel to zero and the glass stays transparent; with a positive width
    // it would be filled.
    cairo_rectangle(cr, x1, y0, x0 - x1, y1 - y0);   // reversed: a hole
    fillSolid(cr, hex(0x5a5470));
    np(cr);
    // the floor the toys stand on, just below the glass
    cairo_rectangle(cr, x0 - 4, y1, x1 - x0 + 8, 22);
    fillVertical(cr, hex(0xfff7e6), hex(0xd8c8b0));
    ink(cr, 3);
    glassEdge(cr);
    np(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    // The outline comes after the floor and the edge shadows so that neither paints over it.
    ink(cr, 4);
    return img;
}

// The cabinet shell, drawn light so the scene's tint gives it the machine's colours. The secondary cover
// (tint B) lies underneath; the main cover (tint A) has openings where B shows: bulbs, stripes, trims.
Image cover(bool primary)
{
    Image img(kW, kH);
    cairo_t* cr = img.cr();
    double x0 = px(-kGlassHalf), x1 = px(kGlassHalf), y0 = py(kHeader), y1 = py(-kFloor);
    Color hi = hex(0xffffff), lo = hex(0xc9c9d2);
    auto shell = [&](bool holes) {
        np(cr);
        // Under the even-odd rule an area enclosed by two outlines stays unpainted, which is how
        // the bulbs, stripes and trim become openings. Any outline added to this path flips the
        // paint inside it.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        // header
        path::rrect(cr, -20, -40, kW + 40, y0 + 40 + box::kHeaderOverGlass, 36);
        // pillars
        path::rrect(cr, -20, y0 - 10, x0 + 20, y1 - y0 + 40, 10);
        path::rrect(cr, x1, y0 - 10, kW - x1 + 20, y1 - y0 + 40, 10);
        // bottom panel
        path::rrect(cr, -20, y1 + 14, kW + 40, kH - y1 + 40, 30);
        if (holes) {
            // The 17 openings run from x 62 to 798 with radius 9. The secondary cover puts discs
            // of radius 14 at the same centres, so the two loops must be changed together.
            for (int i = 0; i < 17; ++i) path::circle(cr, kCX - 8 * 46 + i * 46, y0 - 14, 9);
            for (int s = 0; s < 2; ++s) {
                // The middle of each pillar, moved 4 px away from the glass.
                double cx = s ? (x1 + kW) / 2 + 4 : x0 / 2 - 4;
                path::rrect(cr, cx - 10, y0 + 30, 20, y1 - y0 - 60, 10);
            }
            path::rrect(cr, 40, y1 + 26, kW - 80, 10, 5);
        }
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kH);
        cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 0.93, 0.93, 0.96);
        cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        // The default rule has to come back, because the trim around the glass cuts its hole with
        // a reversed rectangle and needs winding.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        ink(cr, box::kHeaderOutline);
    };
    if (primary) {
        shell(true);
        // rounded shading on the pillars, soft highlights
        for (int s = 0; s < 2; ++s) {
            double xa = s ? x1 : 0, xb = s ? kW : x0;
            np(cr);
            cairo_rectangle(cr, xa, y0, xb - xa, y1 - y0);
            cairo_pattern_t* p = cairo_pattern_create_linear(xa, 0, xb, 0);
            // The shade is strongest beside the glass and fades to nothing at the screen's edge,
            // so the stops swap between left and right.
            cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, s ? 0.18 : 0);
            cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, s ? 0 : 0.18);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
        gloss(cr, 200, 30, 160, 12, 0.6, 0);
        np(cr);
        cairo_rectangle(cr, x0 - 14, y0 - 6, x1 - x0 + 28, y1 - y0 + 20);
        ink(cr, 4);
    } else {
        // No openings here: this layer has to be solid where the main cover lets it show.
        shell(false);
        // a trim just around the glass
        np(cr);
        path::rrect(cr, x0 - 16, y0 - 10, x1 - x0 + 32, y1 - y0 + 30, 14);
        // Reversed again to cut the pane out, which leaves a ring 16 px wide at the sides and 10
        // px above and below.
        cairo_rectangle(cr, x1, y0, x0 - x1, y1 - y0 + 10);
        fillSolid(cr, hex(0xf4f4f8));
        ink(cr, 3);
        for (int i = 0; i < 17; ++i) {
            np(cr);
            path::circle(cr, kCX - 8 * 46 + i * 46, y0 - 14, 14);
            fillRadial(cr, kCX - 8 * 46 + i * 46, y0 - 14, 14, kWhite, hex(0xe8e8f0));
        }
    }
    return img;
}

Image controller()
{
    Image img(kW, kH);
    cairo_t* cr = img.cr();
    // a glint on the glass
    cairo_save(cr);
    np(cr);
    cairo_rectangle(cr, px(-kGlassHalf), py(kHeader), 2 * kGlassHalf, kHeader + kFloor);
    cairo_clip(cr);
    for (int i = 0; i < 2; ++i) {
        double x = px(-200 + i * 70);
        np(cr);
        // Two parallel bands, 50 and 25 px wide, whose feet lie 290 px left of their tops. The
        // first would run from x 230 to -60, so the clip has to trim it.
        path::poly(cr, {{x, py(kHeader)}, {x + 50 - i * 25, py(kHeader)}, {x - 240 - i * 25, py(-kFloor)}, {x - 290, py(-kFloor)}});
        fillSolid(cr, withAlpha(kWhite, 0.13 - i * 0.04));
    }
    cairo_restore(cr);
    // the strip for the crane's name and power
    np(cr);
    path::rrect(cr, px(-296), py(-374), 592, 40, 20);
    fillVertical(cr, hex(0x2b2450), hex(0x1d1838));
    ink(cr, 3);
    // sockets behind the three buttons
    for (int i = -1; i <= 1; ++i) {
        np(cr);
        // Sockets 184 px wide at a pitch of 187 leave 3 px between neighbours.
        path::rrect(cr, px(i * 187.0) - 92, py(-447) - 52, 184, 104, 28);
        fillVertical(cr, hex(0x3b3458), hex(0x2b2444));
        ink(cr, 3);
    }
    // the LCD plates of gold, mission and cubes along the bottom edge
    auto lcd = [&](double a, double b) {
        np(cr);
        // The plates start at y 1102 and are 60 px high on a canvas that ends at 1136, so only the
        // upper 34 px show and the lower corners run off the screen.
        path::rrect(cr, px(a), py(-534), b - a, 60, 16);
        fillVertical(cr, hex(0x16261a), hex(0x0c140e));
        ink(cr, 3);
    };
    lcd(-300, -64);
    lcd(-58, 58);
    lcd(64, 300);
    coinShape(cr, px(-280), py(-553), 12);
    cubeShape(cr, px(280), py(-553), 24);
    return img;
}

} // namespace

void registerMachines()
{
    for (int m = 1; m <= kMachines; ++m) {
        std::string n = std::to_string(m);
        // Both cards are made in one job because the locked one is derived from the colour image.
        // The number and its text are captured by value, so the job does not depend on the loop's
        // variables.
        addJob("machine/machine" + n, 1, 3.0, [m, n] {
            Image c = card(m);
            c.save("machine/machine_color" + n + ".png");
            lockedCard(c).save("machine/machine_black" + n + ".png");
        });
        addJob("machine_illu/bg" + n, 1, 4.0, [m, n] { backdrop(m).save("machine_illu/bg" + n + ".png"); });
        addJob("machine_banner/banner" + n, 1, 1.5, [m, n] { banner(m).save("machine_banner/banner" + n + ".png"); });
    }
    addJob("machine_illu/inside", 1, 6.0, [] {
        machineInside().save("machine_illu/machine_in.png");
        machineFrame().save("machine_illu/machine_in1.png");
    });
    addJob("machine_illu/covers", 1, 8.0, [] {
        cover(true).save("machine_illu/machine_cover.png");
        cover(false).save("machine_illu/machine_cover1.png");
        controller().save("machine_illu/machine_controller.png");
    });
}

} // namespace gen
