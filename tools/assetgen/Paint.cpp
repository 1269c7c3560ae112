// The drawing toolkit: colours, images, paths, the house fills, blur and shadows.
#include "Paint.h"

#include <cstdio>

#include "Gen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gen {

// Drawing goes through the cairo context an Image owns. Path builders add to the current path,
// fills colour it and leave it in place, and ink strokes and clears it, so the order is path,
// fill, ink. Blurring works directly on the pixel memory between a flush and a mark-dirty. Shadows
// and glows are built in a temporary Image, blurred there and then painted onto the result, and
// pictures leave as PNG bytes handed to writeFile.
const Color kInk = {0.17, 0.12, 0.22, 1};
const Color kWhite = {1, 1, 1, 1};
const Color kBlack = {0, 0, 0, 1};

Color rgb(int r, int g, int b, double a) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
Color hex(uint32_t v, double a) { return rgb(int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255), a); }
Color mix(Color a, Color b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The white target carries c's own alpha, so mixing shifts the colour and leaves the opacity
// alone. darker does the same towards black.
Color lighter(Color c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
Color darker(Color c, double t) { return mix(c, {0, 0, 0, c.a}, t); }
Color withAlpha(Color c, double a) { c.a = a; return c; }
Color hsv(double h, double s, double v)
{
    // The double fmod brings negative hues into range: -30 becomes 330, then 5.5, which is sector
    // 5 with f = 0.5.
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
    int i = int(h);
    double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
    }
}
Color grey(Color c, double t)
{
    // The weights add up to 1, so a colour that is already grey keeps its brightness.
    double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return mix(c, {l, l, l, c.a}, t);
}

static void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
static void addStop(cairo_pattern_t* p, double at, Color c) { cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a); }

// ---- Image

Image::Image(int w, int h) : _w(std::max(1, w)), _h(std::max(1, h))
{
    // A new ARGB32 surface is fully transparent. Its pixels are native 32-bit words with
    // premultiplied colour and alpha in the top byte, which alphaAt and boxPass rely on.
    _surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _w, _h);
    _cr = cairo_create(_surf);
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
}

Image::~Image()
{
    // Both handles are null after a move, so the new owner's surface is not released here.
    if (_cr) cairo_destroy(_cr);
    if (_surf) cairo_surface_destroy(_surf);
}

// The source keeps its size but loses its surface and context, so afterwards it can only be
// destroyed or assigned to.
Image::Image(Image&& o) noexcept : _w(o._w), _h(o._h), _surf(o._surf), _cr(o._cr) { o._surf = nullptr; o._cr = nullptr; }
Image& Image::operator=(Image&& o) noexcept
{
    // Without this test a self-move would destroy the handles and then null them.
    if (this != &o) {
        if (_cr) cairo_destroy(_cr);
        if (_surf) cairo_surface_destroy(_surf);
        _w = o._w; _h = o._h; _surf = o._surf; _cr = o._cr;
        o._surf = nullptr; o._cr = nullptr;
    }
    return *this;
}

static cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int len)
{
    auto* v = static_cast<std::vector<uint8_t>*>(closure);
    // cairo delivers the PNG in pieces, so each call appends to what is already there.
    v->insert(v->end(), data, data + len);
    return CAIRO_STATUS_SUCCESS;
}

std::vector<uint8_t> Image::png() const
{
    cairo_surface_flush(_surf);
    std::vector<uint8_t> out;
    if (cairo_surface_write_to_png_stream(_surf, appendBytes, &out) != CAIRO_STATUS_SUCCESS) fail("PNG encoding failed");
    return out;
}

void Image::save(const std::string& rel) const { writeFile(rel, png()); }

namespace {
uint32_t crc32Of(const uint8_t* data, size_t n)
{
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= data[i];
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is applied only when that bit is set.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}
} // namespace

void Image::saveDense(const std::string& rel, double density) const
{
    std::vector<uint8_t> out = png();
    char value[32];
    std::snprintf(value, sizeof value, "%g", density);
    // The first four bytes hold the place of the length, which is filled in once the text is
    // known.
    std::vector<uint8_t> chunk = {0, 0, 0, 0, 't', 'E', 'X', 't'};
    const std::string text = std::string("grabbaroo-density") + '\0' + value;
    chunk.insert(chunk.end(), text.begin(), text.end());
    // The length counts keyword, zero separator and value, but not the chunk type. A density of 2
    // gives 17 + 1 + 1 = 19, stored big-endian as 0, 0, 0, 19.
    const uint32_t length = uint32_t(text.size());
    for (int i = 0; i < 4; ++i) chunk[size_t(i)] = uint8_t(length >> (24 - 8 * i));
    // A PNG checksum covers the chunk type and data but not the length, hence the skip of four
    // bytes.
    const uint32_t crc = crc32Of(chunk.data() + 4, chunk.size() - 4);
    for (int i = 0; i < 4; ++i) chunk.push_back(uint8_t(crc >> (24 - 8 * i)));
    // after the signature (8 bytes) and the header chunk (25), before the pixels
    out.insert(out.begin() + 33, chunk.begin(), chunk.end());
    writeFile(rel, out);
}

