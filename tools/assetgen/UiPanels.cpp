// Popup panels, title ribbons, badges, hands, locks, stars, the box, the lock slider, the cube and the
// other small UI pictures; and the web view's bar and close button.
#include "Gen.h"
#include "UiKit.h"

#include <array>
#include <cmath>

namespace gen {

namespace {

using Texts = std::array<const char*, 3>;
constexpr Lang kLangs[3] = {Lang::EN, Lang::KO, Lang::JA};
std::string file(Lang l, const std::string& name) { return std::string(langFolder(l)) + "/" + name + ".png"; }

void rays(cairo_t* cr, double cx, double cy, double r, int n, Color c, double alpha)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    for (int i = 0; i < n; ++i) {
        double a0 = i * 2 * M_PI / n, a1 = a0 + M_PI / n;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a0) * r, cy + std::sin(a0) * r);
        cairo_line_to(cr, cx + std::cos(a1) * r, cy + std::sin(a1) * r);
        cairo_close_path(cr);
        cairo_set_source(cr, p);
        cairo_fill(cr);
    }
    cairo_pattern_destroy(p);
}

void plate(cairo_t* cr, double x, double y, double w, double h, Color c)
{
    roundedPanel(cr, x, y, w, h, std::min(h / 2, 26.0), c, darker(c, 0.06), 3, darker(c, 0.45));
}

Image wonPanel()
{
    Image img(600, 900);
    panelFrame(img, pal::panelEdge, pal::panel);
    cairo_t* cr = img.cr();
    cairo_save(cr);
    cairo_new_path(cr);
    path::rrect(cr, 40, 40, 520, 820, 30);
    cairo_clip(cr);
    rays(cr, 300, 300, 330, 18, hex(0xffd23f), 0.35);
    cairo_new_path(cr);
    path::circle(cr, 300, 300, 110);
    fillRadial(cr, 300, 300, 110, withAlpha(kWhite, 0.9), withAlpha(kWhite, 0));
    cairo_restore(cr);
    // confetti dots along the edges
    Rng rng("ui/black_won");
    const Color cs[4] = {pal::pink, pal::blue, pal::yellow, pal::green};
    for (int i = 0; i < 26; ++i) {
        double x = rng.real(50, 550), y = rng.real(50, 850);
        if (x > 110 && x < 490 && y > 110 && y < 790) continue;
        cairo_new_path(cr);
        path::roundStar(cr, x, y, rng.real(5, 9), 3, 4 + (i % 3), 1, rng.real(0, 90));
        fillSolid(cr, withAlpha(cs[i % 4], 0.8));
    }
    return img;
}

// The prize's plate under the caught toy, cream like the select panel's name plate: the toy's name, its value
// and what became of it stand on it, 58 units apart, the value line at its centre.
Image prizePlate()
{
    Image img(468, 204);
    cairo_t* cr = img.cr();
    plate(cr, 4, 4, 460, 196, hex(0xfff1cf));
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        path::circle(cr, i ? 442 : 26, 26, 6);
        fillPlush(cr, hex(0xffd23f));
        ink(cr, 2);
    }
    return img;
}

