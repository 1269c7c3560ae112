// The desktop web view: local pages shown as their text (HTML reduced to text, wrapped to fit, scrolling),
// the address forms it accepts and refuses, reloads, and the web page's button that hands off to the browser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WebView.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Drives one WebView through loadURL and reads back what it holds and what it shows. Local pages
// are first written to a temporary folder; a load then sets the page kind and text, fills the
// scroll view's container with labels and calls one of two callbacks, which add the address to
// finished or failed. Results are read right after the call with no frame run in between, so
// loading and layout have to finish inside it. The panel is 640 x 1000 with its anchor at the
// lower left corner, and the touch positions in the tests depend on that.
class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/webview-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // While headless, opening an address is logged and no browser starts. The flag belongs to
        // Device and not to this fixture, so TearDown has to set it back for later tests.
        Device::setHeadless(true);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        web = WebView::create();
        web->setAnchorPoint(Vec2(0, 0));
        web->setContentSize(Size(640, 1000));
        // Both lists grow through the whole test and are not cleared, so their sizes count the
        // loads since SetUp.
        web->setOnDidFinishLoading([this](WebView*, const std::string& url) { finished.push_back(url); });
        web->setOnDidFailLoading([this](WebView*, const std::string& url) { failed.push_back(url); });
        scene->addChild(web);
    }
    void TearDown() override
    {
        Director::destroyInstance();
        Device::setHeadless(false);
        fs::remove_all(dir);
    }

    // The name may hold folders, which are made first. An existing file is overwritten, which the
    // reload test relies on, and the stream closes before the path is returned, so the page can be
    // loaded at once.
    std::string write(const std::string& name, const std::string& text)
    {
        fs::path path = fs::path(dir) / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path.string();
    }
    // The labels of the page, top to bottom.
    std::vector<Label*> labels() const
    {
        std::vector<Label*> out;
        // The labels are collected anew on each call, since a load or a new layout can change
        // them. Children of other types are passed over.
        for (Node* n : web->getScrollView()->getContainer()->getChildren())
            if (auto* l = dynamic_cast<Label*>(n)) out.push_back(l);
        return out;
    }
    std::string shownText() const
    {
        std::string text;
        // Joining with a line break gives the page's text back only if a long page is split
        // between labels at line ends; a split inside a line would show up as an extra break.
        for (Label* l : labels()) text += (text.empty() ? "" : "\n") + l->getString();
        return text;
    }
    // Down and up at the same point as touch 0, sent straight to the dispatcher with no frame in
    // between.
    void tap(float x, float y)
    {
        EventDispatcher* d = Director::getInstance()->getEventDispatcher();
        d->handleTouch(EventTouch::EventCode::BEGAN, 0, Vec2(x, y));
        d->handleTouch(EventTouch::EventCode::ENDED, 0, Vec2(x, y));
    }

    std::string dir;
    Scene* scene = nullptr;
    WebView* web = nullptr;
    std::vector<std::string> finished, failed;
};

