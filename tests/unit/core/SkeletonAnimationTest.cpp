// Skeleton animations on the view-less director: bone poses at sample times (linear, stepped, looping, held),
// the parent chain, slot timelines, tracks and listeners, the load scale, the atlas, and malformed files.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SkeletonAtlas.h"
#include "tests/support/Sandbox.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Loads a three-bone skeleton and its atlas from files written into a sandbox folder, plays its
// animations on the shared Director and compares the poses with values worked out by hand. SetUp
// writes the files and runs an empty scene, load() builds the skeleton and adds it to that scene,
// and frames() moves time on, sixty loops to the second. Bones, slots and listener calls are then
// read back from the same object. The expected numbers come from the two literals below, so a
// changed key or size there has to be followed through the tests.
constexpr float kPi = 3.14159265f;

// Two regions on one 64 x 32 page: block covers pixels 16 to 32 across and 8 to 16 down, dot the 4
// x 4 pixels at the origin. SetUp writes a picture of the same size as the page. Block comes
// first, which matters to the malformed cases, since they change just the first match of a text
// such as "rotate: false".
const char* kAtlas = R"(
parts.png
size: 64, 32
format: RGBA8888
filter: Linear, Linear
repeat: none
block
  rotate: false
  xy: 16, 8
  size: 16, 8
  orig: 16, 8
  offset: 0, 0
  index: -1
dot
  rotate: false
  xy: 0, 0
  size: 4, 4
  orig: 4, 4
  offset: 0, 0
  index: -1
)";

// root -> arm (at (10, 20), turned 90 degrees, x scaled 2) -> hand (5 along the arm).
const char* kSkeleton = R"({
  "skeleton": {"width": 200, "height": 100},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "y": 20, "rotation": 90, "scaleX": 2, "scaleY": 1},
    {"name": "hand", "parent": "arm", "x": 5, "y": 0}
  ],
  "slots": [
    {"name": "arm", "bone": "arm", "attachment": "block", "color": "ff000080"},
    {"name": "hand", "bone": "hand", "attachment": "dot"}
  ],
  "skins": {"default": {
    "arm": {"block": {"width": 20, "height": 10}},
    "hand": {"dot": {}, "block": {"x": 1}}
  }},
  "animations": {
    "wave": {"bones": {"arm": {
      "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}],
      "translate": [{"time": 0.5, "x": 0, "y": 0, "curve": "stepped"}, {"time": 1, "x": 30, "y": -10}]
    }}},
    "grow": {
      "bones": {"hand": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 2, "x": 3, "y": 0.5}]}},
      "slots": {"hand": {
        "attachment": [{"time": 0.5, "name": "block"}, {"time": 1.0, "name": null}],
        "color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "00000000"}]
      }}
    },
    "spin": {"bones": {"root": {"rotate": [{"time": 0, "angle": 170}, {"time": 1, "angle": -170}]}}}
  }
})";

// The picture only has to exist with the right size; the tests here never look at its pixels, so
// one opaque white fill is enough. SDL builds the surface in memory and needs no window for it.
void writePng(const fs::path& path, int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(sandbox.ok());
        dir = sandbox.path();
        writePng(dir / "parts.png", 64, 32);
        // Each stream is a temporary that closes at the end of its statement, so the text is
        // written out before a test calls load().
        std::ofstream(dir / "parts.atlas") << kAtlas;
        std::ofstream(dir / "thing.json") << kSkeleton;
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        // The Director is a singleton and would carry the running scene into the next test. The
        // sandbox is a member of the fixture and so outlives this call.
        Director::destroyInstance();
    }

    // Gives null when creation fails, so callers check before use. On success the scene becomes
    // the parent, which puts the skeleton on the running clock.
    SkeletonAnimation* load(float scale = 1.0f)
    {
        SkeletonAnimation* s =
            SkeletonAnimation::createWithJsonFile((dir / "thing.json").string(), (dir / "parts.atlas").string(), scale);
        if (s) scene->addChild(s);
        return s;
    }
    // Sixty loops make one second of animation, so 15 frames reach 0.25 s. Tests count in frames
    // to land exactly on key times or one step before them.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }

    testsupport::Sandbox sandbox{"fx-skeleton"};
    fs::path dir;
    Scene* scene = nullptr;
};

