/*
 * Lays a web page out with litehtml and paints it with cairo into RGBA pixels. create cuts the
 * page with boundHtml and gives it to Container, which answers litehtml's callbacks for fonts,
 * pictures, style sheets and drawing. Container looks pictures and sheets up in HtmlResources,
 * which guards its maps with a mutex, and lists the addresses it finds neither held nor failed.
 * layout stores the zoom and places the boxes, so it has to run before paint and linkAt. Layout
 * works in CSS pixels; callers pass and receive device pixels.
 */
#include "engine/ui/HtmlDocument.h"

#include <cairo.h>
#include <litehtml/litehtml.h>
#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/renderer/PictureDecode.h"
#include "engine/ui/HtmlBounds.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/HttpFetch.h"

namespace engine {

namespace {

// The browser's own style sheet: what every page starts from before its own rules. Written for this view:
// blocks, headings, lists, tables and links look the way readers expect of a plain page.
const char* const kBaseStyleSheet = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, article, aside, figure, figcaption, footer, header, hgroup,
main, nav, section, details, summary, legend { display: block; }
head, script, style, noscript, template, title, link, meta, base, param, iframe, object, embed, video, audio,
canvas, input, button, select, textarea, [hidden] { display: none; }
html { color: black; }
body { margin: 8px; font-family: sans-serif; font-size: 16px; line-height: 1.35; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold; }
h4 { font-size: 1em; margin: 1.12em 0; font-weight: bold; }
h5 { font-size: .83em; margin: 1.5em 0; font-weight: bold; }
h6 { font-size: .75em; margin: 1.67em 0; font-weight: bold; }
p, dl, fieldset, figure { margin: 1em 0; }
blockquote { margin: 1em 40px; }
figure { margin: 1em 40px; }
b, strong, th { font-weight: bold; }
i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: .83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: .83em; }
sup { vertical-align: super; font-size: .83em; }
pre, code, kbd, samp, tt { font-family: monospace; }
pre { white-space: pre; margin: 1em 0; }
center { text-align: center; }
hr { border: 1px inset #888; margin: .5em auto; }
ul, ol, menu, dir { margin: 1em 0; padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; margin: 0; }
ol ol, ul ol { margin: 0; }
li { display: list-item; }
dd { margin-left: 40px; }
a:link, a { color: #1a5fb4; text-decoration: underline; }
img { display: inline-block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
col { display: table-column; }
colgroup { display: table-column-group; }
br { display: block; }
)";

constexpr int kDefaultFontSize = 16;
// A page's font sizes stop here: one letter at a size a style sheet can name would be gigabytes of coverage.
constexpr int kMaxFontSize = 512;

// A page font: the face it lays out with at its CSS size, and what it takes to find it again at the zoom it is
// drawn at.
struct PageFont {
    // Kept as text because drawRun opens the family again at the pixel size the zoom asks for.
    std::string families;
    bool bold = false;
    bool italic = false;
    // Null when no face could be opened; such text measures zero wide.
    FontPtr face;
    unsigned decoration = 0;
    // Ascent and descent are in CSS pixels, from the face at its layout size.
    int ascent = 0;
    int descent = 0;
    int size = 0;
};

void setColor(cairo_t* cr, const litehtml::web_color& c)
{
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

// A rectangle with rounded corners (each radius clamped to half the box).
void roundedRect(cairo_t* cr, const litehtml::position& p, const litehtml::border_radiuses& r)
{
    // Adds to the current path and leaves filling, stroking or clipping to the caller. Corners are
    // circular and take their horizontal radius: a radius of 50 on a 100 by 20 box is clamped to
    // 10.
    const double x = p.x, y = p.y, w = p.width, h = p.height;
    auto clampR = [&](int v) { return std::min<double>(v, std::min(w, h) / 2); };
    const double tl = clampR(r.top_left_x), tr = clampR(r.top_right_x), br = clampR(r.bottom_right_x),
                 bl = clampR(r.bottom_left_x);
    if (tl <= 0 && tr <= 0 && br <= 0 && bl <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Without a new sub-path, the first arc would be joined by a line to wherever the path last
    // ended.
    cairo_new_sub_path(cr);
    // Cairo's angles turn from the x axis towards the y axis, which points down, so the corners
    // run clockwise from the top right; each arc draws the straight edge leading up to it.
    cairo_arc(cr, x + w - tr, y + tr, tr, -M_PI / 2, 0);
    cairo_arc(cr, x + w - br, y + h - br, br, 0, M_PI / 2);
    cairo_arc(cr, x + bl, y + h - bl, bl, M_PI / 2, M_PI);
    cairo_arc(cr, x + tl, y + tl, tl, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A CSS font-family list as the font cache reads it: names without quotes, comma separated, generic names mapped.
std::string familyList(const char* faceName)
{
    // An input of "Noto Serif", Arial with its quotes comes out as Noto Serif,Arial,sans-serif; a
    // null or empty name gives just sans-serif.
    std::string in = faceName ? faceName : "";
    std::string out;
    size_t start = 0;
    // The `<=` lets an empty list, or one ending in a comma, take a last pass with an empty name,
    // which is dropped below.
    while (start <= in.size()) {
        size_t comma = in.find(',', start);
        std::string name = in.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
        name.erase(std::remove(name.begin(), name.end(), '\''), name.end());
        while (!name.empty() && name.front() == ' ') name.erase(name.begin());
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (name == "system-ui" || name == "-apple-system" || name == "BlinkMacSystemFont") name = "sans-serif";
        if (!name.empty()) out += (out.empty() ? "" : ",") + name;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Every page ends in a face that has Korean and Japanese too.
    out += (out.empty() ? "" : ",") + std::string("sans-serif");
    return out;
}

} // namespace

// ---- resources ----

HtmlResources::~HtmlResources()
{
    // Drops the reference the map holds on each picture. Containers share ownership of the
    // resources, so the surfaces outlast the pages that draw them.
    for (auto& [url, surface] : _images) cairo_surface_destroy(surface);
}

void HtmlResources::addStyleSheet(const std::string& url, std::string css)
{
    std::lock_guard<std::mutex> hold(_mutex);
    _styleSheets[url] = std::move(css);
}

// Remembers the failure so that knows() answers true and pages stop listing the address as
// missing.
void HtmlResources::markFailed(const std::string& url)
{
    std::lock_guard<std::mutex> hold(_mutex);
    _failed.insert(url);
}

// True for a failed address too: it means there is nothing more to fetch, not that the resource is
// there.
bool HtmlResources::knows(const std::string& url) const
{
    std::lock_guard<std::mutex> hold(_mutex);
    return _styleSheets.count(url) || _images.count(url) || _failed.count(url);
}

// Returns a copy, so the caller can use it after the lock is gone. No value means the sheet isn't
// held, which differs from a sheet that is empty.
std::optional<std::string> HtmlResources::styleSheet(const std::string& url) const
{
    std::lock_guard<std::mutex> hold(_mutex);
    auto it = _styleSheets.find(url);
    if (it == _styleSheets.end()) return std::nullopt;
    return it->second;
}

// The surface is borrowed: the map keeps the reference, and the caller must not destroy it. Null
// when the picture isn't held.
cairo_surface_t* HtmlResources::image(const std::string& url) const
{
    std::lock_guard<std::mutex> hold(_mutex);
    auto it = _images.find(url);
    return it == _images.end() ? nullptr : it->second;
}

// When it returns false, width and height are left untouched.
bool HtmlResources::imageSize(const std::string& url, int& width, int& height) const
{
    std::lock_guard<std::mutex> hold(_mutex);
    auto it = _images.find(url);
    if (it == _images.end()) return false;
    width = cairo_image_surface_get_width(it->second);
    height = cairo_image_surface_get_height(it->second);
    return true;
}

size_t HtmlResources::imageCount() const
{
    std::lock_guard<std::mutex> hold(_mutex);
    return _images.size();
}

// True means a picture for this address is held afterwards, whether this call or an earlier one
// added it. The lock is let go while decoding so that pages reading other resources don't wait,
// which is why the checks are made again before storing.
bool HtmlResources::addImage(const std::string& url, const std::string& encoded)
{
    size_t room = 0;
    {
        std::lock_guard<std::mutex> hold(_mutex);
        if (_images.count(url)) return true;  // pages being drawn hold the one there
        // Gives zero once the budget is spent, where a plain subtraction would wrap round to a
        // huge room.
        room = _pixelBudget > _pixels ? _pixelBudget - _pixels : 0;
    }
    // The header's size is checked against what is left of the budget before a pixel is decoded.
    std::string why;
    std::optional<DecodedPicture> picture = decodePicture(encoded.data(), encoded.size(), kMaxImageSide, room, why);
    if (!picture) {
        logAt(LogLevel::Info, "webview: picture %s refused: %s", url.c_str(), why.c_str());
        markFailed(url);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture->width, picture->height);
    // Cairo returns an error surface, not null, when it can't create one, so the status is what
    // tells; the error surface may be destroyed like any other.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        markFailed(url);
        return false;
    }
    // Cairo's ARGB32 is the same premultiplied native-endian word the decoder gives.
    cairo_surface_flush(surface);
    unsigned char* dst = cairo_image_surface_get_data(surface);
    // The decoder's rows are packed, while the surface's row length is cairo's to choose, so each
    // row is copied to its own offset.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture->height; ++y)
        std::memcpy(dst + static_cast<size_t>(y) * stride, &picture->argb[static_cast<size_t>(y) * picture->width],
                    static_cast<size_t>(picture->width) * 4);
    cairo_surface_mark_dirty(surface);
    const size_t pixels = static_cast<size_t>(picture->width) * picture->height;
    std::lock_guard<std::mutex> hold(_mutex);
    // Another thread may have added this address or used up the room while the lock was free. The
    // surface already there wins, because pages may hold a pointer to it.
    if (_images.count(url) || _pixels + pixels > _pixelBudget) {
        cairo_surface_destroy(surface);
        // Inserted directly, since markFailed would lock the mutex this thread already holds.
        if (!_images.count(url)) _failed.insert(url);
        return _images.count(url) != 0;
    }
    _images[url] = surface;
    _pixels += pixels;
    // A picture that failed before and has now arrived no longer counts as failed.
    _failed.erase(url);
    return true;
}

// ---- the litehtml container ----

class HtmlDocument::Container : public litehtml::document_container {
public:
    // _base copies the member _url, not the parameter, which has been moved from by then. This
    // depends on _url being declared before _base.
    Container(std::string url, std::shared_ptr<HtmlResources> resources)
        : _url(std::move(url)), _base(_url), _resources(std::move(resources))
    {
    }

    ~Container()
    {
        _document.reset();  // deletes its fonts through this container
    }

    // The base sheet has to be in the context before the document is created, because creation
    // already applies the styles. litehtml calls back into this object meanwhile, for fonts and
    // imported sheets among others. Deep tables are looked for last, as their display values come
    // from those styles.
    bool build(const std::string& html)
    {
        _context.load_master_stylesheet(kBaseStyleSheet);
        _document = litehtml::document::createFromUTF8(html.c_str(), this, &_context);
        if (_document) skipDeepTables();
        return _document != nullptr;
    }

    litehtml::document::ptr document() const { return _document; }
    const std::string& title() const { return _title; }
    const std::string& base() const { return _base; }
    const std::vector<std::string>& missing() const { return _missing; }
    // Sizes are in CSS pixels; they answer litehtml's questions about the client area and the
    // media features.
    void setViewport(int width, int height)
    {
        _viewWidth = width;
        _viewHeight = height;
    }

    // The cairo context painting happens on; null while laying out.
    void setTarget(cairo_t* cr) { _cr = cr; }

    // An empty `against` means the page's base address. Callers pass a style sheet's own address
    // for references made inside that sheet.
    std::string resolve(const std::string& ref, const std::string& against = std::string()) const
    {
        return resolveURL(against.empty() ? _base : against, ref);
    }

    // ---- fonts and text ----

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override
    {
        // The address of this object is the handle litehtml passes back to the text calls;
        // delete_font frees it.
        auto* font = new PageFont();
        font->families = familyList(faceName);
        // Weights have just two steps here: 500 is drawn regular and 600 bold.
        font->bold = weight >= 600;
        font->italic = italic == litehtml::fontStyleItalic;
        // A size of 0 becomes 1 and 9000 becomes 512; the metrics and the widths then follow the
        // clamped size.
        font->size = std::clamp(size, 1, kMaxFontSize);
        font->face = FontCache::instance().openFamily(font->families, font->size, font->bold, font->italic);
        font->decoration = decoration;
        if (font->face) {
            font->ascent = font->face->ascent();
            font->descent = font->face->descent();
        }
        if (fm) {
            fm->ascent = font->ascent;
            fm->descent = font->descent;
            fm->height = font->ascent + font->descent;
            // Kept at 1 or more, with half the font size standing in when there is no face.
            fm->x_height = std::max(1, font->face ? font->face->xHeight() : font->size / 2);
            // Spaces need drawing only when the text is decorated, so that an underline runs on
            // between the words.
            fm->draw_spaces = decoration != 0;
        }
        return reinterpret_cast<litehtml::uint_ptr>(font);
    }

    void delete_font(litehtml::uint_ptr handle) override
    {
        auto* font = reinterpret_cast<PageFont*>(handle);
        if (!font) return;
        delete font;
    }

    // Measured at the CSS size whatever the zoom, so line breaks don't depend on the size the
    // glyphs are drawn at.
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr handle) override
    {
        auto* font = reinterpret_cast<PageFont*>(handle);
        if (!font || !text || !*text) return 0;
        return font->face ? measureRun(*font->face, text) : 0;
    }

    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr handle,
                   litehtml::web_color color, const litehtml::position& pos) override
    {
        auto* font = reinterpret_cast<PageFont*>(handle);
        if (!_cr || !font || !text) return;
        cairo_save(_cr);
        applyClip();
        // The box ends one descent below the baseline: a box from 100 to 120 with a descent of 5
        // puts it at 115.
        const int baseline = pos.bottom() - font->descent;
        drawRun(text, *font, color, pos.x, baseline);
        // The decoration takes the laid-out width, not that of the drawn glyphs, so it fills the
        // box the layout gave the word.
        const double width = text_width(text, handle);
        setColor(_cr, color);
        const double thickness = std::max(1.0, font->size / 14.0);
        auto line = [&](double y) {
            cairo_rectangle(_cr, pos.x, y, width, thickness);
            cairo_fill(_cr);
        };
        if (font->decoration & litehtml::font_decoration_underline) line(baseline + std::max(1.0, font->descent / 3.0));
        if (font->decoration & litehtml::font_decoration_linethrough) line(baseline - font->ascent / 3.0);
        if (font->decoration & litehtml::font_decoration_overline) line(baseline - font->ascent);
        cairo_restore(_cr);
    }

    // Multiplies first, since 96 / 72 in whole numbers would be 1: 12pt gives 16 and 10pt gives
    // 13.
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override { return kDefaultFontSize; }
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }

    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override
    {
        if (text.empty()) return;
        gchar* out = nullptr;
        if (tt == litehtml::text_transform_uppercase) out = g_utf8_strup(text.c_str(), -1);
        else if (tt == litehtml::text_transform_lowercase) out = g_utf8_strdown(text.c_str(), -1);
        else if (tt == litehtml::text_transform_capitalize) {
            gunichar first = g_utf8_get_char_validated(text.c_str(), -1);
            // GLib returns these two values for invalid and for cut-off UTF-8; such text is left
            // as it is.
            if (first == static_cast<gunichar>(-1) || first == static_cast<gunichar>(-2)) return;
            // g_unichar_to_utf8 writes no terminator; the zeros already in the buffer end the
            // string.
            char head[8] = {};
            g_unichar_to_utf8(g_unichar_totitle(first), head);
            // Only the first character changes, and the rest is taken from the next whole
            // character, as the new form may take a different number of bytes.
            text = head + std::string(g_utf8_next_char(text.c_str()));
            return;
        }
        if (out) {
            text = out;
            g_free(out);
        }
    }

    // ---- boxes ----

    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) override
    {
        if (!_cr) return;
        // A picture that isn't held falls through to the drawn shape, so the item still has a
        // marker.
        if (!marker.image.empty()) {
            if (cairo_surface_t* img = _resources->image(resolve(marker.image, marker.baseurl ? marker.baseurl : ""))) {
                cairo_save(_cr);
                applyClip();
                drawImage(img, marker.pos.x, marker.pos.y, marker.pos.width, marker.pos.height);
                cairo_restore(_cr);
                return;
            }
        }
        cairo_save(_cr);
        applyClip();
        setColor(_cr, marker.color);
        const litehtml::position& p = marker.pos;
        const double cx = p.x + p.width / 2.0, cy = p.y + p.height / 2.0;
        // Small markers keep a radius of at least 1.5 so they remain visible.
        const double r = std::max(1.5, std::min(p.width, p.height) / 2.0);
        switch (marker.marker_type) {
        case litehtml::list_style_type_circle:
            cairo_set_line_width(_cr, 1);
            // Half the line width comes off the radius, so the stroke's outer edge matches that of
            // a filled disc.
            cairo_arc(_cr, cx, cy, r - 0.5, 0, 2 * M_PI);
            cairo_stroke(_cr);
            break;
        case litehtml::list_style_type_square:
            cairo_rectangle(_cr, p.x, p.y, p.width, p.height);
            cairo_fill(_cr);
            break;
        case litehtml::list_style_type_none: break;
        default:
            cairo_arc(_cr, cx, cy, r, 0, 2 * M_PI);
            cairo_fill(_cr);
            break;
        }
        cairo_restore(_cr);
    }

    // Nothing is fetched here: the address goes on the missing list if the resources don't know
    // it.
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) override
    {
        if (!src || !*src) return;
        want(resolve(src, baseurl ? baseurl : ""));
    }

    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override
    {
        // Set before the early return, so a picture that isn't held reports zero by zero.
        sz.width = sz.height = 0;
        if (!src || !*src) return;
        int w = 0, h = 0;
        if (_resources->imageSize(resolve(src, baseurl ? baseurl : ""), w, h)) {
            sz.width = w;
            sz.height = h;
        }
    }

    void draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) override
    {
        if (!_cr) return;
        cairo_save(_cr);
        applyClip();
        // Both clips apply together: colour and picture stay inside the rounded border box and the
        // clip box alike.
        roundedRect(_cr, bg.border_box, bg.border_radius);
        cairo_clip(_cr);
        cairo_rectangle(_cr, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height);
        cairo_clip(_cr);
        if (bg.color.alpha) {
            setColor(_cr, bg.color);
            cairo_paint(_cr);
        }
        cairo_surface_t* img = bg.image.empty() ? nullptr : _resources->image(resolve(bg.image, bg.baseurl));
        if (img && bg.image_size.width > 0 && bg.image_size.height > 0) {
            const int iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(img);
            cairo_matrix_t m;
            // A pattern matrix maps the page to the picture, so the scale is the inverse of what
            // one might expect: a picture 200 wide shown 100 wide gets 2, and a point 50 right of
            // position_x reads picture column 100.
            cairo_matrix_init_scale(&m, double(iw) / bg.image_size.width, double(ih) / bg.image_size.height);
            cairo_matrix_translate(&m, -bg.position_x, -bg.position_y);
            cairo_pattern_set_matrix(pattern, &m);
            const litehtml::position& c = bg.clip_box;
            double x = c.x, y = c.y, w = c.width, h = c.height;
            // The pattern repeats in both directions, so the repeat mode is carried out by the
            // area filled: one tile, one row, one column or the whole clip box.
            switch (bg.repeat) {
            case litehtml::background_repeat_no_repeat:
                x = bg.position_x;
                y = bg.position_y;
                w = bg.image_size.width;
                h = bg.image_size.height;
                break;
            case litehtml::background_repeat_repeat_x:
                y = bg.position_y;
                h = bg.image_size.height;
                break;
            case litehtml::background_repeat_repeat_y:
                x = bg.position_x;
                w = bg.image_size.width;
                break;
            default: break;
            }
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
            cairo_set_source(_cr, pattern);
            cairo_rectangle(_cr, x, y, w, h);
            cairo_fill(_cr);
            // Drops the reference made above; the context keeps its own while the pattern is its
            // source.
            cairo_pattern_destroy(pattern);
        }
        cairo_restore(_cr);
    }

