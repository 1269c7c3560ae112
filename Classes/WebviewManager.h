// The news page: a full-screen web view under a dark bar with a close button, built hidden on the lobby and
// shown by the options popup's more button. One instance for the process; each lobby gets fresh pieces.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
class WebView;
} // namespace engine

class WebviewManager : public engine::Layer {
public:
    static WebviewManager* get_instance();
    static void releaseinstance();

    // Builds the bar, the close button and the view on parent at z, hidden. The pieces of an earlier lobby
    // are taken off it first, so a lobby built again holds one set and nothing points into the old one.
    void createWebview(engine::Node* parent, int z);
    // Shows the three pieces and fetches the page again from its start address.
    void openWebview();
    // Only while open: hides the pieces and puts the view back on the start address.
    void CloseWebview();

    // The page address: the store's "NewsLink" when it is an https address, else the built-in one.
    static std::string PageAddress();
    static constexpr const char* kNewsLinkKey = "NewsLink";
    static constexpr const char* kDefaultNewsLink = "https://www.quorvintide.com/popup/andwhatsnew.html";
    // An address for this run instead (tests, the desktop's --news-url); empty goes back to PageAddress().
    // allowLoopbackHttp lets a plain http address on the loopback address through: for test servers only.
    static void setPageAddressOverride(const std::string& url, bool allowLoopbackHttp);

    // The "no connection" page in the game's language.
    static std::string OfflinePage(const std::string& url);

    engine::Size visibleSize;
    engine::WebView* webView = nullptr;  // the three pieces are retained here while they exist
    engine::Sprite* topBar = nullptr;
    engine::MenuItemImage* closeItem = nullptr;
    engine::Menu* closeMenu = nullptr;
    uint8_t isOpen = 0;
    int hidden = 1;

private:
    WebviewManager() = default;
    ~WebviewManager() override;
    void dropPieces();
    void showPieces(bool shown);
};
