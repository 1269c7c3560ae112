// The web view and its address helpers in the browser build. A page inside a page cannot be fetched from the
// game (the browser's cross-origin rules stop it), so the view hands its address to the browser, which opens it
// in a new tab, and shows a line saying so. Addresses are parsed by the browser's own URL parser.
#include "engine/ui/WebView.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/SceneContext.h"
#include "engine/ui/HtmlDocument.h"

namespace engine {

namespace {

// new URL(ref, base).href, or empty when either does not parse. The string is malloc'ed; free it.
EM_JS(char*, browserResolveURL, (const char* base, const char* ref), {
    try {
        return stringToNewUTF8(new URL(UTF8ToString(ref), UTF8ToString(base)).href);
    } catch (e) {
        return 0;
    }
});

// "scheme://host:port" with the default port spelled out, or empty when the address does not parse.
EM_JS(char*, browserOriginOf, (const char* url), {
    try {
        const u = new URL(UTF8ToString(url));
        const ports = {"http:" : "80", "https:" : "443", "ftp:" : "21", "ws:" : "80", "wss:" : "443"};
        if (!u.hostname) return 0;
        const port = u.port || ports[u.protocol] || "";
        return stringToNewUTF8(u.protocol.slice(0, -1) + "://" + u.hostname.toLowerCase() + (port ? ":" + port : ""));
    } catch (e) {
        return 0;
    }
});

std::string taken(char* s)
{
    if (!s) return {};
    std::string out(s);
    std::free(s);
    return out;
}

bool isLoopbackHost(const std::string& url)
{
    const std::string origin = originOf(url);
    const size_t start = origin.find("://");
    if (start == std::string::npos) return false;
    const std::string host = origin.substr(start + 3, origin.rfind(':') - start - 3);
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

constexpr const char* kNoFetch = "the browser build fetches no pages itself";

} // namespace

// ---- addresses ----

std::string resolveURL(const std::string& base, const std::string& ref)
{
    return taken(browserResolveURL(base.c_str(), ref.c_str()));
}

std::string originOf(const std::string& url) { return taken(browserOriginOf(url.c_str())); }

std::string withoutFragment(const std::string& url) { return url.substr(0, url.find('#')); }

std::string schemeOf(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return {};
        scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return scheme;
}

bool isFetchableURL(const std::string& url, const FetchLimits& limits)
{
    const std::string scheme = schemeOf(url);
    if (scheme == "https") return !originOf(url).empty();
    return scheme == "http" && limits.allowLoopbackHttp && isLoopbackHost(url);
}

// ---- fetching: none from the game ----

FetchResult fetchURL(const std::string& url, const FetchLimits&)
{
    FetchResult result;
    result.url = url;
    result.error = kNoFetch;
    return result;
}

FetchTask::FetchTask(std::string url, FetchLimits) : _url(std::move(url)) {}
FetchTask::~FetchTask() = default;

std::optional<FetchResult> FetchTask::poll()
{
    if (_taken) return std::nullopt;
    _taken = true;
    return fetchURL(_url, FetchLimits());
}

bool FetchTask::done() const { return true; }

// No page is ever laid out in the browser build: the view's pointer to one stays empty, and only its
// destructor must exist.
class HtmlDocument::Container {};
HtmlDocument::~HtmlDocument() = default;

// ---- the view ----

WebView::WebView() = default;
WebView::~WebView() = default;

WebView* WebView::create() { return engine::create(new WebView(), &WebView::init); }

bool WebView::init()
{
    if (!Node::init()) return false;
    _openExternal = [](const std::string& url) { return SceneContext::get().openURL(url); };
    Node::setContentSize(SceneContext::get().visibleSize());
    return true;
}

void WebView::onEnter() { Node::onEnter(); }
void WebView::onExit() { Node::onExit(); }

void WebView::loadURL(const std::string& url)
{
    _site = originOf(url);
    startPage(url);
}

void WebView::reload()
{
    if (!_url.empty()) startPage(_url);
}

void WebView::setURL(const std::string& url)
{
    _url = url;
    _site = originOf(url);
    _error.clear();
    _state = State::EMPTY;
}

void WebView::loadHTMLString(const std::string&, const std::string& baseURL)
{
    _url = baseURL;
    _site = originOf(baseURL);
    _state = State::READY;
    if (_onFinish) _onFinish(this, baseURL);
}

// The page opens in a tab of its own; the view says where it went.
void WebView::startPage(const std::string& url)
{
    _url = url;
    _error.clear();
    if (!isFetchableURL(url, _limits) || !_openExternal || !_openExternal(url)) {
        _state = State::FAILED;
        _error = "the page could not be opened in a new tab";
        logAt(LogLevel::Warning, "webview: %s: %s", url.c_str(), _error.c_str());
        if (_onFail) _onFail(this, url);
        return;
    }
    _state = State::READY;
    if (!getChildByName("opened")) {
        Label* note = Label::createWithTTF("The page opened in a new tab.", "fonts/fallback/en.ttf", 28);
        if (note) {
            note->setName("opened");
            note->setTextColor(Color4B(60, 60, 60, 255));
            note->setAnchorPoint(Vec2(0.5f, 0.5f));
            note->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
            addChild(note);
        }
    }
    if (_onFinish) _onFinish(this, url);
}

void WebView::setScalesPageToFit(bool fit) { _scalesPageToFit = fit; }

void WebView::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    if (Node* note = getChildByName("opened")) note->setPosition(Vec2(size.width / 2, size.height / 2));
}

float WebView::getPageHeight() const { return _contentSize.height; }

const std::string& WebView::getTitle() const
{
    static const std::string none;
    return none;
}

std::string WebView::getPageText() const
{
    return _state == State::READY ? "The page opened in a new tab." : std::string();
}

void WebView::draw(Renderer* renderer, const AffineTransform& transform)
{
    Color4B color = _panelColor;
    color.a = static_cast<uint8_t>(color.a * _displayedOpacity / 255);
    renderer->drawSolidRect(transform, Rect(0, 0, _contentSize.width, _contentSize.height), color,
                            BlendFunc::alphaNonPremultiplied());
}

// The browser shows the page in a tab of its own, so there is never a page loading here.
void WebView::setLoadingIndicator(Node* indicator)
{
    if (_loadingIndicator) _loadingIndicator->removeFromParent();
    _loadingIndicator = indicator;
    if (!indicator) return;
    indicator->setVisible(false);
    addChild(indicator, 2);
}

void WebView::scrollViewDidScroll(ScrollView*) {}

std::string WebView::linkAt(const Vec2&) const { return {}; }
std::string WebView::tapAt(const Vec2&) { return {}; }

} // namespace engine