    void draw_borders(litehtml::uint_ptr, const litehtml::borders& b, const litehtml::position& p, bool) override
    {
        if (!_cr) return;
        cairo_save(_cr);
        applyClip();
        // A side needs a width, a drawn style and a colour that isn't fully transparent.
        auto visible = [](const litehtml::border& side) {
            return side.width > 0 && side.style != litehtml::border_style_none &&
                   side.style != litehtml::border_style_hidden && side.color.alpha > 0;
        };
        const bool rounded = b.radius.top_left_x || b.radius.top_right_x || b.radius.bottom_left_x ||
                             b.radius.bottom_right_x;
        const bool uniform = b.left.width == b.top.width && b.top.width == b.right.width &&
                             b.right.width == b.bottom.width && visible(b.top) && visible(b.left) &&
                             visible(b.right) && visible(b.bottom);
        if (rounded && uniform) {
            // One stroked outline, half the width inside the box.
            const double w = b.top.width;
            litehtml::position inner(p.x, p.y, p.width, p.height);
            cairo_set_line_width(_cr, w);
            setColor(_cr, b.top.color);
            // The stroke is centred on its path, so the path moves in by half the width and
            // shrinks by the full width: a border of 4 on a box 100 wide runs from 2 to 98 and its
            // ink covers 0 to 100.
            cairo_translate(_cr, w / 2, w / 2);
            inner.width -= static_cast<int>(w);
            inner.height -= static_cast<int>(w);
            roundedRect(_cr, inner, b.radius);
            cairo_stroke(_cr);
        } else {
            // Takes the strip the side covers. Solid sides fill it, dotted and dashed ones stroke
            // a line along its middle.
            auto side = [&](const litehtml::border& s, double x, double y, double w, double h) {
                if (!visible(s)) return;
                setColor(_cr, s.color);
                if (s.style == litehtml::border_style_dotted || s.style == litehtml::border_style_dashed) {
                    const double thick = std::min(w, h);
                    // One dash value sets both the mark and the gap: a dotted side 2 thick has
                    // marks and gaps of 2, a dashed one of 6.
                    const double dash = s.style == litehtml::border_style_dotted ? thick : thick * 3;
                    cairo_set_line_width(_cr, thick);
                    cairo_set_dash(_cr, &dash, 1, 0);
                    // The longer direction of the strip tells whether the line runs across or
                    // down.
                    if (w >= h) {
                        cairo_move_to(_cr, x, y + h / 2);
                        cairo_line_to(_cr, x + w, y + h / 2);
                    } else {
                        cairo_move_to(_cr, x + w / 2, y);
                        cairo_line_to(_cr, x + w / 2, y + h);
                    }
                    cairo_stroke(_cr);
                    cairo_set_dash(_cr, nullptr, 0, 0);
                } else {
                    cairo_rectangle(_cr, x, y, w, h);
                    cairo_fill(_cr);
                }
            };
            // The strips overlap at the corners, and the left and right sides, drawn last, are
            // what shows there.
            side(b.top, p.x, p.y, p.width, b.top.width);
            side(b.bottom, p.x, p.bottom() - b.bottom.width, p.width, b.bottom.width);
            side(b.left, p.x, p.y, b.left.width, p.height);
            side(b.right, p.right() - b.right.width, p.y, b.right.width, p.height);
        }
        cairo_restore(_cr);
    }

