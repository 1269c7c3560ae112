// The font cache and the text layout on real faces: where lines break in English, Korean and Japanese, how a
// text is placed in its box, what stands in for a font that cannot be opened, and that faces are shared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/text/FontCache.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

// Fixed-pitch Latin, so widths in characters are exact; and the Korean and Japanese faces the game's fonts come from.
const char* kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char* kKorean = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf";
const char* kJapanese = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

FontPtr face(const char* file, int size = 20)
{
    FontPtr f = FontCache::instance().open(file, size);
    EXPECT_NE(f, nullptr) << file;
    EXPECT_EQ(f ? f->name() : "", file);
    return f;
}

// How many pixels of a column range carry ink.
int inkIn(const Coverage& c, int x0, int x1, int y0 = 0, int y1 = -1)
{
    if (y1 < 0) y1 = c.height;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += c.at(x, y) > 0;
    return n;
}

} // namespace

TEST(TextLayout, BreaksBetweenWordsInLatinAndBetweenCharactersInKoreanAndJapanese)
{
    struct Case {
        const char* font;
        std::string text;
        std::string widthOf;  // the limit is this text's width; empty for no limit
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {kMono, "one two three", "one two", {"one two", "three"}},
        {kMono, "one two three", "one two thre", {"one two", "three"}},
        {kMono, "one   two", "one ", {"one", "two"}},                       // the spaces at a break go
        {kMono, "one two three", "", {"one two three"}},                    // no limit, no breaks
        {kMono, "abcdefghij", "abcd", {"abcd", "efgh", "ij"}},             // a word longer than the line
        {kMono, "hi abcdefghij", "abcd", {"hi", "abcd", "efgh", "ij"}},
        {kMono, "abc", "a", {"a", "b", "c"}},
        {kMono, "a\nb", "", {"a", "b"}},
        {kMono, "a\n\nb\n", "", {"a", "", "b", ""}},                        // empty lines keep their place
        {kMono, "one two\nthree four", "one two", {"one two", "three", "four"}},
        {kMono, "", "", {""}},
        {kKorean, "가나다 라마바", "가나다 라", {"가나다 라", "마바"}},
        {kKorean, "오늘 Hello world", "오늘 Hello w", {"오늘 Hello", "world"}},  // Latin words stay whole
        {kJapanese, "あいうえおかき", "あいうえ", {"あいうえ", "おかき"}},
        // A full stop never starts a line: it takes the character before it along.
        {kJapanese, "あいうえお。かき", "あいうえお", {"あいうえ", "お。かき"}},
    };
    for (const Case& c : cases) {
        FontPtr f = face(c.font);
        ASSERT_NE(f, nullptr);
        const int limit = c.widthOf.empty() ? 0 : measureRun(*f, c.widthOf);
        TextLayout layout = layoutText(*f, c.text, limit);
        EXPECT_EQ(layout.lines, c.lines) << c.text;
        ASSERT_EQ(layout.widths.size(), layout.lines.size());
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            EXPECT_EQ(layout.widths[i], measureRun(*f, layout.lines[i]));
            if (limit > 0 && layout.lines[i].size() > 3) {
                EXPECT_LE(layout.widths[i], limit) << c.text;
            }
        }
        EXPECT_EQ(layout.height(), f->lineSkip() * static_cast<int>(c.lines.size()));
    }
}

TEST(TextLayout, JapaneseLinesNeverStartWithClosingPunctuationNorEndWithAnOpeningBracket)
{
    FontPtr f = face(kJapanese);
    ASSERT_NE(f, nullptr);
    const std::string text = "「きょうは、いい天気ですね。」と言いました。（本当に）そうです！「はい」。";
    const std::u32string closers = U"、。」）！";
    const std::u32string openers = U"「（";
    for (int chars = 4; chars <= 12; ++chars) {
        TextLayout layout = layoutText(*f, text, chars * f->width("あ"));
        std::string joined;
        for (const std::string& line : layout.lines) {
            ASSERT_FALSE(line.empty());
            joined += line;
            size_t i = 0;
            const char32_t first = nextCodePoint(line, i);
            char32_t last = first;
            while (i < line.size()) last = nextCodePoint(line, i);
            EXPECT_EQ(closers.find(first), std::u32string::npos) << chars << ": " << line;
            EXPECT_EQ(openers.find(last), std::u32string::npos) << chars << ": " << line;
        }
        EXPECT_EQ(joined, text);  // nothing lost, nothing doubled
        EXPECT_GT(layout.lines.size(), 1u);
    }
}

TEST(TextLayout, TornUtf8ReadsAsReplacementCharactersAndEnds)
{
    FontPtr f = face(kMono);
    ASSERT_NE(f, nullptr);
    const std::string torn[] = {"\xE3\x81", "a\xFF" "b", "\xC3", "\xF0\x9F\x98"};
    for (const std::string& t : torn) {
        TextLayout layout = layoutText(*f, t, measureRun(*f, "a"));
        EXPECT_FALSE(layout.lines.empty());
        size_t i = 0, n = 0;
        while (i < t.size() && n < 10) nextCodePoint(t, i), ++n;
        EXPECT_EQ(i, t.size());
    }
    size_t i = 0;
    EXPECT_EQ(nextCodePoint("\xEA\xB0\x80", i), U'가');
    EXPECT_EQ(i, 3u);
}