// The rotation is compared as an angle: std::remainder folds the difference into -180 to 180, so
// 270 and -90 count as equal. The null check returns from this helper alone; the calling test goes
// on.
void expectWorld(const SkeletonAnimation::Bone* b, float x, float y, float rotation, float scaleX)
{
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->worldX, x, 1e-3f);
    EXPECT_NEAR(b->worldY, y, 1e-3f);
    EXPECT_NEAR(std::remainder(b->getWorldRotation() - rotation, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(b->getWorldScaleX(), scaleX, 1e-3f);
}
} // namespace

TEST_F(SkeletonAnimationTest, SetupPoseFollowsTheParentChain)
{
    SkeletonAnimation* s = load();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getSkeletonSize(), Size(200, 100));
    expectWorld(s->findBone("root"), 0, 0, 0, 1);
    expectWorld(s->findBone("arm"), 10, 20, 90, 2);
    // Five along an arm that points up and is stretched twice.
    expectWorld(s->findBone("hand"), 10, 30, 90, 2);
    EXPECT_EQ(s->findBone("nobody"), nullptr);
    EXPECT_EQ(s->findSlot("hand")->attachment, "dot");
    // The slot's colour is ff000080, and its last byte, 0x80, is 128 of 255.
    EXPECT_NEAR(s->findSlot("arm")->color.a, 128 / 255.0f, 1e-4f);
    // The names come back sorted, while the file lists wave, grow, spin.
    EXPECT_EQ(s->getAnimationNames(), (std::vector<std::string>{"grow", "spin", "wave"}));
    // The latest key of all its timelines sets the duration: grow's slot keys stop at 1 s, its
    // scale key at 2 s. An unknown name gives -1, which no real duration can be.
    EXPECT_FLOAT_EQ(s->getAnimationDuration("grow"), 2.0f);
    EXPECT_FLOAT_EQ(s->getAnimationDuration("nothing"), -1.0f);
}

// Keys are offsets from the setup pose: wave's angle runs from 0 to 90 in one second, so frame 15
// gives 90 + 90 * 0.25 = 112.5. The stepped translation would jump to (40, 10) at 1 s, the moment
// the loop wraps, so no sample sees it.
TEST_F(SkeletonAnimationTest, LinearAndSteppedKeysAtSampleTimesWhileLooping)
{
    SkeletonAnimation* s = load();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->setAnimation(0, "wave", true), nullptr);
    struct Sample {
        int frame;             // frames since setAnimation
        float armRotation;     // local, degrees
        float armX, armY;      // local
    } samples[] = {
        {0, 90, 10, 20},            // the pose at time 0 applies at once
        {15, 112.5f, 10, 20},       // rotate linear; translate before its first key keeps the setup
        {30, 135, 10, 20},          // the stepped key's own value
        {45, 157.5f, 10, 20},       // ... held until the next key, not blended towards it
        {59, 178.5f, 10, 20},       // just before the end: the step still holds
        {60, 90, 10, 20},           // wrapped to time 0
        {75, 112.5f, 10, 20},
    };
    int at = 0;
    for (const Sample& x : samples) {
        SCOPED_TRACE(x.frame);
        // Sample frames count from setAnimation, so just the difference is run. The first sample
        // runs none and so checks that setAnimation poses the bones itself.
        frames(x.frame - at);
        at = x.frame;
        const SkeletonAnimation::Bone* arm = s->findBone("arm");
        EXPECT_NEAR(arm->rotation, x.armRotation, 1e-2f);
        EXPECT_NEAR(arm->x, x.armX, 1e-3f);
        EXPECT_NEAR(arm->y, x.armY, 1e-3f);
        // The child follows the arm's new rotation: five along a 2x stretched arm.
        float r = arm->rotation * kPi / 180;
        // The hand's 5 units become 10 through the arm's scaleX of 2; at 135 degrees that puts it
        // about (-7.07, 7.07) from the arm.
        expectWorld(s->findBone("hand"), arm->x + 10 * std::cos(r), arm->y + 10 * std::sin(r), arm->rotation, 2);
    }
    // 75 frames are 1.25 s; the current time is the place within the loop, not the total played.
    EXPECT_NEAR(s->getCurrentTime(), 0.25f, 1e-4f);
}