// The select panel of the collection viewer and the crane and toy lists, built like a little prize machine:
// the display window where the strip's items stand (the scenes clip the strip to it: ListFrame in the game
// keeps the same rectangle, 44..556 across and 200..470 down) with a pedestal for the centred item, the
// name plate under it with the item's name, value or level and power, and the prize door below.
Image selectPanel()
{
    Image img(600, 900);
    panelFrame(img, hex(0x45a6ff), pal::panel);
    cairo_t* cr = img.cr();
    const double wx = 44, wy = 200, ww = 512, wh = 270;
    roundedPanel(cr, wx, wy, ww, wh, 28, hex(0x2b3c78), hex(0x4a63b5), 4);
    cairo_save(cr);
    cairo_new_path(cr);
    path::rrect(cr, wx, wy, ww, wh, 28);
    cairo_clip(cr);
    rays(cr, 300, 340, 300, 14, hex(0x9fd8ff), 0.22);
    // a spotlight on the centred item and the pedestal it stands on (toys' feet at 405, their stars at 436)
    cairo_new_path(cr);
    cairo_move_to(cr, 270, wy);
    cairo_line_to(cr, 330, wy);
    cairo_line_to(cr, 392, 412);
    cairo_line_to(cr, 208, 412);
    cairo_close_path(cr);
    fillVertical(cr, withAlpha(kWhite, 0.02), withAlpha(kWhite, 0.22));
    cairo_new_path(cr);
    path::ellipse(cr, 300, 420, 230, 32);
    fillRadial(cr, 300, 420, 230, withAlpha(hex(0x9fd8ff), 0.45), withAlpha(hex(0x9fd8ff), 0));
    cairo_new_path(cr);
    path::rrect(cr, 212, 408, 176, 40, 14);
    fillVertical(cr, hex(0x6f86d8), hex(0x3d4f9e));
    ink(cr, 3);
    cairo_new_path(cr);
    path::ellipse(cr, 300, 408, 88, 14);
    fillPlush(cr, hex(0xa9c4ff));
    ink(cr, 3);
    for (int i = 0; i < 16; ++i) {
        cairo_new_path(cr);
        path::circle(cr, 60 + i * 33, wy + 15, 4);
        fillSolid(cr, i % 2 ? hex(0xffe680) : hex(0xff9fc8));
    }
    cairo_restore(cr);
    gloss(cr, 170, wy + 40, 90, 10, 0.25, 0);
    // the name plate: the labels sit 548, 606 and 664 down
    plate(cr, 78, 505, 444, 190, hex(0xfff1cf));
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        path::circle(cr, i ? 500 : 100, 527, 6);
        fillPlush(cr, hex(0xffd23f));
        ink(cr, 2);
    }
    // the prize door, above the button at 852: a dark chute behind a slatted flap with a star on it
    roundedPanel(cr, 200, 712, 200, 80, 20, hex(0x2b3c78), hex(0x4a63b5), 3.5);
    cairo_new_path(cr);
    path::rrect(cr, 214, 724, 172, 56, 14);
    fillSolid(cr, hex(0x17204a));
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        path::rrect(cr, 222, 730 + i * 12.5, 156, 8, 4);
        fillSolid(cr, withAlpha(hex(0x9fd8ff), 0.35));
    }
    cairo_new_path(cr);
    path::roundStar(cr, 300, 752, 17, 8, 5, 2, -90);
    fillPlush(cr, hex(0xffd23f));
    ink(cr, 2.5);
    return img;
}

// Header text drawn into a panel (the panels of the language folders carry their own title).
void header(const Image& img, const std::string& text, Lang l, Color c, double y)
{
    Image r = ribbon(int(img.w() * 0.78), 100, text, l, c);
    img.paintCentered(r, img.w() / 2.0, y);
}

Image goldPanel(Lang l, const char* title)
{
    Image img(600, 640);
    panelFrame(img, hex(0xffa53a), pal::panel);
    header(img, title, l, hex(0xff7a3a), 66);
    cairo_t* cr = img.cr();
    for (int row = 0; row < 2; ++row) {
        double y = row == 0 ? 234 : 406;
        plate(cr, 52, y - 56, 508, 112, hex(0xfff1cf));  // to 260 right of the centre: the offer's button sits inside
        coinShape(cr, 112, y + 8, 26);
        if (row == 1) { cairo_new_path(cr); path::circle(cr, 132, y - 10, 13); fillSolid(cr, pal::purple); ink(cr, 2.2); icon(cr, "play", 132, y - 10, 14, kWhite); }
    }
    return img;
}

