// A small scene that shows the engine at work (sprites, labels in three languages, a menu, actions) until the
// game's own scenes take over; the engine's screenshot and script tests run against it.
#pragma once

#include <memory>

#include "engine/platform/Application.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Scene;
class Texture2D;
struct Color3B;
} // namespace engine

namespace samples {

// A rounded rectangle picture lit from above, made in code so the demo pages need no asset files.
engine::Texture2D* roundRectTexture(int width, int height, int radius, const engine::Color3B& colour);

class DemoLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    static DemoLayer* create();
    int presses() const { return _presses; }

protected:
    bool init() override;

private:
    int _presses = 0;
    engine::Label* _counter = nullptr;
};

class DemoApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace samples
