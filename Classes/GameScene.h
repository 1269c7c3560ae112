// The play scene: one claw machine with its physics box, the crane the player moves and drops, the toys, the
// grab's phases and what a catch brings. Its parts hold the rest: the round's record (PlayRound), the bars
// (PlayHud), the lists (PlayLists), the small popups and tutorial hands (PlayPopups) and the prize popups
// (PlayPrize). Entered from the lobby; leaves to the lobby (doPause) or the collection room (doGoCollection).
#pragma once

#include <functional>
#include <vector>

#include "Crane.h"
#include "PlayHud.h"
#include "PlayLists.h"
#include "PlayPopups.h"
#include "PlayPrize.h"
#include "PlayRound.h"
#include "SceneKit.h"

#include "catalogue/MachineBox.h"
#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
struct Acceleration;
class Event;
class EventListener;
class PhysicsContact;
class PhysicsWorld;
class Sprite;
class Touch;
} // namespace engine

// One toy in the machine. Nodes are owned by the toy layer.
struct stInGameToyData {
    engine::Sprite* sprite = nullptr;  // null once caught
    engine::Sprite* glow = nullptr;    // shown only for the special toy
    int toyNumber = 0;
};

class GameScene : public engine::LayerColor {
public:
    // Physics tags of what touches what (the crane's parts are Crane's, from 1000 on).
    static constexpr int kTagFloor = Crane::kTagFloor;
    static constexpr int kTagWall = 1005;
    static constexpr int kDropCost = 10;
    // For measuring the odds only (bench_odds), never set in play: when 0 or more, every crane is built as if
    // after that many empty grabs in a row.
    static int measuredFailCount;
    // The machine's box, from the middle of the screen: the floor's top line and the inner faces of the walls,
    // which rise to kWallTopAboveMiddle; and the lower edge of the header, which hides whatever lies above it.
    static constexpr float kFloorBelowMiddle = catalogue::machineBox::kFloorBelowMiddle;
    static constexpr float kWallFromMiddle = catalogue::machineBox::kGlassHalfWidth;
    static constexpr float kWallTopAboveMiddle = catalogue::machineBox::kWallTopAboveMiddle;
    static constexpr float kHeaderBottomAboveMiddle = catalogue::machineBox::kHeaderEdgeAboveMiddle;
    // Off only where a test compares a hurried rise with one watched to the top.
    static bool hurryHiddenRiseOn;

    // A physics scene holding the machine's box and one play layer for machinesSorted[selectedMachineSlot].
    static engine::Scene* createScene();
    static GameScene* create();
    // The play layer of the running scene, or null when the running scene is not play.
    static GameScene* running();

    void SetPhysicsWorld(engine::PhysicsWorld* world) { _world = world; }
    engine::PhysicsWorld* getPhysicsWorld() const { return _world; }

    // --- state and flow (GameScene.cpp) ---
    void doStateChange(PlayState state);
    void doPause();
    void doChangeGold();
    // Adds every reward still being counted up to the totals and saves (leaving, going to the background).
    void settlePending();

    // --- crane (GameSceneCrane.cpp) ---
    void createCrane();
    void doCraneAfter();
    // Opens the bonus room popup that doCraneAfter left waiting, when the player is aiming.
    void openDueBonusRoom();
    void doLeft();
    void doRight();
    void doMoveEnd();
    void doCheckPush();
    void doPush();
    bool onContactBegin(engine::PhysicsContact& contact);
    void doPushEnd();
    void doGameEnd();
    void doGameEnd2();

    // --- toys (GameSceneToys.cpp) ---
    void createToy(int n);
    void addNewSpriteAtPosition(const engine::Vec2& position, int pool);
    void doSpecialToy();
    // Whether the claw can still get at a toy: inside the box, not squeezed into the floor or past a wall.
    bool toyInReach(const stInGameToyData& toy) const;
    // Whether the claw can close on a toy: it lies under the crane's track, not in the strip by a wall that the
    // arms only brush.
    bool toyInGrasp(const stInGameToyData& toy) const;
    // At a grab's end: toys out of reach leave the machine's count, and a machine down to its restock level,
    // or with no more than that left where the claw can close on them, is filled again.
    void restockWhenLow();

