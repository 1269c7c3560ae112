// The big UI pictures: the lobby and shop backgrounds, the logo splash, the title doors with their sign,
// the share frame and the capsule machine of the crane draw.
#include "Gen.h"
#include "UiKit.h"

#include <array>
#include <cmath>

namespace gen {

// Declared outside the unnamed namespace below on purpose: inside it they would name separate
// internal functions and would not link to definitions in another source file.
void registerUiButtons();
void registerUiPanels();

namespace {

using Texts = std::array<const char*, 3>;
// The loops in registerUi go through this list, while the Texts arrays are indexed by the numeric
// value of Lang. Both need EN, KO and JA to be 0, 1 and 2, and a new language needs an entry here
// and in each Texts array.
constexpr Lang kLangs[3] = {Lang::EN, Lang::KO, Lang::JA};
// Builds the path for a picture that differs by language: the language's folder, a slash, the name
// and .png. Pictures shared by all languages are saved under ui/ with a literal path instead.
std::string file(Lang l, const std::string& name) { return std::string(langFolder(l)) + "/" + name + ".png"; }

constexpr int kScreenW = 860;    // covers screens up to about 3:4; the design width is 640
constexpr int kScreenH = 1136;
constexpr double kCX = kScreenW / 2.0;

// Fills an area with staggered dots: odd rows shift right by half a step. x0 and y0 are the centre
// of the first dot, not a corner of the area.
void dots(cairo_t* cr, double x0, double y0, double w, double h, double step, double r, Color c)
{
    // The bounds run up to one step past w and h so the shifted rows leave no gap at the far edge.
    // With h 900 and step 46 the last row is j = 20, at y0 + 920. Callers paint over the surplus
    // or let it fall off the picture.
    for (int j = 0; j * step < h + step; ++j)
        for (int i = 0; i * step < w + step; ++i) {
            cairo_new_path(cr);
            path::circle(cr, x0 + i * step + ((j % 2) ? step / 2 : 0), y0 + j * step, r);
            fillSolid(cr, c);
        }
    // Leaves an empty path, so the last dot does not join whatever shape the caller builds next.
    cairo_new_path(cr);
}

// Draws a striped awning across the full width from the top edge. h is where the straight part
// ends; the scallops hang another half stripe below it, so h = 110 reaches down to 137.
void awning(cairo_t* cr, Color a, Color b, double h)
{
    double stripe = 54;
    // Sixteen stripes of 54 end at 864, just past the 860 width, so the last one is cut slightly
    // by the picture's edge.
    for (int i = 0; i * stripe < kScreenW; ++i) {
        cairo_new_path(cr);
        double x = i * stripe;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + stripe, 0);
        cairo_line_to(cr, x + stripe, h);
        // With y pointing down, the arc from 0 to pi runs from the right side through the bottom
        // to the left, which gives the hanging scallop. Closing the path then adds the left side.
        cairo_arc(cr, x + stripe / 2, h, stripe / 2, 0, M_PI);
        cairo_close_path(cr);
        fillVertical(cr, i % 2 ? a : b, darker(i % 2 ? a : b, 0.08));
        // The fill keeps the path, so ink outlines the shape just filled. The same pairing is used
        // all through these scenes, and it is why each new shape begins with cairo_new_path.
        ink(cr, 3);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, kScreenW, 10);
    fillSolid(cr, darker(a, 0.35));
    cairo_new_path(cr);
}

// The two count plates under the top bar; the game writes gold left-aligned at -234 and cubes
// right-aligned at +234, in black, 387 above the centre.
void countPlates(cairo_t* cr)
{
    double y = kScreenH / 2.0 - 387;
    for (int s = -1; s <= 1; s += 2) {
        // The plates span 144 to 418 and 442 to 716, mirrored about the centre at 430 with a gap
        // of 24. The coin is centred at 172 and the cube at 688, outside the points where the
        // texts start (196) and end (664).
        double x0 = s < 0 ? kCX - 286 : kCX + 12;
        roundedPanel(cr, x0, y - 24, 274, 48, 24, hex(0xfffdf5), hex(0xf3ead8), 3);
        if (s < 0) coinShape(cr, kCX - 258, y, 20);
        else cubeShape(cr, kCX + 258, y, 40);
    }
}

// Draws a lit bulb at each point: first a glow 1.9 times the bulb's radius that fades to nothing,
// then the bulb over it. Colours alternate by index, so the order of the points decides the
// pattern.
void bulbs(cairo_t* cr, const std::vector<Pt>& along, double r)
{
    for (size_t i = 0; i < along.size(); ++i) {
        cairo_new_path(cr);
        path::circle(cr, along[i].x, along[i].y, r * 1.9);
        fillRadial(cr, along[i].x, along[i].y, r * 1.9, withAlpha(hex(0xfff3a0), 0.6), withAlpha(hex(0xfff3a0), 0));
        cairo_new_path(cr);
        path::circle(cr, along[i].x, along[i].y, r);
        fillSolid(cr, i % 2 ? hex(0xfff3a0) : hex(0xffffff));
        ink(cr, 1.5, hex(0xd99a00));
    }
}

// Paints back to front: wall, stage, light, bulbs, floor, name board, counter, then awning and
// count plates. Later layers hide the ends of earlier ones, so moving a block changes what shows.
Image lobbyBackground()
{
    Image img(kScreenW, kScreenH);
    cairo_t* cr = img.cr();
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    fillVertical(cr, hex(0xc3b2ff), hex(0xffc9e4));
    cairo_new_path(cr);
    dots(cr, 0, 140, kScreenW, 900, 46, 5, withAlpha(kWhite, 0.22));
    // the stage the machines stand on, lit from above
    double top = 196, bottom = 742;
    cairo_new_path(cr);
    cairo_move_to(cr, kCX - 400, bottom);
    cairo_line_to(cr, kCX - 400, top + 120);
    // Both control points lie at 186 and both ends at 316, so the roof's highest point is a
    // quarter of 316 plus three quarters of 186, or 218.5. That keeps it below the count plates,
    // which end at 205.
    cairo_curve_to(cr, kCX - 400, top - 10, kCX + 400, top - 10, kCX + 400, top + 120);
    cairo_line_to(cr, kCX + 400, bottom);
    cairo_close_path(cr);
    fillVertical(cr, hex(0x6a4fd8), hex(0x9a7bff));
    ink(cr, 4);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, kCX - 90, top + 20);
    cairo_line_to(cr, kCX + 90, top + 20);
    cairo_line_to(cr, kCX + 300, bottom);
    cairo_line_to(cr, kCX - 300, bottom);
    cairo_close_path(cr);
    // The light is a warm gradient from 0.45 opacity at the top of the stage to 0.05 at the floor.
    // The save and restore around it put the previous source back afterwards.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.85, 0.05);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // cairo_set_source holds its own reference to the pattern, so this gives up the one from its
    // creation; without it the pattern would leak.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    std::vector<Pt> arc;
    for (int i = 0; i <= 22; ++i) {
        double t = i / 22.0;
        double x = kCX - 380 + 760 * t;
        // Half a sine wave follows the roof's edge: the middle bulb, i = 11, sits at (430, 218),
        // right at the roof's top of 218.5. If the roof curve changes, this must change with it.
        double y = top + 118 - std::sin(t * M_PI) * 96;
        // The two end points are left out, so 21 bulbs remain and none sits in the corners where
        // the roof meets the side walls.
        if (i > 0 && i < 22) arc.push_back({x, y});
    }
    bulbs(cr, arc, 5);
    // floor and the name board
    cairo_new_path(cr);
    // The floor runs from 742 to 954, four pixels past the counter's top at 950. The counter is
    // painted later and hides the overlap, so no gap can show between them.
    cairo_rectangle(cr, 0, bottom, kScreenW, 212);
    fillVertical(cr, hex(0xffe3f0), hex(0xffd0e6));
    for (int i = 0; i < 22; ++i) {
        cairo_new_path(cr);
        cairo_rectangle(cr, i * 40.0, bottom, 20, 212);
        fillSolid(cr, withAlpha(kWhite, 0.35));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, bottom);
    cairo_line_to(cr, kScreenW, bottom);
    ink(cr, 4);
    // The board holds the machine's name and count (centred 196 and 254 under the middle) with room under the
    // second line, and ends above the DOLLS and REWARD buttons (314 under it).
    roundedPanel(cr, kCX - 250, kScreenH / 2.0 + 156, 500, 122, 28, hex(0xfffdf5), hex(0xf6ecd9), 3.5);
    cairo_new_path(cr);
    path::rrect(cr, kCX - 240, kScreenH / 2.0 + 164, 480, 108, 22);
    ink(cr, 1.5, withAlpha(hex(0xc9b89a), 0.8));
    // the counter at the bottom: the price of a locked machine is written there in white
    double counter = kScreenH / 2.0 + 382;
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, counter, kScreenW, kScreenH - counter);
    fillVertical(cr, hex(0x5a3fa8), hex(0x3b2a78));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, counter, kScreenW, 10);
    fillSolid(cr, hex(0xffcf3a));
    ink(cr, 3);
    dots(cr, 20, counter + 40, kScreenW, kScreenH - counter, 60, 3, withAlpha(kWhite, 0.12));
    // Painted after the dots because their first row, centred at 140, reaches up to 135 and so
    // into the scallops, which hang down to 137.
    awning(cr, hex(0xff6fa8), hex(0xfff4f8), 110);
    countPlates(cr);
    return img;
}

