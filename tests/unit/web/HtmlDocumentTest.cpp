// The page layout on its own: HTML and CSS laid out by litehtml and painted with cairo into pixels,
// the links found under a point, the style sheets and pictures a page asks for, and what a page's text reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/HtmlDocument.h"
#include "tests/support/PngBytes.h"

using namespace engine;

namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba at(const std::vector<uint8_t>& px, int w, int x, int y)
{
    const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// How many pixels of a row band are dark (text).
int darkPixels(const std::vector<uint8_t>& px, int w, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = at(px, w, x, y);
            if (c.a > 200 && c.r < 100 && c.g < 100 && c.b < 100) ++n;
        }
    return n;
}

std::unique_ptr<HtmlDocument> page(const std::string& html, std::shared_ptr<HtmlResources> res = nullptr)
{
    return HtmlDocument::create(html, "https://news.example/popup/andwhatsnew.html", std::move(res));
}

} // namespace

TEST(HtmlDocument, APlainPageDrawsItsTextOnWhite)
{
    auto doc = page("<html><head><title>News</title><style>body{margin:0}</style></head>"
                    "<body><h1>Hello</h1><p>Some text here.</p><script>document.write('NO')</script></body></html>");
    ASSERT_NE(doc, nullptr);
    const int h = doc->layout(400, 600, 1.0f);
    EXPECT_EQ(h, 600);  // a short page is the view's height
    EXPECT_EQ(doc->title(), "News");
    EXPECT_EQ(doc->text(), "Hello Some text here.");

    std::vector<uint8_t> px = doc->paint(0, 0, 400, h);
    ASSERT_EQ(px.size(), 400u * h * 4);
    Rgba corner = at(px, 400, 399, 599);
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.a, 255);
    // The heading is ink near the top; the bottom half is empty.
    EXPECT_GT(darkPixels(px, 400, 0, 80), 100);
    EXPECT_EQ(darkPixels(px, 400, 300, 600), 0);
}

TEST(HtmlDocument, LinksUnderAPointResolveAgainstThePageOrItsBase)
{
    auto doc = page("<body style=\"margin:0\"><a href=\"other.html\" style=\"display:block;height:50px\">"
                    "<span>inside a span</span></a><p style=\"height:50px;margin:0\">no link</p>"
                    "<a href=\"//cdn.example/x\" style=\"display:block;height:50px\">x</a></body>");
    ASSERT_NE(doc, nullptr);
    doc->layout(300, 300, 1.0f);
    EXPECT_EQ(doc->linkAt(10, 10), "https://news.example/popup/other.html");
    EXPECT_EQ(doc->linkAt(10, 75), "");
    EXPECT_EQ(doc->linkAt(10, 125), "https://cdn.example/x");
    EXPECT_EQ(doc->linkAt(10, 290), "");

    // At twice the zoom the same links sit twice as far down.
    doc->layout(600, 600, 2.0f);
    EXPECT_EQ(doc->linkAt(20, 250), "https://cdn.example/x");

    auto based = page("<head><base href=\"https://news.example/2026/\"></head><body style=\"margin:0\">"
                      "<a href=\"winter.html\" style=\"display:block;height:50px\">w</a></body>");
    based->layout(300, 300, 1.0f);
    EXPECT_EQ(based->baseURL(), "https://news.example/2026/");
    EXPECT_EQ(based->linkAt(10, 10), "https://news.example/2026/winter.html");
}

TEST(HtmlDocument, StyleSheetsAndPicturesAreAskedForThenUsed)
{
    const std::string html = "<html><head><link rel=\"stylesheet\" href=\"/css/site.css\"></head>"
                             "<body style=\"margin:0\"><img src=\"img/banner.png\"><p class=\"note\">Note</p></body></html>";
    auto resources = std::make_shared<HtmlResources>();
    auto first = page(html, resources);
    ASSERT_NE(first, nullptr);
    first->layout(400, 100, 1.0f);
    EXPECT_EQ(first->missingResources(),
              (std::vector<std::string>{"https://news.example/css/site.css", "https://news.example/popup/img/banner.png"}));
    const int before = first->height();

    resources->addStyleSheet("https://news.example/css/site.css", ".note { margin-top: 500px; }");
    const std::string banner = testsupport::pngBytes(200, 300, 0, 0, 255);
    ASSERT_TRUE(resources->addImage("https://news.example/popup/img/banner.png", banner));
    EXPECT_FALSE(resources->addImage("https://news.example/broken.png", "not a picture"));
    EXPECT_TRUE(resources->knows("https://news.example/broken.png"));
    // Pictures are held up to a budget of pixels: one more past it is refused.
    HtmlResources small(200 * 300 + 10);
    EXPECT_TRUE(small.addImage("https://news.example/a.png", banner));
    EXPECT_FALSE(small.addImage("https://news.example/b.png", banner));
    EXPECT_EQ(small.imageCount(), 1u);

    auto second = page(html, resources);
    second->layout(400, 100, 1.0f);
    EXPECT_TRUE(second->missingResources().empty());
    EXPECT_GT(second->height(), before + 700);  // the 300-pixel picture and the sheet's 500-pixel margin
    std::vector<uint8_t> px = second->paint(0, 0, 400, 300);
    Rgba inPicture = at(px, 400, 100, 150);
    EXPECT_EQ(inPicture.b, 255);
    EXPECT_LT(inPicture.r, 20);
}

