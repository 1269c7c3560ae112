/*
 * Cuts an HTML page down to a set of limits before it is laid out. boundHtml shortens the raw text
 * first with cutAfterTags, so the work given to gumbo is limited before it parses anything. It
 * then measures the parsed tree, and a page that was not cut and fits every limit comes back as
 * the original string. Otherwise serialize writes the tree out again as markup, dropping what goes
 * past a limit, and the result is marked trimmed. Both tree walks keep their own stack on the
 * heap, so deep nesting doesn't use up the call stack.
 */
#include "engine/ui/HtmlBounds.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace engine {

namespace {

// Where the markup must end so that at most `maxTags` start tags are read: the parser's own scope checks walk
// the open elements, so its time is the tags read times the depth.
size_t cutAfterTags(const std::string& html, size_t maxTags, size_t maxBytes)
{
    const size_t end = std::min(html.size(), maxBytes);
    size_t tags = 0;
    for (size_t at = html.find('<'); at != std::string::npos && at + 1 < end; at = html.find('<', at + 1)) {
        // HTML opens a start tag only where a letter follows '<', so end tags, comments and a bare
        // '<' don't count. Tags written inside a comment or a script do count, which can cut early
        // but not late.
        if (!std::isalpha(static_cast<unsigned char>(html[at + 1]))) continue;
        // The cut falls just before the first tag too many: with maxTags 2, "<p><b><i>" returns 6
        // and leaves "<p><b>".
        if (++tags > maxTags) return at;
    }
    return end;
}

// The name to write for an element. serialize calls it for both the start and the end tag, so the
// two agree even when the name had to be changed.
std::string tagName(const GumboElement& el)
{
    if (el.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(el.tag);
    GumboStringPiece piece = el.original_tag;
    // Narrows the copied piece from the whole tag to its name; the tree's own piece stays as it
    // was.
    gumbo_tag_from_original_text(&piece);
    std::string name(piece.data ? piece.data : "", piece.data ? piece.length : 0);
    // Only a plain name is written back; anything else would read as different markup.
    name.erase(std::remove_if(name.begin(), name.end(),
                              [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '-'; }),
               name.end());
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // An element the parser has no usable name for becomes a span. A name such as my_tag has
    // already lost its underscore and is written as mytag.
    return name.empty() || !std::isalpha(static_cast<unsigned char>(name[0])) ? "span" : name;
}

// Elements that have no content and no end tag. serialize relies on this twice: it neither visits
// their children nor closes them.
bool isVoid(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_AREA: case GUMBO_TAG_BASE: case GUMBO_TAG_BR: case GUMBO_TAG_COL: case GUMBO_TAG_EMBED:
    case GUMBO_TAG_HR: case GUMBO_TAG_IMG: case GUMBO_TAG_INPUT: case GUMBO_TAG_LINK: case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM: case GUMBO_TAG_SOURCE: case GUMBO_TAG_TRACK: case GUMBO_TAG_WBR:
        return true;
    default: return false;
    }
}

// Gumbo has already decoded the entities, so they must be encoded again or the next parse would
// read text as markup: a page's "&amp;lt;" arrives here as "&lt;" and has to leave as "&amp;lt;".
// Quotes matter just in attributes, which serialize wraps in double quotes.
void escapeInto(std::string& out, const char* text, bool attribute)
{
    for (const char* c = text; *c; ++c) {
        switch (*c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        default: out += *c;
        }
    }
}

// The length of the text's first `words` words (and the spaces between them).
size_t firstWords(const char* text, size_t words)
{
    size_t seen = 0;
    bool inWord = false;
    const char* c = text;
    for (; *c; ++c) {
        const bool space = std::isspace(static_cast<unsigned char>(*c)) != 0;
        // Stops at the first letter of the word after the last one wanted: "a bb c" with 2 words
        // gives 5, the length of "a bb ". Text with fewer words gives its full length.
        if (!space && !inWord && seen++ == words) break;
        inWord = !space;
    }
    return static_cast<size_t>(c - text);
}

// Counts the steps from space to non-space, the same rule firstWords cuts by, so a count and a cut
// agree.
size_t wordsIn(const char* text)
{
    size_t words = 0;
    bool inWord = false;
    for (const char* c = text; *c; ++c) {
        const bool space = std::isspace(static_cast<unsigned char>(*c)) != 0;
        if (!space && !inWord) ++words;
        inWord = !space;
    }
    return words;
}

// Totals for a whole tree when measure fills it, and a running account of what was written when
// serialize does; serialize leaves tableDepth at zero.
struct Measure {
    size_t elements = 0, depth = 0, words = 0, tableDepth = 0;
};

// Walks the tree without recursion: a page's depth is what is being measured.
Measure measure(const GumboNode* root)
{
    Measure m;
    struct Item {
        const GumboNode* node;
        size_t depth, tables;
    };
    std::vector<Item> stack{{root, 0, 0}};
    while (!stack.empty()) {
        // Copied, not referenced: the pop and the pushes below would leave a reference dangling.
        const Item item = stack.back();
        const GumboNode* node = item.node;
        stack.pop_back();
        if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
            const size_t tables = item.tables + (node->v.element.tag == GUMBO_TAG_TABLE ? 1 : 0);
            // Elements the parser adds count as well: "<p>hi</p>" gives 4 elements (html, head,
            // body, p) and a depth of 3.
            ++m.elements;
            m.depth = std::max(m.depth, item.depth);
            m.tableDepth = std::max(m.tableDepth, tables);
            const GumboVector& kids = node->v.element.children;
            for (unsigned i = 0; i < kids.length; ++i)
                stack.push_back({static_cast<const GumboNode*>(kids.data[i]), item.depth + 1, tables});
        } else if (node->type == GUMBO_NODE_DOCUMENT) {
            const GumboVector& kids = node->v.document.children;
            for (unsigned i = 0; i < kids.length; ++i)
                stack.push_back({static_cast<const GumboNode*>(kids.data[i]), 1, 0});
        } else if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA) {
            m.words += wordsIn(node->v.text.text);
        }
    }
    return m;
}

