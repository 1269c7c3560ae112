// Play's prize popups: each caught toy in turn, stored as it shows (a new toy marked NEW, a duplicate turned
// into cubes, the glowing toy's bonus), and the bonus room a completed machine brings. Play owns one, places it
// once on its layers, popup and HUD with its one close, and hands each call the round it acts on; the prize
// never sees the scene.
#pragma once

#include <functional>

#include "PlayRound.h"
#include "PlayStage.h"
#include "SceneKit.h"

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {
class Label;
class MenuItemImage;
class Node;
class Sprite;
} // namespace engine

class PlayPrize {
public:
    // The glowing toy's cubes fly over the stage (which also runs the popup's timers), the grade's stars stand on
    // the dimmer's layer and a duplicate's cubes on the effects layer.
    void place(const PlayStage& stage) { _stage = stage; }

    // Shows and stores the next toy of the round's catch; false, with nothing shown, once none is left.
    bool createGetToyPop(PlayRound& round);
    // The effects of a toy stored new (result 1) or already owned (result 2) on the open popup.
    void doGetToyAfter(PlayRound& round, int result, int toyNumber, engine::Label* nameLabel);
    // The glowing toy's bonus, paid once its badge has flown to the counter.
    void doSpecialToyAfter(PlayRound& round);
    // The bonus room popup of a machine whose toys are all owned.
    void createBaseBonus(PlayRound& round, int roomNumber);

    // The caught toy fills the prize popup's window (its picture is made for the machine, a third of that);
    // `at` is the window's centre on the panel.
    static void showLarge(engine::Sprite* toyPicture, const engine::Vec2& at);

    // The prize popup's Done button, off while a duplicate turns into cubes. It outlives its panel's closing,
    // so a late back key never reaches a freed node; public so that tests and the desktop bot can press it.
    engine::RefPtr<engine::MenuItemImage> btnPrizeDone;

private:
    // The NEW badge on the prize popup's toy, for a toy the collection did not have.
    void markNew(engine::Sprite* panel);
    // The plate's last line, what became of the caught toy: StoreCatch's answer (0 no place, 1 new, 2 a
    // duplicate turned into cubes).
    void noteWhatBecameOf(engine::Sprite* panel, int stored);
    // A duplicate's cubes burst out of the popup; the round keeps their value until the popup closes.
    void createCube(PlayRound& round, int toyNumber);
    // The glowing toy's badge and the cubes that fly from it to the counter.
    void showSpecialReward(PlayRound& round, engine::Sprite* panel);
    void after(float seconds, const std::function<void()>& fn);

    PlayStage _stage;
};
