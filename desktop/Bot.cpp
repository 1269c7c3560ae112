#include "desktop/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "DataManager.h"
#include "GameScene.h"
#include "InAppManager.h"
#include "MainScene.h"
#include "RoomScene.h"
#include "TutorialStep.h"

#include "desktop/FrameStats.h"
#include "desktop/StoreCheck.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

namespace desktop {

using engine::EventKeyboard;
using engine::EventTouch;
using engine::Vec2;

namespace {

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

void pressKey(EventKeyboard::KeyCode code)
{
    dispatcher()->handleKey(code, true);
    dispatcher()->handleKey(code, false);
}

MainScene* runningLobby()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* lobby = dynamic_cast<MainScene*>(child)) return lobby;
    return nullptr;
}

TutorialStep tutorialStep() { return DataManager::getInstance()->LoadTuto(); }

const char* stepName(TutorialStep step)
{
    switch (step) {
    case TutorialStep::PressStart: return "press start";
    case TutorialStep::MoveAndDrop: return "move and drop";
    case TutorialStep::CatchAndLeave: return "catch and leave";
    case TutorialStep::OpenShopAndDraw: return "open the shop and draw";
    case TutorialStep::FreeDraw: return "the free draw";
    case TutorialStep::DrawSeen: return "draw seen";
    case TutorialStep::OpenRoomTab: return "the room tab";
    case TutorialStep::BuyRoom: return "buy a room";
    case TutorialStep::RoomBought: return "room bought";
    case TutorialStep::CloseShop: return "close the shop";
    case TutorialStep::ShopClosed: return "shop closed";
    case TutorialStep::ToyToBox: return "a toy to the box";
    case TutorialStep::NextRoom: return "the next room";
    case TutorialStep::ToyToRoom: return "a toy to the room";
    case TutorialStep::LeaveRooms: return "leave the rooms";
    case TutorialStep::SwipeCarousel: return "swipe the carousel";
    case TutorialStep::UnlockMachine: return "unlock a machine";
    case TutorialStep::ChangeCrane: return "change the crane";
    case TutorialStep::Done: return "done";
    }
    return "?";
}

// Nothing moving on for this long (no grab finishing, no tutorial step, no gold coming in while the bot waits
// for it, though a grab with every popup and a restock takes well under a minute) is reported rather than
// waited on for ever.
constexpr uint64_t kStuckFrames = 60 * 60 * 3;
// With no toy in reach for this long (an emptied machine) the claw drops where it is.
constexpr int kMaxNoTargetFrames = 60 * 10;
// Give up steering after this long and drop where the claw is.
constexpr int kMaxAimFrames = 600;
// Outside play the bot looks at the screen twice a second: popups and doors take a moment to come up.
constexpr int kLookFrames = 30;

} // namespace

Bot::Bot(int grabs) : _wanted(grabs) { }

bool Bot::step()
{
    if (_done) return true;
    const int stepNow = storedTutorialStep(tutorialStep());
    if (stepNow != _lastStep) {
        _lastStep = stepNow;
        _idleFrames = 0;
    }
    if (++_idleFrames > kStuckFrames) {
        _stalled = true;
        stop("stalled: nothing moved on for 3 minutes of play (" + whereNow() + ")");
        return true;
    }
    if (!_gesture.empty()) {
        auto [code, at] = _gesture.front();
        _gesture.pop_front();
        dispatcher()->handleTouch(code, 0, at);
        return false;
    }
    if (GameScene* game = GameScene::running()) {
        inPlay(game);
    } else {
        holdDirection(0);
        if (++_waitFrames % kLookFrames != 0) return _done;
        if (RoomScene* rooms = RoomScene::running()) inRooms(rooms);
        else if (MainScene* lobby = runningLobby()) inLobby(lobby);
        // the logo: it moves on by itself
    }
    return _done;
}

