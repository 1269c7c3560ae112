// The news page's pieces and their life across lobbies. The page is only fetched when it is opened: building
// the lobby (after every game) never touches the network.
#include "WebviewManager.h"

#include "GameData.h"
#include "SceneKit.h"

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/HttpFetch.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/WebView.h"

namespace {

WebviewManager* g_instance = nullptr;
std::string g_override;
// Counts only together with a non-empty g_override; createWebview tests both before it loosens the
// limits.
bool g_overrideLoopbackHttp = false;

// Makes a text fit for a quoted HTML attribute. Each input character is looked at once, so the
// ampersands of the inserted entities are not escaped again.
std::string escape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// The page's own background while it loads (the offline page's too), so the view never stands empty and white.
const engine::Color4B kPaper(253, 246, 227, 255);

// "Loading the news" in the game's language, breathing while the page is fetched and laid out.
engine::Node* loadingIndicator()
{
    // Korean, Japanese, English: the same order as the texts in OfflinePage, since both arrays go
    // through GameData::inLanguage.
    static const char* const texts[3] = {"새 소식을 불러오는 중…", "お知らせを読み込み中…", "Loading the news…"};
    engine::Label* label = engine::Label::createWithTTF(GameData::inLanguage(texts), GameData::getUIFont(), 30);
    if (!label) return nullptr;
    label->setTextColor(engine::Color4B(74, 59, 42, 255));
    // One breath takes 1.2 seconds, and the opacity never goes below 90, so the text stays
    // readable.
    label->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(0.6f, 90), engine::FadeTo::create(0.6f, 255), nullptr)));
    return label;
}

} // namespace

WebviewManager* WebviewManager::get_instance()
{
    if (!g_instance) {
        g_instance = new WebviewManager();
        g_instance->init();
    }
    return g_instance;
}

void WebviewManager::releaseinstance()
{
    if (!g_instance) return;
    // The pieces go first, while the manager is certainly still alive; the destructor's own
    // dropPieces then finds only null pointers.
    g_instance->dropPieces();
    g_instance->release();
    // Cleared so that the next get_instance builds a new manager instead of returning the released
    // one.
    g_instance = nullptr;
}

WebviewManager::~WebviewManager() { dropPieces(); }

std::string WebviewManager::PageAddress()
{
    // The override is returned unchecked here; only the stored link has to pass isFetchableURL,
    // with the default limits.
    if (!g_override.empty()) return g_override;
    const std::string link = engine::UserDefault::getInstance()->getStringForKey(kNewsLinkKey, kDefaultNewsLink);
    if (engine::isFetchableURL(link, engine::FetchLimits())) return link;
    engine::logAt(engine::LogLevel::Warning,
                  "WebviewManager: \"%s\" is not an https address, the built-in page is used", link.c_str());
    return kDefaultNewsLink;
}

void WebviewManager::setPageAddressOverride(const std::string& url, bool allowLoopbackHttp)
{
    g_override = url;
    // An empty url also clears the flag, so going back to the normal address never keeps the
    // loopback permission.
    g_overrideLoopbackHttp = !url.empty() && allowLoopbackHttp;
}

std::string WebviewManager::OfflinePage(const std::string& url)
{
    struct Text {
        const char* title;
        const char* message;
        const char* retry;
    };
    static const Text texts[3] = {
        {"연결할 수 없습니다", "새 소식을 불러오지 못했습니다.<br>인터넷 연결을 확인한 뒤 다시 시도해 주세요.",
         "다시 시도"},
        {"接続できません", "お知らせを読み込めませんでした。<br>インターネット接続を確認して、もう一度お試しください。",
         "もう一度試す"},
        {"No connection", "The news could not be loaded.<br>Check your internet connection and try again.",
         "Try again"},
    };
    const Text& t = GameData::inLanguage(texts);
    // The retry button is a plain link to the address that was passed in. Only that address is
    // escaped; the texts are constants that carry their own line-break tags and must go in as they
    // are.
    return std::string("<html><head><title>") + t.title +
           "</title></head><body style=\"margin:0;background:#fdf6e3;font-family:sans-serif;color:#4a3b2a;"
           "text-align:center\"><div style=\"padding:120px 24px 0\"><div style=\"font-size:64px;color:#c9b79c\">"
           "&#x2601;</div><h1 style=\"font-size:26px;margin:16px 0\">" +
           t.title + "</h1><p style=\"font-size:17px;line-height:1.5\">" + t.message +
           "</p><p style=\"margin-top:40px\"><a href=\"" + escape(url) +
           "\" style=\"display:inline-block;padding:12px 28px;background:#ff8a3d;color:white;border-radius:24px;"
           "text-decoration:none;font-weight:bold\">" +
           t.retry + "</a></p></div></body></html>";
}