    // Clips are only recorded here. Cairo can't take back a single clip, so each drawing call
    // applies the whole list between its own save and restore.
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius, bool, bool) override
    {
        _clips.push_back({pos, radius});
    }
    void del_clip() override
    {
        if (!_clips.empty()) _clips.pop_back();
    }

    void get_client_rect(litehtml::position& client) const override
    {
        client = litehtml::position(0, 0, _viewWidth, _viewHeight);
    }

    void get_media_features(litehtml::media_features& media) const override
    {
        media.type = litehtml::media_type_screen;
        // Media queries see CSS pixels, so zooming in can select a page's rules for narrow
        // screens: a view 800 wide at zoom 2 reports 400.
        media.width = media.device_width = _viewWidth;
        media.height = media.device_height = _viewHeight;
        media.color = 8;
        media.monochrome = 0;
        media.color_index = 256;
        media.resolution = 96;
    }

    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override
    {
        language = "en";
        culture.clear();
    }

    // ---- the document ----

    void set_caption(const litehtml::tchar_t* caption) override { _title = caption ? caption : ""; }
    void set_base_url(const litehtml::tchar_t* base) override
    {
        if (!base || !*base) return;
        // Resolved against the page's own address, not the current base, so a second call doesn't
        // build on the first. A result that comes out empty leaves the base unchanged.
        std::string resolved = resolveURL(_url, base);
        if (!resolved.empty()) _base = resolved;
    }
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    // Taps are resolved by the view through linkAt; nothing happens inside the layout.
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}

    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override
    {
        // Left empty when the sheet isn't held: the page is then laid out without it and its
        // address is listed as missing.
        text.clear();
        const std::string absolute = resolve(url, baseurl);
        if (absolute.empty()) return;
        if (std::optional<std::string> css = _resources->styleSheet(absolute)) {
            text = std::move(*css);
            baseurl = absolute;  // its own relative addresses resolve against the sheet
            return;
        }
        want(absolute);
    }

    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override
    {
        // Null lets litehtml create its own element for the tag.
        return nullptr;
    }

