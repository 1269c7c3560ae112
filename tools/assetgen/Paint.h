// Drawing toolkit on cairo shared by every picture: colours, an image that saves as PNG, path builders,
// the house style's fills (soft "plush" gradients, dark ink outlines, gloss) and blurred soft shadows.
// Coordinates are cairo's: pixels, origin top-left, y down.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};
Color rgb(int r, int g, int b, double a = 1.0);
Color hex(uint32_t rgb, double a = 1.0);
Color mix(Color a, Color b, double t);
Color lighter(Color c, double t);
Color darker(Color c, double t);
Color withAlpha(Color c, double a);
Color hsv(double h, double s, double v);     // h in degrees
Color grey(Color c, double t);               // t = 1: fully desaturated
extern const Color kInk;                     // the one outline colour of the whole game
extern const Color kWhite;
extern const Color kBlack;

struct Pt {
    double x = 0, y = 0;
};

class Image {
public:
    Image(int w, int h);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& o) noexcept;
    Image& operator=(Image&& o) noexcept;

    cairo_t* cr() const { return _cr; }
    cairo_surface_t* surface() const { return _surf; }
    int w() const { return _w; }
    int h() const { return _h; }
    std::vector<uint8_t> png() const;
    void save(const std::string& rel) const;     // PNG under the output folder
    // A picture drawn `density` pixels per design unit: the PNG says so (a "grabbaroo-density" text chunk) and
    // the game shows it at its size in units, sharp where it is scaled up.
    void saveDense(const std::string& rel, double density) const;
    uint8_t alphaAt(int x, int y) const;
    // Draws another image with its top-left at (x, y), optionally scaled about that corner.
    void paint(const Image& src, double x, double y, double scale = 1.0, double alpha = 1.0) const;
    // Draws another image centred at (cx, cy), scaled.
    void paintCentered(const Image& src, double cx, double cy, double scale = 1.0, double alpha = 1.0) const;

private:
    int _w = 0, _h = 0;
    cairo_surface_t* _surf = nullptr;
    cairo_t* _cr = nullptr;
};

Image loadPng(const std::string& absPath);   // empty 1x1 image when unreadable

// Path builders: each starts a new sub-path on the context's current path.
namespace path {
void rrect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void poly(cairo_t* cr, const std::vector<Pt>& pts);
void roundPoly(cairo_t* cr, const std::vector<Pt>& pts, double r);
void star(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double rotDeg = -90);
void roundStar(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double round, double rotDeg = -90);
void heart(cairo_t* cr, double cx, double cy, double size);
void capsule(cairo_t* cr, double x1, double y1, double x2, double y2, double r);
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, double wobble, uint64_t seed, int lobes = 7);
} // namespace path

// Fills use the current path and keep it (so an outline can follow).
void fillSolid(cairo_t* cr, Color c);
void fillPlush(cairo_t* cr, Color base, double light = 0.38, double shade = 0.28);
void fillVertical(cairo_t* cr, Color top, Color bottom);
void fillVertical3(cairo_t* cr, Color top, Color mid, Color bottom);
void fillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer);
// Strokes and clears the current path.
void ink(cairo_t* cr, double width, Color c = kInk);
// A rounded rectangle as a new path, filled top to bottom and outlined: the house panel, button and bar.
void roundedPanel(cairo_t* cr, double x, double y, double w, double h, double r, Color top, Color bottom,
                  double inkWidth, Color inkColor = kInk);
// The house style for a part: plush fill and an ink outline; clears the path.
void part(cairo_t* cr, Color fill, double lineWidth);
void partFlat(cairo_t* cr, Color fill, double lineWidth);
// A soft white highlight ellipse.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45, double angleDeg = -25);

// Blurs a surface in place (three box passes, close to a gaussian of that radius).
void blur(cairo_surface_t* s, double radius);
// Paints a blurred shadow of the shape that `build` draws (a path, filled in black) onto `dst`.
void shadow(const Image& dst, const std::function<void(cairo_t*)>& build, double dx, double dy, double radius,
            double alpha);
// Blurred glow around the opaque parts of `src`, drawn under it into a new image of the same size.
Image withGlow(const Image& src, Color glow, double radius, double strength);
// A copy tinted to one colour, keeping the alpha (silhouettes).
Image silhouette(const Image& src, Color c);

} // namespace gen
