// The play scene's set-up, display, input, state changes and leaving play. The crane, toys, tick, rewards,
// lists and popups live in the other GameScene*.cpp files.
#include "GameScene.h"

#include <algorithm>
#include <limits>

#include "DataManager.h"
#include "Economy.h"
#include "GameData.h"
#include "GameSharing.h"
#include "MainScene.h"
#include "PhysicsShapeCache.h"
#include "RunningLayer.h"
#include "SceneKit.h"
#include "SoundManager.h"
#include "TextFormat.h"

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/physics/Physics.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Menu.h"

using namespace engine;
using namespace kit;

// ---- small helpers shared by every part of the scene ----

void GameScene::after(float seconds, const std::function<void()>& fn)
{
    // The wait is an action on this layer, so stopAllActions() in onExit() cancels it. That is
    // what lets callbacks capture this.
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(fn), nullptr));
}

// ---- building the scene ----

Scene* GameScene::createScene()
{
    PhysicsScene* scene = PhysicsScene::create();
    PhysicsWorld* world = scene->getPhysicsWorld();
    world->setGravity(Vec2(0, -500));

    Size vs = Director::getInstance()->getVisibleSize();
    float w = vs.width, h = vs.height;
    // The machine's box: static edges that never move whatever hits them.
    auto addEdge = [scene](PhysicsBody* body, const Vec2& at, const Vec2& anchor, int tag) {
        body->setMass(std::numeric_limits<float>::max());
        body->setTag(tag);
        Node* node = Node::create();
        node->setAnchorPoint(anchor);
        node->setPosition(at);
        node->setPhysicsBody(body);
        scene->addChild(node);
    };
    const PhysicsMaterial& m = PHYSICSSHAPE_MATERIAL_DEFAULT;
    // The literals below repeat these constants; changing a constant without them stops the build
    // instead of leaving the box out of step.
    static_assert(kFloorBelowMiddle == 358 && kWallFromMiddle == 277 && kWallTopAboveMiddle == 50, "the box below");
    addEdge(PhysicsBody::createEdgeBox(Size(554, 1), m, 1), Vec2(w / 2, h / 2 - 358), Vec2(0.5f, 0.5f), kTagFloor);
    // 408 high and centred 154 below the middle, the wall runs from h/2 - 358, the floor line, up
    // to h/2 + 50, where the slope starts.
    addEdge(PhysicsBody::createEdgeBox(Size(1, 408), m, 1), Vec2(w / 2 - 277, h / 2 - 154), Vec2(0.5f, 0.5f),
            kTagWall);
    addEdge(PhysicsBody::createEdgeBox(Size(1, 408), m, 1), Vec2(w / 2 + 277, h / 2 - 154), Vec2(0.5f, 0.5f),
            kTagWall);
    // Points are relative to the wall's top. On a 720 x 1280 view the outline starts at (83, 690),
    // goes out to (0, 690) and up to (-360, 1704), so the box widens upwards like a funnel and its
    // far corner lies off the screen.
    const Vec2 leftSlope[] = {Vec2(0, 0), Vec2(-(w / 2 - 277), 0), Vec2(-(w - 277), h / 2 + 374)};
    addEdge(PhysicsBody::createEdgePolygon(leftSlope, 3, m, 1), Vec2(w / 2 - 277, h / 2 + 50), Vec2(1, 0), kTagWall);
    // Mirror image of the left slope; keep the two in step.
    const Vec2 rightSlope[] = {Vec2(0, 0), Vec2(w / 2 - 277, 0), Vec2(w - 277, h / 2 + 374)};
    addEdge(PhysicsBody::createEdgePolygon(rightSlope, 3, m, 1), Vec2(w / 2 + 277, h / 2 + 50), Vec2(0, 0),
            kTagWall);
    // Solid slabs behind the floor and the walls: a thin edge lets a toy squeezed by the crane, or an arm
    // coming down fast, pass through it; inside a slab a body is pushed back out the way it came.
    auto addSlab = [&](const Size& size, const Vec2& centre, int tag) {
        PhysicsBody* slab = PhysicsBody::createBox(size, m);
        slab->setDynamic(false);
        addEdge(slab, centre, Vec2(0.5f, 0.5f), tag);
    };
    constexpr float kSlab = 200;
    // The extra half unit is half the edge's thickness, so the slab begins at the outer face of
    // the edge. The floor slab reaches 200 units past each wall, which closes the corners under
    // the wall slabs.
    addSlab(Size(554 + 2 * kSlab, kSlab), Vec2(w / 2, h / 2 - 358 - 0.5f - kSlab / 2), kTagFloor);
    addSlab(Size(kSlab, 408), Vec2(w / 2 - 277 - 0.5f - kSlab / 2, h / 2 - 154), kTagWall);
    addSlab(Size(kSlab, 408), Vec2(w / 2 + 277 + 0.5f + kSlab / 2, h / 2 - 154), kTagWall);

    GameScene* layer = GameScene::create();
    // init() fails when the chosen carousel slot holds no machine, and the caller then gets null
    // instead of a scene.
    if (!layer) return nullptr;
    // Must come before the layer enters: onEnter() hooks up the contact listener only if the world
    // is set. init() has already run by now, so code there can't count on _world.
    layer->SetPhysicsWorld(world);
    scene->addChild(layer);
    return scene;
}