private:
    // Style sheets can make any element a table, and each table lays its cells out again: past a few tables
    // inside one another, the layout's time grows by a power of the depth. Those are left out of the layout.
    void skipDeepTables()
    {
        struct Item {
            litehtml::element::ptr el;
            size_t tables;
        };
        std::vector<Item> stack{{_document->root(), 0}};
        while (!stack.empty()) {
            Item item = std::move(stack.back());
            stack.pop_back();
            if (!item.el) continue;
            const litehtml::style_display d = item.el->get_display();
            // The comparison adds 1 for an element shown as a table and 0 for others, so the count
            // is of tables along one path, not in the page.
            const size_t tables = item.tables + (d == litehtml::display_table || d == litehtml::display_inline_table);
            // These are the default limits, the same ones create uses when it calls boundHtml.
            // With a limit of 6, the seventh table on a path is cleared and its children aren't
            // visited.
            if (tables > HtmlLimits().maxTableDepth) {
                item.el->clearRecursive();
                continue;
            }
            for (size_t i = 0; i < item.el->get_children_count(); ++i)
                stack.push_back({item.el->get_child(static_cast<int>(i)), tables});
        }
    }

    struct Clip {
        litehtml::position pos;
        litehtml::border_radiuses radius;
    };

    // A run drawn at the zoom the page is painted with, from the face of that pixel size, its baseline on the
    // device pixel nearest the laid-out one: text stays crisp at any zoom.
    void drawRun(const char* text, const PageFont& font, const litehtml::web_color& color, double x, double baseline)
    {
        cairo_matrix_t m;
        cairo_get_matrix(_cr, &m);
        // The vertical scale of the current matrix stands for the zoom, as paint scales both
        // directions alike: a 16 pixel font at zoom 1.5 is opened at 24.
        const double scaled = font.size * std::fabs(m.yy);
        // Caps the drawn size at four times the layout limit, 2048 pixels, which keeps the mask's
        // memory bounded when a large font meets a high zoom.
        const int px = std::max(1, static_cast<int>(std::lround(std::min(scaled, 4.0 * kMaxFontSize))));
        FontPtr face = FontCache::instance().openFamily(font.families, px, font.bold, font.italic);
        if (!face) return;
        const Coverage ink = renderRun(*face, text);
        if (ink.width <= 0 || ink.height <= 0) return;
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, ink.width, ink.height);
        if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(mask);
            return;
        }
        cairo_surface_flush(mask);
        unsigned char* data = cairo_image_surface_get_data(mask);
        const int stride = cairo_image_surface_get_stride(mask);
        // The coverage rows are packed, while cairo pads the rows of an A8 surface: 5 pixels take
        // 8 bytes.
        for (int row = 0; row < ink.height; ++row)
            std::memcpy(data + row * stride, &ink.alpha[static_cast<size_t>(row) * ink.width], ink.width);
        cairo_surface_mark_dirty(mask);
        // Must come before the identity matrix is set, since it converts with the page's current
        // zoom and offset.
        cairo_user_to_device(_cr, &x, &baseline);
        cairo_save(_cr);
        // The mask is already at device size and would otherwise be scaled a second time. Clips
        // set before this stay in place.
        cairo_identity_matrix(_cr);
        setColor(_cr, color);
        // The mask's top row lies one ascent above the baseline, using the ascent of the face at
        // the drawn size.
        cairo_mask_surface(_cr, mask, std::round(x), std::round(baseline) - face->ascent());
        cairo_restore(_cr);
        cairo_surface_destroy(mask);
    }

    // Narrows the context's clip to the overlap of all recorded ones. Callers need a cairo_save
    // first, or the clips would stay on for later drawing.
    void applyClip()
    {
        for (const Clip& c : _clips) {
            roundedRect(_cr, c.pos, c.radius);
            cairo_clip(_cr);
        }
    }

    void drawImage(cairo_surface_t* img, double x, double y, double w, double h)
    {
        const int iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
        // Guards the divisions below, and a scale of zero would put the whole cairo context into
        // an error state.
        if (iw <= 0 || ih <= 0 || w <= 0 || h <= 0) return;
        cairo_save(_cr);
        cairo_translate(_cr, x, y);
        cairo_scale(_cr, w / iw, h / ih);
        cairo_set_source_surface(_cr, img, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(_cr), CAIRO_FILTER_GOOD);
        cairo_paint(_cr);
        cairo_restore(_cr);
    }

    // Lists an address once, in the order first asked for, and skips those already held or failed.
    void want(const std::string& url)
    {
        if (url.empty() || _resources->knows(url)) return;
        if (std::find(_missing.begin(), _missing.end(), url) == _missing.end()) _missing.push_back(url);
    }

    // The document is given this object's address, so it has to outlive the document.
    litehtml::context _context;
    std::string _url;
    std::string _base;
    std::shared_ptr<HtmlResources> _resources;
    litehtml::document::ptr _document;
    std::string _title;
    // What the page asked for and the resources could not answer; handed out through
    // missingResources.
    std::vector<std::string> _missing;
    std::vector<Clip> _clips;
    // Borrowed from paint and set just while it draws; the drawing callbacks return at once when
    // it is null.
    cairo_t* _cr = nullptr;
    int _viewWidth = 0;
    int _viewHeight = 0;
};

