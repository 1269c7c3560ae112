/*
 * Fetches a web page, has it parsed and laid out on a worker thread, and shows it as bitmap tiles
 * inside a vertical scroll view. An address goes through startPage, poll and pageArrived to
 * showDocument, while markup given as a string enters at showDocument. finishBuild then takes the
 * laid-out document back to the main thread. Style sheets and pictures the page lacks are fetched
 * next, and the same markup is built again with them. Everything but the build itself runs on the
 * main thread, and poll, scheduled only while work is outstanding and the view is running, moves
 * it along.
 */
#include "engine/ui/WebView.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/HtmlDocument.h"

namespace engine {

namespace {

// Works in one pass over the input, so an ampersand it has just written is never escaped again:
// a<b & c becomes a&lt;b &amp; c. Single quotes go through unchanged, which suits the callers
// here, as they put the result between tags.
std::string escapeHTML(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Both arguments are escaped because an address or an error text may hold & or <, which would
// otherwise be read as markup.
std::string defaultErrorPage(const std::string& url, const std::string& reason)
{
    return "<html><head><title>No connection</title></head><body style=\"font-family:sans-serif;"
           "text-align:center;padding:48px 16px;color:#333\"><h1>No connection</h1><p>The page could not be "
           "loaded.</p><p style=\"color:#777;font-size:14px\">" +
           escapeHTML(reason) + "<br>" + escapeHTML(url) + "</p></body></html>";
}

// A reply without a type gets the benefit of the doubt. The others are compared exactly, so the
// type has to come in lower case and without parameters such as a charset.
bool looksLikeHTML(const FetchResult& r)
{
    if (r.contentType.empty()) return true;
    return r.contentType == "text/html" || r.contentType == "application/xhtml+xml" || r.contentType == "text/plain";
}

} // namespace

// One page parsed and laid out on a thread of its own. The thread reads only what its work holds (the markup, the
// shared resources, which lock themselves, and the fonts, which do too) and writes only the document, handed to
// the main thread once done is set. The thread keeps its work alive, so a build let go early frees nothing it uses.
struct WebView::Build {
    struct Work {
        std::string html;
        std::string url;
        std::shared_ptr<HtmlResources> resources;
        int widthPx = 0, viewPx = 0;
        float zoom = 1.0f;
        std::unique_ptr<HtmlDocument> document;
        // Set last by the worker. Until it reads true, the main thread must not touch document.
        std::atomic<bool> done{false};
    };
    std::shared_ptr<Work> work = std::make_shared<Work>();
    bool keepScroll = false;
    bool failurePage = false;
    std::thread thread;
    std::chrono::steady_clock::time_point started;

