// The shop popup's frame (opening, tabs, labels, closing, what it does when its host goes away) and its room
// tab: the first ten rooms by sort key with their badges, prices and owned marks, and buying them.
#include "InAppManager.h"

#include "DataManager.h"
#include "GameData.h"
#include "SceneKit.h"
#include "ScrollMenu.h"
#include "SoundManager.h"
#include "TextFormat.h"

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

using engine::Vec2;
using namespace kit;

namespace {

// Builds the shop on whatever node the caller hands in and tears it down again, by the back button
// or because that node left the stage. CreateInAppPop puts up the frame and ends by calling
// CreateRoom or CreateCrane, which swap the contents and do nothing unless isOpen() holds. Buying
// a room goes through BuyRoom, which changes the data and then rebuilds the room tab from it. The
// tutorial step, kept in DataManager, is read and moved on along the way, so the order of saves
// and rebuilds matters. Every way out ends in dropNodes, which clears the element references and
// the draw's counters.
InAppManager* g_instance = nullptr;

const engine::Color4B kBlack(0, 0, 0, 255);
const engine::Color4B kWhite(255, 255, 255, 255);
const engine::Color4B kGreen(0, 255, 0, 255);

constexpr float kListHeight = 923.0f;
// Ten rows at this pitch make 1720, the content height written out in CreateScroll, so a change to
// the pitch or to kListRows has to be carried over there.
constexpr float kRowPitch = 172.0f;

// Lives on the host while the popup is open; when the host leaves the stage (its scene replaced, the layer
// emptied) the popup lets go of every node it built there, so the next opening starts clean.
class HostWatch : public engine::Node {
public:
    static HostWatch* create()
    {
        return engine::create(new HostWatch(), &HostWatch::init);
    }
    // dropNodes clears this before it takes the watch off the stage. Otherwise a normal close
    // would set off onExit, run HostLeft in the middle of dropNodes and turn lobbyState 1 into 0,
    // where CloseInAppPop wants 2.
    bool armed = true;

    void onExit() override
    {
        engine::Node::onExit();
        if (armed) {
            // Disarmed before the call, so one departure is reported once.
            armed = false;
            InAppManager::getInstance()->HostLeft();
        }
    }
};

// One beat lasts half a second: down to 0.9 of the size and back to full.
void pulseForever(engine::Node* node)
{
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.25f, 0.9f), engine::ScaleTo::create(0.25f, 1.0f), nullptr)));
}

engine::Label* textLabel(const std::string& text, const std::string& font, float size, const engine::Color4B& colour)
{
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    if (label) label->setTextColor(colour);
    return label;
}

} // namespace

// ---- the instance ----

InAppManager* InAppManager::getInstance()
{
    if (!g_instance) g_instance = new InAppManager();
    return g_instance;
}

void InAppManager::releaseInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

// The visible size is read at each opening, when a director surely exists.
InAppManager::InAppManager() { dataManager = DataManager::getInstance(); }

// The nodes are taken off the stage too, since their buttons and delayed actions hold this
// object's pointer and must not outlive it.
InAppManager::~InAppManager() { dropNodes(true); }

// ---- opening and closing ----

