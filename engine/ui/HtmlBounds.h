// What a web page may hold before it is laid out. A page comes from a server the game does not control: past
// these bounds the parser's and the layout's time, memory and stack grow without a limit (deep nesting is
// quadratic in the parser and recursive in the layout), so a page is cut to what fits, never refused whole.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

struct HtmlLimits {
    size_t maxBytes = 2u << 20;    // of the markup; the rest is cut
    size_t maxElements = 5000;     // start tags read, and elements kept (the parser's implied ones count too)
    size_t maxDepth = 96;          // elements inside elements; deeper ones are dropped with what they hold
    size_t maxWords = 40000;       // runs of text between spaces (the layout makes a box of each)
    size_t maxTableDepth = 6;      // tables inside tables: each one lays its cells out again, so time grows
                                   // by a power of this depth
};

struct BoundedHtml {
    std::string html;   // the page itself when it is within the limits, else the part that fits, as HTML
    bool trimmed = false;
    size_t elements = 0;
    size_t depth = 0;
};

// Parses the page (with the parser the layout uses) and measures it; any thread.
BoundedHtml boundHtml(const std::string& html, const HtmlLimits& limits = HtmlLimits());

} // namespace engine
