// Pango text for pictures.
#include "Text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace gen {

// Chooses a picture folder by language, and measures and draws text with Pango on cairo. Measuring
// and drawing build their layouts in the same makeLayout, so a measured size holds for drawing as
// long as the text needs no shrinking. Both draw functions go through render, which reduces the
// font until ink and outline fit, paints shadow, outline and fill in that order, and returns the
// font size it ended with. Placement goes by the inked area, not by the line box.
const char* langFolder(Lang l)
{
    switch (l) {
    case Lang::KO: return "ui_kr";
    case Lang::JA: return "ui_jp";
    default: return "ui";
    }
}

namespace {

std::string familyFor(const Font& f, Lang lang)
{
    // A family set in the font overrides the language's choice. Otherwise the list is in order of
    // preference, and Pango takes glyphs missing from the first face from the next.
    if (!f.family.empty()) return f.family;
    // Kana and kanji are not in the rounded face; IPA PGothic (the proportional cut) first keeps Japanese text in one face with even Latin letters.
    if (lang == Lang::JA) return "IPAPGothic, NanumSquareRound";
    return "NanumSquareRound, IPAPGothic";
}

// Layouts are reference-counted GObjects, so they are released with g_object_unref and not with
// delete.
struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};

std::unique_ptr<PangoLayout, LayoutDeleter> makeLayout(cairo_t* cr, const std::string& text, const Font& f, Lang lang)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // No hinting: the same outlines at every size and position, and smooth edges.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
    // The layout has to be told that its context changed, or it may go on using measurements made
    // with the old options.
    pango_layout_context_changed(layout);
    cairo_font_options_destroy(fo);

    PangoFontDescription* d = pango_font_description_from_string(familyFor(f, lang).c_str());
    // An absolute size is in device units rather than points, so the result does not depend on a
    // DPI setting.
    pango_font_description_set_absolute_size(d, f.px * PANGO_SCALE);
    pango_font_description_set_weight(d, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text.c_str(), -1);
    return std::unique_ptr<PangoLayout, LayoutDeleter>(layout);
}

// Measuring needs a cairo context but paints nothing, so a 4 by 4 surface is enough. Each thread
// creates its own once and reuses it.
cairo_t* scratchContext()
{
    thread_local cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    thread_local cairo_t* cr = cairo_create(s);
    return cr;
}

// Fits the font into the box, then draws with the ink rectangle's top-left at (x, y).
double render(cairo_t* cr, const std::string& text, double anchorX, double cy, Font f, const TextLook& look, double maxW,
              double maxH, Lang lang, bool centred)
{
    PangoRectangle ink, logical;
    std::unique_ptr<PangoLayout, LayoutDeleter> layout;
    // Repeats because text does not scale exactly with font size. The guard ends the loop when the
    // size is down to 6 and the text still does not fit; it is then drawn larger than the box.
    for (int guard = 0; guard < 40; ++guard) {
        layout = makeLayout(cr, text, f, lang);
        pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
        // The outline sticks out by its width on both sides. A maxW or maxH of 0 means no limit.
        double w = ink.width + 2 * look.outlineWidth, h = ink.height + 2 * look.outlineWidth;
        double k = 1.0;
        if (maxW > 0 && w > maxW) k = std::min(k, maxW / w);
        if (maxH > 0 && h > maxH) k = std::min(k, maxH / h);
        if (k >= 0.999 || f.px < 6) break;
        // Text 300 wide in a box of 200 at 40 px gives k = 0.667 and a next size of 26.4; the 0.99
        // leaves a little slack, and one step never more than halves the size.
        f.px = std::max(6.0, f.px * std::max(0.5, k * 0.99));
    }
    // x is the layout's origin, so the ink's own offset is subtracted. Left-aligned text moves
    // right by the outline width, which puts the outline's edge, not the letter's, at anchorX.
    double x = centred ? anchorX - ink.width / 2.0 - ink.x : anchorX - ink.x + look.outlineWidth;
    double y = cy - ink.height / 2.0 - ink.y;
    cairo_save(cr);
    // cairo_save does not cover the path, so one left by the caller would otherwise be painted
    // along with the text.
    cairo_new_path(cr);
    if (look.shadow.a > 0 && look.shadowDy != 0) {
        cairo_move_to(cr, x, y + look.shadowDy);
        pango_cairo_layout_path(cr, layout.get());
        cairo_set_source_rgba(cr, look.shadow.r, look.shadow.g, look.shadow.b, look.shadow.a);
        if (look.outlineWidth > 0) {
            // A stroke is centred on the letter's edge, so twice the width is needed to show
            // outlineWidth outside; the fill painted later covers the inner half.
            cairo_set_line_width(cr, look.outlineWidth * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout.get());
    if (look.outlineWidth > 0) {
        cairo_set_source_rgba(cr, look.outline.r, look.outline.g, look.outline.b, look.outline.a);
        cairo_set_line_width(cr, look.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // A negative alpha in fillBottom selects the plain fill. Otherwise the gradient runs from the
    // top of the ink to its bottom.
    if (look.fillBottom.a >= 0) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y + ink.y, 0, y + ink.y + ink.height);
        cairo_pattern_add_color_stop_rgba(p, 0, look.fill.r, look.fill.g, look.fill.b, look.fill.a);
        cairo_pattern_add_color_stop_rgba(p, 1, look.fillBottom.r, look.fillBottom.g, look.fillBottom.b, look.fillBottom.a);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this drops only the local one.
        cairo_pattern_destroy(p);
    } else {
        cairo_set_source_rgba(cr, look.fill.r, look.fill.g, look.fill.b, look.fill.a);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    return f.px;
}

} // namespace

// Gives the ink size at the font's full size, without outline or shadow; callers must add room for
// those.
TextBox measureText(const std::string& utf8, const Font& f, Lang lang)
{
    auto layout = makeLayout(scratchContext(), utf8, f, lang);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
    return {double(ink.width), double(ink.height)};
}

double drawText(cairo_t* cr, const std::string& utf8, double cx, double cy, Font f, const TextLook& look, double maxW,
                double maxH, Lang lang)
{
    return render(cr, utf8, cx, cy, f, look, maxW, maxH, lang, true);
}

double drawTextLeft(cairo_t* cr, const std::string& utf8, double x, double cy, Font f, const TextLook& look, double maxW,
                    Lang lang)
{
    // The 0 leaves the height unlimited, so only maxW can shrink the text.
    return render(cr, utf8, x, cy, f, look, maxW, 0, lang, false);
}

} // namespace gen