void InAppManager::CreateInAppPop(engine::Node* hostNode, int z, int tab)
{
    // A popup whose host is off the stage without having told us is as good as closed.
    if (shopBg && !shopBg->isRunning()) HostLeft();
    baseZ = z;
    host = hostNode;
    // Refused while a popup is already up, and for a null host; canOpen is left as it was, so a
    // later call with a real host can still open.
    if (shopBg || canOpen != 1 || !hostNode) return;
    dataManager = DataManager::getInstance();
    visibleSize = engine::Director::getInstance()->getVisibleSize();
    const float w = visibleSize.width, h = visibleSize.height;

    // isOpen() needs canOpen at 0 and shopBg set. Both must be in place before the tab is built at
    // the end, because CreateRoom and CreateCrane return at once on a closed popup.
    canOpen = 0;
    tabLayer = engine::Layer::create();
    effectLayer = engine::Layer::create();
    hostNode->addChild(tabLayer.get(), z + 1);
    hostNode->addChild(effectLayer.get(), z + 2);
    result.place(effectLayer.get(), 0, effectLayer.get());

    shopBg = picture("ui/shop_bg.png");
    shopBg->setPosition(w / 2, h / 2);
    hostNode->addChild(shopBg.get(), z);
    // The popup is modal: whatever the host has under it hears no touch while it is open.
    auto* blocker = engine::EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from listeners further back.
    // The popup's own menus and list lie in front of shopBg, so they are asked first and still
    // work.
    blocker->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker,
                                                                                                   shopBg.get());

    btnBack = button("ui/btn_back.png", "ui/btn_back_pushed.png", [this] { CloseInAppPop(); });
    btnBack->setPosition(w / 2 - 245, h / 2 + 498);
    tabCrane = button(langPath("btn_crane_off.png"), langPath("btn_crane_off.png"), [this] { CreateCrane(); });
    // The pictures given here last only until the end of the opening, when the chosen tab calls
    // setTabImages.
    tabCrane->setPosition(w / 2 - 101, h / 2 + 498);
    tabRoom = button("ui/btn_room_on.png", "ui/btn_room_on.png", [this] { CreateRoom(); });
    tabRoom->setPosition(w / 2 + 61, h / 2 + 498);
    tabMenu = engine::Menu::create(btnBack.get(), tabCrane.get(), tabRoom.get(), nullptr);
    tabMenu->setPosition(0, 0);
    hostNode->addChild(tabMenu.get(), z);

    const DataManager* dm = dataManager;
    goldLabel = textLabel(TextFormat("%d", dm->gold), GameData::getUIFont(), 40, kBlack);
    // Gold is pinned at its left edge and cubes at their right edge, so longer numbers grow
    // towards the middle and stay inside the frame.
    goldLabel->setAnchorPoint(Vec2(0, 0.5f));
    goldLabel->setPosition(w / 2 - 234, h / 2 + 387);
    hostNode->addChild(goldLabel.get(), z);
    cubeLabel = textLabel(TextFormat("%d", dm->cube), GameData::getUIFont(), 40, kBlack);
    cubeLabel->setAnchorPoint(Vec2(1, 0.5f));
    cubeLabel->setPosition(w / 2 + 234, h / 2 + 387);
    hostNode->addChild(cubeLabel.get(), z);

    HostWatch* watch = HostWatch::create();
    hostWatch = watch;
    hostNode->addChild(watch);

    if (tab == kTabRooms) CreateRoom();
    else CreateCrane();
}

void InAppManager::CloseInAppPop()
{
    sound("sound/button1.wav");
    // Read before canOpen and shopBg change, since isOpen() is false afterwards. A close without
    // an open popup still plays the sound and resets, but must not move the lobby or the tutorial
    // on.
    const bool wasOpen = isOpen();
    canOpen = 1;
    dropNodes(true);
    if (!wasOpen) return;
    // Only the lobby opens the shop with lobbyState 1; a shop closed over play leaves the next lobby alone.
    if (dataManager->lobbyState == 1) dataManager->lobbyState = 2;
    if (dataManager->LoadTuto() == TutorialStep::CloseShop) dataManager->SaveTuto(TutorialStep::ShopClosed);
}

// Unlike a press on the back button, this plays no sound, leaves the tutorial alone and sets
// lobbyState 1 back to 0 instead of on to 2.
void InAppManager::HostLeft()
{
    // The nodes are leaving with their host already, so they are forgotten without being taken out
    // of a tree that is being dismantled.
    dropNodes(false);
    canOpen = 1;
    if (dataManager && dataManager->lobbyState == 1) dataManager->lobbyState = 0;
}