// Uses the lobby's layering with the same awning and count plates, so the two screens line up when
// the game switches between them. The counter starts higher here, at 868 instead of 950.
Image shopBackground()
{
    Image img(kScreenW, kScreenH);
    cairo_t* cr = img.cr();
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    fillVertical(cr, hex(0xffe9b8), hex(0xffd6a0));
    for (int i = 0; i < 20; ++i) {
        cairo_new_path(cr);
        cairo_rectangle(cr, i * 48.0, 0, 24, kScreenH);
        fillSolid(cr, withAlpha(kWhite, 0.22));
    }
    cairo_new_path(cr);
    dots(cr, 10, 240, kScreenW, 700, 70, 4, withAlpha(hex(0xffa53a), 0.18));
    // a soft spotlight where the capsule machine stands
    cairo_new_path(cr);
    // The centre, 150 above the middle of the screen, is the spot where the shop places the middle
    // of the capsule machine picture; move them together.
    path::circle(cr, kCX, kScreenH / 2.0 - 150, 330);
    fillRadial(cr, kCX, kScreenH / 2.0 - 150, 330, withAlpha(kWhite, 0.55), withAlpha(kWhite, 0));
    double counter = kScreenH / 2.0 + 300;
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, counter, kScreenW, kScreenH - counter);
    fillVertical(cr, hex(0xc97a3a), hex(0x9a5528));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, counter, kScreenW, 12);
    fillSolid(cr, hex(0xffcf3a));
    ink(cr, 3);
    for (int i = 0; i < 12; ++i) {
        cairo_new_path(cr);
        // The plank lines start 12 below the counter's top so that they do not cross the yellow
        // edge strip.
        cairo_move_to(cr, i * 80.0, counter + 12);
        cairo_line_to(cr, i * 80.0, kScreenH);
        ink(cr, 2, withAlpha(hex(0x6b3a18), 0.5));
    }
    awning(cr, hex(0xffa53a), hex(0xfff6e6), 110);
    countPlates(cr);
    return img;
}