    void start()
    {
        started = std::chrono::steady_clock::now();
        // The lambda holds its own shared pointer to the work and not to the Build, so the Build
        // can be destroyed while the thread is still running.
        thread = std::thread([w = work] {
            w->document = HtmlDocument::create(w->html, w->url, w->resources);
            if (w->document) w->document->layout(w->widthPx, w->viewPx, w->zoom);
            // Set even when create gave no document, so a page that can't be parsed ends the wait
            // too; finishBuild then finds document null.
            w->done = true;
        });
    }
    bool done() const { return work->done.load(); }
    // Measured from start(), on a clock that changes to the system time don't affect.
    bool overdue() const
    {
        return std::chrono::steady_clock::now() - started > std::chrono::duration<double>(kBuildSeconds);
    }
    // A std::thread destroyed while still joinable ends the program, so it is either joined or
    // detached here. Once done is set the thread has nothing left to do, and the join hardly
    // waits.
    ~Build()
    {
        if (!thread.joinable()) return;
        // Bounded pages build in well under a second; one that is overdue is left to end on its own.
        if (done()) thread.join();
        else thread.detach();
    }
};

WebView::WebView() = default;

WebView::~WebView()
{
    // Tasks cancel and join in their destructors; the view's children go with the node.
    _pageTask.reset();
    _resourceTasks.clear();
    // A build still running holds its own copies; its thread is waited for (or left) by the build itself.
    _build.reset();
    // Each dropped build goes through ~Build: finished threads are joined and running ones
    // detached, so closing the view does not wait for a slow layout.
    _dropped.clear();
}

WebView* WebView::create()
{
    return engine::create(new WebView(), &WebView::init);
}

bool WebView::init()
{
    if (!Node::init()) return false;
    // The size is a placeholder until the end of init, where the view takes the visible size.
    _scrollView = ScrollView::create(Size(1, 1));
    if (!_scrollView) return false;
    _scrollView->setDirection(ScrollView::Direction::VERTICAL);
    _scrollView->setDelegate(this);
    addChild(_scrollView, 1);
    _openExternal = [](const std::string& url) { return SceneContext::get().openURL(url); };
    _errorPage = defaultErrorPage;
    _resources = std::make_shared<HtmlResources>();
    // The base version is called on purpose: the override would also run relayout, and there is no
    // page to lay out yet.
    Node::setContentSize(SceneContext::get().visibleSize());
    _scrollView->setViewSize(_contentSize);
    return true;
}

void WebView::onEnter()
{
    Node::onEnter();
    // Taps on the page: the scroll view (a child, so in front) sees the touch first and never swallows it; this
    // listener claims every touch on the visible view, so nothing underneath is pressed through the page.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // A hidden ancestor hides this view too, and a touch must then be left for whatever is
        // visible underneath.
        if (!isShownInTree()) return false;
        const Vec2 p = convertToNodeSpace(touch->getLocation());
        return p.x >= 0 && p.y >= 0 && p.x < _contentSize.width && p.y < _contentSize.height;
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        // A touch that scrolled the page must not also open the link under the finger when it
        // lifts.
        if (_scrollView->isTouchMoved()) return;
        tapAt(convertToNodeSpace(touch->getLocation()));
    };
    _touchListener = listener;
    SceneContext::get().dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    // Fetches and builds live on while the view is out of the scene, but nothing collects their
    // results. Polling is taken up again here if any are outstanding.
    if (_pageTask || _build || !_resourceTasks.empty() || !_resourceQueue.empty()) schedulePoll();
}

void WebView::onExit()
{
    if (_touchListener) {
        SceneContext::get().dispatcher->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    // Has to be cleared along with the unschedule: schedulePoll returns early while it is true, so
    // polling would not start again on the next onEnter.
    _polling = false;
    unschedule("WebView::poll");
    Node::onExit();
}

// Walks from this node up to the root, since isVisible tells only about the node itself.
bool WebView::isShownInTree() const
{
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return isRunning();
}

// Falls back to 1 because the result ends up in _renderScale, which heights and tile scales are
// divided by.
float WebView::pixelScale() const
{
    const float s = SceneContext::get().contentScale();
    return s > 0 ? s : 1.0f;
}

// ---- loading ----

void WebView::loadURL(const std::string& url)
{
    // The site is set by the host's own calls and not by startPage, so following links or being
    // redirected does not change which origin counts as inside the view.
    _site = originOf(url);
    startPage(url);
}

void WebView::reload()
{
    // A page given as a string may have no address to fetch, so its kept markup is built again.
    if (_pageFromString) {
        showDocument(_html, _htmlURL, false);  // nothing to fetch again
        return;
    }
    if (!_url.empty()) startPage(_url);
}

// Sets the address without loading it: the view is emptied and a later reload() fetches the page.
void WebView::setURL(const std::string& url)
{
    dropBuild();
    _pageTask.reset();
    _resourceTasks.clear();
    _resourceQueue.clear();
    _rebuildPending = false;
    _pageFromString = false;
    // Must be gone before relayout below, which would otherwise start building the old page again
    // instead of resetting the scroll area.
    _document.reset();
    _resources = std::make_shared<HtmlResources>();  // what the old pages fetched is let go
    _html.clear();
    _htmlURL.clear();
    clearTiles();
    relayout(false);
    _url = url;
    _site = originOf(url);
    _error.clear();
    setState(State::EMPTY);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL)
{
    _pageTask.reset();
    _url = baseURL;
    _site = originOf(baseURL);
    _error.clear();
    _pageFromString = true;
    _resourceRounds = 0;
    _resourcesAsked = 0;
    // Set before showDocument because in headless mode the build finishes, and _onFinish runs,
    // inside that call.
    _finishPending = true;
    showDocument(html, baseURL, false);
}

// The page already on screen stays there until its replacement is built. An address that can't be
// fetched fails at once, so _onFail can run before loadURL returns.
void WebView::startPage(const std::string& url)
{
    _url = url;
    _error.clear();
    _pageFromString = false;
    _rebuildPending = false;
    _finishPending = false;
    _resourceTasks.clear();
    _resourceQueue.clear();
    dropBuild();
    if (!isFetchableURL(url, _limits)) {
        showFailure(url, "only https pages can be shown");
        return;
    }
    setState(State::LOADING);
    _pageTask = std::make_unique<FetchTask>(url, _limits);
    schedulePoll();
}

// Does nothing when already polling or when the view is not running; in the second case onEnter
// calls it again.
void WebView::schedulePoll()
{
    if (_polling || !isRunning()) return;
    _polling = true;
    schedule([this](float dt) { poll(dt); }, "WebView::poll");
}

void WebView::poll(float)
{
    // Headless frames run faster than real time: waiting for the network here keeps a scripted run the same
    // from one run to the next (a page asked for on one frame is shown on the next), within the fetch limits.
    if (SceneContext::get().headless()) waitForFetches();
    // Erasing a finished build runs its destructor, which joins the thread.
    _dropped.erase(
        std::remove_if(_dropped.begin(), _dropped.end(), [](const std::shared_ptr<Build>& b) { return b->done(); }),
        _dropped.end());
    if (_build && (_build->done() || _build->overdue())) finishBuild();
    if (_pageTask) {
        if (std::optional<FetchResult> r = _pageTask->poll()) {
            // Cleared before pageArrived, because a failure there calls _onFail, which may start
            // another load; clearing afterwards would cancel that new task.
            _pageTask.reset();
            pageArrived(*r);
        }
    }
    for (size_t i = 0; i < _resourceTasks.size();) {
        if (std::optional<FetchResult> r = _resourceTasks[i]->poll()) {
            // Copied, since the erase on the next line destroys the task that holds it.
            const std::string url = _resourceTasks[i]->url();
            _resourceTasks.erase(_resourceTasks.begin() + static_cast<long>(i));
            resourceArrived(url, *r);
            // The erase moved the next task into slot i, so i must not advance.
            continue;
        }
        ++i;
    }
    // Fills the slots just freed, keeping at most kParallelFetches fetches running at a time.
    while (_resourceTasks.size() < kParallelFetches && !_resourceQueue.empty()) {
        _resourceTasks.push_back(std::make_unique<FetchTask>(_resourceQueue.front(), _limits));
        _resourceQueue.erase(_resourceQueue.begin());
    }
    // Waits for the whole round so that the page is rebuilt once, not once per picture. The reader
    // may have scrolled by then, so the position is kept.
    if (_rebuildPending && !_build && _resourceTasks.empty() && _resourceQueue.empty()) {
        // Everything asked for is in: build the page again with its style sheets and picture sizes.
        _rebuildPending = false;
        showDocument(_html, _htmlURL, true);
    }
    // Dropped builds count as work too: polling goes on until their threads have finished and been
    // joined.
    if (!_pageTask && !_build && _dropped.empty() && _resourceTasks.empty() && _resourceQueue.empty()) {
        _polling = false;
        unschedule("WebView::poll");
    }
}

// Blocks the calling thread until the fetches already started are done. Queued resources are not
// waited for here; poll starts them later in the same pass and waits for them on the next.
void WebView::waitForFetches()
{
    auto busy = [this] {
        if (_pageTask && !_pageTask->done()) return true;
        for (const auto& task : _resourceTasks)
            if (!task->done()) return true;
        return false;
    };
    while (busy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void WebView::pageArrived(const FetchResult& result)
{
    if (!result.ok) {
        showFailure(_url, result.error);
        return;
    }
    if (!looksLikeHTML(result)) {
        showFailure(_url, "not a web page (" + result.contentType + ")");
        return;
    }
    // The address the result carries replaces the one asked for, and reload and the same-page test
    // in follow use it from then on.
    _url = result.url;
    _resourcesAsked = 0;
    _resourceRounds = 0;
    _finishPending = true;
    // Plain text is escaped and wrapped in a pre element, so line breaks survive and a < in it
    // shows as a character.
    if (result.contentType == "text/plain")
        showDocument("<pre>" + escapeHTML(result.body) + "</pre>", result.url, false);
    else
        showDocument(result.body, result.url, false);
}

// The state is set before the error page is built, and the failurePage flag stops showDocument and
// finishBuild from turning it into LOADING or READY. The callback comes last because it may start
// another load.
void WebView::showFailure(const std::string& url, const std::string& reason)
{
    logAt(LogLevel::Warning, "webview: %s: %s", url.c_str(), reason.c_str());
    _pageTask.reset();
    _finishPending = false;
    _resourceRounds = 0;
    setState(State::FAILED);
    _error = reason;
    // The empty address keeps finishBuild from looking for resources on the error page.
    showDocument(_errorPage(url, reason), std::string(), false, true);
    if (_onFail) _onFail(this, url);
}

// Keeps the markup and address so that relayout and the resource rebuild can run again without
// fetching, then starts a build that replaces any in progress. The old document stays on screen
// until finishBuild swaps it.
void WebView::showDocument(const std::string& html, const std::string& url, bool keepScroll, bool failurePage)
{
    _html = html;
    _htmlURL = url;
    dropBuild();
    // A page already READY stays so while it is rebuilt for a new size or for its pictures, and
    // the loading indicator does not flash.
    if (!failurePage && _state != State::READY) setState(State::LOADING);
    auto build = std::make_shared<Build>();
    Build::Work& work = *build->work;
    work.html = html;
    work.url = url;
    work.resources = _resources;
    build->keepScroll = keepScroll;
    build->failurePage = failurePage;
    _renderScale = pixelScale();
    const Size view = _contentSize;
    // Layout works in pixels, so the zoom includes the screen scale. With fitting on, a view half
    // as wide as kFitWidth on a screen of scale 2 gets 0.5 * 2 = 1.
    work.zoom = (_scalesPageToFit ? view.width / kFitWidth : 1.0f) * _renderScale;
    // A view 320 units wide at scale 1.5 is laid out 480 pixels wide. The minimum of 1 covers an
    // empty view.
    work.widthPx = std::max(1, static_cast<int>(std::lround(view.width * _renderScale)));
    work.viewPx = std::max(1, static_cast<int>(std::lround(view.height * _renderScale)));
    build->start();
    _build = std::move(build);
    if (SceneContext::get().headless()) {
        // The same page on the same frame every run: wait here, while the worker's stack takes the page's depth.
        while (!_build->done() && !_build->overdue()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        finishBuild();
        return;
    }
    schedulePoll();
}

// Letting go of a running build would detach its thread, so it is parked in _dropped until poll
// sees it done and can join it. A finished one is released right here.
void WebView::dropBuild()
{
    if (!_build) return;
    if (!_build->done()) _dropped.push_back(std::move(_build));
    _build.reset();
}

void WebView::finishBuild()
{
    // Taken out of _build first, because showFailure and the callbacks below can start a new
    // build, which must not be mistaken for this one.
    std::shared_ptr<Build> build = std::move(_build);
    _build.reset();
    if (!build->done()) {
        // Overdue: shown as a failure, the thread left to finish on its own.
        _dropped.push_back(build);
        logAt(LogLevel::Warning, "webview: %s took over %.0f s to lay out", build->work->url.c_str(), kBuildSeconds);
        // An overdue error page is not answered with another error page, which could go on
        // forever.
        if (!build->failurePage) showFailure(_url, "the page is too large to show");
        return;
    }
    if (build->thread.joinable()) build->thread.join();
    if (!build->work->document) {
        clearTiles();
        _document.reset();
        relayout(false);
        if (!build->failurePage) {
            setState(State::FAILED);
            _error = "the page could not be read";
        }
        return;
    }
    _document = std::move(build->work->document);
    if (!build->failurePage) setState(State::READY);
    placeDocument(build->keepScroll);
    if (!build->work->url.empty()) queueMissingResources();
    // Reported once per load: the flag is cleared before the call, so rebuilds for resources or a
    // new size do not report again.
    if (_finishPending && !build->failurePage) {
        _finishPending = false;
        if (_onFinish) _onFinish(this, _url);
    }
}

// All state changes pass through here, so the indicator is visible exactly while the state is
// LOADING.
void WebView::setState(State state)
{
    _state = state;
    if (_loadingIndicator) _loadingIndicator->setVisible(state == State::LOADING);
}

// Takes the old indicator out of the view; null just removes it. The new one goes in at order 2,
// above the scroll view at 1.
void WebView::setLoadingIndicator(Node* indicator)
{
    if (_loadingIndicator) _loadingIndicator->removeFromParent();
    _loadingIndicator = indicator;
    if (!indicator) return;
    indicator->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
    addChild(indicator, 2);
    indicator->setVisible(_state == State::LOADING);
}

void WebView::queueMissingResources()
{
    // Two rounds at most: the page's own, then what its style sheets name.
    if (!_document || _resourceRounds >= 2) return;
    bool queued = false;
    for (const std::string& url : _document->missingResources()) {
        // The limit covers both rounds together, as the count is reset only when a new page comes
        // in.
        if (_resourcesAsked >= kMaxResources) break;
        if (std::find(_resourceQueue.begin(), _resourceQueue.end(), url) != _resourceQueue.end()) continue;
        if (std::any_of(_resourceTasks.begin(), _resourceTasks.end(),
                        [&](const std::unique_ptr<FetchTask>& t) { return t->url() == url; }))
            continue;
        // Recorded as failed and not queued, so it uses up none of the allowance.
        if (!isFetchableURL(url, _limits)) {
            _resources->markFailed(url);
            continue;
        }
        _resourceQueue.push_back(url);
        ++_resourcesAsked;
        queued = true;
    }
    // A round counts only if it queued something. With resources in both rounds a page is built
    // three times: bare, with its own resources, and with those its style sheets named.
    if (queued) {
        ++_resourceRounds;
        _rebuildPending = true;
        schedulePoll();
    }
}

void WebView::resourceArrived(const std::string& url, const FetchResult& result)
{
    if (!result.ok) {
        logAt(LogLevel::Info, "webview: %s not loaded: %s", url.c_str(), result.error.c_str());
        _resources->markFailed(url);
        return;
    }
    // When the type is missing, .css anywhere in the address decides, so main.css?v=2 counts as a
    // style sheet. Whatever is left is tried as a picture.
    if (result.contentType == "text/css" || (result.contentType.empty() && url.find(".css") != std::string::npos)) {
        _resources->addStyleSheet(url, result.body);
        return;
    }
    if (!_resources->addImage(url, result.body))
        logAt(LogLevel::Info, "webview: %s is not a picture this view can show", url.c_str());
}

// ---- layout and tiles ----

void WebView::setScalesPageToFit(bool fit)
{
    if (fit == _scalesPageToFit) return;
    _scalesPageToFit = fit;
    relayout(true);
}

void WebView::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    // The size may be set before init has made the scroll view; only the node's own size changes
    // then.
    if (!_scrollView) return;
    _scrollView->setViewSize(size);
    relayout(true);
}

float WebView::getPageHeight() const
{
    // The document measures in pixels: 1500 at a scale of 2 is 750 design units. Without a page
    // the view's own height is given.
    return _document ? _document->height() / _renderScale : _contentSize.height;
}

const std::string& WebView::getTitle() const
{
    // The function returns a reference, so the case without a page needs a string that outlives
    // the call.
    static const std::string none;
    return _document ? _document->title() : none;
}

std::string WebView::getPageText() const { return _document ? _document->text() : std::string(); }

void WebView::relayout(bool keepScroll)
{
    if (!_scrollView) return;
    if (_loadingIndicator) _loadingIndicator->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
    const Size view = _contentSize;
    // With no page or a view under one unit there is nothing to lay out: the container shrinks to
    // the view and the offset goes back to the start.
    if (!_document || view.width < 1 || view.height < 1) {
        clearTiles();
        _scrollView->getContainer()->setContentSize(view);
        _scrollView->setContentOffset(Vec2(0, 0), false);
        return;
    }
    // Laid out again at the new size on the worker; the page shown stays until then.
    showDocument(_html, _htmlURL, keepScroll, _state == State::FAILED);
}

void WebView::placeDocument(bool keepScroll)
{
    clearTiles();
    const Size view = _contentSize;
    // Has to be read before the container is resized, since the lowest offset depends on its
    // height. In a view of 400 with content of 1000, the lowest is -600, so an offset of -450
    // means 150 down from the top.
    const float fromTop = _scrollView->getContentOffset().y - _scrollView->minContainerOffset().y;
    const int pagePx = _document->height();
    const Size content(view.width, std::max(view.height, pagePx / _renderScale));
    _scrollView->getContainer()->setContentSize(content);

    const Vec2 lo = _scrollView->minContainerOffset(), hi = _scrollView->maxContainerOffset();
    // Distance from the top is what is kept, because the offset itself is counted from the bottom.
    // If the content above grows to 1600, lo.y is -1200 and y becomes -1050, still 150 down; the
    // clamp handles a page that got shorter.
    const float y = keepScroll ? std::clamp(lo.y + fromTop, lo.y, hi.y) : lo.y;  // lo.y: the page's top
    _scrollView->setContentOffset(Vec2(0, y), false);
    // Needed even after setContentOffset: if the offset did not change, the scroll view may report
    // nothing, and the tiles were just cleared.
    updateTiles();
}

void WebView::clearTiles()
{
    for (Tile& t : _tiles) t.sprite->removeFromParent();
    _tiles.clear();
}

void WebView::scrollViewDidScroll(ScrollView*) { updateTiles(); }

// Runs on every scroll step, so it paints only tiles that came into range and drops those that
// left it, keeping memory tied to the view's height and not the page's.
void WebView::updateTiles()
{
    if (!_document || !_scrollView) return;
    const float pageHeight = _document->height() / _renderScale;
    const float offsetY = _scrollView->getContentOffset().y;
    const float viewH = _contentSize.height;
    // Page rows (design units, down from the top) on screen, and one screen more either way.
    const float top = pageHeight + offsetY - viewH;
    // For a page of 3000, a view of 400 and an offset of -1600, top is 1000 and the range runs
    // from 600 to 1800. Tiles 256 high would then give first 2 and last 7, out of 0 to 11.
    const float from = top - viewH, to = top + 2 * viewH;
    const int first = std::max(0, static_cast<int>(std::floor(from / kTileHeight)));
    const int last = std::min(static_cast<int>(std::ceil(pageHeight / kTileHeight)) - 1,
                              static_cast<int>(std::floor(to / kTileHeight)));

    _tiles.erase(std::remove_if(_tiles.begin(), _tiles.end(),
                                [&](const Tile& t) {
                                    if (t.index >= first && t.index <= last) return false;
                                    // The sprite leaves the container in the same step as its
                                    // record, so neither is left without the other.
                                    t.sprite->removeFromParent();
                                    return true;
                                }),
                 _tiles.end());

    const int tilePx = static_cast<int>(std::lround(kTileHeight * _renderScale));
    for (int k = first; k <= last; ++k) {
        if (std::any_of(_tiles.begin(), _tiles.end(), [k](const Tile& t) { return t.index == k; })) continue;
        const int y0 = k * tilePx;
        // The last tile is cut to what remains: with 1000 pixels of page and tiles of 256, tile 3
        // starts at 768 and is 232 high.
        const int h = std::min(tilePx, _document->height() - y0);
        if (h <= 0) continue;
        const std::vector<uint8_t> pixels = _document->paint(0, y0, _document->width(), h);
        // A tile that can't be painted or turned into a sprite leaves no record, so the next
        // update tries it again.
        if (pixels.empty()) continue;
        Texture2D* texture = Texture2D::createWithRGBA(pixels.data(), _document->width(), h, "webview:tile");
        Sprite* sprite = texture ? Sprite::createWithTexture(texture) : nullptr;
        if (!sprite) continue;
        // Anchored at its top-left corner, because tiles are counted down from the page's top
        // while y grows upwards; a shorter last tile then still lines up with the one above.
        sprite->setAnchorPoint(Vec2(0, 1));
        sprite->setScale(1.0f / _renderScale);
        sprite->setBlendFunc(BlendFunc::alphaPremultiplied());
        sprite->setPosition(Vec2(0, pageHeight - k * kTileHeight));
        _scrollView->getContainer()->addChild(sprite);
        _tiles.push_back({k, sprite});
    }
}

void WebView::draw(Renderer* renderer, const AffineTransform& transform)
{
    Color4B color = _panelColor;
    // The panel fades with the node: an alpha of 200 at a displayed opacity of 128 gives 100.
    color.a = static_cast<uint8_t>(color.a * _displayedOpacity / 255);
    renderer->drawSolidRect(transform, Rect(0, 0, _contentSize.width, _contentSize.height), color,
                            BlendFunc::alphaNonPremultiplied());
}

// ---- links ----

Vec2 WebView::toPage(const Vec2& p) const
{
    const float pageHeight = _document ? _document->height() / _renderScale : 0;
    const Vec2 offset = _scrollView->getContentOffset();
    // Undoes the scroll, then flips y, since page rows count down from the top. With a page of
    // 1000, an offset of -600 and a scale of 2, a point at y 350 is 1000 - 950 = 50 units down, or
    // pixel row 100.
    return Vec2((p.x - offset.x) * _renderScale, (pageHeight - (p.y - offset.y)) * _renderScale);
}

std::string WebView::linkAt(const Vec2& nodePoint) const
{
    if (!_document) return {};
    // The right and top edges are outside, matching the test in the touch listener.
    if (nodePoint.x < 0 || nodePoint.y < 0 || nodePoint.x >= _contentSize.width || nodePoint.y >= _contentSize.height)
        return {};
    const Vec2 page = toPage(nodePoint);
    return _document->linkAt(static_cast<int>(page.x), static_cast<int>(page.y));
}

// Returns the link found even if follow ignored it or handed it on, so the result tells what was
// hit and not what was opened.
std::string WebView::tapAt(const Vec2& nodePoint)
{
    std::string link = linkAt(nodePoint);
    if (!link.empty()) follow(link);
    return link;
}

void WebView::follow(const std::string& link)
{
    const std::string scheme = schemeOf(link);
    if (scheme != "https" && scheme != "http") {
        logAt(LogLevel::Info, "webview: link %s ignored", link.c_str());
        return;
    }
    // A link to a place on the page shown stays where it is.
    if (withoutFragment(link) == withoutFragment(_url) && link.find('#') != std::string::npos) return;
    // Without a site, as after loading a string with no base address, no link is opened in the
    // view. Links to other origins, and those isFetchableURL turns down, go to _openExternal.
    if (!_site.empty() && originOf(link) == _site && isFetchableURL(link, _limits)) {
        startPage(link);
        return;
    }
    if (_openExternal) _openExternal(link);
}

} // namespace engine