GameScene* GameScene::create()
{
    return engine::create(new GameScene(), &GameScene::init);
}

GameScene* GameScene::running() { return runningLayer<GameScene>(); }

GameScene::~GameScene() = default;

bool GameScene::init()
{
    visibleSize = Director::getInstance()->getVisibleSize();
    const float w = visibleSize.width, h = visibleSize.height;
    if (!initWithColor(Color4B(0, 0, 0, 255), w, h)) return false;

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](EventKeyboard::KeyCode code, Event* e) { onKeyPressed(static_cast<int>(code), e); };
    keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* e) { onKeyReleased(static_cast<int>(code), e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    DataManager* dm = DataManager::getInstance();
    // Comes first because the slot check and everything read from dm below depend on the loaded
    // record.
    dm->LoadData();

    // The range is tested before the slot is read; the slot itself may be null. createBG() reads
    // the same slot without checking again.
    if (dm->selectedMachineSlot < 0 || dm->selectedMachineSlot >= DataManager::kMachines ||
        !dm->machinesSorted[dm->selectedMachineSlot]) {
        logAt(LogLevel::Error, "play: no machine at carousel slot %d", dm->selectedMachineSlot);
        return false;
    }
    round.machineNo = dm->machinesSorted[dm->selectedMachineSlot]->number;
    // Kept because the crane can change during play; doPause() puts this one back before it saves.
    round.startCraneType = dm->craneType;
    stMachineInfo& machine = dm->machines[round.machineNo - 1];
    round.startToyCount = machine.startToyCount;
    round.restockLevel = machine.restockLevel;
    round.missionTarget = machine.missionCount;
    // Integer division, so a target of 10 becomes 3. The cut applies from the ChangeCrane step of
    // the tutorial onwards, on top of the target taken from the machine.
    if (dm->dailyCheckReward == 1 && dm->LoadTuto() >= TutorialStep::ChangeCrane) round.missionTarget /= 3;

    round.adCrane = dm->ADCrane();
    toyList.clear();

    PhysicsShapeCache::getInstance()->addShapesWithFile(TextFormat("shapedata/toyshape%d.plist", round.machineNo));

    Layer** layers[] = {&bgLayer, &craneLayer, &toyLayer, &coverLayer, &uiLayer, &popupLayer, &effectLayer,
                        &tutorialLayer};
    // The index doubles as the z-order, so the array's order decides what covers what: background
    // 0, crane 1, toys 2, cover 3, then the UI, popups, effects and tutorial. Layers must exist
    // before the stage below copies their pointers.
    for (int z = 0; z < 8; ++z) {
        *layers[z] = Layer::create();
        addChild(*layers[z], z);
    }
    popup.place(this, 5, popupLayer);
    const PlayStage stage{this, popupLayer, effectLayer, tutorialLayer, &popup, &hud, visibleSize,
                          [this] { doClose(); }};
    lists.place(stage);
    popups.place(stage, {[this] { doGoShop(); }, [this] { doGoCollection(); }});
    prize.place(stage);

    // Splits the machine's toys by kind: 2 is rare, 1 is common, and other kinds join neither
    // list. Numbers outside 1..kToys are skipped because t - 1 indexes toyInfo.
    for (int t : dm->machineToys[round.machineNo - 1]) {
        if (t < 1 || t > DataManager::kToys) continue;
        int kind = dm->toyInfo[t - 1].kind;
        if (kind == 2) round.rareToys.push_back(t);
        else if (kind == 1) round.commonToys.push_back(t);
    }

    round.playState = PlayState::Aiming;
    createBG();
    createUI();
    createToy(round.startToyCount);

    // For the first three seconds there is no crane, which is why doStateChange() and
    // onTouchBegan() look at round.hasCrane before touching it.
    after(3.0f, [this] { createCrane(); });
    // Starts the one-second chain. Call it once per scene: each call starts a chain of its own,
    // and two would refill twice as fast.
    doChangeGold();
    PhysicsShapeCache::getInstance()->addShapesWithFile("shapedata/toyshape.plist");
    schedule([this](float dt) { GameTick(dt); }, "GameTick");

    // Stored on entry as well as in doPause(), so a session that ends without going through
    // doPause() still leaves a time and state in the record. A normal exit sets the 300 seconds
    // anew from the moment of leaving.
    machine.time = Clock::now() + 300;
    machine.state = 2;
    dm->SaveData();

    // 1..5 plus one picks bgm2 to bgm6; bgm1 is the track doPause() starts on the way to the
    // lobby.
    int track = Random::integer(1, 5);
    SoundManager::getInstance()->PlayBGM(TextFormat("sound/bgm%d.mp3", track + 1).c_str());
    return true;
}

void GameScene::createBG()
{
    const float w = visibleSize.width, h = visibleSize.height;
    bgLayer->removeAllChildren();
    const DataManager* dm = DataManager::getInstance();
    const stMachineInfo* sorted = dm->machinesSorted[dm->selectedMachineSlot];

    machineInside = picture("machine_illu/machine_in.png");
    machineInside->setPosition(w / 2, h / 2);
    bgLayer->addChild(machineInside, 0);

    // Lies between the inside picture (0) and the front picture (2). onAcceleration() moves it, so
    // the pointer is kept.
    backdrop = picture(TextFormat("machine_illu/bg%d.png", round.machineNo));
    backdrop->setPosition(w / 2, h / 2 + 50);
    bgLayer->addChild(backdrop, 1);

    Sprite* front = picture("machine_illu/machine_in1.png");
    front->setPosition(w / 2, h / 2);
    bgLayer->addChild(front, 2);

    // The covers go on coverLayer, which is drawn above the crane and toy layers, so they hide
    // whatever passes behind them. Each is tinted with one of the machine's two colours.
    Sprite* coverB = picture("machine_illu/machine_cover1.png");
    coverB->setPosition(w / 2, h / 2);
    coverB->setColor(sorted->colorB);
    coverLayer->addChild(coverB, 0);

    Sprite* coverA = picture("machine_illu/machine_cover.png");
    coverA->setPosition(w / 2, h / 2);
    coverA->setColor(sorted->colorA);
    coverLayer->addChild(coverA, 1);
}

void GameScene::createUI()
{
    DataManager* dm = DataManager::getInstance();
    // An unknown crane type falls back to 1, so that type - 1 stays inside the cranes array.
    int type = dm->craneType >= 1 && dm->craneType <= DataManager::kCranes ? dm->craneType : 1;
    PlayHud::Actions actions{[this] { doMoveEnd(); }, [this] { doCheckPush(); }, [this] { doPause(); },
                             [this] { lists.doToyList(round, 0); }};
    hud.build(uiLayer, visibleSize, actions, round.machineNo, dm->cube, dm->cranes[type - 1].name,
              round.missionCount, round.missionTarget);
}

// ---- entering and leaving ----

void GameScene::onEnter()
{
    LayerColor::onEnter();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();

    auto* touches = EventListenerTouchOneByOne::forHandler(this, true, &GameScene::onTouchBegan,
                                                           &GameScene::onTouchMoved, &GameScene::onTouchEnded);
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    _touchListener = touches;

    // Without a world there is nothing to report contacts, and onExit() tests the same two
    // pointers before removing the listener.
    if (_world) {
        auto* contacts = PhysicsContactListener::create();
        contacts->onContactBegin = [this](PhysicsContact& contact) { return onContactBegin(contact); };
        _world->addContactListener(contacts);
        _contactListener = contacts;
    }

    // The desktop has no accelerometer to switch on; readings arrive as events when a device sends them.
    auto* accel = EventListenerAcceleration::create([this](Acceleration* a, Event* e) { onAcceleration(a, e); });
    dispatcher->addEventListenerWithSceneGraphPriority(accel, this);
    _accelListener = accel;

    // A background app may be ended without another callback, so what has been earned is stored at
    // this point and not left to onExit().
    _backgroundListener = dispatcher->addCustomEventListener(EVENT_GAME_DID_ENTER_BACKGROUND,
                                                             [this](EventCustom*) { settlePending(); });
    // What the crane and the prize popup show is read a slice a frame from now on, not in the frame they appear
    // (asked here, once the scene before has let its pictures go).
    Director::getInstance()->getTextureCache()->preload(
        {"crane_leg/70/crane_body.png", "ui/black.png", "ui/black_won.png", langPath("title_get.png")});
}

void GameScene::onExit()
{
    // Whatever way play ends (the lobby, the room, the app closing), nothing counted up may be lost.
    settlePending();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // A custom listener isn't tied to this node as the scene-graph ones are, so it has to be
    // removed by hand. Otherwise it would call settlePending() on a layer that is gone.
    if (_backgroundListener) dispatcher->removeEventListener(_backgroundListener);
    _backgroundListener = nullptr;
    if (_world && _contactListener)
        _world->removeContactListener(static_cast<PhysicsContactListener*>(_contactListener));
    _contactListener = nullptr;

    Director::getInstance()->purgeCachedData();
    unscheduleAllCallbacks();
    // Ends the gold chain and any waiting after() call, such as the one that would still build the
    // crane.
    stopAllActions();
    LayerColor::onExit();
    lists.forget();
    removeAllChildren();
    // The crane and toy nodes belonged to the children just removed, so the flag and the list are
    // reset to keep later code from using them.
    round.hasCrane = false;
    toyList.clear();
}

void GameScene::settlePending()
{
    DataManager* dm = DataManager::getInstance();
    // One transaction for the counters, cubes, gold and collection: a crash keeps all of them or none.
    engine::UserDefault::Batch batch;
    // Each source is cleared as it moves into pendingCubes, because doPause() settles and onExit()
    // settles again. With 12 duplicate cubes and both rewards due, the first call pays 12 + 30 +
    // 500 = 542 and the second finds nothing.
    if (round.duplicateCubes > 0) {
        round.pendingCubes += round.duplicateCubes;
        round.duplicateCubes = 0;
    }
    if (round.specialRewardDue) {
        round.pendingCubes += 30;
        round.specialRewardDue = false;
    }
    if (round.missionRewardDue) {
        round.pendingCubes += 500;
        round.missionRewardDue = false;
    }
    // Toys of the last grab that no popup has shown yet go into the collection (or into cubes) now.
    bool placed = false;
    // The list is emptied after the loop, so a second settlement in the same state can't add the
    // toys twice.
    if (round.playState == PlayState::Prize && !round.caughtToys.empty()) {
        for (int t : round.caughtToys) {
            // A result of 1 means the toy was placed and raises both counters. A 2 raises the
            // catcher count and pays the toy's cube value instead; other results change nothing.
            int r = dm->AddToy(t);
            if (r == 1) {
                placed = true;
                ++dm->gcCollector;
                ++dm->gcCatcher;
            } else if (r == 2) {
                ++dm->gcCatcher;
                // Added to pendingCubes, so this loop has to stay ahead of the payout below. A
                // number without a catalogue row pays nothing.
                if (const stToyData* toy = GameData::toy(t)) round.pendingCubes += toy->cubeValue;
            }
        }
        round.caughtToys.clear();
        dm->SaveGameCenter();
    }
    // A toy placed here is saved with the rest, or its collector count would be stored without it.
    bool changed = placed || round.pendingCubes > 0 || dm->pendingGold > 0;
    if (round.pendingCubes > 0) {
        dm->cube += round.pendingCubes;
        round.pendingCubes = 0;
        dm->SaveCube();
        hud.showCube(dm->cube);
    }
    if (dm->pendingGold > 0) {
        // Paid in full even when it lifts the gold past kGoldCap; the refill tick then adds no
        // coins until the gold is below the cap again.
        dm->gold += dm->pendingGold;
        dm->pendingGold = 0;
        dm->SaveGold();
    }
    // Uses the flag taken before the payouts, since pendingCubes and pendingGold are already 0
    // here.
    if (changed) dm->SaveData();
}

// ---- state ----

void GameScene::doStateChange(PlayState state)
{
    round.playState = state;
    const TutorialStep step = DataManager::getInstance()->LoadTuto();
    // While the tutorial is at MoveAndDrop the requested state is replaced by TutorialMove, so
    // callers can't assume playState is what they passed. At ChangeCrane the requested state stays
    // and an animation is added, with a null body if there is no crane yet.
    if (step == TutorialStep::MoveAndDrop) {
        round.playState = PlayState::TutorialMove;
        popups.doTutoAni(PlayState::TutorialMove);
    } else if (step == TutorialStep::ChangeCrane) {
        popups.doTutoAni(TutorialStep::ChangeCrane, round.hasCrane ? crane.body() : nullptr);
    }
}

void GameScene::doChangeGold()
{
    Economy::RefillTick(Economy::RefillScene::Play);
    // Queues its own next run, so the chain lasts until stopAllActions() in onExit(). The tick
    // comes before the wait, so the first second is counted as soon as the scene is set up.
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { doChangeGold(); }), nullptr));
}