std::string Bot::whereNow() const
{
    const TutorialStep step = tutorialStep();
    std::string where = "scene " + runningSceneName();
    if (GameScene* game = GameScene::running())
        where += ", machine " + std::to_string(game->round.machineNo) + ", play state " +
                 std::to_string(static_cast<int>(game->round.playState));
    else if (MainScene* lobby = runningLobby()) where += ", lobby mode " + std::to_string(lobby->getMode());
    where += ", tutorial step " + std::to_string(storedTutorialStep(step)) + " (" + stepName(step) + ")";
    return where;
}

// ---- touches ----

bool Bot::tap(const engine::Node* node)
{
    if (!node || !node->isVisible() || !node->isRunning()) return false;
    const Vec2 at = node->convertToWorldSpaceAR(Vec2());
    dispatcher()->handleTouch(EventTouch::EventCode::BEGAN, 0, at);
    dispatcher()->handleTouch(EventTouch::EventCode::ENDED, 0, at);
    return true;
}

bool Bot::tapButton(const engine::MenuItem* button) { return button && button->isEnabled() && tap(button); }

void Bot::swipe(const Vec2& from, const Vec2& to)
{
    constexpr int kMoves = 10;
    _gesture.emplace_back(EventTouch::EventCode::BEGAN, from);
    for (int i = 1; i <= kMoves; ++i)
        _gesture.emplace_back(EventTouch::EventCode::MOVED, from + (to - from) * (static_cast<float>(i) / kMoves));
    _gesture.emplace_back(EventTouch::EventCode::ENDED, to);
}

bool Bot::dragToy(const engine::Sprite* toy, const Vec2& to, float lift)
{
    if (!toy || !toy->getParent()) return false;
    // A toy is picked only where its picture is opaque: the opaque point nearest its middle.
    const engine::Size size = toy->getContentSize();
    const Vec2 middle(size.width / 2, size.height / 2);
    Vec2 grip;
    float best = 1e9f;
    for (float y = 2; y < size.height; y += 4)
        for (float x = 2; x < size.width; x += 4) {
            const Vec2 p(x, y);
            const float d = p.distance(middle);
            if (d < best && toy->isOpaqueAt(p)) {
                best = d;
                grip = p;
            }
        }
    if (best == 1e9f) return false;
    // Picked up, the toy jumps by `lift` and then follows the finger: the finger ends where that puts it at `to`.
    const engine::Node* parent = toy->getParent();
    const Vec2 from = toy->convertToWorldSpace(grip);
    const Vec2 carried =
        parent->convertToWorldSpace(to) - parent->convertToWorldSpace(toy->getPosition() + Vec2(0, lift));
    swipe(from, from + carried);
    return true;
}

// ---- the lobby, the shop and the rooms ----

