// The --bot player: from the lobby it enters the selected machine, then aims at the toy nearest the claw,
// drops, closes the prize popups and waits for gold when it runs out, through the same keys, buttons and
// touches a player uses. On a new player's store it first plays the guided tutorial through, doing what each
// step's hand asks (the first machine, the shop's draw and room, the rooms' drags, the swipe, the unlock and
// the crane). It counts grabs and catches so the feel of the grab can be measured headless, and watches for a
// game that stops moving on and for a machine whose drops no longer reach a toy.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/events/Event.h"

class GameScene;
class InAppManager;
class MainScene;
class RoomScene;

namespace engine {
class MenuItem;
class Node;
class Sprite;
} // namespace engine

namespace desktop {

class Bot {
public:
    // One finished grab: where and with what it was made, and what it brought out.
    struct Grab {
        int machine = 0;
        int crane = 0;
        int level = 0;        // the crane's level when it dropped
        int fails = 0;        // empty grabs in a row before this one
        int toys = 0;         // toys carried out; 0 is a miss
        bool touched = false; // a part of the crane touched a toy lying in the machine
    };

    // Paid drops in a row that touch no toy lying in the machine, after which the machine counts as dead.
    // The bot aims every drop at a toy, so a drop that touches none is rare: over 100,000 grabs a machine in
    // order went at most 4 in a row, and the machines that had gone dead went hundreds. Ten times the healthy
    // worst still ends a dead stretch within a few minutes of play.
    static constexpr int kDeadDrops = 40;

    explicit Bot(int grabs);

    // Called each time a grab has ended and play is back to aiming, with everything it saved in the store.
    void setOnSettled(std::function<void()> fn) { _onSettled = std::move(fn); }
    const std::vector<Grab>& history() const { return _history; }
    // After every grab, check the store against the collection rules (each violation is logged and counted).
    void checkStoreAfterEachGrab() { _checkStore = true; }
    int violations() const { return _violations; }
    // Why the bot stopped before its grabs were done (empty when it did not), and whether play was stuck.
    const std::string& stopReason() const { return _stopReason; }
    bool stalled() const { return _stalled; }
    // Times a machine went dead (kDeadDrops untouched drops in a row), and the longest such run seen.
    int deadMachines() const { return _deadMachines; }
    int longestUntouchedRun() const { return _longestUntouched; }

    // One frame of play, before the frame runs; true once the grabs are done (or the bot cannot go on).
    bool step();
    // "bot: grabs=N catches=K" and lines of detail.
    void report() const;

    // Paid grabs; the guided tutorial's free drops are counted apart and not in N.
    int grabs() const { return _grabs; }
    int catches() const { return _catches; }
    int toys() const { return _toys; }
    int tutorialDrops() const { return _tutorialDrops; }

private:
    enum class Phase { Aiming, Dropped };
    // What the contact listener on the play world saw during the current drop.
    struct ContactWatch {
        bool touched = false;
        float floorY = 0, leftX = 0, rightX = 0; // the machine's box: toys inside it can be reached
    };

    void inLobby(MainScene* lobby);
    void inShop(InAppManager* shop);
    void inRooms(RoomScene* rooms);
    void inPlay(GameScene* game);
    // Picks the toy nearest the claw that the crane can reach; false when the machine looks empty.
    bool chooseTarget(GameScene* game);
    void holdDirection(int direction);
    void watchContacts(GameScene* game);
    // A touch at the node's centre, began and ended; false (nothing sent) when the node is missing, hidden or
    // a disabled button.
    bool tap(const engine::Node* node);
    bool tapButton(const engine::MenuItem* button);
    // A finger carrying a toy picture from one of its opaque points so that the toy ends at `to` (in the toy's
    // parent's space); false when the toy has no opaque point.
    bool dragToy(const engine::Sprite* toy, const engine::Vec2& to, float lift);
    void swipe(const engine::Vec2& from, const engine::Vec2& to);
    // Where the bot is, for a stall message: the scene, its mode or play state, and the tutorial step.
    std::string whereNow() const;
    void stop(const std::string& why);
    void finishGrab(int toys);
    void settled();
    void sampleMemory();

    int _wanted = 0;
    int _grabs = 0;
    int _catches = 0;
    int _toys = 0;
    int _tutorialDrops = 0;
    int _dryRun = 0; // empty grabs in a row now
    int _longestDryRun = 0;
    int _untouched = 0; // paid drops in a row that touched no toy in the machine
    int _longestUntouched = 0;
    int _deadMachines = 0;
    int _machine = 0;
    int _crane = 0;
    Phase _phase = Phase::Aiming;
    bool _tutorialDrop = false; // the drop under way is one of the tutorial's free ones
    float _targetX = 0;
    bool _hasTarget = false;
    int _held = 0;            // -1 left, 1 right, 0 none
    int _aimFrames = 0;       // frames spent aiming at the current target
    int _waitFrames = 0;      // frames in a popup or state the bot waits out
    uint64_t _idleFrames = 0; // frames since the game last moved on, to notice a stuck game
    int _lastStep = -1;       // the tutorial step last seen; a new one is progress
    int _lastGold = -1;       // gold last seen while waiting for the refill; more is progress
    int _noTargetFrames = 0;  // frames aiming with no toy in reach
    bool _done = false;
    bool _stalled = false;
    bool _settlePending = false;
    bool _checkStore = false;
    int _violations = 0;
    // Touches still to send, one a frame, so a drag moves as a finger does.
    std::deque<std::pair<engine::EventTouch::EventCode, engine::Vec2>> _gesture;
    std::shared_ptr<ContactWatch> _watch = std::make_shared<ContactWatch>();
    std::weak_ptr<void> _watchedWorld; // lives as long as the world the listener is in
    // Resident memory in MB at the grab where the second half of the run began, and now: the growth per 1,000
    // grabs is read over the second half, when the caches and the collection have filled.
    double _warmMB = 0;
    int _warmGrabs = 0;
    double _lastMB = 0;
    Grab _current;
    std::vector<Grab> _history;
    std::function<void()> _onSettled;
    std::string _stopReason;
};

} // namespace desktop
