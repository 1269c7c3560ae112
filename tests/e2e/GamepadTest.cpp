// A game controller playing the real game: SDL's virtual joystick plugged in while the game runs, its events read
// by the view's poll as the desktop's frame loop reads them. The pad opens the lobby's doors, turns the carousel,
// brings up and closes the quit question with B, steers its pointer to the start button, then moves the crane
// with the d-pad and drops it with A.
#include "AppDelegate.h"
#include "DataManager.h"
#include "GameData.h"
#include "GameScene.h"
#include "HostBridge.h"
#include "MainScene.h"
#include "TutorialStep.h"
#include "desktop/Gamepad.h"

#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Renderer.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/FreshGame.h"
#include "tests/support/Sandbox.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class GamepadRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sandbox.ok());
        dir = sandbox.path();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        ASSERT_TRUE(testsupport::startFreshGame(dir, engine::UserDefault::defaultFileName(), 5, GRABBAROO_ASSETS_DIR));
        engine::UserDefault::getInstance()->setIntegerForKey("Tuto", storedTutorialStep(TutorialStep::Done));
        view = engine::GLView::createNull();
        engine::Director::getInstance()->setOpenGLView(view);
        app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        pad = std::make_unique<desktop::Gamepad>();
        view->setControllerListener([this](const engine::ControllerEvent& e) { pad->handle(e); });
    }

    void TearDown() override
    {
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        view->setControllerListener(nullptr);
        pad.reset();
        // The view goes before the app, as in a run; then the shared state.
        engine::Director::destroyInstance();
        delete view;
        app.reset();
        testsupport::endGame();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void plugIn()
    {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
    }

    // The desktop loop's order: the view's events (the pad's among them), the pad's frame, then the game's.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            view->pollEvents();
            pad->frame();
            engine::Director::getInstance()->mainLoop();
        }
    }

    void hold(SDL_GameControllerButton b, bool down)
    {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
        frames(1);
    }
    void tap(SDL_GameControllerButton b, int settle = 30)
    {
        hold(b, true);
        hold(b, false);
        frames(settle);
    }

    static MainScene* lobby()
    {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>{})
            if (auto* l = dynamic_cast<MainScene*>(child)) return l;
        return nullptr;
    }

    testsupport::Sandbox sandbox{"grabbaroo-pad"};
    std::string dir;
    engine::GLView* view = nullptr;
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<desktop::Gamepad> pad;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadRun, APadPluggedInWhileRunningPlaysFromTheDoorsToADrop)
{
    engine::LogCapture log;
    frames(130);  // the logo, then the lobby behind its doors
    ASSERT_NE(lobby(), nullptr);
    EXPECT_EQ(pad->connected(), 0u);
    plugIn();
    frames(1);
    EXPECT_EQ(pad->connected(), 1u) << "plugged in while running";

    // A is the finger at the pointer, which starts in the middle of the screen: the doors open.
    EXPECT_EQ(lobby()->getMode(), MainScene::MODE_TITLE);
    tap(SDL_CONTROLLER_BUTTON_A, 120);
    ASSERT_EQ(lobby()->getMode(), MainScene::MODE_IDLE);

    // The shoulder buttons turn the carousel one machine each way.
    const float start = lobby()->getCarouselView()->getContentOffset().x;
    tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 60);
    const float next = lobby()->getCarouselView()->getContentOffset().x;
    EXPECT_LT(next, start - 50);
    tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 60);
    EXPECT_NEAR(lobby()->getCarouselView()->getContentOffset().x, start, 20);

    // B is the back key: the idle lobby asks whether to quit, and B again takes the question away.
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(lobby()->getMode(), MainScene::MODE_EXIT);
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(lobby()->getMode(), MainScene::MODE_IDLE);

    // The d-pad walks the pointer down to the start button; A presses it.
    hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    while (pad->pointer().y > 120) frames(1);
    hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    EXPECT_TRUE(pad->pointerShown());
    tap(SDL_CONTROLLER_BUTTON_A, 400);
    ASSERT_NE(GameScene::running(), nullptr) << "the start button took the pad's press";

    // In play the d-pad holds the crane's buttons and A drops.
    log.clear();
    hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    frames(30);
    hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_TRUE(log.contains("SOUND : sound/move.wav")) << "the crane moved";
    tap(SDL_CONTROLLER_BUTTON_A, 60);
    EXPECT_TRUE(log.hasLine("push")) << "the crane dropped";
    EXPECT_EQ(DataManager::getInstance()->gold, 190);

    // Unplugged: nothing stays held, and the pad is let go.
    hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    frames(2);
    EXPECT_EQ(pad->connected(), 0u);
}

} // namespace

namespace {

// The pointer on real pixels: a headless surface, an empty black scene, and the pad's ring drawn over it where the
// right stick pushed it; it hides again a few seconds after the pad stops moving it.
TEST(GamepadPointer, IsDrawnWhereTheStickMovedItAndHidesWhenLeftAlone)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    engine::GLView* view = engine::GLView::createHeadless("pad pointer", 320, 568);
    ASSERT_NE(view, nullptr) << engine::GLView::lastError();
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FIXED_HEIGHT);
    director->setRenderEveryFrame(true);
    director->runWithScene(engine::Scene::create());
    auto pad = std::make_unique<desktop::Gamepad>();
    view->setControllerListener([&pad](const engine::ControllerEvent& e) { pad->handle(e); });
    director->setOverlay([&pad](engine::Renderer* r) { pad->draw(r); });

    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            view->pollEvents();
            pad->frame();
            if (i == n - 1)
                director->runAfterDraw([&] { pixels = director->getRenderer()->readPixels(width, height); });
            director->mainLoop();
        }
    };
    // Brightness of the pixel under a design point (two units a pixel).
    auto light = [&](engine::Vec2 p) {
        int px = static_cast<int>(p.x / 2), row = height - 1 - static_cast<int>(p.y / 2);
        const uint8_t* c = &pixels[(static_cast<size_t>(row) * width + px) * 4];
        return c[0] + c[1] + c[2];
    };

    frames(2);
    ASSERT_EQ(pad->connected(), 1u);
    EXPECT_FALSE(pad->pointerShown()) << "not before the pad moved it";
    const engine::Vec2 centre = pad->pointer();
    EXPECT_LT(light(centre), 30);

    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, -32768);
    frames(10);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 0);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, 0);
    frames(2);
    const engine::Vec2 moved = pad->pointer();
    EXPECT_GT(moved.x, centre.x + 100) << "right";
    EXPECT_GT(moved.y, centre.y + 100) << "and up";
    EXPECT_TRUE(pad->pointerShown());
    EXPECT_GT(light(moved), 600) << "the ring's light centre";
    EXPECT_LT(light(centre), 30) << "nothing left behind";

    frames(60 * 5);
    EXPECT_FALSE(pad->pointerShown());
    EXPECT_LT(light(moved), 30) << "hidden once the pad is left alone";

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    director->setOverlay(nullptr);
    view->setControllerListener(nullptr);
    pad.reset();
    engine::Director::destroyInstance();
    delete view;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

} // namespace