void Bot::inLobby(MainScene* lobby)
{
    InAppManager* shop = InAppManager::getInstance();
    if (shop->isOpenOn(lobby->getPopupLayer())) {
        inShop(shop);
        return;
    }
    const TutorialStep step = tutorialStep();
    switch (lobby->getMode()) {
    case MainScene::MODE_TITLE: {
        engine::Size vs = engine::Director::getInstance()->getVisibleSize();
        dispatcher()->handleTouch(EventTouch::EventCode::BEGAN, 0, Vec2(vs.width / 2, vs.height / 2));
        dispatcher()->handleTouch(EventTouch::EventCode::ENDED, 0, Vec2(vs.width / 2, vs.height / 2));
        return;
    }
    // The tutorial's hand points at the button to press; only that one answers.
    case MainScene::MODE_TUTO_START:
    case MainScene::MODE_TUTO_UNLOCK:
    case MainScene::MODE_TUTO_NEW_MACHINE: tap(lobby->getStartButton()); return;
    case MainScene::MODE_TUTO_SHOP: tap(lobby->getShopButton()); return;
    case MainScene::MODE_TUTO_ROOMS: tap(lobby->getRoomButton()); return;
    case MainScene::MODE_TUTO_SWIPE: {
        // One machine to the left, as the hand shows, over the carousel's middle.
        engine::ScrollView* carousel = lobby->getCarouselView();
        if (!carousel) return;
        const engine::Size view = carousel->getViewSize();
        const Vec2 middle = carousel->convertToWorldSpace(Vec2(view.width / 2, view.height / 2));
        swipe(middle + Vec2(130, 0), middle - Vec2(130, 0));
        return;
    }
    case MainScene::MODE_IDLE: break;
    // The unlock, the options and the lobby's questions: the back key closes them (at step 17 closing the
    // unlock moves the tutorial on).
    default: pressKey(EventKeyboard::KeyCode::KEY_BACK); return;
    }

    // Idle. A tutorial resumed from a store left half way waits for the player in its own scene.
    switch (step) {
    case TutorialStep::OpenShopAndDraw:
    case TutorialStep::FreeDraw:
    case TutorialStep::DrawSeen:
    case TutorialStep::OpenRoomTab:
    case TutorialStep::BuyRoom:
    case TutorialStep::RoomBought:
    case TutorialStep::CloseShop: tapButton(lobby->getShopButton()); return;
    case TutorialStep::ToyToBox:
    case TutorialStep::NextRoom:
    case TutorialStep::ToyToRoom:
    case TutorialStep::LeaveRooms: tapButton(lobby->getRoomButton()); return;
    default: break;
    }
    DataManager* dm = DataManager::getInstance();
    const stMachineInfo* m = dm->machinesSorted[dm->selectedMachineSlot];
    // A machine just played is out of order for a while (five minutes): wait for it like a player would; the
    // repair counting down is the game moving on.
    if (m && m->state == 2 && engine::Clock::now() < m->time) _idleFrames = 0;
    if (m && (m->state == 1 || m->state == 3)) lobby->doIngame(MainScene::kSelectedCard);
}

void Bot::inShop(InAppManager* shop)
{
    switch (tutorialStep()) {
    case TutorialStep::OpenShopAndDraw:
    case TutorialStep::FreeDraw:
        // The draw, then its result's Done once the power has counted up.
        if (shop->result.panel()) tapButton(shop->btnResultDone.get());
        else if (shop->btnDraw) tapButton(shop->btnDraw.get());
        else tapButton(shop->tabCrane.get()); // opened on the room tab
        return;
    case TutorialStep::DrawSeen: return; // the lobby moves the tutorial on to the room tab
    case TutorialStep::OpenRoomTab: tapButton(shop->tabRoom.get()); return;
    case TutorialStep::BuyRoom: {
        // The shop's hand points at the second row; any room on offer does.
        if (tapButton(shop->roomBuyButtons[1].get())) return;
        for (const auto& buy : shop->roomBuyButtons)
            if (tapButton(buy.get())) return;
        return;
    }
    case TutorialStep::RoomBought: return; // the lobby moves the tutorial on to the back button
    default: tapButton(shop->btnBack.get()); return;
    }
}

void Bot::inRooms(RoomScene* rooms)
{
    if (rooms->popupMode != 0) { // a toy's info popup, opened by a drag that did not move
        pressKey(EventKeyboard::KeyCode::KEY_BACK);
        return;
    }
    switch (tutorialStep()) {
    case TutorialStep::ToyToBox:
        // The hand drags the room's first toy into the box.
        if (rooms->boxSprite) dragToy(rooms->roomToySprites[0], rooms->boxSprite->getPosition(), RoomScene::kLift);
        return;
    case TutorialStep::NextRoom: tapButton(rooms->btnRight); return;
    case TutorialStep::ToyToRoom:
        // A box toy into the middle of where toys may stand.
        for (engine::Sprite* toy : rooms->boxToySprites) {
            if (!toy || toy->getTag() <= 0 || toy->getOpacity() == 0) continue;
            const Vec2 middle((rooms->dropMinX + rooms->dropMaxX) / 2, (rooms->dropMinY + rooms->dropMaxY) / 2);
            if (dragToy(toy, middle, RoomScene::kLift)) return;
        }
        return;
    default: tapButton(rooms->btnBack); return;
    }
}

