// The lobby: the eleven machines in a carousel with their states, gold, cubes and timers, and the doors to play,
// the rooms, the collection viewer, the completion reward and the lobby's popups. Built anew from the state record
// each time it is entered; it owns no game state of its own.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "SceneKit.h"

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class ClippingNode;
class Event;
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class MenuItemToggle;
class Scene;
class Sprite;
class Touch;
} // namespace engine

class InAppManager;
class ScrollMenu;
class WebviewManager;
struct stMachineInfo;

class MainScene : public engine::Layer, public engine::ScrollViewDelegate {
public:
    // What the lobby is doing; decides which input it accepts.
    enum Mode {
        MODE_IDLE = 0,
        MODE_OPTIONS = 1,
        MODE_UNLOCK = 3,
        MODE_REWARD = 4,
        MODE_DOLLS = 5,
        MODE_TITLE = 7,
        // The guided tutorial's modes, by what its hand points at.
        MODE_TUTO_START = 8,         // start: the first play
        MODE_TUTO_SHOP = 9,          // the shop button
        MODE_TUTO_DRAW = 10,         // the shop's draw button
        MODE_TUTO_ROOM_TAB = 11,     // the shop's room tab
        MODE_TUTO_SHOP_BACK = 13,    // the shop's back button
        MODE_TUTO_ROOMS = 14,        // the room button
        MODE_TUTO_SWIPE = 15,        // a swipe over the carousel to the next machine
        MODE_TUTO_UNLOCK = 16,       // start, to unlock that machine
        MODE_TUTO_NEW_MACHINE = 17,  // start, to play the new machine
        MODE_AD_QUESTION = 18,
        MODE_REVIEW = 19,
        MODE_NO_AD = 20,
        MODE_EXIT = 22,
    };

    static constexpr int kCards = 11;
    static constexpr int kMaxDolls = 100;   // the largest machine holds 63 toys
    static constexpr int kSelectedCard = 11;  // doIngame's argument for "the machine in the middle"
    static constexpr float kCardPitch = 240.0f;
    static constexpr float kDollPitch = 200.0f;

    static engine::Scene* createScene();
    // The scene, or the lobby (and an error line) when it could not be built.
    static engine::Scene* orLobby(engine::Scene* scene, const char* what);
    static MainScene* create();

    // --- building ---
    void createBG();
    void createUI();
    // The carousel in the idle lobby, the collection viewer's strip in mode 5.
    void createScroll();
    void createScrollUI();
    void createUnlock();
    void createOption();
    void createAD();
    void createDoll();
    void createReward();
    void createTitle();
    void createNoAD();
    void createEXIT();
    void createReview();

    // --- handlers ---
    void doOption();
    // The options popup's switches and buttons.
    void doBGM();
    void doSound();
    void doNoti();
    void doGameCenterA();
    void doGameCenterL();
    void doMoreGame();
    void doCloudSave();
    void doCloudLoad();
    void doRoom();
    void doShop();
    void doAD();
    // Yes to the video boost: a rewarded video, or the no-video notice.
    void doADView();
    // which: a carousel index 0..10 (a card), or 11 for the selected machine (the main button).
    void doIngame(int which);
    void doLeft();
    void doRight();
    void doDolls();
    void doReward();
    void doClose();
    void doUnlockAfter();
    void doUnlockAfter2(engine::Node* shine);
    void doUnlock();
    void doMoveTT();
    void doTitleAfter();
    void doEXIT();
    void GameEnd();
    void doReview();
    void doReviewOK();
    // The guided tutorial's hand for a lobby tutorial mode (MODE_TUTO_...), in topLayer.
    void doTutoAni(Mode step);

    // --- periodic ---
    void Tick(float dt);
    void doChangeGold();
    void doNotiCheck();

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void onEnter() override;
    void onExit() override;

