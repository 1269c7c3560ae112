// The --bot player: from the lobby it enters the selected machine, then aims at the toy nearest the claw,
// drops, closes the prize popups and waits for gold when it runs out, through the same keys and buttons a
// player uses. It counts grabs and catches so the feel of the grab can be measured headless.
#pragma once

#include <cstdint>
#include <string>

class GameScene;

namespace desktop {

class Bot {
public:
    explicit Bot(int grabs);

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
    bool _done = false;
    std::string _stopReason;
};

} // namespace desktop