// ---- play ----

void Bot::watchContacts(GameScene* game)
{
    engine::PhysicsWorld* world = game->getPhysicsWorld();
    if (!world || !_watchedWorld.expired()) return;
    // The machine's box as the scene built it: the floor line and the two walls.
    engine::PhysicsBody* floor = world->getBody(GameScene::kTagFloor);
    engine::PhysicsBody* wall = world->getBody(GameScene::kTagWall);
    const float w = game->visibleSize.width;
    _watch->floorY = floor ? floor->getPosition().y : 0;
    _watch->leftX = wall ? std::min(wall->getPosition().x, w - wall->getPosition().x) : 0;
    _watch->rightX = wall ? std::max(wall->getPosition().x, w - wall->getPosition().x) : w;
    // The world keeps the listener and with it the token, so the token's end says the world is gone.
    auto token = std::make_shared<char>(0);
    _watchedWorld = token;
    engine::PhysicsContactListener* listener = engine::PhysicsContactListener::create();
    listener->onContactBegin = [watch = _watch, token](engine::PhysicsContact& contact) {
        engine::PhysicsBody* a = contact.getShapeA()->getBody();
        engine::PhysicsBody* b = contact.getShapeB()->getBody();
        if (!a || !b) return true;
        auto isCrane = [](const engine::PhysicsBody* body) { return body->getTag() >= Crane::kTagBody; };
        auto isToy = [](const engine::PhysicsBody* body) {
            return body->getTag() > 0 && body->getTag() < GameScene::kTagFloor;
        };
        const engine::PhysicsBody* toy = isCrane(a) && isToy(b) ? b : isCrane(b) && isToy(a) ? a : nullptr;
        if (toy) {
            const Vec2 p = toy->getPosition();
            if (p.y > watch->floorY && p.x > watch->leftX && p.x < watch->rightX) watch->touched = true;
        }
        return true; // only watching: the game's own listener decides
    };
    world->addContactListener(listener);
}

