// The end of a rise that nobody can watch: once the claw is behind the machine's header and nothing in sight
// moves, the rest of the rise runs in one frame. It must end the grab exactly as a rise watched to the top does,
// and never make anything on screen jump.
#include "GameSceneFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kTickRise = Crane::kRiseSpeed / 60.0f;

float headerBottom(const GameScene* game)
{
    return game->visibleSize.height / 2 + GameScene::kHeaderBottomAboveMiddle;
}
float judgedAt(const GameScene* game) { return game->visibleSize.height + Crane::kTopAboveScreen; }

bool rising(const GameScene* game)
{
    return game->round.playState == PlayState::Rising || game->round.playState == PlayState::Loosening;
}

// Worked out here, texel by texel, not asked of the game: whether any opaque part of a picture is below the line.
bool showsBelow(const Node* node, float line)
{
    const auto* picture = dynamic_cast<const Sprite*>(node);
    const AffineTransform toScene = node->getNodeToWorldTransform();
    const Size size = node->getContentSize();
    if (toScene.boundsOf(size).getMinY() >= line) return false;
    if (!picture) return true;
    for (float y = 0.5f; y < size.height; y += 1)
        for (float x = 0.5f; x < size.width; x += 1)
            if (toScene.apply(Vec2(x, y)).y < line && picture->isOpaqueAt(Vec2(x, y))) return true;
    return false;
}

// Its body, arms, cover and rope all hidden by the header.
bool clawHidden(const GameScene* game)
{
    for (Node* part : game->craneLayer->getChildren()) {
        if (dynamic_cast<ParticleSystem*>(part)) continue;  // the glow trails behind and fades on its own
        if (showsBelow(part, headerBottom(game))) return false;
    }
    return true;
}

struct Pose {
    float x, y, rotation;
    bool operator==(const Pose& o) const { return x == o.x && y == o.y && rotation == o.rotation; }
};

std::vector<Pose> poses(const GameScene* game)
{
    std::vector<Pose> out;
    for (const stInGameToyData& toy : game->toyList)
        if (toy.sprite)
            out.push_back({toy.sprite->getPositionX(), toy.sprite->getPositionY(), toy.sprite->getRotation()});
    return out;
}

void PrintTo(const Pose& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ", " << p.rotation << ")"; }

// How a grab ended: every toy as the crane reached the top, what the judgement made of it, and how long it took.
struct GrabEnd {
    std::vector<Pose> toys;
    int caught = 0;
    int failCount = 0;
    PlayState state = PlayState::Aiming;
    int frames = 0;        // from the drop to the judgement
    int hiddenFrames = 0;  // of them, frames that began with the claw out of sight
};

} // namespace

class RiseAheadTest : public GameSceneTest {
protected:
    void TearDown() override
    {
        GameScene::hurryHiddenRiseOn = true;
        GameSceneTest::TearDown();
    }

    // The game from nothing again: its folder emptied, and the seed, clock and records as when the test began.
    void restart()
    {
        const std::string dir = FileUtils::getInstance()->getWritablePath();
        GameSceneTest::TearDown();
        for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
        SetUp();
    }

    // Drops where the crane stands and plays frame by frame to the judgement. Every frame in which the crane
    // rose by more than one tick must have begun with the claw hidden, and moved no toy in sight by more than
    // 3 units: the unit and a half that may go unseen, and the frame's own tick.
    GrabEnd playToTheJudgement(const std::function<void(int frame)>& eachFrame = {})
    {
        GrabEnd end;
        game->doCheckPush();
        EXPECT_EQ(game->round.playState, PlayState::Dropping);
        for (int i = 0; i < 3000 && !rising(game); ++i, ++end.frames) frames(1);
        EXPECT_TRUE(rising(game));
        const float line = headerBottom(game);
        while (rising(game) && end.frames < 3000) {
            const bool hidden = clawHidden(game);
            if (hidden) end.hiddenFrames += 1;
            const float y = game->crane.body()->getPositionY();
            const std::vector<Pose> before = poses(game);
            std::vector<bool> inSight;
            for (const stInGameToyData& toy : game->toyList)
                if (toy.sprite) inSight.push_back(showsBelow(toy.sprite, line));
            if (eachFrame) eachFrame(end.frames);
            frames(1);
            end.frames += 1;
            if (!rising(game)) break;
            const float rose = game->crane.body()->getPositionY() - y;
            if (rose > kTickRise + 0.01f) {
                EXPECT_TRUE(hidden) << "frame " << end.frames << ": the crane rose " << rose << " in sight";
                const std::vector<Pose> after = poses(game);
                for (size_t t = 0; t < before.size() && t < after.size(); ++t) {
                    if (!inSight[t]) continue;
                    const float moved = std::hypot(after[t].x - before[t].x, after[t].y - before[t].y);
                    EXPECT_LE(moved, 3.0f) << "frame " << end.frames << ": toy " << t << " in sight jumped";
                }
            }
            if (game->crane.body()->getPositionY() >= judgedAt(game)) end.toys = poses(game);
        }
        end.caught = game->round.caughtThisGrab;
        end.failCount = game->round.failCount;
        end.state = game->round.playState;
        return end;
    }
};