Image fullPanel(Lang l, const char* title)
{
    Image img(600, 640);
    panelFrame(img, hex(0xff5a6e), pal::panel);
    header(img, title, l, hex(0xff5a6e), 66);
    cairo_t* cr = img.cr();
    plate(cr, 46, 185, 516, 124, hex(0xe6f3ff));
    plate(cr, 46, 357, 516, 124, hex(0xffeaf2));
    return img;
}

Image confirmPanel(Lang l, const char* title)
{
    Image img(560, 520);
    panelFrame(img, hex(0x7a5cff), pal::panel);
    header(img, title, l, hex(0x7a5cff), 60);
    plate(img.cr(), 50, 112, 460, 250, hex(0xffffff));
    return img;
}

// The desktop host's panels (achievements, rankings, the cloud question): the game's panel with a plate for
// their lines, in two heights, and a blank ribbon; the host writes the title and the buttons' captions at run
// time, in the player's language.
Image hostPanel(int h)
{
    Image img(600, h);
    panelFrame(img, hex(0x7a5cff), pal::panel);
    plate(img.cr(), 46, 115, 508, h - 250, hex(0xffffff));
    return img;
}

Image badgeRepair(Lang l, const char* text)
{
    Image img(220, 124);
    cairo_t* cr = img.cr();
    roundedPanel(cr, 4, 4, 212, 116, 24, hex(0xffd23f), hex(0xf2a31b), 3.5);
    // the countdown is written here, centred 84 above the badge's bottom
    cairo_new_path(cr);
    path::rrect(cr, 30, 18, 160, 44, 22);
    fillSolid(cr, hex(0xfff8e0));
    ink(cr, 3, hex(0x9a6a00));
    icon(cr, "wrench", 30, 92, 30, kWhite);
    label(cr, text, 122, 92, 26, l, hex(0xf2a31b), 150, 34);
    // hazard stripes along the bottom edge
    cairo_save(cr);
    cairo_new_path(cr);
    path::rrect(cr, 4, 4, 212, 116, 24);
    cairo_clip(cr);
    for (int i = -2; i < 14; ++i) {
        cairo_new_path(cr);
        path::poly(cr, {{i * 18.0, 124}, {i * 18.0 + 9, 124}, {i * 18.0 + 19, 112}, {i * 18.0 + 10, 112}});
        fillSolid(cr, hex(0x3b2f57));
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    path::rrect(cr, 4, 4, 212, 116, 24);
    ink(cr, 3.5);
    return img;
}

// density: pixels per unit, for a badge the game shows scaled up; dx moves the badge off the picture's centre.
Image burstBadge(int w, int h, const char* text, Color c, double px, int points = 14, int density = 1, double dx = 0,
                 Lang lang = Lang::EN)
{
    Image img(w * density, h * density);
    cairo_t* cr = img.cr();
    cairo_scale(cr, density, density);
    cairo_save(cr);
    const double bw = w - 2 * std::fabs(dx);   // the badge's own width
    cairo_translate(cr, w / 2.0 + dx, h / 2.0);
    cairo_scale(cr, (bw - 8) / 2.0, (h - 8) / 2.0);
    cairo_new_path(cr);
    path::roundStar(cr, 0, 0, 1, 0.8, points, 0.04, -90);
    cairo_restore(cr);
    fillVertical(cr, lighter(c, 0.3), darker(c, 0.1));
    ink(cr, 3.5);
    label(cr, text, w / 2.0 + dx, h / 2.0, px, lang, c, bw * 0.72, h * 0.6);
    return img;
}

// The scenes put the hand 100 below what it points at, so the fingertip is drawn 100 above the picture's
// centre; the lower half stays clear. The whole hand sits in the 80 units under the fingertip, so in play
// (buttons 121 above the screen's bottom) it stays on screen and off the counters as it taps.
constexpr int kHandW = 110, kHandH = 220;
constexpr double kFingertipY = kHandH / 2.0 - 100;

Image hand(bool pressed)
{
    Image img(kHandW, kHandH);
    cairo_t* cr = img.cr();
    // the hand below is drawn in a 112-unit frame and must fit in 80; pressed, it shrinks a little towards
    // the fingertip, which stays where it touches
    const double k = pressed ? 0.66 : 0.7;
    if (pressed) {
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr);
            path::ellipse(cr, kHandW / 2.0, kFingertipY + 2, 16 + i * 9, 6 + i * 3);
            ink(cr, 3 - i, withAlpha(hex(0xffd23f), 0.9 - i * 0.35));
        }
    }
    Color skin = hex(0xffd9b8);
    cairo_save(cr);
    // the fingertip (41, 10) of the drawing lands on the picture's fingertip point
    cairo_translate(cr, kHandW / 2.0 - 41 * k, kFingertipY - 10 * k);
    cairo_scale(cr, k, k);
    // index finger pointing up, fist below
    cairo_new_path(cr);
    path::rrect(cr, 30, 10, 22, 62, 11);
    fillPlush(cr, skin);
    ink(cr, 3.5);
    cairo_new_path(cr);
    path::rrect(cr, 26, 54, 62, 56, 22);
    fillPlush(cr, skin);
    ink(cr, 3.5);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        path::rrect(cr, 50 + i * 11, 56, 13, 24, 6.5);
        fillPlush(cr, skin);
        ink(cr, 2.5);
    }
    roundedPanel(cr, 30, 98, 56, 24, 8, hex(0x45a6ff), hex(0x2b6ad8), 3.5);
    cairo_new_path(cr);
    path::ellipse(cr, 41, 22, 6, 8);
    fillSolid(cr, withAlpha(kWhite, 0.6));
    cairo_restore(cr);
    return img;
}