void Bot::inPlay(GameScene* game)
{
    DataManager* dm = DataManager::getInstance();
    _machine = game->round.machineNo;
    _crane = dm->craneType;
    const PlayState state = game->round.playState;
    watchContacts(game);

    if (_phase == Phase::Dropped) {
        if (state == PlayState::Prize) {
            if (!_tutorialDrop) {
                ++_catches;
                _toys += game->round.caughtThisGrab;
                _dryRun = 0;
            }
            finishGrab(game->round.caughtThisGrab);
        } else if (state == PlayState::Aiming || state == PlayState::FreeDrop || state == PlayState::Filling ||
                   state == PlayState::TutorialLeave) {
            if (!_tutorialDrop) _longestDryRun = std::max(_longestDryRun, ++_dryRun);
            finishGrab(0);
        } else {
            return; // still dropping, closing or rising
        }
    }
    // Back to aiming after a grab, its prizes and its restock: everything it saves is in the store now.
    if (_settlePending && (state == PlayState::Aiming || state == PlayState::FreeDrop) && game->round.hasCrane) {
        _settlePending = false;
        settled();
        if (_grabs >= _wanted) {
            _done = true;
            return;
        }
    }

    switch (state) {
    case PlayState::Aiming:
    case PlayState::FreeDrop: {
        const bool free = state == PlayState::FreeDrop;
        const float h = game->visibleSize.height;
        if (!game->round.hasCrane || !game->crane.body()) return;
        engine::Sprite* body = game->crane.body();
        // Wait for the crane to come in (an old crane may still hang above the top before a mission clears).
        if (body->getNumberOfRunningActions() > 0 || body->getPositionY() >= h) return;
        if (tutorialStep() == TutorialStep::ChangeCrane) {
            // The hand points at the crane: touching it opens the crane list, the tutorial's last step.
            holdDirection(0);
            if (++_waitFrames % kLookFrames == 0) tap(body);
            return;
        }
        if (!free && dm->gold < GameScene::kDropCost) {
            holdDirection(0);
            // The coin refill brings more; each coin is the game moving on.
            if (dm->gold > _lastGold) _idleFrames = 0;
            _lastGold = dm->gold;
            return;
        }
        _lastGold = -1;
        if (!_hasTarget && !chooseTarget(game)) {
            if (++_noTargetFrames < kMaxNoTargetFrames) return;
            _targetX = body->getPositionX(); // nothing in reach: drop where the claw is
            _hasTarget = true;
        }
        _noTargetFrames = 0;
        float dx = _targetX - body->getPositionX();
        float reach = std::max(std::fabs(game->round.moveSpeed), 0.5f);
        ++_aimFrames;
        if (std::fabs(dx) > reach && _aimFrames < kMaxAimFrames) {
            holdDirection(dx > 0 ? 1 : -1);
            return;
        }
        holdDirection(0);
        const int failsBefore = game->round.failCount;
        pressKey(EventKeyboard::KeyCode::KEY_SPACE);
        _hasTarget = false;
        _aimFrames = 0;
        if (game->round.playState == PlayState::Dropping) {
            _phase = Phase::Dropped;
            _watch->touched = false;
            _tutorialDrop = free;
            if (_tutorialDrop) {
                ++_tutorialDrops;
                break;
            }
            ++_grabs;
            _current = Grab{};
            _current.machine = game->round.machineNo;
            _current.crane = dm->craneType;
            if (dm->craneType >= 1 && dm->craneType <= DataManager::kCranes)
                _current.level = dm->cranes[dm->craneType - 1].level;
            _current.fails = failsBefore;
        }
        break;
    }
    case PlayState::TutorialMove: // the tutorial asks for a move each way first
        holdDirection(game->round.tutorialMovedLeft ? 1 : -1);
        break;
    case PlayState::TutorialLeave:
        // Enough prizes: the hand points at the pause button, back to the lobby.
        holdDirection(0);
        if (++_waitFrames % kLookFrames == 0) tapButton(game->hud.btnPause);
        break;
    case PlayState::Prize: {
        // A short look at each prize, as a player would take, then Done.
        const engine::MenuItemImage* done = game->prize.btnPrizeDone.get();
        if (done && done->isEnabled() && ++_waitFrames % 20 == 0) game->doClose();
        break;
    }
    case PlayState::CraneList:
    case PlayState::GoldLess:
    case PlayState::BonusRoom:
    case PlayState::ToyList:
        holdDirection(0);
        pressKey(EventKeyboard::KeyCode::KEY_BACK);
        break;
    case PlayState::CollectionFull:
        pressKey(EventKeyboard::KeyCode::KEY_BACK);
        stop("the collection is full (open more rooms)");
        break;
    default: break; // the drop, a fill, the mission celebration: wait
    }
}

bool Bot::chooseTarget(GameScene* game)
{
    const float w = game->visibleSize.width, h = game->visibleSize.height;
    Vec2 claw = game->crane.body()->getPosition();
    float best = 1e9f;
    bool found = false;
    for (const stInGameToyData& toy : game->toyList) {
        if (!toy.sprite) continue;
        Vec2 p = toy.sprite->getPosition();
        // Toys lying in the machine, under the crane's track.
        if (p.y > h / 2 + 50 || p.y < h / 2 - 400) continue;
        float x = std::clamp(p.x, w / 2 - 120, w / 2 + 120);
        float d = std::hypot(p.x - claw.x, p.y - claw.y) + std::fabs(x - p.x) * 4;
        if (d < best) {
            best = d;
            _targetX = x;
            found = true;
        }
    }
    _hasTarget = found;
    return found;
}

