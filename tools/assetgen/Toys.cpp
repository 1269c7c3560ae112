// Toy pictures: parse each toy's description, paint it, give rare toys their golden finish, keep the
// result for the later phases and write "toy/%d.png".
#include "Toys.h"

#include "Catalog.h"

#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <sstream>

namespace gen {

// Indexed by the toy's own number, which starts at 1, hence the extra entry. paintToy reads it
// only after ruling out numbers above kRealToys.
extern const char* const kToyLooks[kRealToys + 1];

namespace {

// One slot per toy, indexed by toy number; slot 0 stays empty. A filled slot doubles as the
// "ready" mark that toyImage tests, and the array owns the images for the rest of the run.
std::array<std::unique_ptr<Image>, kToyCount + 1> g_toys;

// Splits on whitespace, so a value can't contain a space. The first token gives archetype and
// variant, the rest attributes: "human:elf hat:cap cape" gives arch "human", kind "elf", hat =
// "cap" and cape = "1". A repeated key keeps its last value. An empty description leaves arch
// empty, which paintToy reports as an unknown archetype.
Look parseLook(const std::string& spec)
{
    Look look;
    std::istringstream in(spec);
    std::string tok;
    bool first = true;
    while (in >> tok) {
        auto colon = tok.find(':');
        // Only the first colon splits, so a value may itself contain colons: "a:b:c" gives key "a"
        // and value "b:c".
        std::string k = colon == std::string::npos ? tok : tok.substr(0, colon);
        std::string v = colon == std::string::npos ? "1" : tok.substr(colon + 1);
        if (first) {
            look.arch = k;
            // A bare first token means "no variant", so kind becomes empty instead of the "1" that
            // marks a flag.
            look.kind = colon == std::string::npos ? "" : v;
            first = false;
        } else {
            look.attr[k] = v;
        }
    }
    return look;
}

// Sparkles and a warm rim tell rare toys apart at a glance, in the machine and in the collection.
Image rareFinish(const Image& src, Rng& rng)
{
    // The result is a new image and src stays unchanged, because its alpha is still needed below
    // as the mask for the sheen.
    Image out = withGlow(src, hex(0xffd23f), 3.2, 2.2);
    cairo_t* cr = out.cr();
    // A sheen across the figure, only where it is painted.
    Image sheen(src.w(), src.h());
    {
        cairo_t* s = sheen.cr();
        // The gradient runs corner to corner, so the bands lie diagonally. One peaks at 0.43 and a
        // fainter one at 0.62; the zero-alpha stops on both sides of each peak keep the rest of
        // the figure clear.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, src.w(), src.h());
        cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.36, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.43, 1, 0.97, 0.8, 0.5);
        cairo_pattern_add_color_stop_rgba(p, 0.50, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.58, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.62, 1, 0.97, 0.8, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 0.66, 1, 1, 1, 0);
        cairo_set_source(s, p);
        // The source's alpha limits the sheen to painted pixels. Painting the gradient directly
        // would also streak the empty canvas and the glow.
        cairo_mask_surface(s, src.surface(), 0, 0);
        // The context holds its own reference to the pattern, so this gives up only the one taken
        // at creation.
        cairo_pattern_destroy(p);
    }
    out.paint(sheen, 0, 0);
    // Three twinkles around the figure.
    const double spots[3][2] = {{14, 16}, {86, 30}, {82, 92}};
    for (int i = 0; i < 3; ++i) {
        // Size is drawn first, then x, then y. The generator is the one the archetype painter has
        // already used, so adding, removing or reordering draws there or here changes the twinkles
        // of rare toys. Each twinkle is 0.8 smaller than the last: the third has a radius between
        // 2.9 and 5.4.
        double s = rng.real(4.5, 7.0) - i * 0.8;
        double x = spots[i][0] + rng.real(-3, 3), y = spots[i][1] + rng.real(-3, 3);
        cairo_new_path(cr);
        path::star(cr, x, y, s, s * 0.28, 4, -90);
        fillSolid(cr, hex(0xfff6c2));
        ink(cr, 1.2, hex(0xd99a00));
    }
    return out;
}

// Toys 238..300 have no machine; they share one "mystery capsule".
Image drawPlaceholder()
{
    Image img(kToyW, kToyH);
    cairo_t* cr = img.cr();
    double lw = 2.4;
    cairo_new_path(cr);
    path::ellipse(cr, 50, 103, 30, 5);
    fillSolid(cr, withAlpha(kInk, 0.18));
    cairo_new_path(cr);
    // bottom half
    cairo_new_sub_path(cr);
    // With y pointing down, 0 to pi is the lower half of the circle and pi to 2 pi the upper half.
    // The new sub-path before each arc keeps cairo from joining it to an earlier point with a
    // line.
    cairo_arc(cr, 50, 62, 38, 0, M_PI);
    cairo_close_path(cr);
    part(cr, hex(0x9aa7b8), lw);
    // top half, clear dome
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 62, 38, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillVertical(cr, hex(0xe8f4ff), hex(0xb8d4ea));
    ink(cr, lw);
    cairo_new_path(cr);
    // Drawn after both halves to hide their seam at y = 62: the band covers y 58 to 67 and, from x
    // 10 to 90, sticks out 2 beyond the capsule on each side.
    path::rrect(cr, 10, 58, 80, 9, 4);
    part(cr, hex(0x6c7a8c), lw);
    TextLook q;
    q.fill = kWhite;
    q.outline = kInk;
    q.outlineWidth = 2.5;
    drawText(cr, "?", 50, 40, Font{34, true}, q);
    gloss(cr, 36, 38, 10, 6, 0.7);
    return img;
}

// Runs as one job per toy: choose the painter, finish, save, then publish to g_toys. It touches no
// slot but its own, so jobs for different toys don't depend on each other's order.
void paintToy(int toy)
{
    // Seeded from the toy's number alone, so a toy's random details don't depend on which toys
    // were painted before it.
    Rng rng("toy/" + std::to_string(toy));
    Image img(kToyW, kToyH);
    if (toy > kRealToys) {
        img = drawPlaceholder();
    } else {
        Look look = parseLook(kToyLooks[toy]);
        // The context only borrows the image's cairo_t, the generator and the parsed look; all
        // three are locals that outlive the painter call.
        ToyCtx t{img.cr(), rng, look, 2.4};
        cairo_t* cr = img.cr();
        // A soft contact shadow grounds every toy.
        cairo_new_path(cr);
        // Painted before the figure so that the figure covers it. It belongs to the image that
        // rareFinish receives, so it takes part in the glow and the sheen as well.
        path::ellipse(cr, 50, 105.5, 30, 3.5);
        fillSolid(cr, withAlpha(kInk, 0.16));
        cairo_new_path(cr);
        if (look.arch == "human") drawHuman(t);
        else if (look.arch == "blob") drawBlob(t);
        else if (look.arch == "sit") drawSitAnimal(t);
        else if (look.arch == "quad") drawQuadAnimal(t);
        else if (look.arch == "bird") drawBird(t);
        else if (look.arch == "fish") drawFish(t);
        else if (look.arch == "bug") drawBug(t);
        else if (look.arch == "misc") drawMisc(t);
        else if (look.arch == "obj") drawObject(t);
        else fail("toy " + std::to_string(toy) + ": unknown archetype " + look.arch);
        // Replaces the image, and with it the cairo_t held in cr and t, so neither may be used
        // after this line. Placeholders never get here and so never get the golden finish.
        if (toyInfo(toy).rare) img = rareFinish(img, rng);
    }
    // Saving has to come before the next line, which moves the pixels out of img.
    img.save("toy/" + std::to_string(toy) + ".png");
    g_toys[size_t(toy)] = std::make_unique<Image>(std::move(img));
}

} // namespace