void GameScene::doPause()
{
    // Leaving is ignored in every other state, so a grab or a prize popup in progress can't be cut
    // off from here.
    if (round.playState != PlayState::Aiming && round.playState != PlayState::TutorialLeave) return;
    DataManager* dm = DataManager::getInstance();
    // Leaving the machine is what completes this tutorial step, so the next one is stored before
    // the lobby opens.
    if (dm->LoadTuto() == TutorialStep::CatchAndLeave) dm->SaveTuto(TutorialStep::OpenShopAndDraw);
    sound("sound/button1.wav");
    SoundManager::getInstance()->PlayBGM("sound/bgm1.mp3");

    stMachineInfo& machine = dm->machines[round.machineNo - 1];
    machine.time = Clock::now() + 300;
    machine.state = 2;
    // Only a crane on loan goes back; an owned crane keeps its level (trialPlays -1 means owned).
    if (dm->craneType >= 1 && dm->craneType <= DataManager::kCranes) {
        stCraneInfo& inUse = dm->cranes[dm->craneType - 1];
        if (inUse.trialPlays >= 0) inUse.level = 0;
    }
    // Has to follow the loan check above, which needs the crane in use and not the one play
    // started with.
    dm->craneType = round.startCraneType;
    // settlePending() calls SaveData() only when it paid or placed something, so the machine and
    // crane changes above need the save that follows. The settlement in onExit() then finds
    // nothing left to pay.
    settlePending();
    dm->SaveData();
    Director::getInstance()->replaceScene(MainScene::createScene);
}