// ---- the document ----

HtmlDocument::HtmlDocument() = default;

// Defined here because destroying the container needs the full definition of Container, which only
// this source has.
HtmlDocument::~HtmlDocument() = default;

std::unique_ptr<HtmlDocument> HtmlDocument::create(const std::string& html, const std::string& url,
                                                   std::shared_ptr<HtmlResources> resources)
{
    // With an empty store in place of null, Container can use its resources without checking.
    if (!resources) resources = std::make_shared<HtmlResources>();
    std::unique_ptr<HtmlDocument> doc(new HtmlDocument());
    doc->_container = std::make_unique<Container>(url, std::move(resources));
    // Bounded first: what a page may hold is the parser's and the layout's only limit.
    BoundedHtml bounded = boundHtml(html);
    if (bounded.trimmed)
        logAt(LogLevel::Warning, "webview: the page %s is cut to %zu elements, %zu deep", url.c_str(), bounded.elements,
              bounded.depth);
    // Null goes to the caller when litehtml gives no document. A page that is returned therefore
    // has one, and the methods below use it unchecked.
    if (!doc->_container->build(bounded.html)) {
        logAt(LogLevel::Warning, "webview: the page %s could not be read", url.c_str());
        return nullptr;
    }
    return doc;
}

// Sizes come in and go out in device pixels. The zoom is stored for paint and linkAt, and zero or
// less counts as 1. Call it again when the width, the view height or the zoom changes.
int HtmlDocument::layout(int width, int viewHeight, float zoom)
{
    _zoom = zoom > 0 ? zoom : 1.0f;
    // A width of 800 at zoom 1.5 lays out at 533; rounding down keeps the page from being wider
    // than the view, and 1 is the least.
    const int cssWidth = std::max(1, static_cast<int>(std::floor(width / _zoom)));
    const int cssHeight = std::max(1, static_cast<int>(std::floor(viewHeight / _zoom)));
    // Set before rendering, because the layout asks the container for these sizes.
    _container->setViewport(cssWidth, cssHeight);
    litehtml::document::ptr doc = _container->document();
    doc->render(cssWidth);
    _width = width;
    // Rounded up so the last partial row counts: 1001 at zoom 1.5 is 1502. A short page still
    // fills the view.
    _height = std::max(viewHeight, static_cast<int>(std::ceil(doc->height() * _zoom)));
    return _height;
}

