// The web view on the real engine (a null GL view: real nodes, textures and touches) against a server on the
// loopback address that each test starts: a page with its style sheet and picture, the error page, in-site links
// that navigate and other links that go to the browser, and a long page scrolled through a few textures at a time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WebView.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PngBytes.h"

using namespace engine;
using testsupport::LoopbackServer;

namespace {

// A small PNG, encoded in memory.
std::string pngBytes(int w, int h) { return testsupport::pngBytes(w, h, 30, 160, 90); }

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok());
        Device::setHeadless(true);
        view = GLView::createNull();
        Director::getInstance()->setOpenGLView(view);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        web = WebView::create();
        web->setAnchorPoint(Vec2(0, 0));
        web->setContentSize(Size(640, 1000));
        FetchLimits limits;
        limits.allowLoopbackHttp = true;
        limits.timeoutMs = 3000;
        web->setFetchLimits(limits);
        web->setOpenExternal([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        web->setOnDidFinishLoading([this](WebView*, const std::string& url) { finished.push_back(url); });
        web->setOnDidFailLoading([this](WebView*, const std::string& url) { failed.push_back(url); });
        scene->addChild(web);
        frames(1);
    }
    void TearDown() override
    {
        Director::destroyInstance();
        delete view;
        Device::setHeadless(false);
    }

    // Runs frames until the condition holds (or five seconds pass); the fetches answer on their own threads.
    bool until(const std::function<bool()>& done)
    {
        for (int i = 0; i < 1000; ++i) {
            if (done()) return true;
            Director::getInstance()->mainLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    bool settled()
    {
        return until([this] { return web->getState() != WebView::State::LOADING && web->pendingResources() == 0; });
    }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }
    static void touch(const Vec2& at)
    {
        EventDispatcher* d = Director::getInstance()->getEventDispatcher();
        d->handleTouch(EventTouch::EventCode::BEGAN, 0, at);
        d->handleTouch(EventTouch::EventCode::ENDED, 0, at);
    }

    LoopbackServer server;
    GLView* view = nullptr;
    Scene* scene = nullptr;
    WebView* web = nullptr;
    std::vector<std::string> opened, finished, failed;
};

} // namespace

TEST_F(WebViewTest, APageArrivesWithItsStyleSheetAndPicture)
{
    server.page("/news.html",
                "<html><head><title>What's new</title><link rel=stylesheet href=\"css/site.css\"></head>"
                "<body><h1>Version 2</h1><p class=tall>New machines!</p><img src=\"img/toy.png\"></body></html>");
    server.route("/css/site.css", {200, "text/css", ".tall { height: 3000px; }"});
    server.route("/img/toy.png", {200, "image/png", pngBytes(120, 80)});

    web->loadURL(server.url("/news.html"));
    EXPECT_EQ(web->getState(), WebView::State::LOADING);
    ASSERT_TRUE(settled());
    EXPECT_EQ(web->getState(), WebView::State::READY);
    EXPECT_EQ(web->getTitle(), "What's new");
    EXPECT_EQ(web->getPageText(), "Version 2 New machines!");
    EXPECT_EQ(finished, std::vector<std::string>{server.url("/news.html")});
    EXPECT_EQ(server.count("/css/site.css"), 1);
    EXPECT_EQ(server.count("/img/toy.png"), 1);
    // The sheet's rule made the page tall: it was built again once the sheet was in.
    EXPECT_GT(web->getPageHeight(), 3000.0f);
    EXPECT_EQ(web->getSite(), "http://127.0.0.1:" + std::to_string(server.port()));

    // Reloading fetches the page again; what was already fetched comes from memory.
    web->reload();
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.count("/news.html"), 2);
    EXPECT_EQ(server.count("/css/site.css"), 1);
}

