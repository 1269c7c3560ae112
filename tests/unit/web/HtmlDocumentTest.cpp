// The page layout on its own: HTML and CSS laid out by litehtml and painted with cairo and pango into pixels,
// the links found under a point, the style sheets and pictures a page asks for, and what a page's text reads.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <string>
#include <vector>

#include "engine/ui/HtmlDocument.h"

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

void savePNG(const std::vector<uint8_t>& px, int w, int h, const std::string& path)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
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
    savePNG(px, 400, h, "/tmp/i13-html.png");
    Rgba corner = at(px, 400, 399, 599);
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.a, 255);
    // The heading is ink near the top; the bottom half is empty.
    EXPECT_GT(darkPixels(px, 400, 0, 80), 100);
    EXPECT_EQ(darkPixels(px, 400, 300, 600), 0);
}