// With removeFromStage false the nodes stay where they are and just the references go. Repeated
// calls do no harm: empty references are skipped or reset again.
void InAppManager::dropNodes(bool removeFromStage)
{
    // The cast is needed because the header holds the watch as a plain Node; its class is known in
    // this file alone.
    if (auto* watch = dynamic_cast<HostWatch*>(hostWatch.get())) watch->armed = false;
    if (removeFromStage) {
        // Actions first: a delayed draw step must not run on a popup that is gone.
        for (engine::Node* node :
             {static_cast<engine::Node*>(shopBg.get()), static_cast<engine::Node*>(tabMenu.get()),
              static_cast<engine::Node*>(goldLabel.get()), static_cast<engine::Node*>(cubeLabel.get()),
              static_cast<engine::Node*>(listView.get()), static_cast<engine::Node*>(tabLayer.get()),
              static_cast<engine::Node*>(effectLayer.get()), hostWatch.get()})
            if (node && node->getParent()) node->removeFromParent();
    }
    shopBg.reset();
    tabCrane.reset();
    tabRoom.reset();
    for (auto& b : roomBuyButtons) b.reset();
    for (auto& l : roomPriceLabels) l.reset();
    for (auto& s : roomBadges) s.reset();
    forgetCraneTab();
    btnBack.reset();
    tabMenu.reset();
    goldLabel.reset();
    cubeLabel.reset();
    // The list may live on under its host after our reference is gone, so it must not keep a
    // pointer to this object as its delegate.
    if (listView) listView->setDelegate(nullptr);
    listView.reset();
    listMenu.reset();
    listContainer.reset();
    tabLayer.reset();
    effectLayer.reset();
    hostWatch.reset();
    host.reset();
    drawRunning = 0;
    drawFrameCount = 0;
}

// ---- tabs ----

void InAppManager::forgetCraneTab()
{
    drawMachine.reset();
    drawBox.reset();
    drawFlash.reset();
    drawBadge.reset();
    result.forget();
    btnDraw.reset();
    btnResultDone.reset();
    powerLabel.reset();
    powerText.reset();
}

void InAppManager::setTabImages(int shownTab)
{
    // For the crane tab in English this gives btn_crane_off and btn_room_off; in another language
    // it gives btn_crane_off and btn_room_on. Normal and selected pictures are the same file, so a
    // tab does not change while pressed.
    const bool cranes = shownTab == kTabCranes;
    const bool english = GameData::getLang() == LANG_ENGLISH;
    const std::string crane = langPath(cranes ? "btn_crane_off.png" : "btn_crane_on.png");
    // The room tab's pictures are named the other way round outside English.
    const std::string room = english ? (cranes ? "ui/btn_room_off.png" : "ui/btn_room_on.png")
                                     : langPath(cranes ? "btn_room_on.png" : "btn_room_off.png");
    if (tabCrane) {
        tabCrane->setNormalImageFile(crane);
        tabCrane->setSelectedImageFile(crane);
    }
    if (tabRoom) {
        tabRoom->setNormalImageFile(room);
        tabRoom->setSelectedImageFile(room);
    }
}

void InAppManager::CreateCrane()
{
    if (!isOpen()) return;
    setTabImages(kTabCranes);
    dataManager->shopTab = kTabCranes;
    // Stops HostTick from throwing stars for a draw whose result is no longer shown.
    drawRunning = 0;
    drawFrameCount = 0;
    if (listView) {
        listView->setDelegate(nullptr);
        listView->removeFromParent();
        listView.reset();
        listMenu.reset();
        listContainer.reset();
    }
    tabLayer->removeAllChildren();
    // The effect layer is cleared piece by piece, unlike in CreateRoom, so stars still in flight
    // finish and remove themselves.
    effectLayer->removeChildByTag(kTagResultBackdrop);
    effectLayer->removeChildByTag(kTagDrawnCrane);
    if (drawFlash) drawFlash->removeFromParent();
    drawFlash.reset();
    CreateGacha();
    // Ends the free draw. BuyCrane charges nothing while the step is FreeDraw, so once the tab is
    // rebuilt after that draw, the next one costs cubes.
    if (dataManager->LoadTuto() == TutorialStep::FreeDraw) dataManager->SaveTuto(TutorialStep::DrawSeen);
    sound("sound/button1.wav");
}