// The conversion is a static function, so this test needs neither the fixture nor a Director.
TEST(WebViewText, HTMLBecomesReadableText)
{
    struct Case {
        const char* html;
        const char* text;
    };
    // Rules the cases pin down: runs of white space shrink to one space except inside pre, and
    // three br in a row leave just one blank line. A non-breaking space survives next to an
    // ordinary one, an unknown entity stays as written, and a tag that is never closed is dropped
    // with the space before it.
    const Case cases[] = {
        {"<p>Hello <b>world</b></p><p>Two</p>", "Hello world\n\nTwo"},
        {"<html><head><title>News</title><style>p{color:red}</style><script>var a = '<p>';</script></head>"
         "<body><h1>Update</h1>New  \n  machines!<br>Soon</body></html>",
         "News\n\nUpdate\n\nNew machines!\nSoon"},
        {"&lt;3 &amp; caf&#233; &#x41;&#66; &nbsp;&copy; &bogus; & done", "<3 & caf\xC3\xA9 AB  \xC2\xA9 &bogus; & done"},
        {"a<!-- <p>hidden</p> -->b", "ab"},
        {"<ul><li>one</li><li>two</li></ul>", "\xE2\x80\xA2 one\n\xE2\x80\xA2 two"},
        {"<pre>x  =  1\n  y</pre>after", "x  =  1\n  y\nafter"},
        {"<table><tr><td>a</td><td>b</td></tr></table>", "a b"},
        {"unclosed <b", "unclosed"},
        {"a<br>b<br><br><br>c", "a\nb\n\nc"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(WebView::textFromHTML(c.html), c.text) << c.html;
}

TEST_F(WebViewTest, LocalPageShowsItsTextFromTheTop)
{
    std::string path = write("news.html",
                             "<!DOCTYPE html><html><body><h2>What's new</h2><p>Eleven machines.</p>"
                             "<script>alert('x')</script><p>Rooms &amp; toys</p></body></html>");
    web->loadURL(path);
    EXPECT_EQ(web->getPageKind(), WebView::PageKind::FILE);
    EXPECT_EQ(web->getURL(), path);
    // Paragraphs are set apart by a blank line, the script's content is gone and the entity is
    // decoded. The labels must show the same text, with no line added or lost.
    EXPECT_EQ(web->getPageText(), "What's new\n\nEleven machines.\n\nRooms & toys");
    EXPECT_EQ(shownText(), web->getPageText());
    EXPECT_EQ(finished, std::vector<std::string>{path});
    EXPECT_TRUE(failed.empty());
    ASSERT_FALSE(labels().empty());
    EXPECT_GT(labels()[0]->getContentSize().height, 0) << "the font was found";

    // Plain text files are shown as they are.
    std::string notes = write("notes.txt", "line <one>\n\tindented");
    web->loadURL("file://" + notes);
    // The tag and the tab stay in the page text. Only the labels turn the tab into four spaces, so
    // the two texts differ here.
    EXPECT_EQ(web->getPageText(), "line <one>\n\tindented");
    EXPECT_EQ(shownText(), "line <one>\n    indented");
}

TEST_F(WebViewTest, AddressFormsAcceptedAndRefused)
{
    std::string path = write("my pages/news.txt", "hello");
    // One file reached in four ways: as a plain path, with %20 for the space, with localhost and a
    // fragment, and with an upper-case scheme and a query.
    const std::string accepted[] = {path, "file://" + dir + "/my%20pages/news.txt",
                                    "file://localhost" + dir + "/my%20pages/news.txt#top",
                                    "FILE://" + dir + "/my%20pages/news.txt?x=1"};
    for (const std::string& url : accepted) {
        web->loadURL(url);
        EXPECT_EQ(web->getPageKind(), WebView::PageKind::FILE) << url;
        EXPECT_EQ(web->getPageText(), "hello") << url;
    }
    EXPECT_EQ(finished.size(), 4u);

    struct Refused {
        std::string url;
        std::string message;
    };
    // The first address has an accepted form but leads to no file; the others fail on their host
    // or scheme and get a different message.
    const Refused refused[] = {
        {dir + "/missing.html", "page not found: " + dir + "/missing.html"},
        {"file://example.com/news.txt", "cannot show the address file://example.com/news.txt"},
        {"javascript:alert(1)", "cannot show the address javascript:alert(1)"},
        {"ftp://example.com/news.txt", "cannot show the address ftp://example.com/news.txt"},
    };
    for (const Refused& r : refused) {
        // A capture for each address lets the count below mean exactly one line per refusal.
        LogCapture log;
        web->loadURL(r.url);
        EXPECT_EQ(web->getPageKind(), WebView::PageKind::ERROR) << r.url;
        EXPECT_NE(web->getPageText().find(r.message), std::string::npos) << web->getPageText();
        EXPECT_EQ(log.lines().size(), 1u) << r.url;
        EXPECT_TRUE(log.contains("webview: " + r.message)) << r.url;
        EXPECT_FALSE(web->openInBrowser());
    }
    EXPECT_EQ(failed.size(), 4u);
    // Still the four from the accepted addresses: a refused load calls the fail callback and not
    // the finish one.
    EXPECT_EQ(finished.size(), 4u);
}

TEST_F(WebViewTest, FittingWrapsAtThePanelWidth)
{
    std::string words;
    // Every word is followed by a space, the last one too: 10 words of 5 letters and 50 of 6 make
    // 410 characters with their spaces.
    for (int i = 0; i < 60; ++i) words += "word" + std::to_string(i) + " ";
    std::string path = write("long.txt", words);
    web->setContentSize(Size(300, 400));
    web->loadURL(path);

    // Unfitted: one long line, scrolling both ways.
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(shownText().find('\n'), std::string::npos);
    EXPECT_GT(labels()[0]->getContentSize().width, web->getScrollView()->getViewSize().width);
    EXPECT_EQ(web->getScrollView()->getDirection(), ScrollView::Direction::BOTH);

    // Called after the load, so the page already in place has to be laid out again.
    web->setScalesPageToFit(true);
    EXPECT_TRUE(web->getScalesPageToFit());
    std::string shown = shownText();
    EXPECT_GT(std::count(shown.begin(), shown.end(), '\n'), 5);
    for (Label* l : labels()) EXPECT_LE(l->getContentSize().width, web->getScrollView()->getViewSize().width);
    EXPECT_EQ(web->getScrollView()->getDirection(), ScrollView::Direction::VERTICAL);
    // Only the line breaks changed: every word is there, in order.
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    // Each break took the place of one space, so turning breaks into spaces restores the text. The
    // space after the last word is not shown and is added back.
    EXPECT_EQ(shown + " ", words);

    // A word longer than a line breaks inside it rather than running off the panel.
    web->loadURL(write("one.txt", std::string(200, 'w')));
    shown = shownText();
    EXPECT_GT(std::count(shown.begin(), shown.end(), '\n'), 0);
    // There is no space to replace here, so the breaks are pure additions, and taking them out
    // must leave all 200 letters.
    shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
    EXPECT_EQ(shown, std::string(200, 'w'));
}

TEST_F(WebViewTest, LongPageScrollsReloadKeepsThePlaceLoadGoesToTheStart)
{
    std::string text;
    for (int i = 0; i < 150; ++i) text += "line " + std::to_string(i) + "\n";
    std::string path = write("long.txt", text);
    web->setScalesPageToFit(true);
    web->loadURL(path);
    ScrollView* scroll = web->getScrollView();
    EXPECT_GT(labels().size(), 1u) << "a long page is split over several labels";
    EXPECT_GT(scroll->getContentSize().height, scroll->getViewSize().height);
    EXPECT_EQ(scroll->getContentOffset().y, scroll->minContainerOffset().y) << "the page starts at its top";

    // The minimum offset shows the top of the page and a larger y moves the page up, so this is
    // 500 units down from the top.
    scroll->setContentOffset(Vec2(0, scroll->minContainerOffset().y + 500));
    write("long.txt", "changed\n" + text);
    web->reload();
    EXPECT_EQ(web->getPageText().rfind("changed\n", 0), 0u);
    // The added line makes the page taller and moves the minimum offset, so the place is measured
    // from the top and not by the raw offset.
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y - scroll->minContainerOffset().y, 500.0f);
    EXPECT_EQ(finished.size(), 2u);

    web->loadURL(path);
    EXPECT_EQ(scroll->getContentOffset().y, scroll->minContainerOffset().y);

    // The page scrolls under the finger.
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    d->handleTouch(EventTouch::EventCode::BEGAN, 0, Vec2(300, 400));
    // From 400 to 700 the finger lifts the page by 300, starting at the top where the load above
    // left it. No frame runs before the check, so only the drag itself is measured.
    d->handleTouch(EventTouch::EventCode::MOVED, 0, Vec2(300, 700));
    d->handleTouch(EventTouch::EventCode::ENDED, 0, Vec2(300, 700));
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y - scroll->minContainerOffset().y, 300.0f);
}