uint8_t Image::alphaAt(int x, int y) const
{
    // Points outside the picture read as transparent, so callers may probe past the edges.
    if (x < 0 || y < 0 || x >= _w || y >= _h) return 0;
    cairo_surface_flush(_surf);
    const unsigned char* d = cairo_image_surface_get_data(_surf);
    int stride = cairo_image_surface_get_stride(_surf);
    uint32_t px;
    std::memcpy(&px, d + y * stride + x * 4, 4);
    return uint8_t(px >> 24);
}

void Image::paint(const Image& src, double x, double y, double scale, double alpha) const
{
    cairo_save(_cr);
    // Translating before scaling keeps x and y in the destination's units. The save and restore
    // around it stop the transform and source from leaking into later drawing.
    cairo_translate(_cr, x, y);
    cairo_scale(_cr, scale, scale);
    cairo_set_source_surface(_cr, src.surface(), 0, 0);
    cairo_paint_with_alpha(_cr, alpha);
    cairo_restore(_cr);
}

void Image::paintCentered(const Image& src, double cx, double cy, double scale, double alpha) const
{
    // Half the scaled size is taken off: a 100 pixel wide image at scale 0.5 centred on 200 starts
    // at 175.
    paint(src, cx - src.w() * scale / 2, cy - src.h() * scale / 2, scale, alpha);
}