Image lockFrame(int frame)
{
    Image img(180, 220);
    cairo_t* cr = img.cr();
    double lift = frame == 1 ? 0 : frame == 2 ? 14 : 26;
    double tilt = frame >= 3 ? -0.35 : 0;
    if (frame == 4) {
        Rng rng("ui/lock4");
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6, r = rng.real(70, 86);
            cairo_new_path(cr);
            path::star(cr, 90 + std::cos(a) * r, 130 + std::sin(a) * r * 0.9, 9, 3.5, 4, a * 57);
            fillSolid(cr, i % 2 ? hex(0xffe680) : kWhite);
            ink(cr, 1.5, hex(0xd99a00));
        }
    }
    cairo_save(cr);
    cairo_translate(cr, 120, 104 - lift);
    cairo_rotate(cr, tilt);
    cairo_translate(cr, -120, -(104 - lift));
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, 60, 110 - lift);
        cairo_line_to(cr, 60, 70 - lift);
        cairo_arc(cr, 90, 70 - lift, 30, M_PI, 2 * M_PI);
        cairo_line_to(cr, 120, 104 - lift);
        ink(cr, pass == 0 ? 26 : 18, pass == 0 ? kInk : hex(0xd6dde3));
    }
    cairo_restore(cr);
    double a = frame == 4 ? 0.85 : 1.0;
    cairo_new_path(cr);
    path::rrect(cr, 30, 100, 120, 100, 24);
    fillVertical3(cr, withAlpha(hex(0xffe07a), a), withAlpha(hex(0xffc53a), a), withAlpha(hex(0xe89a1a), a));
    ink(cr, 4);
    cairo_new_path(cr);
    path::circle(cr, 90, 142, 12);
    fillSolid(cr, kInk);
    cairo_new_path(cr);
    path::rrect(cr, 84, 146, 12, 28, 5);
    fillSolid(cr, kInk);
    gloss(cr, 62, 118, 22, 8, 0.6, 0);
    return img;
}