void Bot::holdDirection(int direction)
{
    if (direction == _held) return;
    if (_held < 0) dispatcher()->handleKey(EventKeyboard::KeyCode::KEY_LEFT_ARROW, false);
    if (_held > 0) dispatcher()->handleKey(EventKeyboard::KeyCode::KEY_RIGHT_ARROW, false);
    if (direction < 0) dispatcher()->handleKey(EventKeyboard::KeyCode::KEY_LEFT_ARROW, true);
    if (direction > 0) dispatcher()->handleKey(EventKeyboard::KeyCode::KEY_RIGHT_ARROW, true);
    _held = direction;
}

void Bot::finishGrab(int toys)
{
    _phase = Phase::Aiming;
    _idleFrames = 0;
    _settlePending = true;
    if (_tutorialDrop) return;
    _current.toys = toys;
    _current.touched = _watch->touched;
    _history.push_back(_current);
    if (_current.touched) {
        _untouched = 0;
        return;
    }
    _longestUntouched = std::max(_longestUntouched, ++_untouched);
    if (_untouched == kDeadDrops) {
        ++_deadMachines;
        engine::logAt(engine::LogLevel::Warning,
                      "bot: machine %d looks dead at grab %d: %d paid drops in a row touched no toy in the machine",
                      _machine, _grabs, kDeadDrops);
    }
}

void Bot::sampleMemory()
{
    if (_grabs == 0 || (_grabs % 100 != 0 && _grabs != _wanted)) return;
    _lastMB = residentMB();
    // Memory rises over the first grabs as each popup and page is met once; the growth that matters is what
    // is still added over the second half of the run.
    if (_warmGrabs == 0 && _grabs >= std::max(100, _wanted / 2)) {
        _warmMB = _lastMB;
        _warmGrabs = _grabs;
    }
}

void Bot::settled()
{
    if (_checkStore) {
        // Bot play sells nothing and never moves a toy by hand, so the strict rules hold.
        StoreCheckRules rules;
        rules.collectorExact = true;
        rules.fullRoomsMarked = true;
        for (const std::string& v : checkCollection(snapshotOf(*engine::UserDefault::getInstance()), rules)) {
            ++_violations;
            engine::logAt(engine::LogLevel::Warning, "bot: after grab %d the store breaks a rule: %s", _grabs,
                          v.c_str());
        }
    }
    if (!_tutorialDrop) sampleMemory();
    if (_onSettled && !_tutorialDrop) _onSettled();
}

void Bot::stop(const std::string& why)
{
    _done = true;
    _stopReason = why;
    engine::logAt(engine::LogLevel::Warning, "bot: stopped after %d grabs: %s", _grabs, why.c_str());
}

void Bot::report() const
{
    std::printf("bot: grabs=%d catches=%d\n", _grabs, _catches);
    std::printf("bot: machine=%d crane=%d toys=%d rate=%.3f longest-miss-run=%d tutorial-drops=%d%s%s\n", _machine,
                _crane, _toys, _grabs ? static_cast<double>(_catches) / _grabs : 0.0, _longestDryRun, _tutorialDrops,
                _stopReason.empty() ? "" : " stopped: ", _stopReason.c_str());
    const int grown = _grabs - _warmGrabs;
    std::printf("bot: stalls=%d violations=%d%s mb=%.1f mb-per-1000-grabs=%.2f (%.1f MB at grab %d) dead=%d "
                "longest-untouched-run=%d\n",
                _stalled ? 1 : 0, _violations, _checkStore ? "" : " (store not checked)", _lastMB,
                _warmGrabs > 0 && grown > 0 ? (_lastMB - _warmMB) * 1000.0 / grown : 0.0, _warmMB, _warmGrabs,
                _deadMachines, _longestUntouched);
    std::fflush(stdout);
}

} // namespace desktop