// Takes a rectangle of the zoomed page in device pixels and returns w * h * 4 bytes of RGBA, top
// row first, with the colours not multiplied by alpha. An empty result means a size of zero or
// less, or a surface that couldn't be made. The container's drawing target and clip list are used
// during the call, so one document must not be painted from two threads at once.
std::vector<uint8_t> HtmlDocument::paint(int x, int y, int w, int h) const
{
    std::vector<uint8_t> rgba;
    if (w <= 0 || h <= 0) return rgba;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return rgba;
    }
    cairo_t* cr = cairo_create(surface);
    // The canvas takes the root's background, or the body's when the root has none, or white, as browsers do.
    litehtml::web_color canvas(255, 255, 255);
    if (litehtml::element::ptr root = _container->document()->root()) {
        const litehtml::background* bg = root->get_background(true);
        if (!bg || bg->m_color.alpha == 0) {
            litehtml::element::ptr body = root->select_one("body");
            bg = body ? body->get_background(true) : nullptr;
        }
        if (bg && bg->m_color.alpha) canvas = bg->m_color;
    }
    setColor(cr, canvas);
    cairo_paint(cr);
    // Moved before it is scaled, so that x and y count in device pixels: at zoom 2 with x 100,
    // page column 60 lands on 20.
    cairo_translate(cr, -x, -y);
    cairo_scale(cr, _zoom, _zoom);
    _container->setTarget(cr);
    // The clip is in CSS pixels and rounded outwards. With x 10, w 100 and zoom 1.5 it starts at 6
    // and is 68 wide, reaching 74 where 73.3 is needed; without the extra 1 it would end at 73 and
    // could lose content at the edge.
    litehtml::position clip(static_cast<int>(std::floor(x / _zoom)), static_cast<int>(std::floor(y / _zoom)),
                            static_cast<int>(std::ceil(w / _zoom)) + 1, static_cast<int>(std::ceil(h / _zoom)) + 1);
    _container->document()->draw(0, 0, 0, &clip);
    // The context is destroyed next, so the container must not keep the pointer.
    _container->setTarget(nullptr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
        const auto* src = reinterpret_cast<const uint32_t*>(data + row * stride);
        uint8_t* out = &rgba[static_cast<size_t>(row) * w * 4];
        for (int col = 0; col < w; ++col) {
            const uint32_t p = src[col];
            const uint32_t a = p >> 24;
            auto straight = [a](uint32_t c) {
                // Undoes cairo's premultiplied alpha, rounding to the nearest: a stored 64 at
                // alpha 128 gives 128. Alpha 0 would divide by zero and gives 0.
                return static_cast<uint8_t>(a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0);
            };
            // Channels are taken from the word by shifting, so the bytes come out as R, G, B, A on
            // either byte order.
            out[col * 4 + 0] = straight((p >> 16) & 0xFF);
            out[col * 4 + 1] = straight((p >> 8) & 0xFF);
            out[col * 4 + 2] = straight(p & 0xFF);
            out[col * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return rgba;
}

// Takes a point in the zoomed page and returns the absolute address of the link there, or an empty
// string. The boxes it searches are those of the last layout.
std::string HtmlDocument::linkAt(int x, int y) const
{
    litehtml::element::ptr root = _container->document()->root();
    if (!root) return {};
    const int cx = static_cast<int>(x / _zoom), cy = static_cast<int>(y / _zoom);
    // The hit is the innermost element, such as bold text inside a link, so the search climbs
    // through the parents until it meets an anchor.
    for (litehtml::element::ptr el = root->get_element_by_point(cx, cy, cx, cy); el; el = el->parent()) {
        const char* tag = el->get_tagName();
        if (tag && std::strcmp(tag, "a") == 0) {
            const char* href = el->get_attr("href");
            // An anchor without an address ends the search; links further out aren't tried.
            if (!href || !*href) return {};
            return _container->resolve(href);
        }
    }
    return {};
}

// These getters return references into the container, good for as long as the document lives.
const std::string& HtmlDocument::title() const { return _container->title(); }
const std::string& HtmlDocument::baseURL() const { return _container->base(); }
const std::vector<std::string>& HtmlDocument::missingResources() const { return _container->missing(); }

namespace {
// The text of the elements that are displayed, in document order.
void visibleText(const litehtml::element::ptr& el, litehtml::tstring& out)
{
    const litehtml::style_display display = el->get_display();
    // Returning here leaves out everything inside a hidden element as well.
    if (display == litehtml::display_none) return;
    const size_t n = el->get_children_count();
    // Only leaves add text, so nothing is taken twice from a parent and its children. The
    // recursion goes as deep as the page, whose nesting boundHtml has already limited.
    if (n == 0) {
        el->get_text(out);
        return;
    }
    for (size_t i = 0; i < n; ++i) visibleText(el->get_child(static_cast<int>(i)), out);
    // A block ends a word even where the source has no space.
    if (display != litehtml::display_inline && display != litehtml::display_inline_text &&
        display != litehtml::display_inline_block)
        out += ' ';
}
} // namespace

std::string HtmlDocument::text() const
{
    litehtml::tstring raw;
    if (litehtml::element::ptr root = _container->document()->root()) visibleText(root, raw);
    std::string out;
    // A space is held back until the next visible character, so runs shrink to one and none is
    // left at the end: "  a \n b " becomes "a b".
    bool space = false;
    for (char c : raw) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            // Stays false while nothing has been written, which drops the spaces at the start.
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

} // namespace engine
