// The real game, run headless through the desktop runner, with every frame left undrawn checked: the scene is
// walked anyway and what it would draw compared with the last frame drawn. A difference is a change on screen
// that nothing marked, which a window would never show. The lobby with its doors and carousel, play with the
// bot catching (popups, particles, the prize), and the rooms.
#include "AppDelegate.h"
#include "desktop/Options.h"
#include "desktop/Runner.h"
#include "engine/app/Director.h"
#include "tests/e2e/RunApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Scenario {
    const char* name;
    std::vector<std::string> extra;  // options after the shared ones
    std::string script;              // written to a file and played when not empty
};

void PrintTo(const Scenario& s, std::ostream* out) { *out << s.name; }

class StillFrameRun : public ::testing::TestWithParam<Scenario> {};

TEST_P(StillFrameRun, EveryFrameLeftUndrawnLooksLikeTheLastOneDrawn)
{
    const Scenario& s = GetParam();
    std::string dir = e2e::freshDir(std::string("still-") + s.name);
    std::vector<std::string> args = {"--headless", "--data-dir", dir + "/data", "--seed", "5", "--now", "1800000000",
                                     "--store-set", "Tuto:int=18", "--store-set", "Gold:int=400"};
    args.insert(args.end(), s.extra.begin(), s.extra.end());
    if (!s.script.empty()) {
        e2e::writeFile(dir + "/script.txt", s.script);
        args.insert(args.end(), {"--script", dir + "/script.txt"});
    }
    std::string error;
    auto options = desktop::parseOptions(args, error);
    ASSERT_TRUE(options) << error;

    uint64_t checked = 0, differed = 0, visited = 0, frames = 0;
    auto hook = [&](uint64_t frame) {
        engine::Director* director = engine::Director::getInstance();
        if (frame == 1) director->setCheckStillFrames(true);
        checked = director->stillFramesChecked();
        differed = director->stillFramesThatChanged();
        visited += director->getLastFrameTimes().changed ? 1 : 0;
        frames = frame;
    };
    EXPECT_EQ(desktop::run(*options, [] { return std::make_unique<AppDelegate>(); }, hook), 0);
    EXPECT_EQ(differed, 0u) << checked << " still frames checked";
    // Not a vacuous pass: the run had still frames and frames that changed (play, where the toys and the crane
    // move, rests only now and then).
    EXPECT_GT(checked, 50u) << "of " << frames << " frames";
    EXPECT_GT(visited, 50u) << "of " << frames << " frames";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, StillFrameRun,
    ::testing::Values(
        Scenario{"lobby", {},
                 "at 150 touch 320 568\n"
                 "at 260 down 520 700\nat 264 move 420 700\nat 268 move 320 700\nat 272 up 220 700\n"
                 "at 420 down 120 700\nat 424 move 220 700\nat 428 move 320 700\nat 432 up 420 700\n"
                 "at 700 quit\n"},
        Scenario{"play", {"--bot", "3"}, ""},
        Scenario{"rooms",
                 {"--store-set", "Toy3:int=1", "--store-set", "Room1ToyIndex1:int=3", "--store-set",
                  "Room1ToyPosX1:float=300", "--store-set", "Room1ToyPosY1:float=400"},
                 "at 150 touch 320 568\nat 300 touch 228 1066\n"
                 "at 360 down 500 600\nat 364 move 400 600\nat 368 move 300 600\nat 372 up 200 600\n"
                 "at 460 touch 75 1066\nat 700 quit\n"}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

} // namespace