TEST(TextLayout, CharactersTheFaceLacksComeFromTheirScriptsFallback)
{
    FontPtr mono = face(kMono);
    ASSERT_NE(mono, nullptr);
    ASSERT_FALSE(mono->hasGlyph(U'가'));
    FontPtr korean = FontCache::instance().fallbackFor(U'가', *mono);
    ASSERT_NE(korean, nullptr);
    EXPECT_TRUE(korean->hasGlyph(U'가'));
    FontPtr japanese = FontCache::instance().fallbackFor(U'漢', *mono);
    ASSERT_NE(japanese, nullptr);
    EXPECT_TRUE(japanese->hasGlyph(U'漢'));

    // The run is as wide as its pieces, and the Hangul draws (no empty box) to the right of the Latin.
    const int a = mono->width("AB");
    EXPECT_EQ(measureRun(*mono, "AB가"), a + korean->width("가"));
    Coverage run = renderRun(*mono, "AB가");
    EXPECT_EQ(run.width, measureRun(*mono, "AB가"));
    EXPECT_EQ(run.height, mono->height());
    EXPECT_GT(inkIn(run, 0, a), 0);
    EXPECT_GT(inkIn(run, a, run.width), 20);
}

TEST(TextLayout, LinesAreAlignedInTheirBoxAndCutToIt)
{
    FontPtr f = face(kMono);
    ASSERT_NE(f, nullptr);
    TextLayout layout = layoutText(*f, "ab\nabcd");
    const int w = layout.width, h = layout.height();
    const int half = f->width("a");
    auto bounds = [](const Coverage& c, int y0, int y1) {
        int lo = c.width, hi = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < c.width; ++x)
                if (c.at(x, y)) lo = std::min(lo, x), hi = std::max(hi, x);
        return std::make_pair(lo, hi);
    };
    const int box = w + 40;
    std::vector<RunBox> runs;
    Coverage left = renderLayout(*f, layout, box, h + 30, TextHAlignment::LEFT, TextVAlignment::TOP, &runs);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].x, 0);
    EXPECT_EQ(runs[1].y, f->lineSkip());
    EXPECT_LT(bounds(left, 0, f->lineSkip()).second, 2 * half);
    EXPECT_EQ(inkIn(left, 0, box, h, h + 30), 0);  // top: the spare rows are below

    runs.clear();
    Coverage right = renderLayout(*f, layout, box, h, TextHAlignment::RIGHT, TextVAlignment::TOP, &runs);
    EXPECT_EQ(runs[0].x, box - f->width("ab"));
    EXPECT_EQ(runs[1].x, box - f->width("abcd"));
    EXPECT_GT(bounds(right, 0, f->lineSkip()).first, box - 2 * half - 2);

    runs.clear();
    renderLayout(*f, layout, box, h + 30, TextHAlignment::CENTER, TextVAlignment::BOTTOM, &runs);
    EXPECT_EQ(runs[0].x, (box - f->width("ab")) / 2);
    EXPECT_EQ(runs[0].y, 30);

    // A box smaller than the text keeps what fits and no more.
    Coverage cut = renderLayout(*f, layout, half, f->lineSkip(), TextHAlignment::LEFT, TextVAlignment::TOP);
    EXPECT_EQ(cut.width, half);
    EXPECT_EQ(cut.height, f->lineSkip());
    EXPECT_EQ(cut.alpha.size(), static_cast<size_t>(half) * f->lineSkip());
    EXPECT_GT(inkIn(cut, 0, half), 0);
}

TEST(FontCache, AFaceIsOpenedOncePerFileAndSizeAndReleasedOnRequest)
{
    FontCache& cache = FontCache::instance();
    cache.release();
    EXPECT_EQ(cache.openCount(), 0u);
    FontPtr a = cache.open(kMono, 18);
    FontPtr b = cache.open(kMono, 18);
    FontPtr c = cache.open(kMono, 24);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(c->pixelSize(), 24);
    EXPECT_GT(c->lineSkip(), a->lineSkip());
    EXPECT_EQ(cache.openCount(), 2u);

    const int width = a->width("hello");
    cache.release();
    EXPECT_EQ(cache.openCount(), 0u);
    EXPECT_EQ(a->width("hello"), width);  // still held here, still usable
    FontPtr again = cache.open(kMono, 18);
    EXPECT_NE(again, a);
    EXPECT_EQ(again->width("hello"), width);
}

TEST(FontCache, AFontThatCannotBeOpenedIsReportedOnceAndTheFallbackDrawsInstead)
{
    FontCache& cache = FontCache::instance();
    cache.release();
    const char* bad[] = {"/nonexistent/Missing.ttf", "/etc/hostname"};  // no such file; a file that is no font
    for (const char* file : bad) {
        LogCapture log;
        FontPtr f = cache.open(file, 20);
        ASSERT_NE(f, nullptr) << file;
        EXPECT_NE(f->name(), file);
        EXPECT_TRUE(log.contains(std::string("cannot open font ") + file)) << file;
        EXPECT_TRUE(log.contains(f->name()));
        EXPECT_GT(measureRun(*f, "Hello"), 0);
        // Asked again: the same stand-in, and nothing more in the log.
        log.clear();
        EXPECT_EQ(cache.open(file, 20), f);
        EXPECT_TRUE(log.lines().empty());
    }
    // Korean text in a missing font still draws, through the Korean fallback.
    FontPtr f = cache.open("/nonexistent/Missing.ttf", 20);
    Coverage run = renderRun(*f, "가나");
    EXPECT_GT(inkIn(run, 0, run.width), 20);
}