// The scattered stars and the white glow go down first, so that the claw and both lines of text
// stay readable on top of them.
Image logoSplash()
{
    Image img(kScreenW, kScreenH);
    cairo_t* cr = img.cr();
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    fillVertical(cr, hex(0x9fe3ff), hex(0xffc2e4));
    Rng rng("ui/logo");
    for (int i = 0; i < 40; ++i) {
        double x = rng.real(0, kScreenW), y = rng.real(0, kScreenH);
        cairo_new_path(cr);
        path::star(cr, x, y, rng.real(4, 10), 2, 4, rng.real(0, 90));
        fillSolid(cr, withAlpha(kWhite, rng.real(0.4, 0.9)));
    }
    cairo_new_path(cr);
    path::circle(cr, kCX, kScreenH / 2.0, 300);
    fillRadial(cr, kCX, kScreenH / 2.0, 300, withAlpha(kWhite, 0.8), withAlpha(kWhite, 0));
    // a little claw over the name
    cairo_new_path(cr);
    cairo_move_to(cr, kCX, 300);
    cairo_line_to(cr, kCX, 420);
    // A cable is two strokes along the same line: 10 wide in the default ink, then 5 wide in grey,
    // which leaves a dark rim of 2.5 on each side. The title ropes are made the same way.
    ink(cr, 10);
    cairo_new_path(cr);
    cairo_move_to(cr, kCX, 300);
    cairo_line_to(cr, kCX, 420);
    ink(cr, 5, hex(0xc9d1d9));
    icon(cr, "crane", kCX, 450, 110, hex(0xff5a6e));
    bubbleWord(cr, "grabbaroo", kCX, kScreenH / 2.0 + 10, 120, Lang::EN, 620);
    TextLook t;
    t.fill = hex(0x6a4fd8);
    drawText(cr, "catch a friend!", kCX, kScreenH / 2.0 + 110, Font{34, true}, t);
    return img;
}

