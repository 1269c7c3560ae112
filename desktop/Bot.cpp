#include "desktop/Bot.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "DataManager.h"
#include "GameScene.h"
#include "MainScene.h"

#include "desktop/StoreCheck.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "engine/events/EventDispatcher.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

namespace desktop {

using engine::EventKeyboard;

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

// A game stuck for this long (no grab finishing, though a grab with every popup and a restock takes well
// under a minute) is reported rather than waited on for ever.
constexpr uint64_t kStuckFrames = 60 * 60 * 3;
// With no toy in reach for this long (an emptied machine) the claw drops where it is.
constexpr int kMaxNoTargetFrames = 60 * 10;
// Give up steering after this long and drop where the claw is.
constexpr int kMaxAimFrames = 600;

} // namespace

Bot::Bot(int grabs) : _wanted(grabs) {}

bool Bot::step()
{
    if (_done) return true;
    if (++_idleFrames > kStuckFrames) {
        GameScene* game = GameScene::running();
        std::string why = "stalled: no grab finished for 3 minutes of play ";
        why += game ? "(machine " + std::to_string(game->machineNo) + ", play state " +
                          std::to_string(static_cast<int>(game->playState)) + ")"
                    : "(not in a machine)";
        _stalled = true;
        stop(why);
        return true;
    }
    if (GameScene* game = GameScene::running()) inPlay(game);
    else inLobby();
    return _done;
}

void Bot::inLobby()
{
    MainScene* lobby = runningLobby();
    if (!lobby) return;
    // The lobby's popups and doors take a moment to come up: act every half second.  // the logo, the room: they move on by themselves or the lobby comes next
    if (++_waitFrames % 30 != 0) return;
    switch (lobby->getMode()) {
    case MainScene::MODE_TITLE: {
        engine::Size vs = engine::Director::getInstance()->getVisibleSize();
        dispatcher()->handleTouch(engine::EventTouch::EventCode::BEGAN, 0, engine::Vec2(vs.width / 2, vs.height / 2));
        dispatcher()->handleTouch(engine::EventTouch::EventCode::ENDED, 0, engine::Vec2(vs.width / 2, vs.height / 2));
        break;
    }
    case MainScene::MODE_IDLE: {
        DataManager* dm = DataManager::getInstance();
        const stMachineInfo* m = dm->machinesSorted[dm->selectedMachineSlot];
        // A machine just played is out of order for a while: wait for it like a player would.
        if (m && (m->state == 1 || m->state == 3)) lobby->doIngame(MainScene::kSelectedCard);
        break;
    }
    default: pressKey(EventKeyboard::KeyCode::KEY_BACK); break;
    }
}

void Bot::inPlay(GameScene* game)
{
    DataManager* dm = DataManager::getInstance();
    _machine = game->machineNo;
    _crane = dm->craneType;
    const PlayState state = game->playState;

    if (_phase == Phase::Dropped) {
        if (state == PlayState::Prize) {
            ++_catches;
            _toys += game->caughtThisGrab;
            _dryRun = 0;
            finishGrab(game->caughtThisGrab);
        } else if (state == PlayState::Aiming || state == PlayState::FreeDrop || state == PlayState::Filling ||
                   state == PlayState::TutorialLeave) {
            _longestDryRun = std::max(_longestDryRun, ++_dryRun);
            finishGrab(0);
        } else {
            return;  // still dropping, closing or rising
        }
    }
    // Back to aiming after a grab, its prizes and its restock: everything it saves is in the store now.
    if (_settlePending && (state == PlayState::Aiming || state == PlayState::FreeDrop) && game->hasCrane) {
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
        if (!game->hasCrane || !game->crane.body()) return;
        engine::Sprite* body = game->crane.body();
        // Wait for the crane to come in (an old crane may still hang above the top before a mission clears).
        if (body->getNumberOfRunningActions() > 0 || body->getPositionY() >= h) return;
        if (!free && dm->gold < GameScene::kDropCost) {
            holdDirection(0);
            return;  // the coin refill brings more
        }
        if (!_hasTarget && !chooseTarget(game)) {
            if (++_noTargetFrames < kMaxNoTargetFrames) return;
            _targetX = body->getPositionX();  // nothing in reach: drop where the claw is
            _hasTarget = true;
        }
        _noTargetFrames = 0;
        float dx = _targetX - body->getPositionX();
        float reach = std::max(std::fabs(game->moveSpeed), 0.5f);
        ++_aimFrames;
        if (std::fabs(dx) > reach && _aimFrames < kMaxAimFrames) {
            holdDirection(dx > 0 ? 1 : -1);
            return;
        }
        holdDirection(0);
        const int failsBefore = game->failCount;
        pressKey(EventKeyboard::KeyCode::KEY_SPACE);
        _hasTarget = false;
        _aimFrames = 0;
        if (game->playState == PlayState::Dropping) {
            ++_grabs;
            _phase = Phase::Dropped;
            _current = Grab{};
            _current.machine = game->machineNo;
            _current.crane = dm->craneType;
            if (dm->craneType >= 1 && dm->craneType <= DataManager::kCranes)
                _current.level = dm->cranes[dm->craneType - 1].level;
            _current.fails = failsBefore;
        }
        break;
    }
    case PlayState::TutorialMove:  // the tutorial asks for a move each way first
        holdDirection(game->tutorialMovedLeft ? 1 : -1);
        break;
    case PlayState::TutorialLeave:
        holdDirection(0);
        game->doPause();
        break;
    case PlayState::Prize:
        // A short look at each prize, as a player would take, then Done.
        if (game->btnPrizeDone && game->btnPrizeDone->isEnabled() && ++_waitFrames % 20 == 0) game->doClose();
        break;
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
    default: break;  // the drop, a fill, the mission celebration: wait
    }
}

bool Bot::chooseTarget(GameScene* game)
{
    const float w = game->visibleSize.width, h = game->visibleSize.height;
    engine::Vec2 claw = game->crane.body()->getPosition();
    float best = 1e9f;
    bool found = false;
    for (const stInGameToyData& toy : game->toyList) {
        if (!toy.sprite) continue;
        engine::Vec2 p = toy.sprite->getPosition();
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
    _current.toys = toys;
    _history.push_back(_current);
    _phase = Phase::Aiming;
    _idleFrames = 0;
    _settlePending = true;
}

namespace {
// Resident set size of this process in MB (0 where /proc is not there).
double residentMB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
} // namespace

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
    if (_grabs == 100 || (_grabs > 100 && _grabs % 100 == 0) || _grabs == _wanted) {
        _lastMB = residentMB();
        if (_warmGrabs == 0) {
            _warmMB = _lastMB;
            _warmGrabs = _grabs;
        }
    }
    if (_onSettled) _onSettled();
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
    std::printf("bot: machine=%d crane=%d toys=%d rate=%.3f longest-miss-run=%d%s%s\n", _machine, _crane, _toys,
                _grabs ? static_cast<double>(_catches) / _grabs : 0.0, _longestDryRun,
                _stopReason.empty() ? "" : " stopped: ", _stopReason.c_str());
    const int grown = _grabs - _warmGrabs;
    std::printf("bot: stalls=%d violations=%d%s mb=%.1f mb-per-1000-grabs=%.2f (%.1f MB at grab %d)\n", _stalled ? 1 : 0,
                _violations, _checkStore ? "" : " (store not checked)", _lastMB,
                _warmGrabs > 0 && grown > 0 ? (_lastMB - _warmMB) * 1000.0 / grown : 0.0, _warmMB, _warmGrabs);
    std::fflush(stdout);
}

} // namespace desktop