void InAppManager::CreateRoom()
{
    if (!isOpen()) return;
    // Saved before the list is built: CreateScorllUI shows the pointing hand only if it finds the
    // step at BuyRoom.
    if (dataManager->LoadTuto() == TutorialStep::OpenRoomTab) dataManager->SaveTuto(TutorialStep::BuyRoom);
    setTabImages(kTabRooms);
    drawRunning = 0;
    drawFrameCount = 0;
    // Clearing the two layers also ends a draw in progress, as its delayed steps run as actions on
    // nodes in them. The level was stored at the press, so just the show is cut short.
    tabLayer->removeAllChildren();
    effectLayer->removeAllChildren();
    forgetCraneTab();
    CreateScroll(kTabRooms, baseZ + 1);
    dataManager->shopTab = kTabRooms;
    sound("sound/button1.wav");
}

// ---- the room list ----

void InAppManager::CreateScroll(int type, int z)
{
    if (type != kTabRooms || !host) return;
    const float w = visibleSize.width;
    if (listView) {
        listView->setDelegate(nullptr);
        listView->removeFromParent();
    }
    const int count = kListRows;
    listContainer = engine::Layer::create();
    listContainer->setContentSize(engine::Size(w, 1720));
    listView = engine::ScrollView::create(engine::Size(w, kListHeight), listContainer.get());
    listView->setDirection(engine::ScrollView::Direction::VERTICAL);
    listView->setContentSize(listContainer->getContentSize());
    listView->setPosition(0, 0);
    listView->setBounceable(true);
    listView->setDelegate(this);
    // With ten rows this is -5 * 172 + 40 = -820. Row 0 lies at h/2 + 1068 in the container and so
    // appears at h/2 + 248, which starts the list at its top.
    listView->setContentOffset(Vec2(0, (5 - count) * kRowPitch + 40), false);
    host->addChild(listView.get(), z);
    CreateScorllUI(type, count);
}

void InAppManager::CreateScorllUI(int type, int count)
{
    if (type != kTabRooms || !listContainer) return;
    count = std::min(count, kListRows);
    const float w = visibleSize.width, h = visibleSize.height;
    listContainer->removeAllChildren();
    listMenu = ScrollMenu::nullcreate(Vec2(0, 0), engine::Size(w, kListHeight));
    // The menu sits at the container's origin, so button positions are container positions too.
    // The row layout and the tutorial hand both rely on that.
    listMenu->setPosition(0, 0);
    listContainer->addChild(listMenu.get(), 2);
    const TutorialStep tutorialStep = dataManager->LoadTuto();

    for (int i = 0; i < count; ++i) {
        const stRoomInfo* r = dataManager->roomsSorted[static_cast<size_t>(i)];
        // An empty entry leaves a gap: y0 comes from i, so the rows after it do not move up.
        if (!r) continue;
        // With ten rows, row 0 is at h/2 + 380 + 4 * 172 = h/2 + 1068, and row 9 is at h/2 - 480.
        const float x0 = w / 2, y0 = h / 2 + 380 - kRowPitch * i + (count - 6) * kRowPitch;

        engine::Sprite* row = picture(TextFormat("ui/shoplist_room%d.png", r->number));
        row->setPosition(x0, y0);
        listContainer->addChild(row, 1);

        engine::Label* name = textLabel(r->name, GameData::getFont(), 30, kBlack);
        name->setAnchorPoint(Vec2(0, 0.5f));
        name->setPosition(x0 - 160, y0 + 30);
        listContainer->addChild(name, 2);
        engine::Label* second = textLabel("", GameData::getFont(), 30, kBlack);
        second->setAnchorPoint(Vec2(0, 0.5f));
        second->setPosition(x0 - 160, y0 - 30);
        listContainer->addChild(second, 2);

        engine::Sprite* badge = picture("ui/notification_big.png");
        badge->setPosition(8, 141);
        // Starts invisible and is shown below if the room can be bought right now.
        badge->setOpacity(0);
        row->addChild(badge);
        pulseForever(badge);
        roomBadges[static_cast<size_t>(i)] = badge;

        // The press carries the list position, not the room's number. BuyRoom looks it up in
        // roomsSorted again, so that order must not change while the list is on screen.
        engine::MenuItemImage* buy =
            engine::MenuItemImage::create(langPath("btn_costcash.png"), langPath("btn_costcash_pushed.png"),
                                          langPath("btn_full.png"), [this, i](engine::Ref*) { BuyRoom(i); });
        buy->setPosition(x0 + 210, y0);
        listMenu->addChild(buy);
        roomBuyButtons[static_cast<size_t>(i)] = buy;

        // On the button, under its word.
        const engine::Size button = buy->getContentSize();
        engine::Label* price = textLabel("", GameData::getUIFont(), 40, kWhite);
        price->setPosition(button.width / 2 + 15, button.height / 2 - 63);
        buy->addChild(price);
        roomPriceLabels[static_cast<size_t>(i)] = price;

        // State 0 means for sale. For any other state the price stays blank and the disabled
        // button shows its third picture, btn_full.
        if (r->state == 0) {
            price->setString(TextFormat("%d", r->price));
            if (CheckRoom(i)) badge->setOpacity(255);
        } else {
            buy->setEnabled(false);
        }
    }

    // The hand points at the second row, though buying any of the rooms moves the tutorial on.
    if (tutorialStep == TutorialStep::BuyRoom && count > 1 && roomBuyButtons[1]) {
        const Vec2 at = roomBuyButtons[1]->getPosition();
        engine::Sprite* hand = picture("ui/tuto_touch1.png");
        hand->setPosition(at.x, at.y - 100);
        listContainer->addChild(hand, 3);
        hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(0.25f, Vec2(0, -20)), engine::MoveBy::create(0.25f, Vec2(0, 20)), nullptr)));
    }
}

