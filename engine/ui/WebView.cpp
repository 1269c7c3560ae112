#include "engine/ui/WebView.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Device.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {
// A font every desktop build has (fonts-dejavu-core); the game sets its own with setFont.
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kPadding = 20.0f;
constexpr float kButtonHeight = 72.0f;
// Labels are split so that no text texture grows past what every GL can hold.
constexpr size_t kLinesPerLabel = 40;
constexpr size_t kMaxPageBytes = 1 << 20;
const Color4B kPanelColor(248, 248, 244, 255);
const Color4B kTextColor(40, 40, 40, 255);

std::string lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool startsWithNoCase(const std::string& s, const std::string& prefix)
{
    return s.size() >= prefix.size() && lower(s.substr(0, prefix.size())) == prefix;
}

void appendUTF8(std::string& out, unsigned long cp)
{
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// "%20" and friends; a malformed escape stays as written.
std::string percentDecode(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Whether the address starts with a scheme ("mailto:", "ftp://", ...), as opposed to being a path.
bool hasScheme(const std::string& url)
{
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        char c = url[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// The path of a file:// address; false for another host.
bool pathFromFileURL(const std::string& url, std::string& path)
{
    std::string rest = url.substr(7);
    size_t cut = rest.find_first_of("?#");
    if (cut != std::string::npos) rest.resize(cut);
    if (rest.empty()) return false;
    if (rest[0] != '/') {
        size_t slash = rest.find('/');
        if (slash == std::string::npos || lower(rest.substr(0, slash)) != "localhost") return false;
        rest = rest.substr(slash);
    }
    path = percentDecode(rest);
    return true;
}

bool looksLikeHTML(const std::string& path, const std::string& text)
{
    std::string p = lower(path);
    for (const char* ext : {".html", ".htm", ".xhtml"})
        if (p.size() >= std::string(ext).size() && p.compare(p.size() - std::string(ext).size(), std::string::npos, ext) == 0)
            return true;
    std::string head = lower(text.substr(0, 512));
    return head.find("<!doctype html") != std::string::npos || head.find("<html") != std::string::npos;
}

TTF_Font* measuringFont(const std::string& fontFile, int pixelSize)
{
    static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    static bool ready = TTF_WasInit() || TTF_Init() == 0;
    if (!ready || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(fontFile, pixelSize);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    fonts[key] = font;
    return font;
}

float textWidth(TTF_Font* font, const std::string& text)
{
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// Splits a UTF-8 string into code points (as strings), for breaking words that do not fit a line.
std::vector<std::string> codePoints(const std::string& s)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Greedy word wrap at maxWidth (in the font's pixels); a word wider than a line breaks between characters,
// which is also how text without spaces (Japanese) wraps.
std::vector<std::string> wrapLine(TTF_Font* font, const std::string& line, float maxWidth)
{
    std::vector<std::string> out;
    if (!font || maxWidth <= 0 || textWidth(font, line) <= maxWidth) {
        out.push_back(line);
        return out;
    }
    std::string current;
    auto pushPiece = [&](const std::string& piece) {
        std::string candidate = current.empty() ? piece : current + " " + piece;
        if (textWidth(font, candidate) <= maxWidth) {
            current = candidate;
            return;
        }
        if (!current.empty()) out.push_back(current);
        current.clear();
        if (textWidth(font, piece) <= maxWidth) {
            current = piece;
            return;
        }
        for (const std::string& cp : codePoints(piece)) {
            if (!current.empty() && textWidth(font, current + cp) > maxWidth) {
                out.push_back(current);
                current.clear();
            }
            current += cp;
        }
    };
    size_t start = 0;
    while (start <= line.size()) {
        size_t space = line.find(' ', start);
        std::string word = line.substr(start, space == std::string::npos ? std::string::npos : space - start);
        if (!word.empty()) pushPiece(word);
        if (space == std::string::npos) break;
        start = space + 1;
    }
    out.push_back(current);
    return out;
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') lines.emplace_back();
        else if (c == '\t') lines.back() += "    ";
        else if (c != '\r') lines.back() += c;
    }
    return lines;
}

bool isBlockTag(const std::string& name)
{
    static const char* blocks[] = {"br", "p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "li", "ul", "ol",
                                   "tr", "table", "title", "section", "article", "header", "footer", "nav",
                                   "blockquote", "pre", "hr", "dl", "dt", "dd", "figure", "main", "aside", "form"};
    for (const char* b : blocks)
        if (name == b) return true;
    return false;
}
} // namespace

// --- HTML to text ---

std::string WebView::textFromHTML(const std::string& html)
{
    std::string out;
    bool inPre = false;
    // Ends the text with at least `breaks` line breaks (2: a blank line), never more than one blank line.
    auto breakLines = [&out](size_t breaks) {
        while (!out.empty() && out.back() == ' ') out.pop_back();
        if (out.empty()) return;
        size_t n = 0;
        for (size_t k = out.size(); k > 0 && out[k - 1] == '\n'; --k) ++n;
        for (; n < breaks; ++n) out += '\n';
    };
    auto space = [&out]() {
        if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
    };

    size_t i = 0;
    while (i < html.size()) {
        char c = html[i];
        if (c == '<') {
            if (html.compare(i, 4, "<!--") == 0) {
                size_t end = html.find("-->", i + 4);
                i = end == std::string::npos ? html.size() : end + 3;
                continue;
            }
            size_t end = html.find('>', i);
            if (end == std::string::npos) break;
            std::string tag = html.substr(i + 1, end - i - 1);
            bool closing = !tag.empty() && tag[0] == '/';
            size_t p = closing ? 1 : 0;
            std::string name;
            while (p < tag.size() && std::isalnum(static_cast<unsigned char>(tag[p]))) name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[p++])));
            i = end + 1;
            if (!closing && (name == "script" || name == "style")) {
                // Their text is code, not page text.
                std::string lowered = lower(html.substr(i));
                size_t close = lowered.find("</" + name);
                if (close == std::string::npos) break;
                size_t closeEnd = html.find('>', i + close);
                i = closeEnd == std::string::npos ? html.size() : closeEnd + 1;
                continue;
            }
            if (name == "pre") inPre = !closing;
            bool paragraph = name == "p" || (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6');
            if (name == "br") {
                // Each one counts: two in a row leave a blank line.
                size_t n = 0;
                for (size_t k = out.size(); k > 0 && out[k - 1] == '\n'; --k) ++n;
                breakLines(n + 1 > 2 ? 2 : n + 1);
            } else if (name == "li" && !closing) {
                breakLines(1);
                out += "\xE2\x80\xA2 ";  // a bullet
            } else if (name == "td" || name == "th") {
                space();
            } else if (paragraph) {
                breakLines(2);
            } else if (isBlockTag(name)) {
                breakLines(1);
            }
            continue;
        }
        if (c == '&') {
            size_t semi = html.find(';', i);
            if (semi != std::string::npos && semi - i <= 10) {
                std::string entity = html.substr(i + 1, semi - i - 1);
                std::string decoded;
                if (!entity.empty() && entity[0] == '#') {
                    bool hex = entity.size() > 1 && (entity[1] == 'x' || entity[1] == 'X');
                    std::string digits = entity.substr(hex ? 2 : 1);
                    bool ok = !digits.empty() && std::all_of(digits.begin(), digits.end(), [hex](char d) {
                        return hex ? std::isxdigit(static_cast<unsigned char>(d)) : std::isdigit(static_cast<unsigned char>(d));
                    });
                    if (ok) appendUTF8(decoded, std::stoul(digits, nullptr, hex ? 16 : 10));
                } else {
                    static const std::map<std::string, std::string> names = {
                        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "},
                        {"copy", "\xC2\xA9"}, {"reg", "\xC2\xAE"}, {"hellip", "\xE2\x80\xA6"},
                        {"mdash", "\xE2\x80\x94"}, {"ndash", "\xE2\x80\x93"}, {"middot", "\xC2\xB7"}};
                    auto it = names.find(lower(entity));
                    if (it != names.end()) decoded = it->second;
                }
                if (!decoded.empty()) {
                    out += decoded;
                    i = semi + 1;
                    continue;
                }
            }
            out += c;
            ++i;
            continue;
        }
        if (inPre) {
            if (c == '\n') out += '\n';
            else if (c != '\r') out += c;
        } else if (c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f') {
            space();
        } else {
            out += c;
        }
        ++i;
    }
    size_t first = out.find_first_not_of(" \n");
    if (first == std::string::npos) return "";
    size_t last = out.find_last_not_of(" \n");
    return out.substr(first, last - first + 1);
}

// --- the node ---

WebView* WebView::create()
{
    auto* view = new WebView();
    if (view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool WebView::init()
{
    if (!Node::init()) return false;
    _scrollView = ScrollView::create(Size(1, 1));
    if (!_scrollView) return false;
    _scrollView->setDirection(ScrollView::Direction::VERTICAL);
    addChild(_scrollView, 1);
    Node::setContentSize(Director::getInstance()->getVisibleSize());
    layout(false);
    return true;
}

void WebView::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    if (_scrollView) layout(true);
}

void WebView::setScalesPageToFit(bool fit)
{
    if (fit == _scalesPageToFit) return;
    _scalesPageToFit = fit;
    layout(true);
}

void WebView::setFont(const std::string& fontFile, float fontSize)
{
    _fontFile = fontFile;
    if (fontSize > 0) _fontSize = fontSize;
    layout(true);
}

std::string WebView::resolveFontFile() const { return _fontFile.empty() ? kDefaultFont : _fontFile; }

void WebView::loadURL(const std::string& url)
{
    _url = url;
    load(false);
}

void WebView::reload() { load(true); }

void WebView::load(bool keepScroll)
{
    const std::string& url = _url;
    auto fail = [&](const std::string& message) {
        logAt(LogLevel::Warning, "webview: %s", message.c_str());
        _kind = PageKind::ERROR;
        _pageText = message;
        layout(keepScroll);
        if (_onFail) _onFail(this, url);
    };

    if (url.empty()) {
        _kind = PageKind::NONE;
        _pageText.clear();
        layout(false);
        return;
    }
    if (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://")) {
        _kind = PageKind::WEB;
        _pageText = url;
        layout(keepScroll);
        if (_onFinish) _onFinish(this, url);
        return;
    }

    std::string path;
    if (startsWithNoCase(url, "file://")) {
        if (!pathFromFileURL(url, path)) {
            fail("cannot show the address " + url + " (only local files and web pages)");
            return;
        }
    } else if (hasScheme(url)) {
        fail("cannot show the address " + url + " (only local files and web pages)");
        return;
    } else {
        path = url;
    }

    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    if (full.empty() || !files->isFileExist(full)) {
        fail("page not found: " + url);
        return;
    }
    std::string data = files->getStringFromFile(full);
    bool truncated = data.size() > kMaxPageBytes;
    if (truncated) {
        size_t cut = kMaxPageBytes;
        while (cut > 0 && (static_cast<unsigned char>(data[cut]) & 0xC0) == 0x80) --cut;  // keep whole characters
        data.resize(cut);
    }
    std::string text = looksLikeHTML(full, data) ? textFromHTML(data) : data;
    if (truncated) text += "\n\n\xE2\x80\xA6";
    _kind = PageKind::FILE;
    _pageText = text;
    layout(keepScroll);
    if (_onFinish) _onFinish(this, url);
}

void WebView::clearPanel()
{
    _scrollView->getContainer()->removeAllChildren();
    if (_menu) {
        _menu->removeFromParent();
        _menu = nullptr;
    }
}

void WebView::layout(bool keepScroll)
{
    if (!_scrollView) return;
    clearPanel();
    const Size& size = _contentSize;
    float textBottom = kPadding;
    if (_kind == PageKind::WEB) {
        // The web page's panel: its address above a button that hands it to the browser.
        float buttonWidth = std::max(1.0f, std::min(360.0f, size.width - 2 * kPadding));
        auto* normal = LayerColor::create(Color4B(52, 120, 220, 255), buttonWidth, kButtonHeight);
        auto* pressed = LayerColor::create(Color4B(32, 84, 170, 255), buttonWidth, kButtonHeight);
        auto* item = MenuItemSprite::create(normal, pressed, [this](Ref*) { openInBrowser(); });
        if (Label* caption = Label::createWithTTF("Open in browser", resolveFontFile(), _fontSize)) {
            caption->setAnchorPoint(Vec2(0.5f, 0.5f));
            caption->setPosition(Vec2(buttonWidth / 2, kButtonHeight / 2));
            item->addChild(caption, 1);
        }
        item->setAnchorPoint(Vec2(0.5f, 0.5f));
        item->setPosition(Vec2(size.width / 2, kPadding + kButtonHeight / 2));
        _menu = Menu::createWithItem(item);
        _menu->setPosition(Vec2(0, 0));
        addChild(_menu, 2);
        textBottom = 2 * kPadding + kButtonHeight;
    }
    std::string text = _pageText;
    if (_kind == PageKind::WEB) text += "\n\nThis page opens in your web browser.";
    _scrollView->setPosition(Vec2(kPadding, textBottom));
    showText(text, keepScroll && _kind != PageKind::NONE);
}

void WebView::showText(const std::string& text, bool keepScroll)
{
    const Size& size = _contentSize;
    float textBottom = _scrollView->getPositionY();
    Size viewSize(std::max(1.0f, size.width - 2 * kPadding), std::max(1.0f, size.height - kPadding - textBottom));

    // How far down the page was, so a reload or resize keeps the reader's place.
    Vec2 oldOffset = _scrollView->getContentOffset();
    float fromTop = oldOffset.y - _scrollView->minContainerOffset().y;
    float fromLeft = oldOffset.x;

    _scrollView->setViewSize(viewSize);
    bool wrap = _scalesPageToFit || _kind == PageKind::WEB || _kind == PageKind::ERROR;
    _scrollView->setDirection(wrap ? ScrollView::Direction::VERTICAL : ScrollView::Direction::BOTH);

    std::string fontFile = resolveFontFile();
    TTF_Font* font = measuringFont(fontFile, static_cast<int>(_fontSize + 0.5f));
    // A little slack: the label renders at the window's pixel scale, where hinting can widen a line slightly.
    float wrapWidth = wrap ? viewSize.width * 0.97f : 0.0f;
    std::vector<std::string> lines;
    if (!text.empty()) {
        for (const std::string& line : splitLines(text))
            for (std::string& piece : wrapLine(font, line, wrapWidth)) lines.push_back(std::move(piece));
    }

    std::vector<Label*> labels;
    float height = 0, width = 0;
    for (size_t start = 0; start < lines.size(); start += kLinesPerLabel) {
        std::string chunk;
        for (size_t k = start; k < std::min(lines.size(), start + kLinesPerLabel); ++k) {
            if (k > start) chunk += '\n';
            chunk += lines[k];
        }
        Label* label = Label::createWithTTF(chunk, fontFile, _fontSize, Size(wrap ? viewSize.width : 0, 0));
        if (!label) continue;
        label->setTextColor(kTextColor);
        label->setAnchorPoint(Vec2(0, 1));
        labels.push_back(label);
        height += label->getContentSize().height;
        width = std::max(width, label->getContentSize().width);
    }

    Node* container = _scrollView->getContainer();
    Size contentSize(std::max(viewSize.width, width), std::max(viewSize.height, height));
    container->setContentSize(contentSize);
    float y = contentSize.height;
    for (Label* label : labels) {
        label->setPosition(Vec2(0, y));
        container->addChild(label);
        y -= label->getContentSize().height;
    }

    Vec2 lo = _scrollView->minContainerOffset(), hi = _scrollView->maxContainerOffset();
    Vec2 offset(0, lo.y);  // the start of the page: its top at the top of the view
    if (keepScroll) offset = Vec2(std::clamp(fromLeft, lo.x, hi.x), std::clamp(lo.y + fromTop, lo.y, hi.y));
    _scrollView->setContentOffset(offset, false);
}

bool WebView::openInBrowser()
{
    if (_kind != PageKind::WEB) return false;
    return Device::openURL(_url);
}

void WebView::draw(Renderer* renderer, const AffineTransform& transform)
{
    Color4B color = kPanelColor;
    color.a = static_cast<uint8_t>(color.a * _displayedOpacity / 255);
    renderer->drawSolidRect(transform, Rect(0, 0, _contentSize.width, _contentSize.height), color,
                            BlendFunc::alphaNonPremultiplied());
}

} // namespace engine
