// Text laid out with one face: runs measured and drawn (characters the face lacks come from the fallback of their
// script), and a text broken into lines at its newlines and, given a width, between words (Latin) or between
// characters (Korean and Japanese).
#pragma once

#include <string>
#include <vector>

#include "engine/text/FontCache.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// The width in pixels of one run (no newlines) drawn with `font` and its fallbacks.
int measureRun(const Font& font, const std::string& utf8);
// The run's coverage: measureRun() wide, font.height() high, every face on the primary face's baseline.
Coverage renderRun(const Font& font, const std::string& utf8);

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> widths;  // of each line, in pixels
    int width = 0;            // the widest line
    int lineSkip = 0;
    int height() const { return lineSkip * static_cast<int>(lines.size()); }
};

// Breaks `text` at each newline and, when maxWidth > 0, wherever a line would run past maxWidth pixels: after
// the last space that fits, or between two characters where either is Korean or Japanese (not before closing
// punctuation nor after an opening bracket); a word longer than the line is cut between characters. The spaces
// at a break are dropped. An empty text is one empty line.
TextLayout layoutText(const Font& font, const std::string& text, int maxWidth = 0);

// Where a drawn line landed in its box (it may reach past the box's edges).
struct RunBox {
    int x, y, w, h;
};

// The lines drawn into a box of boxW x boxH pixels (cut to it), each aligned on its own and the block as a whole
// placed top, centre or bottom; `placed`, when given, receives the box of each line that drew.
Coverage renderLayout(const Font& font, const TextLayout& layout, int boxW, int boxH, TextHAlignment hAlign,
                      TextVAlignment vAlign, std::vector<RunBox>* placed = nullptr);

// One code point read from `s` at `i`, which moves past it; a malformed byte reads as U+FFFD.
char32_t nextCodePoint(const std::string& s, size_t& i);

} // namespace engine