// Having exactly the price is enough: 300 cubes cover a price of 300, 299 do not. A position
// outside the list or an empty entry gives false.
bool InAppManager::CheckRoom(int i) const
{
    if (i < 0 || i >= kListRows) return false;
    const DataManager* dm = DataManager::getInstance();
    const stRoomInfo* r = dm->roomsSorted[static_cast<size_t>(i)];
    return r && r->state == 0 && dm->cube >= r->price;
}

void InAppManager::BuyRoom(int i)
{
    engine::log("BuyRooom %d", i);
    if (i < 0 || i >= kListRows) return;
    stRoomInfo* r = dataManager->roomsSorted[static_cast<size_t>(i)];
    if (!r) return;
    if (dataManager->cube < r->price) {
        sound("sound/button2.wav");
        return;
    }
    // An owned room's button is disabled; a press that got through anyway must not take cubes for nothing.
    if (r->state != 0) return;
    // Moved on before CreateRoom rebuilds the list, so the pointing hand does not come back.
    if (dataManager->LoadTuto() == TutorialStep::BuyRoom) dataManager->SaveTuto(TutorialStep::RoomBought);
    dataManager->cube -= r->price;
    dataManager->SaveCube();
    r->state = 1;
    dataManager->SaveData();
    // The rebuild redraws owned marks and badges against the cubes left. It also throws away the
    // button whose press is being handled, so it stays the last step.
    CreateRoom();
}

// ---- what the host's tick does ----

void InAppManager::HostTick(const std::string& goldText, const std::string& cubeText)
{
    if (!isOpen()) return;
    if (goldLabel) {
        goldLabel->setString(goldText);
        const int period = dataManager->coinRefillSeconds;
        // Green at 5 seconds, black at 10; any other period keeps the present colour. The colour
        // is set only when it differs, as this runs on every tick.
        if (period == 5 || period == 10) {
            const engine::Color4B& colour = period == 5 ? kGreen : kBlack;
            if (!(goldLabel->getTextColor() == colour)) goldLabel->setTextColor(colour);
        }
    }
    if (cubeLabel) cubeLabel->setString(cubeText);
    if (drawRunning == 1) {
        drawFrameCount += 1;
        // The first star comes on tick 60 after the count-up has begun, then one every sixth tick:
        // 66, 72 and so on. They go on after the count ends, until a tab is rebuilt or the popup
        // goes.
        if (drawFrameCount > 59 && drawFrameCount % 6 == 0) throwStar();
    }
}