// The title doors stand at the centre - 181 (left) and + 238 (right) and must meet on the centre line.
// Both pictures are 498 wide and clear beyond the seam: the left door runs from its left edge to 430, the
// right one from 11 to its right edge. Each reaches 430 or more from the centre, so together they close
// screens up to 3:4.
constexpr int kDoorW = 498;
// The position of the screen's centre line inside each picture. The left picture's middle, 249,
// stands 181 left of the centre, so the seam is at 430; the right one's stands 238 right of it, so
// the seam is at 11. Change an offset here whenever the game moves a door.
constexpr int kLeftDoorSeam = kDoorW / 2 + 181;
constexpr int kRightDoorSeam = kDoorW / 2 - 238;

// Draws one door, or with lines set, the white decoration laid over it. Both kinds share the same
// size, frame and clip, so a decoration fits its door when placed at the same position.
Image door(bool left, bool lines)
{
    const int w = kDoorW;
    Image img(w, kScreenH);
    cairo_t* cr = img.cr();
    // the right door is drawn in its own frame, from its seam on
    if (!left) cairo_translate(cr, kRightDoorSeam, 0);
    // the door's own width: from its outer edge to the seam
    const double dw = left ? kLeftDoorSeam : w - kRightDoorSeam;
    // In the drawing frame the seam is at 430 for the left door and at 0 for the right, whose
    // outer edge is at 487. Code below picks x by side and measures either from the seam or from
    // the outer edge.
    const double seamX = left ? dw : 0;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, dw, kScreenH);
    // Nothing may be painted past the seam, or it would lie over the other door. The clip also
    // cuts the star in half. cairo_clip clears the path, so the rectangle is built again for the
    // fill.
    cairo_clip(cr);
    if (!lines) {
        cairo_rectangle(cr, 0, 0, dw, kScreenH);
        fillVertical(cr, hex(0xff7eb6), hex(0xd8488f));
        // slats
        for (int y = 0; y < kScreenH; y += 56) {
            cairo_new_path(cr);
            cairo_rectangle(cr, 0, y, dw, 28);
            fillSolid(cr, withAlpha(kWhite, 0.08));
            cairo_new_path(cr);
            cairo_move_to(cr, 0, y + 0.5);
            cairo_line_to(cr, dw, y + 0.5);
            ink(cr, 1.5, withAlpha(hex(0x8a1f55), 0.5));
        }
        // the edge that meets the other door
        cairo_new_path(cr);
        cairo_rectangle(cr, left ? dw - 22 : 0, 0, 22, kScreenH);
        fillVertical(cr, hex(0xffcf3a), hex(0xf2a31b));
        ink(cr, 3);
        for (int y = 40; y < kScreenH; y += 90) {
            cairo_new_path(cr);
            path::circle(cr, left ? dw - 11 : 11, y, 4);
            fillSolid(cr, hex(0x9a6a00));
        }
        // rivets along the outer edge
        for (int y = 30; y < kScreenH; y += 70) {
            cairo_new_path(cr);
            path::circle(cr, left ? 18 : dw - 18, y, 5);
            fillPlush(cr, hex(0xffd6ea));
            ink(cr, 1.5);
        }
    } else {
        // decorations tinted by the game with a random colour, drawn white: stripes along the outer
        // edge and, across the seam, a big star whose halves meet when the doors close
        for (int i = 0; i < 3; ++i) {
            double x = left ? 44 + i * 24 : dw - 44 - i * 24;
            cairo_new_path(cr);
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x, kScreenH);
            // From the outer edge inwards the stripes get thinner and fainter: widths 7, 5 and 3
            // with opacities 0.7, 0.55 and 0.4.
            ink(cr, 7 - i * 2, withAlpha(kWhite, 0.7 - i * 0.15));
        }
        double sy = kScreenH / 2.0 + 60;
        cairo_new_path(cr);
        // Both doors draw the whole star centred on the seam with the same numbers, and the clip
        // keeps one half of each. Any value that differed between left and right would make the
        // halves miss each other.
        path::roundStar(cr, seamX, sy, 112, 52, 5, 10);
        ink(cr, 16, withAlpha(kWhite, 0.95));
        cairo_new_path(cr);
        path::roundStar(cr, seamX, sy, 80, 37, 5, 8);
        fillSolid(cr, withAlpha(kWhite, 0.35));
        for (int i = 0; i < 8; ++i) {
            cairo_new_path(cr);
            // Two groups of four dots: 120 to 228 above the star, and 904 to 1012 below it because
            // the last four get 640 more. The star covers roughly 516 to 740, so both groups stay
            // clear of it.
            path::circle(cr, left ? dw - 60 : 60, 120 + i * 36.0 + (i > 3 ? 640 : 0), 6);
            fillSolid(cr, withAlpha(kWhite, 0.8));
        }
    }
    cairo_restore(cr);
    return img;
}