Image slideTrack(bool on, Lang l)
{
    const Texts onText = {"ON", "켬", "オン"}, offText = {"OFF", "끔", "オフ"};
    Image img(104, 44);
    cairo_t* cr = img.cr();
    cairo_new_path(cr);
    path::rrect(cr, 3, 3, 98, 38, 19);
    if (on) fillVertical(cr, hex(0xff9a3a), hex(0xff6a3a));
    else fillVertical(cr, hex(0xc8cdd6), hex(0xa9b1bc));
    ink(cr, 3);
    TextLook t;
    t.fill = kWhite;
    t.outline = on ? hex(0x9a3a00) : hex(0x5a6270);
    t.outlineWidth = 1.5;
    drawText(cr, (on ? onText : offText)[size_t(l)], on ? 34 : 70, 22, Font{16, true}, t, 56, 30, l);
    return img;
}

Image slideKnob()
{
    Image img(44, 44);
    cairo_t* cr = img.cr();
    cairo_new_path(cr);
    path::circle(cr, 22, 22, 18);
    fillPlush(cr, hex(0xffffff));
    ink(cr, 3);
    icon(cr, "lock", 22, 22, 18, hex(0xffc53a));
    return img;
}

Image boxPicture(Lang l)
{
    const Texts box = {"BOX", "보관함", "ボックス"};
    // five slots 90 apart, their centres 68 above the bottom edge
    Image img(470, 140);
    cairo_t* cr = img.cr();
    roundedPanel(cr, 4, 20, 462, 118, 26, hex(0xc98f5a), hex(0x9a6236), 4);
    roundedPanel(cr, 4, 8, 462, 30, 14, hex(0xe2ad74), hex(0xc98f5a), 4);
    for (int b = 0; b < 5; ++b) {
        double x = 235 - 180 + 90 * b, y = 140 - 68;
        roundedPanel(cr, x - 40, y - 36, 80, 80, 18, hex(0x6b3f1f), hex(0x8a5530), 3);
        cairo_new_path(cr);
        path::ellipse(cr, x, y + 28, 30, 7);
        fillSolid(cr, withAlpha(kBlack, 0.25));
    }
    label(cr, box[size_t(l)], 235, 24, 18, l, hex(0xc98f5a), 100);
    return img;
}

Image starSparkle(int size, Color c)
{
    Image img(size, size);
    cairo_t* cr = img.cr();
    double h = size / 2.0;
    cairo_new_path(cr);
    path::circle(cr, h, h, h * 0.9);
    fillRadial(cr, h, h, h * 0.9, withAlpha(c, 0.55), withAlpha(c, 0));
    cairo_new_path(cr);
    path::roundStar(cr, h, h, h * 0.78, h * 0.34, 5, h * 0.06);
    fillVertical(cr, lighter(c, 0.5), c);
    ink(cr, std::max(1.5, size * 0.05), darker(c, 0.5));
    gloss(cr, h * 0.8, h * 0.75, h * 0.2, h * 0.1, 0.9);
    return img;
}

Image rankStar()
{
    Image img(26, 26);
    cairo_t* cr = img.cr();
    cairo_new_path(cr);
    path::roundStar(cr, 13, 14, 11.5, 5.2, 5, 1.2);
    fillVertical(cr, hex(0xfff0a0), hex(0xffb800));
    ink(cr, 2, hex(0x8a5a00));
    return img;
}

Image cubeIcon()
{
    Image img(56, 56);
    cubeShape(img.cr(), 28, 28, 50);
    return img;
}

Image clearText(bool white)
{
    Image img(470, 120);
    TextLook t;
    if (white) { t.fill = kWhite; t.outline = kWhite; t.outlineWidth = 6; }
    else { t.fill = hex(0xfff3a0); t.fillBottom = hex(0xffa53a); t.outline = kInk; t.outlineWidth = 6; t.shadow = withAlpha(hex(0x7a2e00), 0.6); t.shadowDy = 5; }
    drawText(img.cr(), "MISSION CLEAR!", 235, 58, Font{66, true}, t, 450, 100);
    return img;
}