Image loadPng(const std::string& absPath)
{
    cairo_surface_t* s = cairo_image_surface_create_from_png(absPath.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // cairo returns a surface object even on failure, and it still has to be released.
        cairo_surface_destroy(s);
        return Image(1, 1);
    }
    // Repainting into a fresh Image gives ARGB32 pixels whatever format the file was loaded in.
    Image img(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    cairo_set_source_surface(img.cr(), s, 0, 0);
    cairo_paint(img.cr());
    cairo_surface_destroy(s);
    return img;
}

// ---- paths

namespace path {

void rrect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // The radius is held between 0 and half the shorter side, so a 40 by 20 box asked for 50 gets
    // 10 and semicircular ends.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    cairo_new_sub_path(cr);
    // Only the corners are drawn; cairo joins each arc to the previous one with a straight line,
    // which makes the sides.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // Scaling by zero would put the context into an error state, so a flat ellipse adds nothing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Path points are stored already transformed, so the ellipse keeps its shape while a later
    // outline gets an even width.
    cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) { ellipse(cr, cx, cy, r, r); }

void poly(cairo_t* cr, const std::vector<Pt>& pts)
{
    if (pts.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

// Corners rounded with arcs tangent to both edges (radius shrunk where edges are short).
void roundPoly(cairo_t* cr, const std::vector<Pt>& pts, double r)
{
    size_t n = pts.size();
    if (n < 3 || r <= 0) { poly(cr, pts); return; }
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
        Pt p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n];
        double ax = p0.x - p1.x, ay = p0.y - p1.y, bx = p2.x - p1.x, by = p2.y - p1.y;
        double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        // A repeated point has no edge direction, and dividing by its length would give invalid
        // coordinates, so that corner is dropped.
        if (la < 1e-9 || lb < 1e-9) continue;
        ax /= la; ay /= la; bx /= lb; by /= lb;
        double cosA = std::clamp(ax * bx + ay * by, -1.0, 1.0);
        double ang = std::acos(cosA);
        double t = std::tan(ang / 2);
        double rr = r;
        double maxD = std::min(la, lb) * 0.5;
        // d is how far from the corner the rounding starts. It is capped at half the shorter edge
        // so that neighbouring corners cannot overlap: radius 10 at a right angle beside an edge
        // of 12 is cut to 6.
        double d = (t > 1e-9) ? rr / t : 0;
        if (d > maxD) { d = maxD; rr = d * t; }
        Pt s{p1.x + ax * d, p1.y + ay * d}, e{p1.x + bx * d, p1.y + by * d};
        if (i == 0) cairo_move_to(cr, s.x, s.y); else cairo_line_to(cr, s.x, s.y);
        // Control points 55% of the way to the corner come very close to a quarter circle at a
        // right angle.
        cairo_curve_to(cr, s.x + (p1.x - s.x) * 0.55, s.y + (p1.y - s.y) * 0.55,
                       e.x + (p1.x - e.x) * 0.55, e.y + (p1.y - e.y) * 0.55, e.x, e.y);
    }
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double rotDeg)
{
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at half steps, 36 degrees apart for five points. With y down,
        // a rotation of -90 puts the first tip at the top.
        double a = (rotDeg + i * 180.0 / points) * M_PI / 180.0;
        double r = (i % 2) ? rIn : rOut;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    poly(cr, pts);
}

void roundStar(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double round, double rotDeg)
{
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        double a = (rotDeg + i * 180.0 / points) * M_PI / 180.0;
        double r = (i % 2) ? rIn : rOut;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    roundPoly(cr, pts, round);
}

void heart(cairo_t* cr, double cx, double cy, double s)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    // The curve climbs from the bottom tip up the left side to the notch; the next one mirrors its
    // control points down the right.
    cairo_curve_to(cr, cx - s * 1.2, cy + s * 0.1, cx - s * 0.9, cy - s * 0.9, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 0.9, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void capsule(cairo_t* cr, double x1, double y1, double x2, double y2, double r)
{
    // Coinciding end points give an angle of 0, and the two half circles then form a full one.
    double a = std::atan2(y2 - y1, x2 - x1);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x2, y2, r, a - M_PI / 2, a + M_PI / 2);
    cairo_arc(cr, x1, y1, r, a + M_PI / 2, a + 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A soft lumpy outline (slime, clouds, bushes): a closed curve through jittered points.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, double wobble, uint64_t seed, int lobes)
{
    Rng rng(seed);
    std::vector<Pt> pts;
    int n = lobes * 2;
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * M_PI / n;
        // Even points move outwards and odd ones inwards by less: with wobble 0.1 and a random
        // factor of 1, k is 1.1 or 0.96.
        double k = 1.0 + ((i % 2) ? -wobble * 0.4 : wobble) * rng.real(0.6, 1.0);
        pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
    }
    cairo_new_sub_path(cr);
    for (int i = 0; i < n; ++i) {
        Pt p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n], p3 = pts[(i + 2) % n];
        if (i == 0) cairo_move_to(cr, p1.x, p1.y);
        // Catmull-Rom segment p1 -> p2 as a Bezier
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

} // namespace path

// ---- fills

void fillSolid(cairo_t* cr, Color c)
{
    setColor(cr, c);
    cairo_fill_preserve(cr);
}

void fillPlush(cairo_t* cr, Color base, double light, double shade)
{
    double x1, y1, x2, y2;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    double w = x2 - x1, h = y2 - y1;
    // An empty or flat path has no area to size the gradient by, so it is left unfilled.
    if (w <= 0 || h <= 0) return;
    // The light sits up and left of the middle. A 100 by 100 shape at the origin gets centre (38,
    // 30) and radius 95, with the pure base colour about 43 pixels out.
    double cx = x1 + w * 0.38, cy = y1 + h * 0.30;
    double r = std::max(w, h) * 0.95;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(p, 0.0, lighter(base, light));
    addStop(p, 0.45, base);
    addStop(p, 1.0, darker(base, shade));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this drops only ours.
    cairo_pattern_destroy(p);
}

void fillVertical(cairo_t* cr, Color top, Color bottom)
{
    double x1, y1, x2, y2;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    // The gradient spans the path's own height, so both colours are reached whatever the shape's
    // size or position.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y1, 0, y2);
    addStop(p, 0, top);
    addStop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void fillVertical3(cairo_t* cr, Color top, Color mid, Color bottom)
{
    double x1, y1, x2, y2;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y1, 0, y2);
    addStop(p, 0, top);
    addStop(p, 0.5, mid);
    addStop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer)
{
    // Beyond r, cairo continues the outer colour, so a path larger than the circle is still
    // filled.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(p, 0, inner);
    addStop(p, 1, outer);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void roundedPanel(cairo_t* cr, double x, double y, double w, double h, double r, Color top, Color bottom,
                  double inkWidth, Color inkColor)
{
    // Leftover segments from earlier drawing would otherwise be filled and outlined with the
    // panel.
    cairo_new_path(cr);
    path::rrect(cr, x, y, w, h, r);
    fillVertical(cr, top, bottom);
    ink(cr, inkWidth, inkColor);
}

void ink(cairo_t* cr, double width, Color c)
{
    // With no outline wanted the path is still cleared, since the fills keep it and it would join
    // the next shape.
    if (width <= 0) { cairo_new_path(cr); return; }
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void part(cairo_t* cr, Color fill, double lineWidth)
{
    fillPlush(cr, fill);
    // The outline comes last so that its inner half covers the edge of the fill.
    ink(cr, lineWidth);
}

void partFlat(cairo_t* cr, Color fill, double lineWidth)
{
    fillSolid(cr, fill);
    ink(cr, lineWidth);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha, double angleDeg)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angleDeg * M_PI / 180);
    // cairo_save does not cover the path, so the caller's current path is lost here.
    cairo_new_path(cr);
    path::ellipse(cr, 0, 0, rx, ry);
    // The fade is sized by the longer half-axis, so with rx 20 and ry 10 the highlight still has
    // half its alpha at the short edge.
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, std::max(rx, ry));
    addStop(p, 0, {1, 1, 1, alpha});
    addStop(p, 1, {1, 1, 1, 0});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// ---- blur and shadows

static void boxPass(uint32_t* px, int w, int h, int stride, int r, bool horizontal, std::vector<uint32_t>& line)
{
    int n = horizontal ? w : h, lines = horizontal ? h : w;
    line.resize(size_t(n));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> uint32_t& { return horizontal ? px[l * stride + i] : px[i * stride + l]; };
        // Results are written back in place, so the sums must read from an untouched copy of the
        // line.
        for (int i = 0; i < n; ++i) line[size_t(i)] = at(i);
        uint32_t sum[4] = {0, 0, 0, 0};
        int win = 2 * r + 1;
        auto add = [&](int i, int sign) {
            // Pixels beyond the edge count as transparent, while the divisor stays the full
            // window, so shapes fade towards the border.
            if (i < 0 || i >= n) return;
            uint32_t v = line[size_t(i)];
            // A sign of -1 wraps to the largest unsigned value, and the modular addition then
            // works as a subtraction.
            for (int c = 0; c < 4; ++c) sum[c] += uint32_t(sign) * ((v >> (8 * c)) & 255u);
        };
        for (int i = -r; i <= r; ++i) add(i, 1);
        for (int i = 0; i < n; ++i) {
            uint32_t v = 0;
            // With r = 1, channel values 0, 255, 0 each see a sum of 255 and become 85.
            for (int c = 0; c < 4; ++c) v |= (std::min(255u, sum[c] / uint32_t(win))) << (8 * c);
            at(i) = v;
            // Sliding the window by one pixel costs one removal and one addition, whatever the
            // radius.
            add(i - r, -1);
            add(i + r + 1, 1);
        }
    }
}

