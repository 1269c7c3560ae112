// The collection room: one display room at a time with its toys, the box below it, dragging and placing,
// the lock, toy info and selling, and the framed screenshot handed to the host's share.
// Entered from the lobby and from play; always leaves to a new lobby.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SceneKit.h"
#include "TutorialStep.h"

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class EventListener;
class EventListenerTouchOneByOne;
class Label;
class Menu;
class MenuItemImage;
class Sprite;
class Touch;
} // namespace engine

class RoomScene : public engine::LayerColor {
public:
    static constexpr int kRoomSlots = 10;
    static constexpr int kBoxSlots = 5;
    static constexpr float kLift = 40.0f;  // a picked-up toy rises this far above the finger's start
    // A toy resting in the box is drawn small enough for its slot (slots 90 apart); picked up it is full size.
    static constexpr float kBoxToyScale = 0.7f;

    // A new scene holding one RoomScene built from the game-state record.
    static engine::Scene* createScene();
    static RoomScene* create();
    // The room layer of the running scene, or null when the running scene is not the room.
    static RoomScene* running();

    // --- set-up and interface (RoomScene.cpp) ---
    void LoadData();
    void createBG();
    void createUI();
    void createToy();
    void craateBoxToy();
    void changeToy();
    void reZorder(engine::Sprite* sprite);
    void Tick(float dt);
    void doChangeGold();
    void doLock(int value);
    void doLeft();
    void doRight();
    void doClose();
    void doTutoAni(TutorialStep step);
    // A black status line at the screen centre for 1 s ("ROOM LOCK", "BOX FULL", "ROOM FULL").
    void showMessage(const std::string& text);

    // --- toy info and selling (RoomSceneInfo.cpp) ---
    void doToyTouch(int toy);
    void createInfo(int toy);
    void doSell(int toy);

    // --- screenshot and share (RoomSceneShare.cpp) ---
    void doShare();
    void createScreenShot();
    void doAfterScreen();
    void afterCaptured(bool succeed, const std::string& path);

    // --- touch (RoomSceneDrag.cpp) ---
    bool onRoomToyBegan(engine::Touch* touch, engine::Event* event);
    void onRoomToyMoved(engine::Touch* touch, engine::Event* event);
    void onRoomToyEnded(engine::Touch* touch, engine::Event* event);
    bool onBoxToyBegan(engine::Touch* touch, engine::Event* event);
    void onBoxToyMoved(engine::Touch* touch, engine::Event* event);
    void onBoxToyEnded(engine::Touch* touch, engine::Event* event);
    // The scene-wide listener: the lock slide control.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(int keyCode, engine::Event* event);

    void onEnter() override;
    void onExit() override;

    // --- the scene record; public so tests and the desktop bot can read what the player sees ---
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    engine::Layer* bgLayer = nullptr;
    engine::Layer* uiLayer = nullptr;
    engine::Layer* toyLayer = nullptr;
    engine::Layer* popupLayer = nullptr;
    engine::Sprite* bgSprite = nullptr;
    engine::Sprite* roomSprite = nullptr;
    engine::Sprite* roomToySprites[kRoomSlots] = {};
    engine::Sprite* boxToySprites[kBoxSlots] = {};
    engine::Sprite* boxSprite = nullptr;
    engine::Sprite* shareFrame = nullptr;
    // A toy's info popup: its panel on the scene at z 3, its dimmer in popupLayer.
    kit::Popup info;
    engine::Sprite* lockKnob = nullptr;
    engine::Sprite* lockTrack = nullptr;
    engine::MenuItemImage* btnBack = nullptr;
    engine::MenuItemImage* btnShare = nullptr;
    engine::MenuItemImage* btnLeft = nullptr;
    engine::MenuItemImage* btnRight = nullptr;
    engine::Label* goldLabel = nullptr;
    engine::Label* cubeLabel = nullptr;
    engine::Label* spaceLabel = nullptr;
    engine::Menu* uiMenu = nullptr;
    float dropMinX = 0, dropMaxX = 0, dropMinY = 0, dropMaxY = 0;
    engine::Vec2 roomDragStart;
    engine::Vec2 boxDragStart;
    char textBuffer[100] = {};
    std::string goldText, cubeText, spaceText;
    int spaceCount = 0;
    int popupMode = 0;  // 0 nothing open, 1 the toy info popup
    int roomNumber = 0;
    engine::EventListenerTouchOneByOne* roomToyListener = nullptr;
    engine::EventListenerTouchOneByOne* boxToyListener = nullptr;
    // True from the share press until the room is restored: the menu and the back key stay off meanwhile.
    bool sharing = false;

    // The info popup's buttons; switched off as the popup starts closing, so a second press cannot sell
    // again or leave the room while the panel shrinks.
    engine::Menu* infoMenu = nullptr;

    // Colours of the drop verdict carried from the tick to a drag's release.
    static constexpr engine::Color3B kAllowed = engine::Color3B(255, 255, 255);
    static constexpr engine::Color3B kRefused = engine::Color3B(255, 0, 0);
    static constexpr engine::Color3B kResting = engine::Color3B(128, 128, 128);

protected:
    RoomScene() = default;
    ~RoomScene() override;
    bool init() override;

    // Colours a room toy (slot s) or box toy (slot b) by where it stands now; the tick and a release use it.
    void judgeRoomToy(int slot);
    void judgeBoxToy(int slot);
    bool insideDropArea(const engine::Vec2& p) const;
    void showLock(int lock);
    // Puts the shown room's toys, the box and the locks in the store now (after each move, flip or lock).
    void saveEdit();
    // Empties the popup layer of hands, messages and the info dimmer.
    void clearPopupLayer();
    void closeInfo();
    void restoreRoom();
    // The sprite a toy listener is attached to, and its slot in the array (-1 when not one of them).
    static int slotOf(engine::Sprite* const* sprites, int count, const engine::Node* node);

    engine::EventListener* _touchListener = nullptr;
    bool _leaving = false;
    // What the share hid, to be put back exactly: each uiLayer child with its opacity, and the layers' places.
    std::vector<std::pair<engine::RefPtr<engine::Node>, uint8_t>> _hiddenUi;
    engine::Vec2 _toyLayerHome, _bgLayerHome;
    // Lives as long as the scene is on stage; the capture's callback holds a weak reference to it.
    std::shared_ptr<bool> _alive;
};