Image coinSlotFrame(Lang l)
{
    const Texts insert = {"INSERT COIN", "코인을 넣어 주세요", "コインを入れてね"};
    const Texts touch = {"TOUCH TO PLAY", "터치해서 시작", "タッチしてスタート"};
    // The enum value is used directly as an index with no range check, so the texts must be listed
    // in the order of Lang.
    const size_t li = size_t(l);
    Image img(320, 240);
    cairo_t* cr = img.cr();
    roundedPanel(cr, 8, 8, 304, 224, 36, hex(0x5a3fa8), hex(0x3b2a78), 4);
    cairo_new_path(cr);
    path::rrect(cr, 20, 20, 280, 200, 28);
    ink(cr, 2, withAlpha(kWhite, 0.35));
    TextLook t;
    t.fill = hex(0xfff3a0);
    t.outline = kInk;
    t.outlineWidth = 3;
    drawText(cr, insert[li], 160, 52, Font{32, true}, t, 270, 40, l);
    // the slot the title coin drops into, at the frame's centre
    roundedPanel(cr, 140, 78, 40, 84, 20, hex(0xffcf3a), hex(0xf2a31b), 3);
    cairo_new_path(cr);
    path::rrect(cr, 152, 88, 16, 64, 8);
    fillSolid(cr, hex(0x120c24));
    for (int s = -1; s <= 1; s += 2) {
        for (int k = 0; k < 2; ++k) {
            cairo_new_path(cr);
            double x = 160 + s * 52, y = 96 + k * 22;
            // Two corners at y and one 13 below make a triangle pointing down. The second of each
            // pair is fainter, 0.55 against 0.9, which leads the eye downwards along the slot.
            path::roundPoly(cr, {{x - 11, y}, {x + 11, y}, {x, y + 13}}, 2);
            fillSolid(cr, withAlpha(hex(0xfff3a0), 0.9 - k * 0.35));
        }
    }
    drawText(cr, touch[li], 160, 196, Font{24, true}, t, 270, 32, l);
    return img;
}