    // --- tick and the grab's outcome (GameSceneTick.cpp) ---
    void GameTick(float dt);
    void doCheckToy();
    // The next caught toy's popup (PlayPrize), or the grab's end once none is left.
    void createGetToyPop();

    // --- rewards and count-ups (GameSceneRewards.cpp) ---
    void doGoldUp();
    void doCubeUp();
    void doPowerUp();
    void doClearMission(int step);

    // --- closing popups and where they lead (GameScenePopups.cpp) ---
    // Closes the popup of the state play is in, and does what its closing brings (the back key too).
    void doClose();
    // A save did not reach the disk: says so in the player's language (GameSceneSaving.cpp).
    void showCannotSave();
    void doGoShop();
    void doGoCollection();
    // The shop popup is open over this scene; its labels and the draw's stars are fed by the tick meanwhile.
    bool shopOpen() const;
    void shopHostTick();

    // --- input ---
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(int keyCode, engine::Event* event);
    void onKeyReleased(int keyCode, engine::Event* event);
    void onAcceleration(engine::Acceleration* acc, engine::Event* event);

    void onEnter() override;
    void onExit() override;

    // --- the scene record; public so that tests and the desktop bot can read what the player sees ---
    engine::Size visibleSize;
    // What this visit to the machine keeps: the state, the stock and mission, the grab and its rewards.
    PlayRound round;
    int tickCounter = 0;
    bool accelFirst = true;
    float accelRefX = 0;
    float accelRefY = 0;
    int starTick = 0;
    Crane crane;
    std::vector<stInGameToyData> toyList;
    // The bars around the machine: counters, the crane's name and power, the controls.
    PlayHud hud;

    // Layers, in z order 0..7.
    engine::Layer* bgLayer = nullptr;
    engine::Layer* craneLayer = nullptr;
    engine::Layer* toyLayer = nullptr;
    engine::Layer* coverLayer = nullptr;
    engine::Layer* uiLayer = nullptr;
    engine::Layer* popupLayer = nullptr;
    engine::Layer* effectLayer = nullptr;
    engine::Layer* tutorialLayer = nullptr;

    engine::Sprite* machineInside = nullptr;
    engine::Sprite* backdrop = nullptr;
    // The open popup: its panel on the scene at z 5, its dimmer in popupLayer. The kit keeps a closing panel
    // alive through its animation, so a late back key never reaches a freed node.
    kit::Popup popup;
    // The parts on this scene's popup: the crane and toy lists, the small popups and tutorial hands, and the
    // prize popups.
    PlayLists lists;
    PlayPopups popups;
    PlayPrize prize;

protected:
    GameScene() = default;
    ~GameScene() override;
    bool init() override;

    void createBG();
    void createUI();
    // One count-up step of the shared rule; returns the step taken (0 when nothing is pending).
    static int countStep(int& pending, int& value);
    // Flies every child of effectLayer to the cube label and removes it.
    void flyEffectsToCubes();
    // Bodies of toys (tag below 999) jump: the punch and the mission celebration.
    void jumpToys(float minUp, float maxUp, int minSpin, int maxSpin);
    void craneRiseTick();
    // The rest of a rise that nobody can watch (see riseOutOfSight), run now tick by tick with its physics
    // steps of dt, up to the height where the grab is judged.
    void hurryHiddenRise(float dt);
    bool riseOutOfSight() const;
    // A sequence of a delay then a call on this layer.
    void after(float seconds, const std::function<void()>& fn);
    // A step of the current grab, a delay later: it runs only on the crane it was timed for.
    void afterInThisGrab(float seconds, void (GameScene::*step)());
    void onGrabDone();

    engine::PhysicsWorld* _world = nullptr;
    engine::EventListener* _touchListener = nullptr;
    engine::EventListener* _accelListener = nullptr;
    engine::EventListener* _backgroundListener = nullptr;
    engine::Ref* _contactListener = nullptr;
    bool _settled = false;
};

// Sent by the application when it goes to the background, so a running scene can save what it holds.
inline constexpr const char* EVENT_GAME_DID_ENTER_BACKGROUND = "game_did_enter_background";