TEST_F(WebViewTest, AFailedFetchShowsTheErrorPage)
{
    server.route("/missing.html", {404, "text/html", "<p>not here</p>"});
    web->setErrorPage([](const std::string&, const std::string& reason) {
        return "<h1>No connection</h1><p>" + reason + "</p>";
    });

    web->loadURL(server.url("/missing.html"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(web->getState(), WebView::State::FAILED);
    EXPECT_EQ(web->getError(), "the server answered 404");
    EXPECT_EQ(web->getPageText(), "No connection the server answered 404");
    EXPECT_EQ(failed, std::vector<std::string>{server.url("/missing.html")});
    EXPECT_GT(web->tileCount(), 0u);

    // An address that is not https is refused before anything is sent.
    const size_t asked = server.requests().size();
    web->loadURL("http://news.example/popup/andwhatsnew.html");
    EXPECT_EQ(web->getState(), WebView::State::FAILED);
    EXPECT_EQ(web->getError(), "only https pages can be shown");
    EXPECT_EQ(server.requests().size(), asked);

    // Not a page at all.
    server.route("/file.zip", {200, "application/zip", "PK"});
    web->loadURL(server.url("/file.zip"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(web->getState(), WebView::State::FAILED);
    EXPECT_EQ(web->getError(), "not a web page (application/zip)");
}

TEST_F(WebViewTest, InSiteLinksNavigateAndOtherLinksGoToTheBrowser)
{
    const std::string block = "style=\"display:block;height:100px\"";
    server.page("/news.html", "<body style=\"margin:0\">"
                              "<a href=\"second.html\" " + block + ">Second</a>"
                              "<a href=\"https://store.example/app\" " + block + ">Store</a>"
                              "<a href=\"mailto:team@news.example\" " + block + ">Mail</a>"
                              "<a href=\"#top\" " + block + ">Top</a>"
                              "<p " + block + ">plain text</p></body>");
    server.page("/second.html", "<body><p>Second page</p></body>");
    web->loadURL(server.url("/news.html"));
    ASSERT_TRUE(settled());

    // The view's top is at y 1000; each link is a 100-unit band from there down.
    auto band = [](int k) { return Vec2(50, 1000 - 50 - 100 * k); };
    EXPECT_EQ(web->linkAt(band(0)), server.url("/second.html"));
    EXPECT_EQ(web->linkAt(band(4)), "");

    EXPECT_EQ(web->tapAt(band(1)), "https://store.example/app");
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app"});
    web->tapAt(band(2));  // neither navigated nor opened
    web->tapAt(band(3));
    web->tapAt(band(4));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(web->getURL(), server.url("/news.html"));

    // A real touch on the first band: the site's own link opens in the view.
    touch(band(0));
    ASSERT_TRUE(settled());
    EXPECT_EQ(web->getURL(), server.url("/second.html"));
    EXPECT_EQ(web->getPageText(), "Second page");
    EXPECT_EQ(opened.size(), 1u);

    // The site is where the view was opened; a link from another origin on it goes out.
    server.page("/third.html", "<body style=\"margin:0\"><a href=\"http://localhost:" + std::to_string(server.port()) +
                                   "/second.html\" " + block + ">same server, other origin</a></body>");
    web->loadURL(server.url("/third.html"));
    ASSERT_TRUE(settled());
    web->tapAt(band(0));
    EXPECT_EQ(opened.back(), "http://localhost:" + std::to_string(server.port()) + "/second.html");
}

TEST_F(WebViewTest, ALongPageScrollsThroughAFewTexturesAtATime)
{
    std::string html = "<body>";
    for (int i = 0; i < 400; ++i) html += "<p>Line " + std::to_string(i) + " of the news.</p>";
    html += "</body>";
    server.page("/long.html", html);
    web->loadURL(server.url("/long.html"));
    ASSERT_TRUE(settled());
    const float pageHeight = web->getPageHeight();
    ASSERT_GT(pageHeight, 10000.0f);

    // From the top: the screen and one screen below, never the whole page.
    ScrollView* scroll = web->getScrollView();
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, scroll->minContainerOffset().y);
    const size_t atTop = web->tileCount();
    EXPECT_GE(atTop, 4u);
    EXPECT_LE(atTop, 9u);

    // To the end: textures follow, still only around the screen.
    scroll->setContentOffset(Vec2(0, scroll->maxContainerOffset().y), false);
    EXPECT_LE(web->tileCount(), 9u);
    bool bottomTile = false;
    for (Node* n : scroll->getContainer()->getChildren())
        if (n->getPositionY() - n->getBoundingBox().size.height <= 1.0f) bottomTile = true;
    EXPECT_TRUE(bottomTile);

    // A reload starts at the top again.
    web->reload();
    ASSERT_TRUE(settled());
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, scroll->minContainerOffset().y);
}

TEST_F(WebViewTest, ADragScrollsThePageAndFollowsNoLink)
{
    std::string html = "<body style=\"margin:0\"><a href=\"second.html\" style=\"display:block;height:3000px\">x</a></body>";
    server.page("/news.html", html);
    server.page("/second.html", "<p>second</p>");
    web->loadURL(server.url("/news.html"));
    ASSERT_TRUE(settled());
    ScrollView* scroll = web->getScrollView();
    const float top = scroll->getContentOffset().y;

    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    d->handleTouch(EventTouch::EventCode::BEGAN, 0, Vec2(300, 300));
    for (int i = 1; i <= 10; ++i) {
        frames(1);
        d->handleTouch(EventTouch::EventCode::MOVED, 0, Vec2(300, 300 + 40.0f * i));
    }
    frames(10);
    d->handleTouch(EventTouch::EventCode::ENDED, 0, Vec2(300, 700));
    frames(30);
    EXPECT_GT(scroll->getContentOffset().y, top + 300);
    EXPECT_EQ(web->getURL(), server.url("/news.html"));
    EXPECT_EQ(server.count("/second.html"), 0);
}

TEST_F(WebViewTest, APageAsksForAtMostSoManyResources)
{
    std::string html = "<body>";
    for (int i = 0; i < 50; ++i) html += "<img src=\"img/" + std::to_string(i) + ".png\">";
    html += "</body>";
    server.page("/many.html", html);
    web->loadURL(server.url("/many.html"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.requests().size(), 1 + WebView::kMaxResources);
}

TEST_F(WebViewTest, WithAWindowAPageIsBuiltOffTheFrameAndALoadingStateShowsMeanwhile)
{
    Device::setHeadless(false);
    Node* indicator = Node::create();
    web->setLoadingIndicator(indicator);
    EXPECT_FALSE(indicator->isVisible());

    // The page the parser used to overflow the stack with: handed over, and the call returns before it is read.
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += "<table><tr><td>";
    web->loadHTMLString("<p>News of the day</p>" + deep + "deep", "https://news.example/");
    EXPECT_EQ(web->getState(), WebView::State::LOADING);
    EXPECT_TRUE(web->isBuilding());
    EXPECT_EQ(web->getPageText(), "");
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_TRUE(finished.empty());

    // Frames go on until the worker is done; the page is then shown on a frame of its own.
    ASSERT_TRUE(settled());
    EXPECT_EQ(web->getState(), WebView::State::READY);
    EXPECT_EQ(web->getPageText(), "News of the day");
    EXPECT_FALSE(indicator->isVisible());
    EXPECT_EQ(finished, std::vector<std::string>{"https://news.example/"});
    EXPECT_GT(web->tileCount(), 0u);

    // A page replaced while it is built is never shown.
    web->loadHTMLString("<p>first</p>", "https://news.example/1");
    web->loadHTMLString("<p>second</p>", "https://news.example/2");
    ASSERT_TRUE(settled());
    EXPECT_EQ(web->getPageText(), "second");
    EXPECT_EQ(finished.back(), "https://news.example/2");
}