// For jobs that run after the toy phase. The reference points into g_toys, so it stays good while
// that slot is left alone.
const Image& toyImage(int toy)
{
    // The range is tested before the slot, so a bad number never indexes the array. The line below
    // relies on fail not returning, as it would dereference an empty slot.
    if (toy < 1 || toy > kToyCount || !g_toys[size_t(toy)]) fail("toy picture " + std::to_string(toy) + " is not ready");
    return *g_toys[size_t(toy)];
}

// Looks for a known name first, then for the "#rrggbb" form, and otherwise returns the caller's
// fallback without any error, so a misspelt colour shows only in the picture.
Color namedColor(const std::string& name, Color fallback)
{
    static const std::map<std::string, uint32_t> k = {
        {"red", 0xe84855},      {"crimson", 0xc0143c}, {"maroon", 0x8a2846},  {"pink", 0xff8fab},
        {"rose", 0xff5d8f},     {"orange", 0xff9f1c},  {"peach", 0xffb997},   {"yellow", 0xffd23f},
        {"gold", 0xf2b705},     {"cream", 0xfff1d0},   {"white", 0xf4f4ee},   {"silver", 0xc9d1d9},
        {"grey", 0x8d99ae},     {"darkgrey", 0x4a4e69}, {"black", 0x2f3045},  {"navy", 0x2b4c8c},
        {"blue", 0x3a86ff},     {"sky", 0x8ecae6},     {"teal", 0x2ec4b6},    {"mint", 0x98f5e1},
        {"green", 0x57cc99},    {"darkgreen", 0x2d6a4f}, {"lime", 0xb5e48c},  {"olive", 0x7d8b3a},
        {"khaki", 0xc2b280},    {"brown", 0x8d5524},   {"tan", 0xd4a373},     {"purple", 0x8e5cd9},
        {"violet", 0xb388eb},   {"lavender", 0xcdb4db}, {"indigo", 0x4c3f91}, {"bronze", 0xcd7f32},
        {"stone", 0xa7a9ac},    {"wood", 0xb07d4f},
    };
    auto it = k.find(name);
    if (it != k.end()) return hex(it->second);
    // Exactly seven characters, e.g. "#ff8000" gives 0xff8000. stoul throws if no hex digit
    // follows the '#'.
    if (name.size() == 7 && name[0] == '#') return hex(uint32_t(std::stoul(name.substr(1), nullptr, 16)));
    return fallback;
}