void blur(cairo_surface_t* s, double radius)
{
    if (radius < 0.5) return;
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // boxPass indexes whole 32-bit pixels, so the stride is turned from bytes into pixels.
    int stride = cairo_image_surface_get_stride(s) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    int r = std::max(1, int(std::lround(radius / 1.73)));
    std::vector<uint32_t> line;
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(px, w, h, stride, r, true, line);
        boxPass(px, w, h, stride, r, false, line);
    }
    cairo_surface_mark_dirty(s);
}

void shadow(const Image& dst, const std::function<void(cairo_t*)>& build, double dx, double dy, double radius, double alpha)
{
    Image tmp(dst.w(), dst.h());
    cairo_t* c = tmp.cr();
    // The offset lives in the temporary context, so build can use the same coordinates as for the
    // shape itself.
    cairo_translate(c, dx, dy);
    cairo_new_path(c);
    build(c);
    // Setting the colour after build means a source chosen inside it has no effect on the shadow.
    cairo_set_source_rgba(c, 0, 0, 0, alpha);
    cairo_fill(c);
    blur(tmp.surface(), radius);
    dst.paint(tmp, 0, 0);
}

Image withGlow(const Image& src, Color glow, double radius, double strength)
{
    Image g(src.w(), src.h());
    cairo_t* c = g.cr();
    cairo_set_source_rgba(c, glow.r, glow.g, glow.b, 1);
    // Only the alpha of src acts as the mask, so its colours do not tint the glow.
    cairo_mask_surface(c, src.surface(), 0, 0);
    blur(g.surface(), radius);
    Image out(src.w(), src.h());
    // Repeated painting thickens the glow: strength 2.5 paints it twice in full and once at half
    // alpha.
    for (int i = 0; i < int(strength); ++i) out.paint(g, 0, 0);
    double frac = strength - int(strength);
    if (frac > 0) out.paint(g, 0, 0, 1.0, frac);
    out.paint(src, 0, 0);
    return out;
}

Image silhouette(const Image& src, Color c)
{
    Image out(src.w(), src.h());
    // The colour's alpha multiplies the source's, so 0.5 makes opaque areas half transparent.
    cairo_set_source_rgba(out.cr(), c.r, c.g, c.b, c.a);
    cairo_mask_surface(out.cr(), src.surface(), 0, 0);
    return out;
}

} // namespace gen