// ---- input ----

bool GameScene::onTouchBegan(Touch* touch, Event*)
{
    // Claimed in every state so that the banner hears the touch end.
    if (round.playState != PlayState::Aiming) return true;
    const float h = visibleSize.height;
    Vec2 p = touch->getLocation();

    if (round.hasCrane && crane.body() && crane.body()->getBoundingBox().containsPoint(p))
        lists.doChangeCrane(round, 0);

    if (p.y >= h / 2 - 378 && p.y <= h / 2) {
        // The first touch in this band punches and sets the cooldown to 60. Another touch before
        // the count is back at 0 raises the warning, and once warningShown is set, touches here do
        // neither.
        if (round.punchCooldown == 0 && !round.warningShown) {
            round.punchCooldown = 60;
            sound("sound/punch.wav");
            if (_world) {
                float g = _world->getGravity().y;
                for (PhysicsBody* body : _world->getAllBodies()) {
                    // Tags from kTagFloor upwards are left out, so the floor isn't thrown about
                    // with the toys.
                    if (body->getTag() >= kTagFloor) continue;
                    float r = static_cast<float>(Random::real(0.4, 0.9));
                    // Gravity is -500, so a factor of 0.4 to 0.9 gives an upward speed of 200 to
                    // 450. It is drawn per body, which makes the pile break up instead of rising
                    // as one block.
                    body->setVelocity(Vec2(0, -g * r));
                    int k = Random::integer(10, 20);
                    // An even chance of turning either way; the size of the spin stays between 10
                    // and 20.
                    if (Random::integer(1, 2) == 1) k = -k;
                    body->setAngularVelocity(static_cast<float>(k));
                }
            }
        } else if (!round.warningShown) {
            round.warningShown = true;
            popups.doWaringEFF(round, machineInside);
        }
    }
    return true;
}

