// Frame animations: which picture a sprite shows on which frame, loops, restoring the original picture, and
// missing files. Pictures are small textures put into the texture cache under the names the game uses.
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/base/Log.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace engine::test;

namespace {

class ActionAnimateTest : public ActionFixture {
protected:
    // A picture whose width tells it apart: frame k is (k + 1) * 10 pixels wide.
    Texture2D* picture(const std::string& name, int width)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * 4 * 4, 255);
        Texture2D* texture = Texture2D::createWithRGBA(pixels.data(), width, 4, name);
        Director::getInstance()->getTextureCache()->addTexture(name, texture);
        return texture;
    }
    void SetUp() override
    {
        ActionFixture::SetUp();
        for (int k = 0; k < 4; ++k)
            frames.push_back(picture("ui/lock" + std::to_string(k + 1) + ".png", (k + 1) * 10));
        original = picture("ui/original.png", 5);
    }
    int shownFrame(const Sprite* sprite) const
    {
        for (size_t k = 0; k < frames.size(); ++k)
            if (sprite->getTexture() == frames[k])
                return static_cast<int>(k);
        return sprite->getTexture() == original ? -1 : -2;
    }
    Sprite* addSprite()
    {
        Sprite* sprite = Sprite::createWithTexture(original);
        scene->addChild(sprite);
        return sprite;
    }

    std::vector<Texture2D*> frames;  // held by the cache
    Texture2D* original = nullptr;
};

Animation* lockAnimation(int count, float delay)
{
    std::vector<std::string> paths;
    for (int k = 0; k < count; ++k)
        paths.push_back("ui/lock" + std::to_string(k + 1) + ".png");
    return Animation::create(paths, delay);
}

} // namespace

TEST_F(ActionAnimateTest, FramesChangeOnTheirFrameAndTheLastStays)
{
    // The unlock popup's lock: four pictures at 0.25 s each (0.25 is exact in binary, so boundaries are sharp).
    Sprite* lock = addSprite();
    lock->runAction(Animate::create(lockAnimation(4, 0.25f)));
    std::vector<int> shown;
    for (int i = 0; i < 62; ++i) {
        stepFrame();
        shown.push_back(shownFrame(lock));
    }
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[14], 0);   // frame 15
    EXPECT_EQ(shown[15], 1);   // frame 16: 0.25 s
    EXPECT_EQ(shown[30], 2);   // frame 31: 0.5 s
    EXPECT_EQ(shown[44], 2);
    EXPECT_EQ(shown[45], 3);   // frame 46: 0.75 s
    EXPECT_EQ(shown[61], 3);   // done, the last picture stays
    EXPECT_EQ(lock->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(lock->getContentSize(), Size(40, 4));  // the content size follows the picture
}

TEST_F(ActionAnimateTest, LoopsRestartTheFramesAndRestoringPutsTheOriginalBack)
{
    // The tutorial hand over the buttons: two frames at 0.25 s, six times, then the original picture again.
    Sprite* hand = addSprite();
    Animation* press = lockAnimation(2, 0.25f);
    press->setLoops(6);
    press->setRestoreOriginalFrame(true);
    auto* animate = Animate::create(press);
    EXPECT_FLOAT_EQ(animate->getDuration(), 3.0f);
    hand->runAction(animate);
    std::vector<int> changes;  // frame numbers where the picture changed
    int last = shownFrame(hand);
    for (int i = 0; i < 190; ++i) {
        stepFrame();
        if (shownFrame(hand) != last) {
            last = shownFrame(hand);
            changes.push_back(frame);
        }
    }
    const std::vector<int> expected = {1, 16, 31, 46, 61, 76, 91, 106, 121, 136, 151, 166, 181};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(shownFrame(hand), -1);
    EXPECT_EQ(hand->getContentSize(), Size(5, 4));
}

TEST_F(ActionAnimateTest, ForeverAndReversedAnimationsForTheSwipeHint)
{
    // Tap frames, then the same frames backwards, for ever.
    Sprite* hand = addSprite();
    auto* tap = Animate::create(lockAnimation(2, 0.25f));
    hand->runAction(RepeatForever::create(Sequence::create(tap, tap->reverse(), nullptr)));
    std::vector<int> shown;
    for (int i = 0; i < 121; ++i) {
        stepFrame();
        if (i % 15 == 0)
            shown.push_back(shownFrame(hand));
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(hand->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionAnimateTest, MissingPicturesAreLoggedAndLeftOutAndPlainNodesAreLeftAlone)
{
    LogCapture capture;
    Animation* animation = Animation::create();
    EXPECT_TRUE(animation->addSpriteFrameWithFile("ui/lock1.png"));
    EXPECT_FALSE(animation->addSpriteFrameWithFile("ui/no_such_picture.png"));
    EXPECT_TRUE(capture.contains("ui/no_such_picture.png"));
    EXPECT_EQ(animation->getFrames().size(), 1u);

    Node* plain = Node::create();
    scene->addChild(plain);
    animation->setDelayPerUnit(0.1f);
    plain->runAction(Animate::create(animation));
    stepFrames(10);
    EXPECT_TRUE(capture.contains("not a sprite"));
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}
