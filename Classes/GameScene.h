// The play scene: one claw machine with its crane, toys, prize popups, lists and the play tutorial.
// Entered from the lobby; leaves to the lobby (doPause) or the collection room (doGoCollection).
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class GameScene : public engine::Layer {
public:
    // A physics scene holding one GameScene layer for the machine selected in the game state.
    static engine::Scene* createScene();
    static GameScene* create();

    // Back to the lobby, settling anything still being counted up.
    void doPause();

protected:
    GameScene() = default;
    bool init() override;
};
