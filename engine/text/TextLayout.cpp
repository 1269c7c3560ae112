/*
 * Decodes UTF-8, splits runs between a face and its fallbacks, breaks text into lines and draws
 * them as coverage. Measuring and drawing both go through segments, so they choose faces by the
 * same rule. layoutText cuts at newlines, hands non-empty paragraphs to breakParagraph when there
 * is a width limit, then measures the lines. renderLayout draws those lines with renderRun and
 * copies them into the box; it needs the font the layout was made with, since the line spacing and
 * breaks come from it.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace engine {

// Needs i < s.size(), and moves i by at least one, so loops over a string end. A bad lead, a
// cut-off sequence or a bad continuation byte skips one byte alone, and reading resumes at the
// next.
char32_t nextCodePoint(const std::string& s, size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    const int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return b0;
    }
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: for E3 81 82, extra is 2, 0x3F >> 2 is 0x0F, and 3,
    // 1 and 2 join six bits at a time into 0x3042.
    char32_t c = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return c;
}

namespace {

struct Segment {
    const Font* font;
    FontPtr held;  // a fallback stays open while its segment points at it
    std::string text;
};

// A run split where it changes face: the primary's wherever it has the glyph, else the character's fallback.
std::vector<Segment> segments(const Font& primary, const std::string& utf8)
{
    std::vector<Segment> out;
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t from = i;
        const char32_t c = nextCodePoint(utf8, i);
        const Font* face = &primary;
        FontPtr other;
        // Spaces and control characters stay with the primary, as does a character no fallback
        // has.
        if (c > 0x20 && !primary.hasGlyph(c)) {
            other = FontCache::instance().fallbackFor(c, primary);
            if (other) face = other.get();
        }
        // Faces are compared by address, which works because the cache shares one object per face;
        // a repeat adds its bytes to the last segment, whose held keeps the face alive.
        if (out.empty() || out.back().font != face) out.push_back({face, std::move(other), std::string()});
        out.back().text.append(utf8, from, i - from);
    }
    return out;
}

bool isCJK(char32_t c) { return scriptOf(c) != Script::Latin; }

// Characters a line must not start with, and ones it must not end with.
bool noLineStart(char32_t c)
{
    static constexpr std::u32string_view kClosers =
        U"、。，．・：；？！）〕］｝〉》」』】〙〗ー～ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!),.:;?]}";
    return kClosers.find(c) != std::u32string_view::npos;
}
bool noLineEnd(char32_t c)
{
    static constexpr std::u32string_view kOpeners = U"（〔［｛〈《「『【〘〖([{";
    return kOpeners.find(c) != std::u32string_view::npos;
}

std::string trimRight(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Greedy breaking of one paragraph (no newlines) at maxWidth.
void breakParagraph(const Font& font, const std::string& para, int maxWidth, std::vector<std::string>& lines)
{
    // Byte offsets where a line may start, in order, and the end.
    std::vector<size_t> starts;
    std::vector<size_t> chars;  // every code point's offset, for cutting a long word
    char32_t prev = 0;
    size_t i = 0;
    while (i < para.size()) {
        const size_t at = i;
        const char32_t c = nextCodePoint(para, i);
        chars.push_back(at);
        if (at > 0) {
            const bool afterSpace = prev == ' ' && c != ' ';
            const bool betweenCJK = (isCJK(prev) || isCJK(c)) && c != ' ' && prev != ' ' && !noLineStart(c) &&
                                    !noLineEnd(prev);
            if (afterSpace || betweenCJK) starts.push_back(at);
        }
        prev = c;
    }
    // The end counts as a break, so the last word is tried like the others and an entry past
    // lineStart remains while text is left: "ab cd" gives 3 and 5.
    starts.push_back(para.size());
    chars.push_back(para.size());

    size_t lineStart = 0;
    size_t next = 0;  // the first break opportunity not yet tried for this line
    while (lineStart < para.size()) {
        size_t fit = lineStart;
        while (next < starts.size() && starts[next] <= lineStart) ++next;
        size_t k = next;
        for (; k < starts.size(); ++k) {
            // Trailing spaces don't count against the width, as they are dropped from the line
            // below: the first try in "ab cd" measures "ab" alone.
            if (measureRun(font, trimRight(para.substr(lineStart, starts[k] - lineStart))) > maxWidth) break;
            fit = starts[k];
        }
        if (fit == lineStart) {
            // Not even the first word fits: as many of its characters as do, at least one.
            const size_t end = k < starts.size() ? starts[k] : para.size();
            size_t cut = lineStart;
            for (size_t c : chars) {
                if (c <= lineStart) continue;
                if (c > end) break;
                // The first character is taken unmeasured, so the outer loop moves on even when
                // maxWidth is narrower than it. At 10 pixels a character and a limit of 25, "abcd"
                // is cut at 2, since 3 would need 30, and becomes "ab" and "cd".
                if (cut > lineStart && measureRun(font, para.substr(lineStart, c - lineStart)) > maxWidth) break;
                cut = c;
            }
            fit = cut;
        }
        lines.push_back(trimRight(para.substr(lineStart, fit - lineStart)));
        lineStart = fit;
        while (lineStart < para.size() && para[lineStart] == ' ') ++lineStart;
    }
}

} // namespace

int measureRun(const Font& font, const std::string& utf8)
{
    int w = 0;
    for (const Segment& s : segments(font, utf8)) w += s.font->width(s.text);
    return w;
}

Coverage renderRun(const Font& font, const std::string& utf8)
{
    std::vector<Segment> parts = segments(font, utf8);
    if (parts.empty()) return {};
    if (parts.size() == 1 && parts[0].font == &font) return font.render(parts[0].text);

    // The raw pointers in drawn rely on parts, which holds the fallbacks open until the end.
    std::vector<std::pair<const Font*, Coverage>> drawn;
    Coverage out;
    out.height = font.height();
    for (const Segment& s : parts) {
        drawn.emplace_back(s.font, s.font->render(s.text));
        out.width += drawn.back().second.width;
    }
    out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
    int x0 = 0;
    for (const auto& [face, cov] : drawn) {
        // With a primary ascent of 20 and a fallback ascent of 24, y0 is -4 and the fallback's top
        // four rows are cut, so the run keeps the primary's height.
        const int y0 = font.ascent() - face->ascent();  // baselines meet
        for (int y = 0; y < cov.height; ++y) {
            const int ty = y0 + y;
            if (ty < 0 || ty >= out.height) continue;
            for (int x = 0; x < cov.width; ++x) {
                uint8_t& dst = out.alpha[static_cast<size_t>(ty) * out.width + x0 + x];
                dst = std::max(dst, cov.at(x, y));
            }
        }
        x0 += cov.width;
    }
    return out;
}

TextLayout layoutText(const Font& font, const std::string& text, int maxWidth)
{
    TextLayout layout;
    layout.lineSkip = font.lineSkip();
    size_t from = 0;
    while (true) {
        const size_t nl = text.find('\n', from);
        const std::string para = text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        // Lines that skip breakParagraph keep their trailing spaces, which then count in widths.
        if (maxWidth > 0 && !para.empty()) breakParagraph(font, para, maxWidth, layout.lines);
        else layout.lines.push_back(para);
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    for (const std::string& line : layout.lines) {
        layout.widths.push_back(measureRun(font, line));
        layout.width = std::max(layout.width, layout.widths.back());
    }
    return layout;
}

Coverage renderLayout(const Font& font, const TextLayout& layout, int boxW, int boxH, TextHAlignment hAlign,
                      TextVAlignment vAlign, std::vector<RunBox>* placed)
{
    Coverage out;
    out.width = std::max(boxW, 0);
    out.height = std::max(boxH, 0);
    out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
    const int textH = layout.height();
    int top = 0;
    // A block taller than the box gets a negative top: a height of 50 in a box of 20 starts at -15
    // when centred, cut at both ends, or at -30 when at the bottom, cut at its start.
    if (vAlign == TextVAlignment::CENTER) top = (boxH - textH) / 2;
    else if (vAlign == TextVAlignment::BOTTOM) top = boxH - textH;

    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // An empty line draws nothing and adds no box, but its index still moves the lines after
        // it down, so placed can gain fewer entries than there are lines.
        if (layout.lines[i].empty()) continue;
        const Coverage run = renderRun(font, layout.lines[i]);
        int x0 = 0;
        if (hAlign == TextHAlignment::CENTER) x0 = (boxW - run.width) / 2;
        else if (hAlign == TextHAlignment::RIGHT) x0 = boxW - run.width;
        const int y0 = top + static_cast<int>(i) * layout.lineSkip;
        if (placed && run.width > 0) placed->push_back({x0, y0, run.width, run.height});
        for (int y = 0; y < run.height; ++y) {
            const int ty = y0 + y;
            if (ty < 0 || ty >= out.height) continue;
            for (int x = 0; x < run.width; ++x) {
                const int tx = x0 + x;
                if (tx < 0 || tx >= out.width) continue;
                out.alpha[static_cast<size_t>(ty) * out.width + tx] = run.at(x, y);
            }
        }
    }
    return out;
}

} // namespace engine