// Has its own table because the same word means another shade on skin: "tan" is 0xe3a878 here but
// 0xd4a373 in namedColor. An unknown name gives the "light" shade.
Color skinColor(const std::string& name)
{
    static const std::map<std::string, uint32_t> k = {
        {"light", 0xffd9b8}, {"tan", 0xe3a878},   {"brown", 0xa86f45}, {"pale", 0xeee4f2},
        {"zombie", 0x9cc98a}, {"goblin", 0x8fce5a}, {"orc", 0x86a24e},  {"troll", 0x8aa9c0},
        {"cyclops", 0xb9a2dd}, {"ogre", 0xc0b070}, {"stone", 0xa9abb0}, {"darkelf", 0x8574b5},
        {"nightelf", 0x6f7fd8}, {"alien", 0x8ef0a4}, {"metal", 0xc3cfdb}, {"wood", 0xb4814f},
        {"mutant", 0x9ed46a},
    };
    auto it = k.find(name);
    return it == k.end() ? hex(0xffd9b8) : hex(it->second);
}

// An unknown or empty name gives the "brown" shade.
Color hairColor(const std::string& name)
{
    static const std::map<std::string, uint32_t> k = {
        {"black", 0x2f3045}, {"brown", 0x7a4a2a}, {"blonde", 0xf6d365}, {"orange", 0xf28c28},
        {"red", 0xd1495b},   {"white", 0xf1f1ee}, {"grey", 0xb8b8c0},   {"pink", 0xff8fab},
        {"purple", 0x9d4edd}, {"green", 0x52b788}, {"sky", 0x7ec8e3},   {"silver", 0xd6dde3},
        {"teal", 0x2ec4b6},  {"darkgreen", 0x3f6b3a}, {"gold", 0xe9c46a},
    };
    auto it = k.find(name);
    return it == k.end() ? hex(0x7a4a2a) : hex(it->second);
}