// Layers the shadow, the panel, two rows of bulbs and the name, which is the one part that depends
// on the language.
Image titleSign(Lang l)
{
    Image img(560, 240);
    cairo_t* cr = img.cr();
    shadow(img, [&](cairo_t* c) { path::rrect(c, 14, 20, 532, 200, 50); }, 0, 8, 8, 0.4);
    roundedPanel(cr, 14, 14, 532, 200, 50, hex(0xfffdf5), hex(0xffe6f2), 5);
    std::vector<Pt> b;
    // Sixteen bulbs from 60 to 499.5 are centred on the sign's middle at 280. The bottom row
    // starts at index 16, an even number, so each column has the same bulb colour above and below.
    for (int i = 0; i < 16; ++i) b.push_back({60 + i * 29.3, 30});
    for (int i = 0; i < 16; ++i) b.push_back({60 + i * 29.3, 198});
    bulbs(cr, b, 5);
    const Texts name = {"grabbaroo", "그래바루", "グラバルー"};
    bubbleWord(cr, name[size_t(int(l))], 280, 114, 96, l, 480);
    return img;
}

// Two vertical ropes at 40 and 380, each 40 from its side of the picture. They run the full
// height, so both ends are cut flat at the picture's edges.
Image titleRopes()
{
    Image img(420, 400);
    cairo_t* cr = img.cr();
    for (int s = 0; s < 2; ++s) {
        double x = s == 0 ? 40 : 380;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 400);
        ink(cr, 10);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 400);
        ink(cr, 5, hex(0xd6dde3));
        for (int y = 10; y < 400; y += 22) {
            cairo_new_path(cr);
            path::ellipse(cr, x, y, 5, 8);
            ink(cr, 1.2, hex(0x8d99ae));
        }
    }
    return img;
}

Image shareFrame(Lang l)
{
    Image img(kScreenW, kScreenH);
    cairo_t* cr = img.cr();
    double left = kCX - 320 + 10, right = kCX + 320 - 10;
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    path::rrect(cr, left + 8, 24, right - left - 16, kScreenH - 210, 36);
    // The path holds the full page and the rounded window together. Under the even-odd rule the
    // window counts as outside, so the fill leaves it unpainted and the picture behind can show
    // through.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillVertical(cr, hex(0xffc2e4), hex(0xb9a6ff));
    // The fill rule stays set on the context, so it is put back before the stars and texts are
    // drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    // The window is built again alone, so the ink follows its edge and not the page border as
    // well.
    path::rrect(cr, left + 8, 24, right - left - 16, kScreenH - 210, 36);
    ink(cr, 5);
    Rng rng("ui/share");
    for (int i = 0; i < 60; ++i) {
        double x = rng.real(0, kScreenW), y = rng.real(0, kScreenH);
        // Stars that would land in the window are dropped, so fewer than 60 may appear. The tested
        // box, 120 to 740 across, is 8 wider on each side than the window, since a star also has a
        // radius.
        bool inside = x > left && x < right && y > 20 && y < kScreenH - 180;
        if (inside) continue;
        cairo_new_path(cr);
        path::star(cr, x, y, rng.real(4, 9), 2, 4, rng.real(0, 90));
        fillSolid(cr, withAlpha(kWhite, 0.8));
    }
    const Texts words = {"My toy collection!", "나의 인형 컬렉션!", "わたしのコレクション!"};
    bubbleWord(cr, "grabbaroo", kCX, kScreenH - 122, 64, Lang::EN, 420);
    TextLook t;
    t.fill = kWhite;
    t.outline = kInk;
    t.outlineWidth = 3.5;
    drawText(cr, words[size_t(int(l))], kCX, kScreenH - 56, Font{36, true}, t, 560, 0, l);
    return img;
}