TEST_F(SkeletonAnimationTest, OnceHoldsTheLastKeyAndTellsItsListeners)
{
    SkeletonAnimation* s = load();
    ASSERT_NE(s, nullptr);
    // One list takes the calls of all three listeners, so their order is checked as well as their
    // number.
    std::vector<std::string> events;
    s->setStartListener([&](const SkeletonAnimation::TrackEntry& e) { events.push_back("start " + e.animation); });
    s->setCompleteListener([&](const SkeletonAnimation::TrackEntry& e) {
        events.push_back("complete " + e.animation + " " + std::to_string(e.completedLoops));
    });
    s->setEndListener([&](const SkeletonAnimation::TrackEntry& e) { events.push_back("end " + e.animation); });

    s->setAnimation(0, "wave", false);
    frames(59);
    // 59 frames are about 0.983 s, just short of the end; the next frame has to bring the
    // completion.
    EXPECT_EQ(events, (std::vector<std::string>{"start wave"}));
    frames(1);
    EXPECT_EQ(events.back(), "complete wave 1");
    // Half a second past the end the pose must still stand at the last keys, 90 + 90 degrees and
    // (10 + 30, 20 - 10).
    frames(30);
    const SkeletonAnimation::Bone* arm = s->findBone("arm");
    EXPECT_NEAR(arm->rotation, 180, 1e-3f);
    EXPECT_NEAR(arm->x, 40, 1e-3f);
    EXPECT_NEAR(arm->y, 10, 1e-3f);
    EXPECT_NEAR(s->getCurrentTime(), 1.0f, 1e-4f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete wave 1"), 1) << "once completes once";

    // Looping completes at every pass; replacing it ends it.
    events.clear();
    // The finished wave is still the current entry, so its end is told only now, ahead of the new
    // start.
    s->setAnimation(0, "wave", true);
    frames(120);
    s->setAnimation(0, "spin", false);
    EXPECT_EQ(events, (std::vector<std::string>{"end wave", "start wave", "complete wave 1", "complete wave 2",
                                                "end wave", "start spin"}));

    // A queued animation takes over when the one before has played once.
    events.clear();
    s->setAnimation(0, "wave", false);
    s->addAnimation(0, "grow", false);
    frames(59);
    EXPECT_EQ(s->getCurrent()->animation, "wave");
    // The frame that completes wave also hands the track to grow, in the order complete, end,
    // start.
    frames(1);
    EXPECT_EQ(s->getCurrent()->animation, "grow");
    EXPECT_EQ(events, (std::vector<std::string>{"end spin", "start wave", "complete wave 1", "end wave", "start grow"}));

    // A listener may start another animation from inside a callback.
    s->setCompleteListener([&](const SkeletonAnimation::TrackEntry& e) {
        // This listener replaces the logging one, so completions are no longer recorded, while
        // starts and ends still are. Grow lasts 2 s, so the 120 frames below reach its completion
        // and the switch to spin happens inside the callback.
        if (e.animation == "grow") s->setAnimation(0, "spin", true);
    });
    frames(120);
    EXPECT_EQ(s->getCurrent()->animation, "spin");
    // No frame runs between this call and the checks, so the end event must be sent from inside
    // clearTracks.
    s->clearTracks();
    EXPECT_EQ(s->getCurrent(), nullptr);
    EXPECT_EQ(events.back(), "end spin");
    EXPECT_NEAR(s->findBone("arm")->rotation, 90, 1e-4f) << "a cleared track leaves the setup pose";
}

TEST_F(SkeletonAnimationTest, ScaleMultipliesSlotsSwitchAndRotationsTakeTheShortWay)
{
    SkeletonAnimation* s = load();
    ASSERT_NE(s, nullptr);
    s->setAnimation(0, "grow", false);
    frames(15);
    EXPECT_EQ(s->findSlot("hand")->attachment, "dot") << "before the first attachment key the setup holds";
    frames(15);
    EXPECT_EQ(s->findSlot("hand")->attachment, "block");
    const SkeletonAnimation::Slot* hand = s->findSlot("hand");
    // The colour goes from ffffffff to 00000000 in one second and is half way at frame 30, the
    // same frame on which the attachment key at 0.5 s takes effect.
    EXPECT_NEAR(hand->color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(hand->color.a, 0.5f, 1e-3f);
    frames(30);
    EXPECT_EQ(s->findSlot("hand")->attachment, "") << "a null name hides the slot";
    // At 1 s the scale keys are half way: 1 to 3 gives 2, and 1 to 0.5 gives 0.75. The hand's
    // setup scale is 1, so the keyed values show unchanged.
    EXPECT_NEAR(s->findBone("hand")->scaleX, 2.0f, 1e-3f);
    EXPECT_NEAR(s->findBone("hand")->scaleY, 0.75f, 1e-3f);
    EXPECT_NEAR(s->findBone("hand")->getWorldScaleX(), 4.0f, 1e-3f);  // times the arm's 2

    s->setAnimation(0, "spin", false);
    // Half a second is the middle between the two keys: 170 plus half of the 20 degree short way
    // is 180.
    frames(30);
    // 170 to -170 runs through 180, not back through 0.
    EXPECT_NEAR(std::remainder(s->findBone("root")->rotation - 180.0f, 360.0f), 0.0f, 1e-2f);
}

TEST_F(SkeletonAnimationTest, LoadScaleScalesPositionsAndTranslations)
{
    SkeletonAnimation* s = load(0.5f);
    ASSERT_NE(s, nullptr);
    // Lengths are halved, rotation and bone scale are not. The arm moves to (5, 10); the hand's 5
    // becomes 2.5, which the arm stretches to 5, giving (5, 15).
    expectWorld(s->findBone("arm"), 5, 10, 90, 2);
    expectWorld(s->findBone("hand"), 5, 15, 90, 2);
    s->setAnimation(0, "wave", false);
    frames(60);
    // The keyed offset (30, -10) is halved as well; if only the setup pose were scaled, x would
    // come to 35.
    EXPECT_NEAR(s->findBone("arm")->x, 5 + 15, 1e-3f);
    EXPECT_NEAR(s->findBone("arm")->y, 10 - 5, 1e-3f);
}

TEST_F(SkeletonAnimationTest, PlaysOnlyOnTheRunningSceneClock)
{
    SkeletonAnimation* s =
        SkeletonAnimation::createWithJsonFile((dir / "thing.json").string(), (dir / "parts.atlas").string(), 1.0f);
    ASSERT_NE(s, nullptr);
    // The skeleton has to start outside a scene, so load() is not used and no parent holds it
    // while frames run. The test's own reference keeps it alive then, and again through
    // removeFromParent.
    s->retain();
    s->setAnimation(0, "wave", true);
    frames(30);
    EXPECT_NEAR(s->getCurrentTime(), 0.0f, 1e-6f) << "not in a scene: no time passes";
    scene->addChild(s);
    frames(30);
    EXPECT_NEAR(s->getCurrentTime(), 0.5f, 1e-4f);
    s->removeFromParent();
    scene->addChild(s);
    frames(15);
    EXPECT_NEAR(s->getCurrentTime(), 0.75f, 1e-4f) << "added again after a cleanup, it plays on";
    // The scene is the parent again by now, so the test can give up its reference.
    s->release();
}

TEST_F(SkeletonAnimationTest, AtlasRegionsMapToTheirPagePixels)
{
    auto atlas = SkeletonAtlas::createFromFile((dir / "parts.atlas").string());
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getPageCount(), 1u);
    const AtlasRegion* block = atlas->findRegion("block");
    ASSERT_NE(block, nullptr);
    // Pixels divided by the page size: 16 / 64 and 8 / 32 at one corner, 32 / 64 and 16 / 32 at
    // the other.
    EXPECT_FLOAT_EQ(block->u0, 0.25f);
    EXPECT_FLOAT_EQ(block->v0, 0.25f);
    EXPECT_FLOAT_EQ(block->u1, 0.5f);
    EXPECT_FLOAT_EQ(block->v1, 0.5f);
    EXPECT_NE(block->texture, nullptr);
    EXPECT_EQ(atlas->findRegion("nothing"), nullptr);

    // Two pages; the newer "bounds" form; orig defaults to size.
    auto two = SkeletonAtlas::createFromText("a.png\nsize: 10, 10\nr1\n  xy: 0, 0\n  size: 5, 5\n\nb.png\nsize: 20, 40\n"
                                             "r2\n  bounds: 10, 20, 10, 20\n",
                                             "", "two pages", false);
    // Neither picture exists on disk, so this call has to succeed from the text alone.
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getRegions().size(), 2u);
    const AtlasRegion* r2 = two->findRegion("r2");
    // r2 is divided by its own page of 20 x 40: u0 = 10 / 20 and v1 = (20 + 20) / 40. With the
    // first page's 10 x 10 they would be 1 and 4.
    EXPECT_FLOAT_EQ(r2->u0, 0.5f);
    EXPECT_FLOAT_EQ(r2->v1, 1.0f);
    EXPECT_EQ(r2->originalWidth, 10);
}