    // --- what tests and the tutorial look at ---
    int getMode() const { return mode; }
    engine::ScrollView* getCarouselView() const { return carouselView; }
    engine::ScrollView* getDollsView() const { return dollsView; }
    engine::MenuItemImage* getCard(int i) const { return inRange(i, kCards) ? cards[i] : nullptr; }
    engine::Sprite* getCardShade(int i) const { return inRange(i, kCards) ? cardShades[i] : nullptr; }
    engine::Sprite* getCardBadge(int i) const { return inRange(i, kCards) ? cardBadges[i] : nullptr; }
    engine::Sprite* getCardAlert(int i) const { return inRange(i, kCards) ? cardAlerts[i] : nullptr; }
    engine::Label* getRepairLabel(int i) const { return inRange(i, kCards) ? repairLabels[i] : nullptr; }
    engine::Sprite* getDollSprite(int k) const { return inRange(k, kMaxDolls) ? dollSprites[k] : nullptr; }
    engine::MenuItemImage* getStartButton() const { return btnStart; }
    engine::MenuItemImage* getUnlockButton() const { return btnUnlock; }
    engine::MenuItemImage* getQuickStartButton() const { return btnQuickStart; }
    engine::MenuItemImage* getRoomButton() const { return btnRoom; }
    engine::MenuItemImage* getShopButton() const { return btnShop; }
    engine::MenuItemImage* getRewardButton() const { return btnReward; }
    engine::MenuItemImage* getADButton() const { return btnAD; }
    engine::MenuItemImage* getLeftArrow() const { return btnLeft; }
    engine::MenuItemImage* getRightArrow() const { return btnRight; }
    engine::MenuItemImage* getDollsButton() const { return btnDolls; }
    engine::Menu* getLobbyMenu() const { return lobbyMenu; }
    ScrollMenu* getCardMenu() const { return cardMenu; }
    engine::Label* getMachineNameLabel() const { return machineNameLabel; }
    engine::Label* getDollsLabel() const { return dollsLabel; }
    engine::Label* getGoldLabel() const { return goldLabel; }
    engine::Label* getCubeLabel() const { return cubeLabel; }
    engine::Label* getPriceLabel() const { return priceLabel; }
    engine::Label* getDollNameLabel() const { return dollNameLabel; }
    engine::Label* getDollPriceLabel() const { return dollPriceLabel; }
    engine::Sprite* getBuffSprite() const { return buffSprite; }
    engine::Label* getBuffLabel() const { return buffLabel; }
    engine::Sprite* getShopAlert() const { return shopAlert; }
    engine::MenuItemToggle* getBGMSwitch() const { return bgmSwitch; }
    engine::MenuItemToggle* getSoundSwitch() const { return soundSwitch; }
    engine::MenuItemToggle* getNotiSwitch() const { return notiSwitch; }
    engine::Menu* getOptionMenu() const { return optionMenu; }
    WebviewManager* getWebview() const { return webview; }
    engine::Sprite* getPopupPanel() const { return popup.panel(); }
    engine::Layer* getPopupLayer() const { return popupLayer; }
    engine::Layer* getTopLayer() const { return topLayer; }
    engine::Node* getTitleAnimation() const { return titleAnimation; }
    const std::string& getGoldText() const { return goldText; }
    const std::string& getCubeText() const { return cubeText; }

protected:
    MainScene();
    ~MainScene() override;
    bool init() override;

private:
    static bool inRange(int i, int n) { return i >= 0 && i < n; }

    // The seven door pictures, in their z order.
    struct TitleParts {
        engine::Sprite* rightDoor = nullptr;
        engine::Sprite* rightDoorLine = nullptr;
        engine::Sprite* leftDoor = nullptr;
        engine::Sprite* leftDoorLine = nullptr;
        engine::Sprite* doorFrame = nullptr;
        engine::Sprite* titleLine = nullptr;
        engine::Sprite* title = nullptr;
    };

    // Carousel, selection and buttons.
    // The two things createScrollUI builds.
    void buildCards();
    void buildDollsStrip();
    void carouselDidScroll();
    void dollsDidScroll();
    void updateSelection(int i);
    void showMainButton(engine::MenuItemImage* button, bool shown);
    void setLobbyInput(bool on);
    // The lobby's own layers, hidden while the title's doors cover them (held here until shown again).
    void showLobbyBehindDoors(bool shown);
    std::vector<engine::Node*> behindDoors;
    // Empties the popup layer and shrinks the open panel away.
    void closePopup();
    // Empties the popup layer and opens the panel `picture` over the dimmed lobby, growing in over `seconds`.
    engine::Sprite* openPopup(const std::string& picture, float seconds);
    // The lobby's usual popup: the panel grows in over a second under the language's title picture `title`.
    engine::Sprite* titledPopup(const std::string& picture, const std::string& title, int titleZ,
                                float titleAbove = kit::popup::kTitleY);
    // The yes/no or single-button question shared by the no-video notice, the exit question and the review.
    struct ConfirmButton {
        std::string image;  // file name in the language folder, without "_pushed"
        void (MainScene::*handler)();
    };
    // An options switch: its first state shows the stored flag (0 on, else off).
    engine::MenuItemToggle* optionSwitch(const std::string& onPicture, const std::string& offPicture, int offFlag,
                                         void (MainScene::*handler)(), const engine::Vec2& position);
    void createConfirm(const std::string& message, float growSeconds, const ConfirmButton* left,
                       const ConfirmButton* right, const ConfirmButton* single);
    // The unlock's second phase for the panel it was opened with (which may be gone) and the machine bought.
    void unlockAfter(engine::Sprite* panel, int machineNumber);
    void commitUnlock(int machineNumber);
    stMachineInfo* selectedMachine() const;
    int selectedToyCount() const;
    // The toys of the machine the viewer was opened for (it keeps that machine even if the selection moves).
    int dollsToyCount() const;
    void clearDollsView();

