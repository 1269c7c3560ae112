// The shop popup: a crane tab with the random crane draw and a room tab with the rooms for sale, opened over the
// lobby's popup layer or over the play scene. One instance for the whole run; each opening builds its nodes on
// the host it is given, and the popup forgets them by itself when that host leaves the stage.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "SceneKit.h"

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class Label;
class Layer;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
} // namespace engine

class DataManager;
class ScrollMenu;

class InAppManager : public engine::ScrollViewDelegate {
public:
    static constexpr int kTabCranes = 1;
    static constexpr int kTabRooms = 2;
    static constexpr int kListRows = 10;     // the first ten rooms by sort key are for sale
    static constexpr int kDrawPrice = 1000;  // cubes per crane draw
    static constexpr int kMaxCraneLevel = 10;
    // Tags in effectLayer of what a finished draw leaves behind until the tab is rebuilt.
    static constexpr int kTagResultBackdrop = 1;
    static constexpr int kTagDrawnCrane = 2;

    static InAppManager* getInstance();
    static void releaseInstance();

    // --- the frame ---
    // Opens on `host` with base z order z, on tab 1 (cranes) or 2 (rooms); only records host and z while open.
    void CreateInAppPop(engine::Node* host, int z, int tab);
    void CloseInAppPop();
    void CreateCrane();
    void CreateRoom();

    // --- the room tab ---
    void CreateScroll(int type, int z);
    void CreateScorllUI(int type, int count);
    // The room at list position i is not owned and the cubes cover its price (the lobby's shop alert asks too).
    bool CheckRoom(int i) const;
    void BuyRoom(int i);

    // --- the crane draw (InAppManagerDraw.cpp) ---
    void CreateGacha();
    // 1 draw, 2 show the result, 3 close the result, 4 one step of the power count-up.
    void BuyCrane(int step);

    // --- what the hosting scene's per-frame tick does while the popup is open ---
    // Copies the host's gold and cube texts into the popup (gold green while the boost runs) and throws the
    // draw's stars.
    void HostTick(const std::string& goldText, const std::string& cubeText);
    bool isOpen() const { return canOpen == 0 && shopBg; }
    bool isOpenOn(const engine::Node* node) const { return isOpen() && host.get() == node; }
    // The host left the stage (scene replaced or popup layer emptied): forget every node and allow an opening.
    void HostLeft();

    void scrollViewDidScroll(engine::ScrollView*) override {}

    // --- the popup's record; public so that the hosts' tutorial and the tests can reach the elements ---
    DataManager* dataManager = nullptr;
    engine::RefPtr<engine::Node> host;
    engine::Size visibleSize;
    engine::RefPtr<engine::Sprite> shopBg;
    engine::RefPtr<engine::MenuItemImage> tabCrane;
    engine::RefPtr<engine::MenuItemImage> tabRoom;
    std::array<engine::RefPtr<engine::MenuItemImage>, kListRows> roomBuyButtons;
    std::array<engine::RefPtr<engine::Label>, kListRows> roomPriceLabels;
    std::array<engine::RefPtr<engine::Sprite>, kListRows> roomBadges;
    engine::RefPtr<engine::Sprite> drawMachine;
    engine::RefPtr<engine::Sprite> drawBox;
    engine::RefPtr<engine::Sprite> drawFlash;
    engine::RefPtr<engine::Sprite> drawBadge;
    // The draw's result: its panel and dimmer in effectLayer.
    kit::Popup result;
    engine::RefPtr<engine::MenuItemImage> btnDraw;
    engine::RefPtr<engine::MenuItemImage> btnResultDone;
    engine::RefPtr<engine::Label> powerLabel;
    engine::RefPtr<engine::Label> powerText;  // the result's "Lv.a -> Lv.b" line
    int powerTarget = 0;
    int powerStart = 0;
    int powerStep = 0;
    engine::RefPtr<engine::MenuItemImage> btnBack;
    engine::RefPtr<engine::Menu> tabMenu;
    engine::RefPtr<engine::Label> goldLabel;
    engine::RefPtr<engine::Label> cubeLabel;
    engine::RefPtr<engine::ScrollView> listView;
    engine::RefPtr<ScrollMenu> listMenu;
    engine::RefPtr<engine::Layer> listContainer;
    engine::RefPtr<engine::Layer> tabLayer;
    engine::RefPtr<engine::Layer> effectLayer;
    int canOpen = 1;
    int baseZ = 0;
    int drawnCrane = 0;     // 0-based crane index of the last draw
    int drawnFromLevel = 0;  // its level before the draw (0: a new crane)
    int drawRunning = 0;
    int drawFrameCount = 0;
    std::vector<int> drawCandidates;

private:
    InAppManager();
    ~InAppManager() override;
    InAppManager(const InAppManager&) = delete;
    InAppManager& operator=(const InAppManager&) = delete;

    void setTabImages(int shownTab);
    // Removes every node of the popup from the stage and forgets it.
    void dropNodes(bool removeFromStage);
    // Forgets the crane tab's pieces (the draw and its result); their nodes go with the layers that hold them.
    void forgetCraneTab();
    void drawShow();
    void drawCountStep();
    void drawCloseResult();
    void throwStar();

    // A small node on the host that tells the popup when the host leaves the stage.
    engine::RefPtr<engine::Node> hostWatch;
};