void GameScene::onTouchMoved(Touch*, Event*) {}

void GameScene::onTouchEnded(Touch* touch, Event*)
{
    // The touch counts by where it ends, whatever the play state, and there may be no banner at
    // all.
    if (!hud.banner || !hud.banner->getBoundingBox().containsPoint(touch->getLocation())) return;
    GameSharing::ShowBannerLink(round.machineNo);
    if (round.bannerRewardArmed) {
        // Disarmed before paying, so further taps open the link but add no gold until something
        // arms it again. The 5 coins wait in pendingGold and reach the balance at the next
        // settlePending().
        round.bannerRewardArmed = false;
        DataManager::getInstance()->pendingGold += 5;
    }
}

void GameScene::onKeyPressed(int keyCode, Event*)
{
    using K = EventKeyboard::KeyCode;
    // Under the shop popup the crane stays where it is.
    if (shopOpen()) return;
    // Desktop controls: the arrows hold the direction buttons as a finger would, Space or Down presses the
    // drop button (it acts on release, like the button).
    switch (static_cast<K>(keyCode)) {
    case K::KEY_LEFT_ARROW:
        hud.press(PlayHud::Control::Left);
        break;
    case K::KEY_RIGHT_ARROW:
        hud.press(PlayHud::Control::Right);
        break;
    case K::KEY_SPACE:
    case K::KEY_DOWN_ARROW:
        hud.press(PlayHud::Control::Drop);
        break;
    default: break;
    }
}