Image clearBadge(bool white)
{
    Image img(360, 300);
    cairo_t* cr = img.cr();
    if (!white) rays(cr, 180, 150, 170, 16, hex(0xffd23f), 0.6);
    cairo_new_path(cr);
    path::roundStar(cr, 180, 150, 122, 100, 16, 6);
    if (white) fillSolid(cr, kWhite);
    else fillVertical(cr, hex(0xff8fb8), hex(0xff4f8a));
    ink(cr, 5, white ? kWhite : kInk);
    cairo_new_path(cr);
    cairo_move_to(cr, 128, 148);
    cairo_line_to(cr, 168, 190);
    cairo_line_to(cr, 236, 108);
    ink(cr, 34, white ? kWhite : kInk);
    cairo_new_path(cr);
    cairo_move_to(cr, 128, 148);
    cairo_line_to(cr, 168, 190);
    cairo_line_to(cr, 236, 108);
    ink(cr, 22, white ? kWhite : hex(0xfff3a0));
    return img;
}

Image buffPicture()
{
    // shown over the video button while the boost runs; the timer is written 49 below its centre in white
    Image img(110, 130);
    cairo_t* cr = img.cr();
    coinShape(cr, 55, 50, 38);
    label(cr, "x2", 76, 74, 30, Lang::EN, pal::purple, 60);
    cairo_new_path(cr);
    path::rrect(cr, 6, 98, 98, 30, 15);
    fillSolid(cr, hex(0x3b2f57));
    ink(cr, 3);
    return img;
}

Image buffGlow()
{
    Image img(140, 140);
    cairo_t* cr = img.cr();
    rays(cr, 70, 60, 70, 12, hex(0xffe680), 0.9);
    cairo_new_path(cr);
    path::circle(cr, 70, 60, 52);
    ink(cr, 6, withAlpha(hex(0xfff6c2), 0.8));
    return img;
}

Image shine()
{
    // stretched three times in height, turned 30 degrees and drawn additively over the unlocked machine
    Image img(90, 240);
    cairo_t* cr = img.cr();
    cairo_rectangle(cr, 0, 0, 90, 240);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 90, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.42, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.58, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return img;
}

Image alertBadge()
{
    Image img(50, 50);
    cairo_t* cr = img.cr();
    cairo_new_path(cr);
    path::circle(cr, 25, 25, 21);
    fillPlush(cr, hex(0xff3b5c));
    ink(cr, 3);
    label(cr, "!", 25, 25, 30, Lang::EN, hex(0xff3b5c), 30);
    return img;
}

Image goldNotice()
{
    Image img(104, 60);
    cairo_t* cr = img.cr();
    cairo_new_path(cr);
    path::rrect(cr, 4, 6, 96, 44, 22);
    path::poly(cr, {{40, 46}, {52, 58}, {58, 46}});
    fillSolid(cr, hex(0xfff6d6));
    ink(cr, 3);
    cairo_new_path(cr);
    path::rrect(cr, 4, 6, 96, 44, 22);
    fillSolid(cr, hex(0xfff6d6));
    coinShape(cr, 28, 28, 15);
    label(cr, "+5", 68, 28, 28, Lang::EN, hex(0xffa53a), 50);
    return img;
}

Image soundStrip()
{
    Image img(560, 60);
    cairo_t* cr = img.cr();
    roundedPanel(cr, 20, 12, 520, 36, 18, hex(0x7a5cff), hex(0x5a3fd8), 3);
    for (int i = 0; i < 22; ++i) {
        cairo_new_path(cr);
        path::circle(cr, 46 + i * 22.5, 30, 5);
        fillSolid(cr, hex(0x3b2a8f));
    }
    icon(cr, "note", 280, 30, 30, hex(0xffe680));
    return img;
}

Image blackScreen(double alpha)
{
    Image img(860, 1136);
    cairo_set_source_rgba(img.cr(), 0, 0, 0, alpha);
    cairo_paint(img.cr());
    return img;
}

