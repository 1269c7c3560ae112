// The --bot player: from the lobby it enters the selected machine, then aims at the toy nearest the claw,
// drops, closes the prize popups and waits for gold when it runs out, through the same keys and buttons a
// player uses. It counts grabs and catches so the feel of the grab can be measured headless.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameScene;

namespace desktop {

class Bot {
public:
    // One finished grab: where and with what it was made, and what it brought out.
    struct Grab {
        int machine = 0;
        int crane = 0;
        int level = 0;   // the crane's level when it dropped
        int fails = 0;   // empty grabs in a row before this one
        int toys = 0;    // toys carried out; 0 is a miss
    };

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

    // One frame of play, before the frame runs; true once the grabs are done (or the bot cannot go on).
    bool step();
    // "bot: grabs=N catches=K" and a line of detail.
    void report() const;

    int grabs() const { return _grabs; }
    int catches() const { return _catches; }
    int toys() const { return _toys; }

private:
    enum class Phase { Aiming, Dropped };

    void inLobby();
    void inPlay(GameScene* game);
    // Picks the toy nearest the claw that the crane can reach; false when the machine looks empty.
    bool chooseTarget(GameScene* game);
    void holdDirection(int direction);
    void stop(const std::string& why);
    void finishGrab(int toys);
    void settled();

    int _wanted = 0;
    int _grabs = 0;
    int _catches = 0;
    int _toys = 0;
    int _dryRun = 0;        // empty grabs in a row now
    int _longestDryRun = 0;
    int _machine = 0;
    int _crane = 0;
    Phase _phase = Phase::Aiming;
    float _targetX = 0;
    bool _hasTarget = false;
    int _held = 0;          // -1 left, 1 right, 0 none
    int _aimFrames = 0;     // frames spent aiming at the current target
    int _waitFrames = 0;    // frames in a popup or state the bot waits out
    uint64_t _idleFrames = 0;  // frames since the last grab ended, to notice a stuck game
    int _noTargetFrames = 0;   // frames aiming with no toy in reach
    bool _done = false;
    bool _stalled = false;
    bool _settlePending = false;
    bool _checkStore = false;
    int _violations = 0;
    // Resident memory in MB after grab 100 (warmed up) and now, for the growth per 1,000 grabs.
    double _warmMB = 0;
    int _warmGrabs = 0;
    double _lastMB = 0;
    Grab _current;
    std::vector<Grab> _history;
    std::function<void()> _onSettled;
    std::string _stopReason;
};

} // namespace desktop
