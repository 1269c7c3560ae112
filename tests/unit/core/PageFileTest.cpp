// Atlas pages as the generator writes them: strips of rows and the coverage bits, each its own zlib stream. A
// page reads back exactly, strip by strip; a damaged one is refused (at its header when the header or the lengths
// do not add up, at the strip that does not inflate to its rows) and never becomes a texture.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/renderer/PageFile.h"
#include "engine/renderer/Texture2D.h"
#include "tests/support/Sandbox.h"

using namespace engine;

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::vector<uint8_t> deflated(const std::vector<uint8_t>& data)
{
    uLongf length = compressBound(data.size());
    std::vector<uint8_t> out(length);
    EXPECT_EQ(compress2(out.data(), &length, data.data(), data.size(), 6), Z_OK);
    out.resize(length);
    return out;
}

// A 13 x 10 page in strips of 4 rows (the last holds 2): pixel (x, y) has alpha when x > y, every byte of it
// different, so a strip read out of place or order shows.
struct Page {
    int width = 13, height = 10, stripRows = 4;
    std::vector<uint8_t> rgba, coverage;
    std::vector<std::vector<uint8_t>> streams;  // the strips, then the coverage, deflated

    Page()
    {
        rgba.resize(static_cast<size_t>(width) * height * 4);
        coverage.assign((width + 7) / 8 * static_cast<size_t>(height), 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                const uint8_t a = x > y ? static_cast<uint8_t>(100 + x) : 0;
                p[0] = static_cast<uint8_t>(y * 16 + x);
                p[1] = static_cast<uint8_t>(x * 7);
                p[2] = static_cast<uint8_t>(y * 5);
                p[3] = a;
                if (a) coverage[static_cast<size_t>(height - 1 - y) * ((width + 7) / 8) + x / 8] |= 1u << (x & 7);
            }
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        for (int y = 0; y < height; y += stripRows) {
            const int rows = std::min(stripRows, height - y);
            streams.push_back(deflated({rgba.begin() + y * rowBytes, rgba.begin() + (y + rows) * rowBytes}));
        }
        streams.push_back(deflated(coverage));
    }

    std::vector<uint8_t> bytes() const
    {
        std::vector<uint8_t> out = {'G', 'T', 'Z', '1'};
        put32(out, width);
        put32(out, height);
        put32(out, stripRows);
        for (const auto& s : streams) put32(out, static_cast<uint32_t>(s.size()));
        for (const auto& s : streams) out.insert(out.end(), s.begin(), s.end());
        return out;
    }
};

class PageFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sandbox.ok()); }
    void TearDown() override { AutoreleasePool::getInstance().drain(); }

    std::string write(const std::vector<uint8_t>& bytes)
    {
        const std::string path = sandbox.path() + "/page" + std::to_string(++files) + ".gtx";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    testsupport::Sandbox sandbox{"pagefile"};
    int files = 0;
};

TEST_F(PageFileTest, APageReadsBackStripByStripWithItsCoverage)
{
    const Page page;
    PageFile file;
    ASSERT_TRUE(file.open(write(page.bytes())));
    EXPECT_EQ(file.width(), 13);
    EXPECT_EQ(file.height(), 10);
    std::vector<uint8_t> all, strip;
    std::vector<int> rows;
    for (int n; (n = file.readStrip(strip)) > 0;) {
        rows.push_back(n);
        all.insert(all.end(), strip.begin(), strip.end());
    }
    EXPECT_EQ(rows, (std::vector<int>{4, 4, 2}));
    EXPECT_TRUE(all == page.rgba);
    std::vector<uint8_t> coverage;
    ASSERT_TRUE(file.readCoverage(coverage));
    EXPECT_TRUE(coverage == page.coverage);
    EXPECT_EQ(PageFile::pixelBytes(write(page.bytes())), 13u * 10u * 4u);

    // As a texture (no GL here): its size, and a hit test at every pixel that counts rows from the bottom.
    Texture2D* t = Texture2D::createWithPageFile(write(page.bytes()));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 13);
    EXPECT_EQ(t->getPixelsHigh(), 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 13; ++x) EXPECT_EQ(t->isCoveredAt(x, y), x > 9 - y) << x << ", " << y;
}

TEST_F(PageFileTest, ADamagedPageIsRefusedAndNeverBecomesATexture)
{
    using PageDamage = std::function<void(Page&)>;
    using ByteDamage = std::function<void(std::vector<uint8_t>&)>;
    struct Case {
        const char* what;
        PageDamage page;  // before the bytes are made
        ByteDamage bytes;  // or on the bytes made
        bool opens;        // the header still adds up: the damage shows at a strip
    };
    const auto rowsOf = [](int rows) {
        return [rows](Page& p) { p.streams[1] = deflated(std::vector<uint8_t>(static_cast<size_t>(p.width) * 4 * rows, 7)); };
    };
    const Case cases[] = {
        {"another magic", nullptr, [](std::vector<uint8_t>& b) { b[3] = 'X'; }, false},
        {"a file cut short", nullptr, [](std::vector<uint8_t>& b) { b.pop_back(); }, false},
        {"a byte too many", nullptr, [](std::vector<uint8_t>& b) { b.push_back(0); }, false},
        {"no strip rows", [](Page& p) { p.stripRows = 0; }, nullptr, false},
        {"more strip rows than rows", [](Page& p) { p.stripRows = 11; }, nullptr, false},
        {"a width past any texture", [](Page& p) { p.width = 20000; }, nullptr, false},
        {"a length past what zlib could make of a strip", [](Page& p) { p.streams[0].resize(4000, 0); }, nullptr,
         false},
        {"a strip that holds a row too few", rowsOf(3), nullptr, true},
        {"a strip that holds a row too many", rowsOf(5), nullptr, true},
        {"a strip's stream garbled", [](Page& p) { p.streams[2][3] ^= 0x5a; }, nullptr, true},
        {"the coverage a byte short",
         [](Page& p) { p.streams.back() = deflated(std::vector<uint8_t>(p.coverage.size() - 1, 1)); }, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page page;
        if (c.page) c.page(page);
        std::vector<uint8_t> bytes = page.bytes();
        if (c.bytes) c.bytes(bytes);
        const std::string path = write(bytes);

        PageFile file;
        ASSERT_EQ(file.open(path), c.opens);
        if (c.opens) {
            std::vector<uint8_t> strip, coverage;
            int n = 0;
            while ((n = file.readStrip(strip)) > 0) {}
            EXPECT_TRUE(n < 0 || !file.readCoverage(coverage)) << "the damage went unnoticed";
        }
        EXPECT_EQ(Texture2D::createWithPageFile(path), nullptr);
        Texture2D* begun = Texture2D::beginPageFile(path);
        if (begun) {
            EXPECT_TRUE(begun->readMoreRows(0));
            EXPECT_FALSE(begun->loaded());
        }
        EXPECT_EQ(Texture2D::livePage(path), nullptr);
    }
}

} // namespace