TEST_F(WebViewTest, WebPageButtonOpensTheBrowser)
{
    const std::string url = "https://example.com/popup/andwhatsnew.html";
    web->loadURL(url);
    EXPECT_EQ(web->getPageKind(), WebView::PageKind::WEB);
    EXPECT_EQ(web->getPageText(), url);
    // Searching backwards from position 0 tests for a prefix; the labels may show more after the
    // address.
    EXPECT_EQ(shownText().rfind(url, 0), 0u);
    EXPECT_EQ(finished, std::vector<std::string>{url});

    // The button sits at the bottom centre of the panel; headless, the browser is logged and not started.
    {
        LogCapture log;
        // 320 is half the panel's width of 640, and 56 counts up from its bottom edge.
        tap(320, 56);
        EXPECT_TRUE(log.contains("openURL: " + url + " (headless, not opened)"));
    }
    {
        LogCapture log;
        // The tap goes to the point that just opened the browser, so only the hidden state can
        // stop it. The view is shown again afterwards, or the last check would pass merely because
        // it is hidden.
        web->setVisible(false);
        tap(320, 56);
        EXPECT_FALSE(log.contains("openURL"));
        web->setVisible(true);
    }
    // Loading a file page takes the button away.
    web->loadURL(write("a.txt", "a"));
    LogCapture log;
    tap(320, 56);
    EXPECT_FALSE(log.contains("openURL"));
}

} // namespace
