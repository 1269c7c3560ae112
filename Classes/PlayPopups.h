// Play's small popups and signs over the machine: the gold-less popup, the full collection's, the punch warning
// and the tutorial's hands. Play owns one, places it once on its layers and popup with what its buttons do,
// and hands each call the round it acts on; the popups never see the scene.
#pragma once

#include <functional>

#include "PlayRound.h"
#include "PlayStage.h"
#include "SceneKit.h"
#include "TutorialStep.h"

#include "engine/base/Types.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

class PlayPopups {
public:
    // What the full collection's buttons do that is play's: its ways out.
    struct Actions {
        std::function<void()> goShop;
        std::function<void()> goCollection;
    };
    // The warning's timer runs on the stage, its flashes go on the effects layer and the hands on the tutorial's.
    void place(const PlayStage& stage, const Actions& actions);

    // A drop that cannot be paid: buy 500 gold for 1000 cubes (choice 1) or 100 for a video (choice 2).
    void createGoldLessPop();
    void doGoldLess(int choice);
    // No free place left in the rooms or the box: the shop or the rooms.
    void doInvenFull(PlayRound& round);
    // The punch tapped too soon: the machine flashes red and the controls blink; for 3 s the crane cannot move
    // or drop, then the round's punch is free again. `machine` is the machine's inside, tinted.
    void doWaringEFF(PlayRound& round, engine::Sprite* machine);
    void doWarningAfter(PlayRound& round);
    // The hands of the tutorial's play states (TutorialMove, FreeDrop, TutorialLeave).
    void doTutoAni(PlayState state);
    // The hand on the crane at the crane-change step; `craneBody` null when there is no crane yet.
    void doTutoAni(TutorialStep step, const engine::Node* craneBody);

private:
    void createInvenFull();
    // A tutorial hand on the tutorial layer, bobbing over the place it points at.
    void pointHand(const engine::Vec2& at);

    PlayStage _stage;
    Actions _actions;
};
