// The desktop's embedded page: a panel that shows a local page (a file path or file:// address) as its text in
// a scrolling label, and a web page (http, https) as its address with a button that opens the system browser.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Label;
class Menu;
class ScrollView;

class WebView : public Node {
public:
    enum class PageKind { NONE, FILE, WEB, ERROR };
    using LoadCallback = std::function<void(WebView*, const std::string& url)>;

    // An empty panel the size of the window; give it a size and load a page.
    static WebView* create();

    // A file path (absolute, or found through the asset search paths), a file:// address, or an http(s)
    // address. Shows the page from its start; a page that cannot be shown leaves an error panel and one log line.
    void loadURL(const std::string& url);
    // Loads the current address again, keeping how far the page was scrolled where it still fits.
    void reload();
    const std::string& getURL() const { return _url; }

    // On: the text wraps at the panel's width and scrolls up and down only. Off: lines keep their length and
    // the page scrolls both ways.
    void setScalesPageToFit(bool fit);
    bool getScalesPageToFit() const { return _scalesPageToFit; }

    // The page text's font (an asset path or an absolute path) and size in design units.
    void setFont(const std::string& fontFile, float fontSize);

    PageKind getPageKind() const { return _kind; }
    // What the panel shows: the page's text (tags removed from HTML), the address of a web page, or the error.
    const std::string& getPageText() const { return _pageText; }
    ScrollView* getScrollView() const { return _scrollView; }

    // The web page's button: hands the address to the system browser (logged and skipped when headless).
    bool openInBrowser();

    void setOnDidFinishLoading(LoadCallback callback) { _onFinish = std::move(callback); }
    void setOnDidFailLoading(LoadCallback callback) { _onFail = std::move(callback); }

    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

    // The readable text of an HTML document: scripts, styles and tags dropped, block ends as line breaks,
    // entities decoded, runs of spaces folded.
    static std::string textFromHTML(const std::string& html);

protected:
    WebView() = default;
    bool init() override;

private:
    void load(bool keepScroll);
    void layout(bool keepScroll);
    void showText(const std::string& text, bool keepScroll);
    void clearPanel();
    std::string resolveFontFile() const;

    std::string _url;
    bool _scalesPageToFit = false;
    std::string _fontFile;
    float _fontSize = 24.0f;
    PageKind _kind = PageKind::NONE;
    std::string _pageText;
    ScrollView* _scrollView = nullptr;  // children of this node
    Menu* _menu = nullptr;
    LoadCallback _onFinish;
    LoadCallback _onFail;
};

} // namespace engine