// The stand comes first, because the globe reaches down to 244 and overlaps its top at 230. The
// capsules follow inside a clip, then the rim, the shine and the cap over the globe's top.
Image capsuleMachine()
{
    // anchored at its bottom; the globe full of capsules on a red stand with a crank and a chute
    Image img(360, 440);
    cairo_t* cr = img.cr();
    double cx = 180;
    roundedPanel(cr, cx - 120, 230, 240, 200, 28, hex(0xff6f7f), hex(0xd93a55), 4);
    cairo_new_path(cr);
    path::rrect(cr, cx - 60, 330, 120, 80, 16);
    fillSolid(cr, hex(0x3b2a58));
    ink(cr, 3);
    cairo_new_path(cr);
    path::circle(cr, cx + 70, 280, 26);
    fillPlush(cr, hex(0xd6dde3));
    ink(cr, 3);
    cairo_new_path(cr);
    path::rrect(cr, cx + 64, 252, 12, 56, 6);
    fillSolid(cr, hex(0x8d99ae));
    ink(cr, 2.5);
    cairo_new_path(cr);
    path::rrect(cr, cx - 90, 266, 60, 30, 8);
    fillSolid(cr, hex(0xffcf3a));
    ink(cr, 3);
    cairo_new_path(cr);
    path::rrect(cr, cx - 66, 274, 12, 14, 3);
    fillSolid(cr, kInk);
    // globe
    cairo_new_path(cr);
    path::circle(cr, cx, 128, 116);
    fillSolid(cr, withAlpha(hex(0xe8f6ff), 0.95));
    cairo_save(cr);
    cairo_new_path(cr);
    path::circle(cr, cx, 128, 112);
    // The clip is 4 smaller than the globe's radius of 116, so capsules near the edge are cut off
    // at the glass. It must be undone before the rim is drawn, or most of that stroke would be
    // lost.
    cairo_clip(cr);
    Rng rng("ui/gacha");
    const Color cs[6] = {pal::red, pal::yellow, pal::blue, pal::green, pal::pink, pal::purple};
    // Thirty capsules over six colours give five of each, and later ones cover earlier ones. The
    // centres lie between 108 and 238, which fills the lower part and leaves the top of the globe
    // empty.
    for (int i = 0; i < 30; ++i) {
        double x = cx + rng.real(-100, 100), y = 128 + rng.real(-20, 110);
        double r = rng.real(20, 26);
        cairo_new_path(cr);
        // From pi to two pi is the upper half, as y points down: a coloured top, followed by a
        // white lower half with the same centre and radius.
        cairo_arc(cr, x, y, r, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillSolid(cr, cs[i % 6]);
        ink(cr, 2.5);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, M_PI);
        cairo_close_path(cr);
        fillSolid(cr, kWhite);
        ink(cr, 2.5);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    path::circle(cr, cx, 128, 116);
    ink(cr, 5);
    gloss(cr, cx - 50, 70, 34, 18, 0.85);
    roundedPanel(cr, cx - 60, 6, 120, 24, 12, hex(0xff6f7f), hex(0xd93a55), 4);
    return img;
}

// Draws the prize box closed, with lid, bow and question mark, or open, with a tilted lid and
// rays. The box itself is 160 by 104 and ends 6 above the bottom in both, so only the space around
// it differs.
Image prizeBox(bool open)
{
    Image img(open ? 260 : 200, open ? 220 : 150);
    cairo_t* cr = img.cr();
    double w = img.w(), h = img.h(), cx = w / 2;
    if (open) {
        cairo_new_path(cr);
        for (int i = 0; i < 9; ++i) {
            // Nine rays fan out around straight up, 0.22 radians apart and 0.12 wide, which leaves
            // gaps of 0.1. They form one path, so a single radial fade from (cx, 120) covers them
            // all.
            double a = -M_PI / 2 + (i - 4) * 0.22;
            cairo_move_to(cr, cx, 120);
            cairo_line_to(cr, cx + std::cos(a - 0.06) * 200, 120 + std::sin(a - 0.06) * 200);
            cairo_line_to(cr, cx + std::cos(a + 0.06) * 200, 120 + std::sin(a + 0.06) * 200);
            cairo_close_path(cr);
        }
        fillRadial(cr, cx, 120, 200, withAlpha(hex(0xfff3a0), 0.95), withAlpha(hex(0xfff3a0), 0));
        cairo_new_path(cr);
    }
    double bx = cx - 80, by = h - 110, bw = 160, bh = 104;
    // Painted after the rays: the open box starts at 110, so it hides the point at 120 where they
    // meet and they seem to come out of it.
    roundedPanel(cr, bx, by, bw, bh, 12, hex(0x6fc8ff), hex(0x3a86ff), 4);
    cairo_new_path(cr);
    path::rrect(cr, cx - 14, by, 28, bh, 4);
    fillSolid(cr, hex(0xffcf3a));
    ink(cr, 3);
    if (open) {
        cairo_save(cr);
        cairo_translate(cr, bx - 6, by - 10);
        // A negative angle turns the lid counterclockwise on screen, lifting its right end. The
        // save and restore keep the move and the turn from affecting anything drawn later.
        cairo_rotate(cr, -0.5);
        roundedPanel(cr, -10, -20, 100, 28, 8, hex(0x8fd8ff), hex(0x45a6ff), 4);
        cairo_restore(cr);
    } else {
        roundedPanel(cr, bx - 10, by - 10, bw + 20, 34, 10, hex(0x8fd8ff), hex(0x45a6ff), 4);
        for (int s = -1; s <= 1; s += 2) {
            cairo_new_path(cr);
            path::ellipse(cr, cx + s * 22, by - 18, 22, 13);
            fillSolid(cr, hex(0xffcf3a));
            ink(cr, 3);
        }
        label(cr, "?", cx, by + 62, 46, Lang::EN, hex(0x3a86ff), 60);
    }
    return img;
}

} // namespace

