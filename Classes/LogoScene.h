// The first scene: the studio logo for two seconds while the state is loaded and the sounds preloaded, then
// the lobby. Also where the game restarts after a cloud restore.
#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

class LogoScene : public engine::Layer {
public:
    // How long the logo shows before the lobby replaces it, in scene seconds.
    static constexpr float kLogoSeconds = 2.0f;

    static engine::Scene* createScene();
    static LogoScene* create();

    void createLogo();
    // Replaces the running scene with the lobby; the argument is not used.
    void changeScene(int unused);

    void onExit() override;

    engine::Sprite* getLogo() const { return logo; }

protected:
    LogoScene() = default;
    bool init() override;

private:
    engine::Size visibleSize;
    engine::Layer* logoLayer = nullptr;
    engine::Sprite* logo = nullptr;
};