Image whiteSheet()
{
    Image img(320, 400);
    cairo_set_source_rgb(img.cr(), 1, 1, 1);
    cairo_paint(img.cr());
    return img;
}

Image arrowButton(bool right)
{
    Image img(72, 92);
    cairo_t* cr = img.cr();
    double d = right ? 1 : -1, cx = 36, cy = 44;
    auto build = [&] {
        path::roundPoly(cr, {{cx + d * 30, cy}, {cx - d * 22, cy - 36}, {cx - d * 22, cy + 36}}, 10);
    };
    shadow(img, [&](cairo_t* c) { path::roundPoly(c, {{cx + d * 30, cy + 4}, {cx - d * 22, cy - 32}, {cx - d * 22, cy + 40}}, 10); }, 0, 2, 3, 0.35);
    cairo_new_path(cr);
    build();
    fillVertical(cr, hex(0xfff07a), hex(0xffb020));
    ink(cr, 4);
    gloss(cr, cx - d * 8, cy - 14, 9, 5, 0.8, d * 30);
    return img;
}

Image webBar()
{
    Image img(640, 80);
    cairo_t* cr = img.cr();
    cairo_rectangle(cr, 0, 0, 640, 80);
    fillVertical(cr, hex(0x3b2f57), hex(0x231a38));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 74, 640, 6);
    fillSolid(cr, hex(0x7a5cff));
    cairo_new_path(cr);
    return img;
}

Image closeButton(bool pushed)
{
    Image img(80, 80);
    cairo_t* cr = img.cr();
    Rect f = candy(cr, 6, 6, 68, 68, pal::red, pushed ? Look3::Pushed : Look3::Normal, 20, 6);
    icon(cr, "x", f.x + f.w / 2, f.y + f.h / 2, 40, kWhite);
    return img;
}

struct RibbonTitle {
    const char* name;
    Texts text;
    uint32_t color;
};
const RibbonTitle kTitles[] = {
    {"title_dolls", {"DOLLS", "인형 목록", "人形リスト"}, 0xff7eb6},
    {"title_get", {"YOU GOT IT!", "획득!", "ゲット!"}, 0xffa53a},
    {"title_getbase", {"BONUS ROOM!", "보너스 룸!", "ボーナスルーム!"}, 0xa070ff},
    {"title_getcrane", {"NEW CRANE!", "새 크레인!", "新しいクレーン!"}, 0x45a6ff},
    {"title_getup", {"LEVEL UP!", "레벨 업!", "レベルアップ!"}, 0x4fcf5e},
    {"title_info", {"TOY INFO", "인형 정보", "人形情報"}, 0x2ec4b6},
    {"title_options", {"OPTIONS", "옵션", "オプション"}, 0x45a6ff},
    {"title_reward", {"REWARD", "보상", "報酬"}, 0xffcf3a},
    {"title_selectcrane", {"SELECT CRANE", "크레인 선택", "クレーン選択"}, 0x45a6ff},
    {"title_unlock", {"UNLOCKED!", "잠금 해제!", "アンロック!"}, 0xffa53a},
};

} // namespace