TEST_F(RiseAheadTest, ARiseRunAheadEndsTheGrabAsTheWatchedOneDoesOnlySooner)
{
    // The grab as it comes (the claw holds its toy to the top), and one whose claw lets go soon after it is
    // hidden, so the ticks run ahead must turn the arms open and the toy falls back into sight.
    const struct {
        const char* name;
        float openingMass;  // 0: as it comes
    } cases[] = {{"held to the top", 0}, {"let go out of sight", 20000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grab = [&](bool ahead) {
            enter(11);
            EXPECT_TRUE(waitAiming());
            GameScene::hurryHiddenRiseOn = ahead;
            LogCapture log;
            bool loosened = false;
            GrabEnd end = playToTheJudgement([&](int) {
                if (c.openingMass > 0 && !loosened && clawHidden(game)) {
                    game->crane.loosenByPile(c.openingMass);
                    loosened = true;
                }
            });
            EXPECT_EQ(std::any_of(log.lines().begin(), log.lines().end(),
                                  [](const std::string& l) { return l.rfind("RiseAhead : ", 0) == 0; }),
                      ahead);
            EXPECT_EQ(game->crane.released(), c.openingMass > 0);
            return end;
        };
        restart();
        const GrabEnd watched = grab(false);
        restart();
        const GrabEnd ahead = grab(true);

        ASSERT_FALSE(watched.toys.empty());
        EXPECT_EQ(ahead.toys, watched.toys);
        EXPECT_EQ(ahead.caught, watched.caught);
        EXPECT_EQ(ahead.failCount, watched.failCount);
        EXPECT_EQ(ahead.state, watched.state);
        // The watched claw is out of sight for most of a second before the top; every frame saved is one of those.
        EXPECT_GE(watched.hiddenFrames, 30);
        EXPECT_EQ(watched.frames - ahead.frames, watched.hiddenFrames - ahead.hiddenFrames);
        EXPECT_LT(ahead.frames, watched.frames);
    }
}

TEST_F(RiseAheadTest, WithNothingMovingInSightTheGrabEndsTwoFramesAfterTheClawIsHidden)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    emptyMachine();
    const GrabEnd end = playToTheJudgement();
    EXPECT_FALSE(rising(game));
    EXPECT_EQ(end.caught, 0);
    // One frame runs the rise ahead, the next takes the last step to the top and judges.
    EXPECT_LE(end.hiddenFrames, 2);
}

TEST_F(RiseAheadTest, AToyMovingInSightKeepsTheRiseAtTheFramesPace)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    // As soon as the claw is hidden, a toy in sight is tossed up: the frame after shows the crane one tick
    // higher, not at the top.
    int tossedAt = -1;
    float yAtToss = 0, roseAfterToss = -1;
    const GrabEnd end = playToTheJudgement([&](int frame) {
        if (tossedAt >= 0 && frame == tossedAt + 1) roseAfterToss = game->crane.body()->getPositionY() - yAtToss;
        if (tossedAt >= 0 || game->round.playState != PlayState::Loosening || !clawHidden(game)) return;
        for (const stInGameToyData& toy : game->toyList) {
            if (!toy.sprite || !showsBelow(toy.sprite, headerBottom(game))) continue;
            dynamic_cast<PhysicsBody*>(toy.sprite->getPhysicsBody())->setVelocity(Vec2(0, 400));
            tossedAt = frame;
            yAtToss = game->crane.body()->getPositionY();
            return;
        }
    });
    ASSERT_GE(tossedAt, 0) << "the claw never rose out of sight while loosening";
    EXPECT_NEAR(roseAfterToss, kTickRise, 0.01f);
    EXPECT_NE(end.state, PlayState::Loosening);
}
