// The application object: sets up the drawing surface at launch, starts the logo scene, and saves or credits
// the time economy when the app goes to the background and comes back.
#pragma once

#include "engine/platform/Application.h"

class AppDelegate : public engine::Application {
public:
    // The title of the surface when the game has to create one itself.
    static constexpr const char* kSurfaceTitle = "Trundlex";
    static constexpr double kFrameInterval = 0.016666668;
    static constexpr float kDesignWidth = 640.0f;
    static constexpr float kDesignHeight = 1136.0f;

    AppDelegate() = default;
    ~AppDelegate() override = default;

    // 8/8/8/8 colour, 24 depth, 8 stencil (the unlock shine clips through the stencil).
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The game's wiring to the engine (the device language and the visible size); launch calls it,
    // and scene tests that start a scene without launching call it too.
    static void connectGameToEngine();
};