void registerUiPanels()
{
    addJob("ui/panels", 1, 6.0, [] {
        wonPanel().save("ui/black_won.png");
        selectPanel().save("ui/black_select.png");
        prizePlate().save("ui/prize_plate.png");
        blackScreen(0.62).save("ui/black.png");
        hostPanel(400).save("ui/host_panel_short.png");
        hostPanel(900).save("ui/host_panel_tall.png");
        ribbon(480, 110, "", Lang::EN, hex(0x7a5cff)).save("ui/host_ribbon.png");
        whiteSheet().save("ui/white.png");
    });
    addJob("ui/panels-lang", 1, 6.0, [] {
        const Texts gold = {"NOT ENOUGH GOLD", "골드가 부족해요", "ゴールドが足りません"};
        const Texts full = {"NO SPACE LEFT!", "자리가 없어요!", "空きがありません!"};
        const Texts note = {"NOTICE", "알림", "お知らせ"};
        const Texts repair = {"REPAIRING", "수리 중", "修理中"};
        for (int i = 0; i < 3; ++i) {
            Lang l = kLangs[i];
            goldPanel(l, gold[size_t(i)]).save(file(l, "black_moregolds"));
            fullPanel(l, full[size_t(i)]).save(file(l, "popup_full"));
            confirmPanel(l, note[size_t(i)]).save(file(l, "popup_confirm"));
            badgeRepair(l, repair[size_t(i)]).save(file(l, "machine_repair"));
        }
    });
    addJob("ui/titles", 1, 4.0, [] {
        for (const RibbonTitle& t : kTitles)
            for (int i = 0; i < 3; ++i) ribbon(480, 110, t.text[size_t(i)], kLangs[i], hex(t.color)).save(file(kLangs[i], t.name));
    });
    addJob("ui/small", 1, 3.0, [] {
        hand(false).save("ui/tuto_touch1.png");
        hand(true).save("ui/tuto_touch2.png");
        for (int f = 1; f <= 4; ++f) lockFrame(f).save("ui/lock" + std::to_string(f) + ".png");
        for (Lang l : kLangs) {
            slideTrack(true, l).save(file(l, "slide_on"));
            slideTrack(false, l).save(file(l, "slide_off"));
        }
        slideKnob().save("ui/slide_btn.png");
        for (Lang l : kLangs) boxPicture(l).save(file(l, "box"));
        starSparkle(64, hex(0xffd23f)).save("ui/eff_star.png");
        rankStar().save("ui/eff_rankstar.png");
        cubeIcon().save("ui/cube.png");
        clearText(false).save("ui/clear_txt.png");
        clearText(true).save("ui/clear_txtw.png");
        clearBadge(false).save("ui/clear_v.png");
        clearBadge(true).save("ui/clear_vw.png");
        buffPicture().save("ui/buff.png");
        buffGlow().save("ui/buff_eff.png");
        shine().save("ui/fx_title.png");
        alertBadge().save("ui/notification_big.png");
        goldNotice().save("ui/notification_gold.png");
        soundStrip().save("ui/sound.png");
        arrowButton(false).save("ui/arrow_left.png");
        arrowButton(true).save("ui/arrow_right.png");
        // The words on the badges are the player's: each language folder has its own.
        const Texts machineNew = {"NEW!", "신규!", "新登場!"}, firstCatch = {"NEW", "첫 획득", "初ゲット"};
        const Texts bonus = {"BONUS +30", "보너스 +30", "ボーナス +30"};
        for (int i = 0; i < 3; ++i) {
            const Lang l = kLangs[i];
            burstBadge(150, 84, machineNew[size_t(i)], hex(0xff4f8a), 30, 14, 1, 0, l).save(file(l, "machine_new"));
            burstBadge(140, 76, firstCatch[size_t(i)], hex(0xffa53a), 28, 14, 1, 0, l).save(file(l, "new"));
        }
        // The prize popup shows this badge at five times its size (right of the centre) and shrinks it into
        // place: drawn five pixels a unit, sharp all the way; the badge sits left in its picture, so at that
        // size it still fits on the screen.
        for (int i = 0; i < 3; ++i)
            burstBadge(166, 76, bonus[size_t(i)], hex(0xffcf3a), 24, 18, 5, -27, kLangs[i])
                .saveDense(file(kLangs[i], "specialreward"), 5);
        webBar().save("webview/blackbar_logover.png");
        closeButton(false).save("webview/button_x.png");
        closeButton(true).save("webview/button_x_pushed.png");
        // the play HUD reads this from ui/ only; copies keep the language folders complete
        goldNotice().save("ui_kr/notification_gold.png");
        goldNotice().save("ui_jp/notification_gold.png");
    });
}

} // namespace gen