// Gives back the references createWebview took and returns to the closed, hidden state. The
// pointers are nulled, so calling it again does nothing.
void WebviewManager::dropPieces()
{
    engine::Node* pieces[] = {webView, topBar, closeMenu};
    for (engine::Node* piece : pieces) {
        if (!piece) continue;
        // Off the parent first, while the reference held here still keeps the piece alive for the
        // release that follows.
        piece->removeFromParent();
        piece->release();
    }
    webView = nullptr;
    topBar = nullptr;
    closeMenu = nullptr;
    // Never retained here: the item belongs to closeMenu, so its pointer must not outlive the
    // menu's.
    closeItem = nullptr;
    isOpen = 0;
    hidden = 1;
}

void WebviewManager::createWebview(engine::Node* parent, int z)
{
    // Runs before the parent is checked, so a null parent still clears the old set and leaves
    // none.
    dropPieces();
    if (!parent) return;
    visibleSize = engine::Director::getInstance()->getVisibleSize();
    const float W = visibleSize.width, H = visibleSize.height;

    topBar = kit::picture("webview/blackbar_logover.png");
    topBar->setAnchorPoint(engine::Vec2(0, 1));
    const float barWidth = topBar->getContentSize().width;
    // Stretches the bar to the full width: a 320 wide picture in a 640 wide view gets a scale of
    // 2. A picture without width is left unscaled.
    if (barWidth > 0) topBar->setScaleX(W / barWidth);
    topBar->setPosition(0, H);

    closeItem = kit::button("webview/button_x.png", "webview/button_x_pushed.png", [this] { CloseWebview(); });
    // Without a button picture the menu is empty but still exists, as the code below positions,
    // retains and adds it regardless.
    closeMenu = closeItem ? engine::Menu::createWithItem(closeItem) : engine::Menu::create();
    float closeHeight = 0;
    if (closeItem) {
        closeItem->setAnchorPoint(engine::Vec2(1, 1));
        closeItem->setPosition(W, H);
        closeHeight = closeItem->getContentSize().height;
    }
    closeMenu->setPosition(0, 0);

    webView = engine::WebView::create();
    webView->setAnchorPoint(engine::Vec2(0, 0));
    webView->setPosition(0, 0);
    // The view fills the space under the close button: with H at 1136 and a button 80 high it is
    // 1056 high. Without a button it takes the whole height.
    webView->setContentSize(engine::Size(W, H - closeHeight));
    webView->setScalesPageToFit(true);
    webView->setPanelColor(kPaper);
    webView->setLoadingIndicator(loadingIndicator());
    engine::FetchLimits limits;
    // Plain http on loopback is allowed only while an override is set, so a stored link never
    // gains it.
    limits.allowLoopbackHttp = !g_override.empty() && g_overrideLoopbackHttp;
    webView->setFetchLimits(limits);
    webView->setErrorPage([](const std::string& url, const std::string&) { return OfflinePage(url); });
    webView->setURL(PageAddress());

    for (engine::Node* piece : {static_cast<engine::Node*>(webView), static_cast<engine::Node*>(topBar),
                                static_cast<engine::Node*>(closeMenu)}) {
        // This reference is separate from the parent's, so the pointers stay valid even if the
        // lobby is torn down first; dropPieces releases it.
        piece->retain();
        parent->addChild(piece, z);
    }
    showPieces(false);
}

void WebviewManager::showPieces(bool shown)
{
    if (webView) webView->setVisible(shown);
    if (topBar) topBar->setVisible(shown);
    if (closeMenu) {
        closeMenu->setVisible(shown);
        // The menu is disabled as well as hidden, so an unseen close button cannot take a touch.
        closeMenu->setEnabled(shown);
    }
    hidden = shown ? 0 : 1;
}

void WebviewManager::openWebview()
{
    if (!webView) return;
    isOpen = 1;
    // The view already has its address from createWebview or the last close, so a reload is
    // enough. There is no check for an open page: a second call fetches again.
    webView->reload();
    showPieces(true);
}

void WebviewManager::CloseWebview()
{
    // Does nothing before the first open, after a close, or once the pieces are dropped, as
    // dropPieces resets isOpen.
    if (isOpen != 1 || !webView) return;
    // Back to the start address; it is fetched again the next time the page opens.
    webView->setURL(PageAddress());
    showPieces(false);
    isOpen = 0;
}