// Registers the buttons and panels first, then one job for each group of scenes. A job may write
// several files; ui/doors writes eleven: four door pictures, the ropes, and a coin slot frame and
// a sign for each language.
void registerUi()
{
    registerUiButtons();
    registerUiPanels();
    addJob("ui/main_bg", 1, 8.0, [] { lobbyBackground().save("ui/main_bg.png"); });
    addJob("ui/shop_bg", 1, 8.0, [] { shopBackground().save("ui/shop_bg.png"); });
    addJob("ui/logo", 1, 6.0, [] { logoSplash().save("ui/logo.png"); });
    addJob("ui/doors", 1, 8.0, [] {
        door(true, false).save("ui/door_left.png");
        door(false, false).save("ui/door_right.png");
        door(true, true).save("ui/door_leftline.png");
        door(false, true).save("ui/door_rightline.png");
        for (Lang l : kLangs) coinSlotFrame(l).save(file(l, "door"));
        titleRopes().save("ui/title_line.png");
        for (Lang l : kLangs) titleSign(l).save(file(l, "title"));
    });
    addJob("ui/share", 1, 8.0, [] {
        for (Lang l : kLangs) shareFrame(l).save(file(l, "share"));
    });
    addJob("ui/gacha", 1, 2.0, [] {
        {
            // The shop stands it on its bottom edge with its middle 150 above the screen's centre, its foot on the
            // prize box; the top of the picture is left empty so the globe stays under the gold and cube bar.
            constexpr double kClearTop = 72, kScale = (440 - kClearTop) / 440;
            Image machine(360, 440);
            // The scale is 368 / 440, about 0.84, and the centre is 72 + 184 = 256. The machine
            // therefore covers 72 to 440: its foot stays on the bottom edge and the top 72 rows
            // remain empty.
            machine.paintCentered(capsuleMachine(), 180, kClearTop + (440 - kClearTop) / 2, kScale);
            machine.save("ui/gacha.png");
        }
        prizeBox(false).save("ui/gachabox1.png");
        prizeBox(true).save("ui/gachabox2.png");
    });
}

} // namespace gen
