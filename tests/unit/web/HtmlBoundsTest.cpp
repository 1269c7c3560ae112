// Pages built to hurt the game: nesting that overflowed the stack or took seconds a frame, pages of megabytes,
// and pictures whose header names billions of pixels. Each is cut to the bounds and laid out; none is decoded or
// recursed through whole.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/renderer/PictureDecode.h"
#include "engine/ui/HtmlBounds.h"
#include "engine/ui/HtmlDocument.h"
#include "tests/support/PngBytes.h"

using namespace engine;

namespace {

std::string repeat(const std::string& piece, size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

std::string upTo(const std::string& piece, size_t bytes) { return repeat(piece, bytes / piece.size()); }

// A grey PNG whose header says w x h, with all of its (zero) rows deflated: small on the wire, w*h when decoded.
std::string zeroPng(uint32_t w, uint32_t h)
{
    auto be = [](std::string& s, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    };
    auto chunk = [&](std::string& png, const char* type, const std::string& data) {
        be(png, static_cast<uint32_t>(data.size()));
        std::string body = std::string(type, 4) + data;
        png += body;
        be(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
    };
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    be(ihdr, w);
    be(ihdr, h);
    ihdr += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey
    chunk(png, "IHDR", ihdr);
    z_stream z{};
    deflateInit(&z, 9);
    const std::vector<unsigned char> row(static_cast<size_t>(w) + 1, 0);  // the filter byte and the row
    std::string idat;
    std::vector<unsigned char> out(1 << 16);
    for (uint32_t y = 0; y < h; ++y) {
        z.next_in = const_cast<unsigned char*>(row.data());
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == h ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            idat.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", "");
    return png;
}

long peakKB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

TEST(HtmlBounds, APageWithinTheBoundsIsLaidOutAsItStands)
{
    const std::string html = "<html><head><style>p{color:red}</style></head><body><table><tr><td><p>Hi &amp; bye"
                             "</p></td></tr></table></body></html>";
    BoundedHtml b = boundHtml(html);
    EXPECT_FALSE(b.trimmed);
    EXPECT_EQ(b.html, html);
}

TEST(HtmlBounds, HostilePagesAreCutToTheBoundsAndStillLaidOut)
{
    const HtmlLimits limits;
    const struct {
        const char* name;
        std::string html;
        std::string firstText;  // what the reader still sees first
    } cases[] = {
        // 300 KB that overflowed the main thread's stack in the parser.
        {"tables", repeat("<table><tr><td>", 20000) + "deep", ""},
        // Seconds a frame for the layout, growing with the square of the depth.
        {"divs", "<p>top</p>" + repeat("<div>", 5000) + "deep", "top"},
        {"formatting", "<p>top</p>" + upTo("<b><i>", 2u << 20) + "deep", "top"},
        // Near 2 MB: half a gigabyte and seconds on the main thread.
        {"paragraphs", upTo("<p>word word</p>", 2u << 20), "word word"},
        {"words", upTo("word ", 2u << 20), "word word"},
        {"rows", "<table>" + upTo("<tr><td>a</td><td>b</td></tr>", 2u << 20), "a b"},
        // A style sheet can make any element a table: each one lays its cells out again.
        {"css tables", "<p>top</p>" + repeat("<div style='display:table'>", 40) + "deep", "top"},
    };
    for (const auto& c : cases) {
        BoundedHtml b = boundHtml(c.html);
        EXPECT_TRUE(b.trimmed || std::string(c.name) == "css tables") << c.name;
        EXPECT_LE(b.depth, limits.maxDepth) << c.name;
        EXPECT_LE(b.elements, limits.maxElements) << c.name;

        auto doc = HtmlDocument::create(c.html, "https://news.example/", nullptr);
        ASSERT_NE(doc, nullptr) << c.name;
        EXPECT_GE(doc->layout(400, 600, 1.0f), 600) << c.name;
        EXPECT_EQ(doc->paint(0, 0, 400, 256).size(), 400u * 256 * 4) << c.name;
        const std::string text = doc->text();
        EXPECT_EQ(text.rfind(c.firstText, 0), 0u) << c.name << ": " << text.substr(0, 40);
        if (std::string(c.name) != "words" && std::string(c.name) != "paragraphs") {
            EXPECT_EQ(text.find("deep"), std::string::npos) << c.name << ": past the bounds, yet laid out";
        }
    }
}

TEST(HtmlBounds, TheCutKeepsAttributesEscapedAndStylesAsWritten)
{
    HtmlLimits limits;
    limits.maxDepth = 4;
    BoundedHtml b = boundHtml("<div title='a\"b<c'><style>p > b{color:red}</style><p>x &lt; y<div><div><div>"
                              "<div>gone</div></div></div></div></p></div>",
                              limits);
    ASSERT_TRUE(b.trimmed);
    EXPECT_NE(b.html.find("title=\"a&quot;b&lt;c\""), std::string::npos) << b.html;
    EXPECT_NE(b.html.find("p > b{color:red}"), std::string::npos) << b.html;
    EXPECT_NE(b.html.find("x &lt; y"), std::string::npos) << b.html;
    EXPECT_EQ(b.html.find("gone"), std::string::npos) << b.html;
}

TEST(PictureDecode, TheHeaderTellsTheSizeBeforeAnyPixel)
{
    const std::string png = testsupport::pngBytes(12, 7, 10, 20, 30);
    std::string gif = std::string("GIF89a") + std::string("\x0a\x00\x05\x00\x00\x00\x00", 7) +
                      std::string("\x2c\x00\x00\x00\x00\x14\x00\x06\x00\x00", 10);  // a 20x6 frame on 10x5
    std::string jpeg = std::string("\xff\xd8\xff\xe0\x00\x04\x00\x00\xff\xc0\x00\x0b\x08\x01\x2c\x02\x58\x01\x01\x11\x00", 21);
    std::string bmp(54, '\0');
    bmp[0] = 'B', bmp[1] = 'M', bmp[14] = 40, bmp[18] = 3, bmp[22] = static_cast<char>(0xFB), bmp[23] = bmp[24] = bmp[25] = '\xff';
    const struct {
        const char* name;
        std::string bytes;
        std::optional<PictureHeader> expected;
    } cases[] = {
        {"png", png, PictureHeader{PictureFormat::PNG, 12, 7}},
        {"png cut short", png.substr(0, 20), std::nullopt},
        {"gif frame past its screen", gif, PictureHeader{PictureFormat::GIF, 20, 6}},
        {"jpeg", jpeg, PictureHeader{PictureFormat::JPEG, 600, 300}},
        {"jpeg without a frame", jpeg.substr(0, 8), std::nullopt},
        {"bmp rows top first", bmp, PictureHeader{PictureFormat::BMP, 3, 5}},
        {"svg", "<svg xmlns='http://www.w3.org/2000/svg' width='1' height='1'/>", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        std::optional<PictureHeader> h = readPictureHeader(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(h.has_value(), c.expected.has_value()) << c.name;
        if (!h) continue;
        EXPECT_EQ(h->format, c.expected->format) << c.name;
        EXPECT_EQ(h->width, c.expected->width) << c.name;
        EXPECT_EQ(h->height, c.expected->height) << c.name;
    }

    std::string why;
    std::optional<DecodedPicture> small = decodePicture(png.data(), png.size(), 64, 1000, why);
    ASSERT_TRUE(small) << why;
    EXPECT_EQ(small->width, 12);
    EXPECT_EQ(small->argb[0], 0xFF0A141Eu);
    EXPECT_FALSE(decodePicture(png.data(), png.size(), 11, 1000, why));
    EXPECT_FALSE(decodePicture(png.data(), png.size(), 64, 12 * 7 - 1, why));
}

TEST(PictureDecode, AHugePictureIsRefusedByItsHeaderWithoutBeingDecoded)
{
    // 20000 x 20000: 400 MB of grey once decoded, 1.6 GB as the page's pixels; a few hundred KB on the wire.
    const std::string huge = zeroPng(20000, 20000);
    ASSERT_LT(huge.size(), 2u << 20);
    const long before = peakKB();
    HtmlResources resources;
    EXPECT_FALSE(resources.addImage("https://news.example/huge.png", huge));
    EXPECT_TRUE(resources.knows("https://news.example/huge.png"));
    EXPECT_EQ(resources.imageCount(), 0u);
    EXPECT_LT(peakKB() - before, 100 * 1024) << "the picture was decoded";
}