// Eyes, brows and mouth are chosen in separate steps from the same kind, so a kind may be special
// in one step and plain in another: "cat" has ordinary dot eyes and its own mouth. An unlisted
// kind gets dot eyes and a smile. All offsets scale with s: at s = 1 the eyes sit 9.5 to each side
// and the mouth 9 below cy.
void drawFace(cairo_t* cr, double cx, double cy, double s, const std::string& kind, Color eyes, bool blush)
{
    const double ex = 9.5 * s, ey = 0, erx = 3.1 * s, ery = 4.1 * s;
    auto eyeDots = [&](double dx, double big = 1.0) {
        for (int side = -1; side <= 1; side += 2) {
            double x = cx + side * dx, y = cy + ey;
            cairo_new_path(cr);
            path::ellipse(cr, x, y, erx * big, ery * big);
            fillSolid(cr, eyes);
            cairo_new_path(cr);
            // The highlight's offset isn't mirrored by side: both eyes catch the light at the
            // upper right.
            path::circle(cr, x + 1.0 * s, y - 1.5 * s, 1.3 * s * big);
            fillSolid(cr, kWhite);
            cairo_new_path(cr);
        }
    };
    auto arc = [&](double x, double y, double r, double a0, double a1, double w) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, a0, a1);
        ink(cr, w, kInk);
    };
    auto blushes = [&] {
        if (!blush) return;
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            path::ellipse(cr, cx + side * 15 * s, cy + 6.5 * s, 4.2 * s, 2.6 * s);
            fillSolid(cr, withAlpha(hex(0xff6f91), 0.42));
            cairo_new_path(cr);
        }
    };
    double my = cy + 9 * s;
    // Only two lit eyes: returning here skips cheeks and mouth, and the caller's eye colour and
    // blush flag have no effect.
    if (kind == "glow" || kind == "shadow") {
        Color c = kind == "glow" ? hex(0xfff07a) : hex(0xff3b3b);
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            path::ellipse(cr, cx + side * 8 * s, cy, 3.6 * s, 2.4 * s);
            fillSolid(cr, c);
            cairo_new_path(cr);
        }
        return;
    }
    if (kind == "cyclops") {
        cairo_new_path(cr);
        path::ellipse(cr, cx, cy - 1 * s, 8 * s, 7.5 * s);
        fillSolid(cr, kWhite);
        ink(cr, 1.6 * s);
        cairo_new_path(cr);
        path::circle(cr, cx, cy - 0.5 * s, 4.2 * s);
        fillSolid(cr, eyes);
        cairo_new_path(cr);
        path::circle(cr, cx + 1.5 * s, cy - 2.5 * s, 1.6 * s);
        fillSolid(cr, kWhite);
        blushes();
        // The mouth's ends lie about 10.3 below cy at s = 1, clear of the eyeball, which reaches
        // down to 6.5.
        arc(cx, my - 1 * s, 5 * s, 0.15 * M_PI, 0.85 * M_PI, 1.8 * s);
        return;
    }
    if (kind == "happy") {
        // With y down, angles 1.15 to 1.85 pi trace the top of the circle, giving arched, laughing
        // eyes. The sleepy eyes below use 0.15 to 0.85 pi, the bottom, for drooping lids.
        for (int side = -1; side <= 1; side += 2) arc(cx + side * ex, cy + 2 * s, 3.6 * s, 1.15 * M_PI, 1.85 * M_PI, 2.0 * s);
    } else if (kind == "sleepy") {
        for (int side = -1; side <= 1; side += 2) arc(cx + side * ex, cy - 1 * s, 3.6 * s, 0.15 * M_PI, 0.85 * M_PI, 2.0 * s);
    } else if (kind == "zombie") {
        // one cross eye, one dot
        double x = cx - ex;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 3 * s, cy - 3 * s); cairo_line_to(cr, x + 3 * s, cy + 3 * s);
        cairo_move_to(cr, x + 3 * s, cy - 3 * s); cairo_line_to(cr, x - 3 * s, cy + 3 * s);
        ink(cr, 1.9 * s);
        cairo_new_path(cr);
        path::circle(cr, cx + ex, cy, 3.6 * s);
        fillSolid(cr, kWhite);
        ink(cr, 1.3 * s);
        cairo_new_path(cr);
        path::circle(cr, cx + ex + 0.5 * s, cy + 0.5 * s, 1.5 * s);
        fillSolid(cr, eyes);
        cairo_new_path(cr);
    } else if (kind == "scared") {
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            path::circle(cr, cx + side * ex, cy, 4.3 * s);
            fillSolid(cr, kWhite);
            ink(cr, 1.4 * s);
            cairo_new_path(cr);
            path::circle(cr, cx + side * ex, cy + 0.5 * s, 1.6 * s);
            fillSolid(cr, eyes);
            cairo_new_path(cr);
        }
    } else {
        eyeDots(ex);
    }
    if (kind == "angry") {
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            // Brows go over the dot eyes. At s = 1 each runs from 13.5 out and 6.5 up to 6 out and
            // 4 up, so it slopes down towards the nose.
            cairo_move_to(cr, cx + side * (ex + 4 * s), cy - 6.5 * s);
            cairo_line_to(cr, cx + side * (ex - 3.5 * s), cy - 4.0 * s);
            ink(cr, 2.2 * s);
        }
    }
    blushes();
    // Several mouth branches add to the path without clearing it first, so it must be empty here.
    cairo_new_path(cr);
    if (kind == "grin" || kind == "happy") {
        cairo_move_to(cr, cx - 5 * s, my - 1.5 * s);
        cairo_curve_to(cr, cx - 4 * s, my + 5 * s, cx + 4 * s, my + 5 * s, cx + 5 * s, my - 1.5 * s);
        cairo_close_path(cr);
        fillSolid(cr, hex(0x7a2e3a));
        ink(cr, 1.5 * s);
        cairo_new_path(cr);
        path::ellipse(cr, cx, my + 2.2 * s, 2.6 * s, 1.3 * s);
        fillSolid(cr, hex(0xff8fa3));
        cairo_new_path(cr);
    } else if (kind == "o" || kind == "scared") {
        path::ellipse(cr, cx, my + 0.5 * s, 2.3 * s, 2.9 * s);
        fillSolid(cr, hex(0x7a2e3a));
        ink(cr, 1.3 * s);
    } else if (kind == "angry") {
        cairo_move_to(cr, cx - 4 * s, my + 1.5 * s);
        // The control points lie above the corners, which lifts the middle about 1.9 at s = 1 and
        // makes a frown.
        cairo_curve_to(cr, cx - 2 * s, my - 1 * s, cx + 2 * s, my - 1 * s, cx + 4 * s, my + 1.5 * s);
        ink(cr, 1.8 * s);
    } else if (kind == "zombie") {
        cairo_move_to(cr, cx - 5 * s, my);
        cairo_line_to(cr, cx + 5 * s, my);
        // The mouth line and its five stitches, at -4.4 to 4.4 for s = 1, form one path and are
        // stroked together.
        for (int i = -2; i <= 2; ++i) {
            cairo_move_to(cr, cx + i * 2.2 * s, my - 2 * s);
            cairo_line_to(cr, cx + i * 2.2 * s, my + 2 * s);
        }
        ink(cr, 1.3 * s);
    } else if (kind == "cat") {
        cairo_arc(cr, cx - 2.2 * s, my - 1 * s, 2.2 * s, 0.1 * M_PI, 0.95 * M_PI);
        // Without a new sub-path cairo would draw a line from the end of the left curve to the
        // start of the right one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + 2.2 * s, my - 1 * s, 2.2 * s, 0.05 * M_PI, 0.9 * M_PI);
        ink(cr, 1.6 * s);
    } else if (kind == "fangs" || kind == "tusks") {
        cairo_arc(cr, cx, my - 2.5 * s, 5 * s, 0.15 * M_PI, 0.85 * M_PI);
        ink(cr, 1.8 * s);
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            if (kind == "fangs") {
                // Fangs hang from the smile with the tip down; tusks rise from it, and their tip
                // leans outwards through the side factor.
                double x = cx + side * 2.6 * s, y = my + 1.6 * s;
                cairo_move_to(cr, x - 1.4 * s, y - 0.5 * s);
                cairo_line_to(cr, x + 1.4 * s, y - 0.5 * s);
                cairo_line_to(cr, x, y + 3.2 * s);
            } else {
                double x = cx + side * 5.2 * s, y = my + 1.8 * s;
                cairo_move_to(cr, x - 1.7 * s, y);
                cairo_line_to(cr, x + 1.7 * s, y);
                cairo_line_to(cr, x + side * 0.6 * s, y - 5.5 * s);
            }
            cairo_close_path(cr);
            fillSolid(cr, kWhite);
            ink(cr, 1.1 * s);
        }
    } else if (kind == "dot") {
        cairo_arc(cr, cx, my - 3 * s, 3 * s, 0.2 * M_PI, 0.8 * M_PI);
        ink(cr, 1.6 * s);
    } else if (kind == "none") {
    } else {   // smile, sleepy
        cairo_arc(cr, cx, my - 3.5 * s, 5 * s, 0.2 * M_PI, 0.8 * M_PI);
        ink(cr, 1.9 * s);
    }
    cairo_new_path(cr);
}

void registerToys()
{
    // Phase 0, because later phases read the results through toyImage. The lambda copies toy, so
    // each job keeps its own number after the loop moves on.
    for (int toy = 1; toy <= kToyCount; ++toy)
        addJob("toy/" + std::to_string(toy), 0, 1.0, [toy] { paintToy(toy); });
}

} // namespace gen