    // The shop and the guided tutorial (MainSceneTutorial.cpp).
    // What the tick gives the shop while it is open over this lobby: texts and the draw's stars.
    void shopHostTick();
    // The set-up's reaction to the stored step (the shop's draw, the carousel's swipe), and the start button's
    // hand once the doors have opened.
    void tutorialEntry(bool doorsJustOpened);
    // The tick's reaction to the steps the shop stores (the free draw, the drawn crane shown, buying a room,
    // the room bought, the shop closed).
    void tutorialTick();
    // The carousel reached card 1 far enough during the swipe step.
    void tutorialSwiped();
    // The unlock popup closed on the step that changes the crane: the hand goes to the start button.
    void tutorialAfterUnlock();
    // Removes the tutorial's hands from topLayer, and nothing else of it.
    void clearHands();

    static void wiggle(engine::Node* arrow, bool leftFirst);
    static void pulse(engine::Node* node);

    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    InAppManager* shopManager = nullptr;
    engine::Node* titleAnimation = nullptr;
    engine::Layer* bgLayer = nullptr;
    engine::Layer* uiLayer = nullptr;
    engine::Layer* carouselContainer = nullptr;  // retained: it lives in the scroll view, not in the scene
    engine::Layer* dollsContainer = nullptr;     // retained while the viewer is open
    engine::Layer* popupLayer = nullptr;
    engine::Layer* topLayer = nullptr;
    engine::MenuItemImage* btnUnlock = nullptr;
    engine::MenuItemImage* btnStart = nullptr;
    engine::MenuItemImage* btnQuickStart = nullptr;
    engine::MenuItemImage* btnRoom = nullptr;
    engine::MenuItemImage* btnShop = nullptr;
    engine::MenuItemImage* btnReward = nullptr;
    engine::MenuItemImage* btnAD = nullptr;
    engine::MenuItemImage* btnOption = nullptr;
    engine::MenuItemImage* btnLeft = nullptr;
    engine::MenuItemImage* btnRight = nullptr;
    engine::MenuItemImage* btnDolls = nullptr;
    engine::Menu* lobbyMenu = nullptr;
    ScrollMenu* cardMenu = nullptr;
    engine::ScrollView* carouselView = nullptr;  // retained
    engine::ScrollView* dollsView = nullptr;     // retained while the viewer is open
    std::array<engine::MenuItemImage*, kCards> cards{};
    std::array<engine::Sprite*, kCards> cardShades{};
    std::array<engine::Sprite*, kCards> cardBadges{};
    std::array<engine::Sprite*, kCards> cardAlerts{};
    engine::Label* priceLabel = nullptr;
    engine::Label* machineNameLabel = nullptr;
    engine::Label* dollsLabel = nullptr;
    engine::Label* goldLabel = nullptr;
    engine::Label* cubeLabel = nullptr;
    std::array<engine::Label*, kCards> repairLabels{};
    engine::Label* dollNameLabel = nullptr;
    engine::Label* dollPriceLabel = nullptr;
    std::array<engine::Sprite*, kMaxDolls> dollSprites{};
    engine::Sprite* buffSprite = nullptr;
    engine::Sprite* buffEffect = nullptr;
    engine::Label* buffLabel = nullptr;
    TitleParts titleParts;
    // The open popup: its panel on the scene at z 3, its dimmer in popupLayer.
    kit::Popup popup;
    // The options popup's pieces while it is open (children of its panel).
    engine::MenuItemToggle* bgmSwitch = nullptr;
    engine::MenuItemToggle* soundSwitch = nullptr;
    engine::MenuItemToggle* notiSwitch = nullptr;
    engine::Menu* optionMenu = nullptr;
    WebviewManager* webview = nullptr;  // the news page singleton, rebuilt on this lobby at set-up
    engine::Sprite* shopAlert = nullptr;
    std::string goldText;
    std::string cubeText;
    int mode = MODE_IDLE;
    bool lobbyInput = true;  // what setLobbyInput last said; a rebuilt card menu follows it
    int dollsMachine = 0;  // number of the machine the collection viewer shows; 0 while it is closed
};
