// The embedded web view: a page fetched over https (HttpFetch), laid out with its CSS and pictures and painted
// into textures (HtmlDocument), scrolled up and down in a ScrollView. No script runs. A page is parsed and laid
// out on a worker thread, so the frames go on meanwhile; a loading indicator shows until it is in. Headless, the
// frame waits for it instead, so a scripted run shows the same page on the same frame every time. A tap on a link of
// the site the view was opened on (the origin of the address given to loadURL) navigates inside the view; any other web
// link goes to the system browser; other schemes are ignored. A failed fetch shows an error page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/HttpFetch.h"
#include "engine/ui/ScrollView.h"

namespace engine {

class EventListenerTouchOneByOne;
class HtmlDocument;
class HtmlResources;
class Sprite;

class WebView : public Node, public ScrollViewDelegate {
public:
    enum class State { EMPTY, LOADING, READY, FAILED };
    using LoadCallback = std::function<void(WebView*, const std::string& url)>;
    // Opens an address outside the view; true when it was handed on.
    using OpenExternal = std::function<bool(const std::string& url)>;
    // The HTML shown when a page cannot be fetched: the address and a one-line reason.
    using ErrorPage = std::function<std::string(const std::string& url, const std::string& reason)>;

    // An empty view the size of the visible area; give it a size and load a page.
    static WebView* create();

    // Fetches the page and makes its origin the view's site. Addresses the fetch limits refuse (not https)
    // go straight to the error page.
    void loadURL(const std::string& url);
    // Shows HTML held by the caller; its pictures and style sheets are fetched relative to baseURL.
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    // Fetches the current page again, from its top.
    void reload();
    // Points the view at an address without fetching it (the page shown and everything fetched for it are
    // dropped, fetches stop); reload() then fetches it. Like loadURL, it makes the address's origin the site.
    void setURL(const std::string& url);
    // The page shown (or being fetched): the start address, or where in-site links have led.
    const std::string& getURL() const { return _url; }
    // The origin in-site links must share ("https://host:443").
    const std::string& getSite() const { return _site; }

    // On: the page is laid out for a phone-width screen and scaled to the view's width. Off: one CSS pixel
    // per design unit.
    void setScalesPageToFit(bool fit);
    bool getScalesPageToFit() const { return _scalesPageToFit; }

    void setFetchLimits(const FetchLimits& limits) { _limits = limits; }
    const FetchLimits& getFetchLimits() const { return _limits; }
    // Default: engine::Device::openURL.
    void setOpenExternal(OpenExternal open) { _openExternal = std::move(open); }
    // Default: a short English page naming the reason.
    void setErrorPage(ErrorPage page) { _errorPage = std::move(page); }

    State getState() const { return _state; }
    // Why the last page failed ("timed out", "the server answered 404", ...), empty when it did not.
    const std::string& getError() const { return _error; }
    const std::string& getTitle() const;
    // The text of the page shown (the error page's when it failed).
    std::string getPageText() const;
    // Height of the laid-out page in design units (at least the view's height).
    float getPageHeight() const;
    // Style sheets and pictures still being fetched, and a page still being built.
    size_t pendingResources() const { return _resourceTasks.size() + _resourceQueue.size() + (_build ? 1 : 0); }
    // Whether a page is being parsed and laid out on the worker.
    bool isBuilding() const { return _build != nullptr; }
    // Shown over the view, centred, while a page is fetched or built (the view owns it; null: none).
    void setLoadingIndicator(Node* indicator);
    Node* getLoadingIndicator() const { return _loadingIndicator; }
    // The colour under the page, and all there is before the first page is in. Default white.
    void setPanelColor(const Color4B& color) { _panelColor = color; }
    ScrollView* getScrollView() const { return _scrollView; }
    // Textures currently built for the visible part of the page.
    size_t tileCount() const { return _tiles.size(); }

    // A tap at a point in this node's space: follows the link there, if any. Returns the link's address.
    std::string tapAt(const Vec2& nodePoint);
    // The link under a point in this node's space, or empty.
    std::string linkAt(const Vec2& nodePoint) const;

    void setOnDidFinishLoading(LoadCallback callback) { _onFinish = std::move(callback); }
    void setOnDidFailLoading(LoadCallback callback) { _onFail = std::move(callback); }

    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;
    void scrollViewDidScroll(ScrollView* view) override;
    void onEnter() override;
    void onExit() override;

    // Pages are laid out this many CSS pixels wide when scaled to fit (a phone's width).
    static constexpr float kFitWidth = 400.0f;
    // Height of one page texture, in design units.
    static constexpr float kTileHeight = 256.0f;
    // Style sheets and pictures fetched for one page, and how many at a time.
    static constexpr size_t kMaxResources = 32;
    static constexpr size_t kParallelFetches = 4;
    // A page not built in this long is given up for the error page.
    static constexpr double kBuildSeconds = 5.0;

protected:
    WebView();
    ~WebView() override;
    bool init() override;

private:
    void startPage(const std::string& url);
    void poll(float dt);
    void waitForFetches();
    void schedulePoll();
    void pageArrived(const FetchResult& result);
    void showFailure(const std::string& url, const std::string& reason);
    struct Build;
    // Starts building the page on the worker (headless: and waits for it); what was being built is dropped.
    void showDocument(const std::string& html, const std::string& url, bool keepScroll, bool failurePage = false);
    void finishBuild();
    void dropBuild();
    void setState(State state);
    void queueMissingResources();
    void resourceArrived(const std::string& url, const FetchResult& result);
    void relayout(bool keepScroll);
    // The container, scroll offset and tiles for the document as it was laid out.
    void placeDocument(bool keepScroll);
    void updateTiles();
    void clearTiles();
    void follow(const std::string& link);
    bool isShownInTree() const;
    // Page pixels per design unit (the window's pixel scale).
    float pixelScale() const;
    // A point of this node to page pixels (y down from the page's top).
    Vec2 toPage(const Vec2& nodePoint) const;

    std::string _url;
    std::string _site;
    std::string _html;     // of the page shown, kept to rebuild it when its resources arrive
    std::string _htmlURL;  // the address it came from
    bool _scalesPageToFit = false;
    FetchLimits _limits;
    OpenExternal _openExternal;
    ErrorPage _errorPage;
    State _state = State::EMPTY;
    std::string _error;

    std::unique_ptr<FetchTask> _pageTask;
    std::vector<std::unique_ptr<FetchTask>> _resourceTasks;
    std::vector<std::string> _resourceQueue;
    size_t _resourcesAsked = 0;
    int _resourceRounds = 0;       // fetch rounds started for the page shown
    bool _rebuildPending = false;  // rebuild the page once the fetches in flight are in
    bool _pageFromString = false;
    std::shared_ptr<HtmlResources> _resources;
    std::unique_ptr<HtmlDocument> _document;
    std::shared_ptr<Build> _build;                 // the page on the worker
    std::vector<std::shared_ptr<Build>> _dropped;  // replaced before they were done; joined once they are
    bool _finishPending = false;                   // tell onFinish when the page being built is in
    Node* _loadingIndicator = nullptr;             // a child
    Color4B _panelColor = Color4B(255, 255, 255, 255);

    ScrollView* _scrollView = nullptr;  // a child
    struct Tile {
        int index = 0;
        Sprite* sprite = nullptr;  // in the scroll view's container
    };
    std::vector<Tile> _tiles;
    float _renderScale = 1.0f;
    bool _polling = false;
    EventListenerTouchOneByOne* _touchListener = nullptr;
    LoadCallback _onFinish;
    LoadCallback _onFail;
};

} // namespace engine