TEST(HtmlDocument, KoreanAndJapaneseTextDraws)
{
    for (const char* text : {"새 기계가 왔어요", "新しいマシン"}) {
        auto doc = page(std::string("<body style=\"margin:0\"><p style=\"margin:0;font-size:30px\">") + text + "</p></body>");
        ASSERT_NE(doc, nullptr);
        doc->layout(400, 60, 1.0f);
        std::vector<uint8_t> px = doc->paint(0, 0, 400, 60);
        EXPECT_GT(darkPixels(px, 400, 0, 60), 300) << text;
        EXPECT_EQ(doc->text(), text);
    }
}

// Bold and italic text looks it in every script, where the family has no bold or italic cut of its own too (the
// Japanese face is thickened and slanted when drawn); and the text of a page stays where it was laid out at any zoom.
TEST(HtmlDocument, BoldAndItalicShowInEveryScriptAndTextKeepsItsPlaceAtAnyZoom)
{
    auto inkOf = [](const std::string& html, float zoom) {
        auto doc = page("<body style=\"margin:0\"><p style=\"margin:0;font-size:30px\">" + html + "</p></body>");
        EXPECT_NE(doc, nullptr);
        const int w = static_cast<int>(400 * zoom), h = static_cast<int>(60 * zoom);
        doc->layout(w, h, zoom);
        std::vector<uint8_t> px = doc->paint(0, 0, w, h);
        return darkPixels(px, w, 0, h);
    };
    // The left and right edges of the ink of a row band.
    auto span = [](const std::vector<uint8_t>& px, int w, int y0, int y1) {
        int lo = w, hi = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x)
                if (at(px, w, x, y).r < 100) lo = std::min(lo, x), hi = std::max(hi, x);
        return std::make_pair(lo, hi);
    };
    for (const char* text : {"Hello there", "새 기계가 왔어요", "新しいマシン"}) {
        const int plain = inkOf(text, 1.0f);
        EXPECT_GT(plain, 200) << text;
        EXPECT_GT(inkOf(std::string("<b>") + text + "</b>", 1.0f), plain * 6 / 5) << text;
        // Twice the zoom, about four times the ink: drawn from a face of twice the size, not a scaled one.
        const int twice = inkOf(text, 2.0f);
        EXPECT_GT(twice, plain * 3) << text;
        EXPECT_LT(twice, plain * 5) << text;
    }
    for (const char* text : {"Italic words here", "新しいマシン"}) {
        auto upright = page(std::string("<body style=\"margin:0\"><p style=\"margin:0;font-size:40px\">") + text + "</p></body>");
        auto slanted = page(std::string("<body style=\"margin:0\"><p style=\"margin:0;font-size:40px\"><i>") + text + "</i></p></body>");
        upright->layout(400, 60, 1.0f);
        slanted->layout(400, 60, 1.0f);
        const std::vector<uint8_t> a = upright->paint(0, 0, 400, 60), b = slanted->paint(0, 0, 400, 60);
        // A slant moves the tops of the letters right of their feet.
        const int dxUpright = span(a, 400, 5, 20).first - span(a, 400, 35, 50).first;
        const int dxSlanted = span(b, 400, 5, 20).first - span(b, 400, 35, 50).first;
        EXPECT_GT(dxSlanted, dxUpright + 2) << text;
    }

    // A word laid out at one zoom starts where the same word starts at another, scaled.
    auto doc = page("<body style=\"margin:0\"><p style=\"margin:0;font-size:20px\">aaaa bbbb cccc dddd "
                    "<span style=\"color:#f00\">red</span></p></body>");
    int first = -1;
    for (float zoom : {1.0f, 1.6f, 2.0f}) {
        const int w = static_cast<int>(400 * zoom), h = static_cast<int>(40 * zoom);
        doc->layout(w, h, zoom);
        std::vector<uint8_t> px = doc->paint(0, 0, w, h);
        int red = -1;
        for (int x = 0; x < w && red < 0; ++x)
            for (int y = 0; y < h; ++y) {
                Rgba c = at(px, w, x, y);
                if (c.r > 200 && c.g < 80 && c.b < 80) {
                    red = x;
                    break;
                }
            }
        ASSERT_GE(red, 0) << zoom;
        if (first < 0) first = red;
        EXPECT_GT(red, 100 * zoom) << zoom;  // after other words, not the start of a line
        EXPECT_NEAR(red / zoom, first, 2.0) << zoom;
    }
}
