// The news page on the lobby: built hidden at every lobby set-up without touching the network, one set of pieces
// however many lobbies were built, opened by the more button with a fresh fetch each time, closed by its button or
// the back key back to the start address, the page address setting, and the "no connection" page.
#include "LobbyFixture.h"

#include "tests/support/LoopbackServer.h"

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/WebView.h"

#include <chrono>
#include <thread>

namespace {

using engine::Vec2;
using testsupport::LoopbackServer;

class WebviewManagerTest : public LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        ASSERT_TRUE(server.ok());
        picture("webview/blackbar_logover.png", 320, 80);
        picture("webview/button_x.png", 80, 80);
        picture("webview/button_x_pushed.png", 80, 80);
        server.page("/popup/andwhatsnew.html", "<body style=\"margin:0\"><a href=\"more.html\" "
                                               "style=\"display:block;height:300px\">More news</a><p>Start</p></body>");
        server.page("/popup/more.html", "<body><p>More</p></body>");
        WebviewManager::setPageAddressOverride(server.url("/popup/andwhatsnew.html"), true);
    }
    void TearDown() override
    {
        WebviewManager::setPageAddressOverride("", false);
        LobbyFixture::TearDown();
    }

    // Frames until the page is in (its fetch answers on another thread).
    bool loaded(engine::WebView* web)
    {
        for (int i = 0; i < 1000; ++i) {
            if (web->getState() != engine::WebView::State::LOADING && web->pendingResources() == 0) return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // The news page's pieces in a node's children.
    static int webViewsIn(engine::Node* node)
    {
        int n = 0;
        for (engine::Node* child : node->getChildren()) n += dynamic_cast<engine::WebView*>(child) != nullptr;
        return n;
    }

    LoopbackServer server;
};

TEST_F(WebviewManagerTest, EveryLobbyGetsOneHiddenSetAndNothingIsFetchedUntilItOpens)
{
    MainScene* first = openLobby();
    ASSERT_NE(first, nullptr);
    WebviewManager* news = WebviewManager::get_instance();
    EXPECT_EQ(first->getWebview(), news);
    EXPECT_EQ(webViewsIn(first), 1);
    EXPECT_EQ(news->webView->getParent(), first);
    EXPECT_EQ(news->webView->getLocalZOrder(), 9);
    EXPECT_EQ(news->hidden, 1);
    EXPECT_EQ(news->isOpen, 0);
    EXPECT_FALSE(news->webView->isVisible());
    EXPECT_FALSE(news->topBar->isVisible());
    EXPECT_FALSE(news->closeMenu->isVisible());

    // Placement: the bar across the top, the close button in the corner, the page below them.
    const engine::Size vs = director()->getVisibleSize();
    EXPECT_FLOAT_EQ(news->topBar->getBoundingBox().size.width, vs.width);
    EXPECT_FLOAT_EQ(news->topBar->getBoundingBox().getMaxY(), vs.height);
    EXPECT_FLOAT_EQ(news->closeItem->getBoundingBox().getMaxX(), vs.width);
    EXPECT_FLOAT_EQ(news->webView->getContentSize().height, vs.height - 80);

    // A second lobby: a fresh set on it, one set only.
    MainScene* second = openLobby();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(webViewsIn(second), 1);
    EXPECT_EQ(news->webView->getParent(), second);
    EXPECT_TRUE(server.requests().empty());

    // Closing what was never opened does nothing.
    news->CloseWebview();
    EXPECT_EQ(news->hidden, 1);
    EXPECT_EQ(news->isOpen, 0);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(WebviewManagerTest, EachOpeningFetchesAgainAndClosingGoesBackToTheStart)
{
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    WebviewManager* news = l->getWebview();
    const std::string start = server.url("/popup/andwhatsnew.html");

    l->doMoreGame();
    EXPECT_EQ(news->hidden, 0);
    EXPECT_EQ(news->isOpen, 1);
    EXPECT_TRUE(news->webView->isVisible() && news->topBar->isVisible() && news->closeMenu->isVisible());
    ASSERT_TRUE(loaded(news->webView));
    EXPECT_EQ(news->webView->getPageText(), "More news Start");

    // The site's own link, tapped on the screen, opens in the page.
    tap(news->webView->convertToWorldSpace(Vec2(100, news->webView->getContentSize().height - 50)));
    ASSERT_TRUE(loaded(news->webView));
    EXPECT_EQ(news->webView->getURL(), server.url("/popup/more.html"));

    // Its close button closes it, back to the start address.
    tap(news->closeItem->convertToWorldSpaceAR(Vec2()));
    EXPECT_EQ(news->hidden, 1);
    EXPECT_EQ(news->isOpen, 0);
    EXPECT_FALSE(news->webView->isVisible());
    EXPECT_EQ(news->webView->getURL(), start);

    l->doMoreGame();
    ASSERT_TRUE(loaded(news->webView));
    EXPECT_EQ(news->webView->getPageText(), "More news Start");
    EXPECT_EQ(server.count("/popup/andwhatsnew.html"), 2);

    // The back key closes the page first, and nothing else.
    backKey();
    EXPECT_EQ(news->hidden, 1);
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    EXPECT_EQ(l->getPopupPanel(), nullptr);
}

TEST_F(WebviewManagerTest, ThePageAddressIsASettingAndOnlyHttpsIsTaken)
{
    WebviewManager::setPageAddressOverride("", false);
    EXPECT_EQ(WebviewManager::PageAddress(), WebviewManager::kDefaultNewsLink);
    store()->setStringForKey(WebviewManager::kNewsLinkKey, "https://news.example/popup/andwhatsnew.html");
    EXPECT_EQ(WebviewManager::PageAddress(), "https://news.example/popup/andwhatsnew.html");

    engine::LogCapture log;
    for (const char* refused : {"http://news.example/popup/andwhatsnew.html", "file:///etc/passwd",
                                "javascript:alert(1)", "http://127.0.0.1:8080/x"}) {
        store()->setStringForKey(WebviewManager::kNewsLinkKey, refused);
        EXPECT_EQ(WebviewManager::PageAddress(), WebviewManager::kDefaultNewsLink) << refused;
    }
    EXPECT_TRUE(log.contains("is not an https address"));

    // Plain http from the stored setting is refused even on the loopback address: only the test setting allows it.
    store()->setStringForKey(WebviewManager::kNewsLinkKey, server.url("/popup/andwhatsnew.html"));
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getWebview()->webView->getURL(), WebviewManager::kDefaultNewsLink);
    EXPECT_FALSE(l->getWebview()->webView->getFetchLimits().allowLoopbackHttp);
}

TEST_F(WebviewManagerTest, AFailedFetchShowsNoConnectionInTheGamesLanguage)
{
    LoopbackServer* closed = new LoopbackServer();
    const std::string gone = closed->url("/popup/andwhatsnew.html");
    delete closed;
    WebviewManager::setPageAddressOverride(gone, true);

    struct Case {
        int lang;
        const char* title;
    };
    for (const Case& c : {Case{LANG_KOREAN, "연결할 수 없습니다"}, Case{LANG_JAPANESE, "接続できません"},
                          Case{LANG_ENGLISH, "No connection"}}) {
        GameData::setLanguage(c.lang);
        MainScene* l = openLobby();
        ASSERT_NE(l, nullptr);
        engine::WebView* web = l->getWebview()->webView;
        l->doMoreGame();
        ASSERT_TRUE(loaded(web));
        EXPECT_EQ(web->getState(), engine::WebView::State::FAILED);
        EXPECT_EQ(web->getTitle(), c.title);
        // Its retry button is a link to the start address: in the site, so it fetches again in the view.
        EXPECT_EQ(web->linkAt(Vec2(320, web->getContentSize().height / 2)), "");
        bool retry = false;
        for (float y = 0; y < web->getContentSize().height && !retry; y += 10)
            retry = web->linkAt(Vec2(320, y)) == gone;
        EXPECT_TRUE(retry) << c.title;
    }
}

} // namespace