void GameScene::onKeyReleased(int keyCode, Event*)
{
    using K = EventKeyboard::KeyCode;
    // There is no shop check here, unlike in onKeyPressed(): a key held down while the shop opens
    // must still let go of its button, or the crane would keep moving.
    switch (static_cast<K>(keyCode)) {
    case K::KEY_BACK: doClose(); break;
    case K::KEY_LEFT_ARROW:
        hud.release(PlayHud::Control::Left);
        break;
    case K::KEY_RIGHT_ARROW:
        hud.release(PlayHud::Control::Right);
        break;
    case K::KEY_SPACE:
    case K::KEY_DOWN_ARROW:
        hud.release(PlayHud::Control::Drop);
        break;
    default: break;
    }
}

void GameScene::onAcceleration(Acceleration* acc, Event*)
{
    // Readings can arrive whether or not there is a picture to move; createBG() is what sets it.
    if (!backdrop) return;
    const float w = visibleSize.width, h = visibleSize.height;
    float x = static_cast<float>(acc->x), y = static_cast<float>(acc->y);
    // The first reading becomes the zero point, so the shift follows the change from how the
    // device was held at the start.
    if (accelFirst) {
        accelFirst = false;
        accelRefX = x;
        accelRefY = y;
    }
    // Limits one reading to a step of 6 units, so a jolt can't make the picture jump.
    float dx = std::clamp(x - accelRefX, -6.0f, 6.0f);
    float dy = std::clamp(y - accelRefY, -6.0f, 6.0f);
    // Steps add up from the current position, so a steady tilt makes the picture drift. From the
    // centre, 16 readings at the full 6 would give 96, and the clamp below stops it at 94.
    Vec2 p = backdrop->getPosition() + Vec2(dx, dy);
    p.x = std::clamp(p.x, w / 2 - 94, w / 2 + 94);
    p.y = std::clamp(p.y, h / 2 - 94, h / 2 + 94);
    backdrop->setPosition(p);
}