TEST_F(SkeletonAnimationTest, MissingOrMalformedFilesGiveNullAndALogLine)
{
    // Works on a copy and changes the first match only. A text that is not found is reported,
    // because the file would then stay valid and the case would test nothing.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // Each case breaks one of the two files and keeps the other good, so a failed load has one
    // cause.
    struct Case {
        const char* what;
        std::string json;
        std::string atlas;
        const char* logged;
    } cases[] = {
        {"not JSON", "{\"bones\": [", kAtlas, ""},
        {"no bones", "{\"slots\": []}", kAtlas, "no \"bones\" list"},
        {"a parent listed after its child", replaced(kSkeleton, "\"parent\": \"root\"", "\"parent\": \"hand\""), kAtlas,
         "before it is listed"},
        {"a slot on an unknown bone", replaced(kSkeleton, "\"bone\": \"hand\"", "\"bone\": \"leg\""), kAtlas,
         "has no known bone"},
        {"a bad colour", replaced(kSkeleton, "ff000080", "red"), kAtlas, "colour is not rrggbbaa"},
        {"an attachment with no region", replaced(kSkeleton, "\"dot\": {}", "\"star\": {}"), kAtlas,
         "attachment star has no region in the atlas"},
        {"a slot showing an attachment the skin lacks", replaced(kSkeleton, "\"attachment\": \"dot\"", "\"attachment\": \"ghost\""),
         kAtlas, "slot hand shows attachment ghost that the skin does not have"},
        {"a timeline on an unknown bone", replaced(kSkeleton, "\"bones\": {\"arm\"", "\"bones\": {\"leg\""), kAtlas,
         "unknown bone leg"},
        {"a switch to an attachment the skin lacks", replaced(kSkeleton, "\"name\": \"block\"}", "\"name\": \"star\"}"),
         kAtlas, "switches to attachment star"},
        {"a rotated region", kSkeleton, replaced(kAtlas, "rotate: false", "rotate: true"), "rotated regions"},
        {"a page picture that is missing", kSkeleton, replaced(kAtlas, "parts.png", "gone.png"), "cannot be loaded"},
        {"an atlas number that is not one", kSkeleton, replaced(kAtlas, "xy: 16, 8", "xy: 16, eight"),
         "xy is not two integers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are written anew for every case, so nothing broken is left over from the one
        // before.
        std::ofstream(dir / "bad.json", std::ios::trunc) << c.json;
        std::ofstream(dir / "bad.atlas", std::ios::trunc) << c.atlas;
        // A capture for each case keeps an earlier message from satisfying this one.
        LogCapture log;
        EXPECT_EQ(SkeletonAnimation::createWithJsonFile((dir / "bad.json").string(), (dir / "bad.atlas").string(), 1),
                  nullptr);
        // The failure text below calls back(), which needs at least one line.
        ASSERT_FALSE(log.lines().empty());
        EXPECT_TRUE(log.contains(c.logged)) << log.lines().back();
    }

    LogCapture log;
    // The skeleton and the atlas are missing in turn while the other file exists, and each has its
    // own message.
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile((dir / "none.json").string(), (dir / "parts.atlas").string(), 1),
              nullptr);
    EXPECT_TRUE(log.contains("missing skeleton file"));
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile((dir / "thing.json").string(), (dir / "none.atlas").string(), 1),
              nullptr);
    EXPECT_TRUE(log.contains("missing atlas"));

    SkeletonAnimation* s = load();
    ASSERT_NE(s, nullptr);
    // An unknown name is refused without putting anything on the track, which stays empty.
    EXPECT_EQ(s->setAnimation(0, "dance", true), nullptr);
    EXPECT_TRUE(log.contains("has no animation dance"));
    EXPECT_EQ(s->getCurrent(), nullptr);
}