// The tree written back as markup, keeping what fits: elements in document order until the count is reached,
// none deeper than the limit, text until the words are spent.
std::string serialize(const GumboNode* root, const HtmlLimits& limits, Measure& kept)
{
    std::string out;
    struct Frame {
        const GumboNode* node;
        size_t next;   // the next child to write
        size_t depth;
        size_t tables;  // tables around it, itself included
        bool raw;       // inside style: text as it stands
    };
    std::vector<Frame> stack{{root, 0, 0, 0, false}};
    auto childrenOf = [](const GumboNode* n) -> const GumboVector& {
        return n->type == GUMBO_NODE_DOCUMENT ? n->v.document.children : n->v.element.children;
    };
    while (!stack.empty()) {
        // This reference is good until the push_back below, which may move the stack; whatever is
        // needed later is copied out of it first.
        Frame& top = stack.back();
        const GumboVector& kids = childrenOf(top.node);
        if (top.next >= kids.length) {
            if (top.node->type != GUMBO_NODE_DOCUMENT && !isVoid(top.node->v.element.tag))
                out += "</" + tagName(top.node->v.element) + ">";
            stack.pop_back();
            continue;
        }
        // The index moves on before the child is looked at, so each `continue` below goes to the
        // next sibling.
        const GumboNode* child = static_cast<const GumboNode*>(kids.data[top.next++]);
        const size_t depth = top.depth + 1;
        const size_t tablesAround = top.tables;
        const bool raw = top.raw;
        if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE) {
            const GumboElement& el = child->v.element;
            const size_t tables = tablesAround + (el.tag == GUMBO_TAG_TABLE ? 1 : 0);
            // A refused element isn't pushed, so everything inside it goes too, while its siblings
            // still get their turn. Scripts are dropped whatever room is left.
            if (depth > limits.maxDepth || tables > limits.maxTableDepth || kept.elements >= limits.maxElements ||
                el.tag == GUMBO_TAG_SCRIPT)
                continue;
            ++kept.elements;
            kept.depth = std::max(kept.depth, depth);
            out += "<" + tagName(el);
            for (unsigned i = 0; i < el.attributes.length; ++i) {
                const auto* a = static_cast<const GumboAttribute*>(el.attributes.data[i]);
                std::string name = a->name;
                // A name holding one of these characters would end the attribute or the tag early
                // when parsed again, so that attribute is left out.
                if (name.empty() || name.find_first_of(" \t\n\f\r\"'<>/=") != std::string::npos) continue;
                out += " " + name + "=\"";
                escapeInto(out, a->value, true);
                out += "\"";
            }
            out += ">";
            if (!isVoid(el.tag)) stack.push_back({child, 0, depth, tables, el.tag == GUMBO_TAG_STYLE});
        } else if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE ||
                   child->type == GUMBO_NODE_CDATA) {
            const char* text = child->v.text.text;
            // The parser doesn't decode entities inside style, so escaping would turn the selector
            // "a > b" into broken CSS. This text takes nothing from the word count.
            if (raw) {
                out += text;
                continue;
            }
            const size_t words = wordsIn(text);
            // Text of spaces alone has no words, so it passes even once the words are spent.
            if (kept.words + words <= limits.maxWords) {
                kept.words += words;
                escapeInto(out, text, false);
            } else {
                // With a limit of 40000 and 39990 words kept, a text of 25 words gives its first
                // 10.
                const std::string head(text, firstWords(text, limits.maxWords - kept.words));
                kept.words = limits.maxWords;
                escapeInto(out, head.c_str(), false);
            }
        }
    }
    return out;
}

} // namespace

BoundedHtml boundHtml(const std::string& html, const HtmlLimits& limits)
{
    BoundedHtml result;
    const size_t cut = cutAfterTags(html, limits.maxElements, limits.maxBytes);
    // Must outlive the parsed tree: gumbo's original_tag pieces point into this buffer, and
    // tagName reads them.
    const std::string source = html.substr(0, cut);
    GumboOutput* parsed = gumbo_parse_with_options(&kGumboDefaultOptions, source.data(), source.size());
    if (!parsed) {
        result.trimmed = true;
        return result;
    }
    const Measure m = measure(parsed->document);
    // After a cut the tree describes just a part of the page, so the original can't be returned
    // even if that part fits. The element count is checked again because the parser's implied
    // elements come on top of the tags counted before.
    if (cut == html.size() && m.elements <= limits.maxElements && m.depth <= limits.maxDepth &&
        m.words <= limits.maxWords && m.tableDepth <= limits.maxTableDepth) {
        result.html = html;
        result.elements = m.elements;
        result.depth = m.depth;
    } else {
        Measure kept;
        result.html = serialize(parsed->document, limits, kept);
        result.trimmed = true;
        result.elements = kept.elements;
        result.depth = kept.depth;
    }
    gumbo_destroy_output(&kGumboDefaultOptions, parsed);
    return result;
}

} // namespace engine
