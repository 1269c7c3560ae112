// Toy pictures: every toy is a small plush figure on a 100 x 110 canvas, feet on the bottom edge, drawn
// from a one-line description (archetype, colours, headgear, outfit, held item...) with the rest seeded
// by the toy's number. The finished pictures are kept in memory for the shapes files and the other
// pictures that show toys (cards, banners, backdrops).
#pragma once

#include "Gen.h"
#include "Paint.h"
#include "Text.h"
#include "Catalog.h"

#include <map>
#include <string>

namespace gen {

constexpr int kToyW = 100;
constexpr int kToyH = 110;

// A parsed description: the archetype ("human", "sit", "quad", "bird", "fish", "bug", "misc", "obj", "blob"),
// its variant (species or object kind) and key:value attributes and flags.
struct Look {
    std::string arch, kind;
    std::map<std::string, std::string> attr;
    bool has(const std::string& k) const { return attr.count(k) != 0; }
    std::string get(const std::string& k, const std::string& dflt = "") const
    {
        auto it = attr.find(k);
        return it == attr.end() ? dflt : it->second;
    }
};

struct ToyCtx {
    cairo_t* cr;
    Rng& rng;
    const Look& look;
    double lw;      // outline width
};

Color namedColor(const std::string& name, Color fallback);
Color skinColor(const std::string& name);
Color hairColor(const std::string& name);

// Archetype painters (canvas 100 x 110, y down, ground at y = 107).
void drawHuman(ToyCtx& t);
void drawBlob(ToyCtx& t);
void drawSitAnimal(ToyCtx& t);
void drawQuadAnimal(ToyCtx& t);
void drawBird(ToyCtx& t);
void drawFish(ToyCtx& t);
void drawBug(ToyCtx& t);
void drawMisc(ToyCtx& t);
void drawObject(ToyCtx& t);

// A cute face centred on (cx, cy) scaled by s: "smile", "grin", "o", "angry", "sleepy", "fangs", "tusks",
// "zombie", "cyclops", "happy", "cat", "beak" ...
void drawFace(cairo_t* cr, double cx, double cy, double s, const std::string& kind, Color eyes = kInk,
              bool blush = true);

// Pictures after phase 0.
const Image& toyImage(int toy);

} // namespace gen
