// Pictures of play on a real GL surface, in Korean, Japanese and English: the machine ready to play, a grab in
// progress and a prize popup. They are written under the build folder for people to look at; the test checks
// that each frame was drawn and shows the parts it should.
#include "GameSceneFixture.h"

#include <SDL2/SDL_image.h>

#include "engine/app/ScreenCapture.h"

using namespace engine;

namespace {
struct Rgb {
    int r = -1, g = -1, b = -1;
    int sum() const { return r + g + b; }
};

// One pixel of a PNG, (x, y) in design units from the bottom-left corner of a 640 x 1136 capture.
Rgb pixelAt(const std::string& png, float x, float y)
{
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    int px = static_cast<int>(x * s->w / 640), py = s->h - 1 - static_cast<int>(y * s->h / 1136);
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + py * s->pitch + px * 4;
    Rgb c{p[0], p[1], p[2]};
    SDL_FreeSurface(s);
    return c;
}

class GameScreenshotTest : public GameSceneTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        _view = GLView::createHeadless("play screenshots", 640, 1136);
        ASSERT_NE(_view, nullptr) << "no headless GL surface";
        Director::getInstance()->setOpenGLView(_view);
        Director::getInstance()->setRenderEveryFrame(false);
        std::string dir = std::string(GRABBAROO_BINARY_DIR) + "/screenshots";
        FileUtils::getInstance()->createDirectory(dir);
        _dir = dir;
    }
    void TearDown() override
    {
        GameSceneTest::TearDown();
        delete _view;
    }

    // Draws the next frame and saves it; the path, or "" when nothing was written.
    std::string capture(const std::string& what)
    {
        static const char* langs[] = {"ko", "ja", "en"};
        std::string path = _dir + "/play-" + langs[GetParam()] + "-" + what + ".png";
        std::remove(path.c_str());
        bool ok = false;
        utils::captureScreen([&ok](bool done, const std::string&) { ok = done; }, path);
        frames(1);
        return ok ? path : "";
    }

    GLView* _view = nullptr;
    std::string _dir;
};
} // namespace

TEST_P(GameScreenshotTest, MachineGrabAndPrize)
{
    GameData::setLanguage(GetParam());
    enter(11, [](DataManager& d) { d.SaveTuto(TutorialStep::Done); });
    ASSERT_TRUE(waitAiming());
    const float w = game->visibleSize.width, h = game->visibleSize.height;

    std::string machine = capture("machine");
    ASSERT_FALSE(machine.empty());
    // The controller's drop button and the crane's body are drawn where they belong.
    EXPECT_GT(pixelAt(machine, w / 2 + 187, h / 2 - 447).sum(), 60);
    Vec2 body = game->crane.body()->getPosition();
    EXPECT_GT(pixelAt(machine, body.x, body.y).sum(), 60);

    game->doCheckPush();
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Rising || game->round.playState == PlayState::Loosening; }, 900));
    frames(20);
    std::string grab = capture("grab");
    ASSERT_FALSE(grab.empty());
    body = game->crane.body()->getPosition();
    EXPECT_GT(pixelAt(grab, body.x, body.y).sum(), 60);

    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Aiming || game->round.playState == PlayState::Prize; }, 1500));
    if (game->round.playState == PlayState::Prize) closeAllPrizes();
    ASSERT_TRUE(waitAiming());
    size_t pick = 0;
    for (size_t i = 0; i < game->toyList.size(); ++i)
        if (dm()->toyCount[game->toyList[i].toyNumber - 1] == 0) pick = i;
    carryOut({pick});
    frames(1);
    ASSERT_EQ(game->round.playState, PlayState::Prize);
    frames(90);  // the panel has grown and the name has popped in
    std::string prize = capture("prize");
    ASSERT_FALSE(prize.empty());
    // The panel covers the middle of the screen, and the dimmer darkens the machine behind it.
    EXPECT_GT(pixelAt(prize, w / 2, h / 2 - 250).sum(), 300);
    EXPECT_LT(pixelAt(prize, 8, 8).sum(), pixelAt(machine, 8, 8).sum() + 1);
}

std::string languageName(const ::testing::TestParamInfo<int>& info)
{
    return info.param == 0 ? "Korean" : info.param == 1 ? "Japanese" : "English";
}

INSTANTIATE_TEST_SUITE_P(Languages, GameScreenshotTest, ::testing::Values(0, 1, 2), languageName);
