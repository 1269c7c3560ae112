// The share chain: the counter and its achievements, the framed picture handed to the host, the room put back
// exactly after a capture that worked or failed, and the back key and menu held off meanwhile.
#include "RoomSceneTestFixture.h"

#include <SDL2/SDL_image.h>

#include <algorithm>

#include "GameSharing.h"

#include "engine/base/Ref.h"

using namespace engine;

namespace {
// What the player sees of the room, to compare before and after a share.
struct RoomLook {
    Vec2 toyLayer, bgLayer;
    std::vector<uint8_t> uiOpacities;
    uint8_t bg = 0;
    bool operator==(const RoomLook&) const = default;
};

RoomLook look(RoomScene* room)
{
    RoomLook l;
    l.toyLayer = room->toyLayer->getPosition();
    l.bgLayer = room->bgLayer->getPosition();
    for (Node* child : room->uiLayer->getChildren()) l.uiOpacities.push_back(child->getOpacity());
    l.bg = room->bgSprite->getOpacity();
    return l;
}

constexpr int kChainFrames = 90;  // 0.5 s hiding, the capture, 0.5 s restoring, with room to spare
} // namespace

TEST_F(RoomSceneTest, AFailedCaptureSharesNothingAndPutsTheRoomBackExactly)
{
    place(1, 0, 3, Vec2(300, 400));
    putInBox(1, 9);  // box slots 0, 2, 3 and 4 are empty and must stay invisible
    ASSERT_NE(openRooms(), nullptr);
    frames(1);
    const RoomLook before = look(room);

    LogCapture logs;
    room->doShare();
    EXPECT_TRUE(room->sharing);
    EXPECT_FALSE(room->uiMenu->isEnabled());
    frames(20);
    EXPECT_NE(room->shareFrame, nullptr);
    EXPECT_GT(room->toyLayer->getPositionY(), 0.0f) << "the room rises above the frame";
    EXPECT_LT(room->btnBack->getDisplayedOpacity(), 255);

    frames(kChainFrames);
    // No GL surface here, so the capture fails.
    EXPECT_TRUE(logs.hasLine("screen shot fail."));
    EXPECT_FALSE(logs.contains("screen shot : "));
    for (const std::string& call : host.texts()) EXPECT_EQ(call.rfind("share(", 0), std::string::npos) << call;

    EXPECT_EQ(look(room), before);
    EXPECT_EQ(room->shareFrame, nullptr);
    EXPECT_EQ(room->btnBack->getDisplayedOpacity(), 255);
    EXPECT_EQ(room->goldLabel->getOpacity(), 0);
    EXPECT_EQ(room->cubeLabel->getOpacity(), 0);
    EXPECT_EQ(room->boxToySprites[0]->getOpacity(), 0);
    EXPECT_EQ(room->boxToySprites[1]->getOpacity(), 255);
    EXPECT_FALSE(room->sharing);
    EXPECT_TRUE(room->uiMenu->isEnabled());
    // The counter was raised and saved before the picture was taken.
    EXPECT_EQ(dm->gcShare, 1);
    EXPECT_EQ(store()->getIntegerForKey("GCShare"), 1);
}

TEST_F(RoomSceneTest, TheFirstShareUnlocksAchievementTenAndTheTenthEleven)
{
    ASSERT_NE(openRooms(), nullptr);
    std::vector<int> unlocked;
    host.onCall("openAchievement", [&](const HostBridge::Call& call) {
        unlocked.push_back(std::get<int>(call.argument));
        return 0;
    });
    for (int i = 1; i <= 11; ++i) {
        room->doShare();
        frames(kChainFrames);
    }
    EXPECT_EQ(dm->gcShare, 11);
    EXPECT_EQ(unlocked, (std::vector<int>{10, 11}));
}

TEST_F(RoomSceneTest, TheBackKeyAndTheMenuWaitUntilTheRoomIsRestored)
{
    ASSERT_NE(openRooms(), nullptr);
    room->doShare();
    frames(10);
    backKey();
    tap(room->btnBack->getParent()->convertToWorldSpace(room->btnBack->getPosition()));
    frames(2);
    ASSERT_EQ(RoomScene::running(), room) << "nothing may pull the layers away mid-chain";
    frames(kChainFrames);
    backKey();
    frames(1);
    EXPECT_EQ(RoomScene::running(), nullptr);
}

TEST_F(RoomSceneTest, ACaptureThatEndsAfterTheRoomHasGoneTouchesNothing)
{
    ASSERT_NE(openRooms(), nullptr);
    RefPtr<RoomScene> keep(room);
    room->doShare();
    frames(5);
    Director::getInstance()->replaceScene(Scene::create());
    frames(1);
    ASSERT_EQ(room->uiLayer, nullptr) << "the room's layers are gone";
    LogCapture logs;
    room->doAfterScreen();
    frames(1);
    EXPECT_FALSE(logs.hasLine("screen shot fail."));
    EXPECT_TRUE(logs.contains("screen shot dropped"));
}

TEST_F(RoomSceneTest, ClosingTheInfoPopupMidShareKeepsTheFrameUntilTheRoomIsRestored)
{
    place(1, 0, 3, Vec2(300, 400));
    ASSERT_NE(openRooms(), nullptr);
    room->doToyTouch(3);
    room->doShare();
    frames(10);
    room->doClose();  // the popup's done button, still usable during the share
    EXPECT_EQ(room->popupMode, 0);
    ASSERT_NE(room->shareFrame, nullptr);
    EXPECT_EQ(room->shareFrame->getParent(), room->popupLayer);
    frames(kChainFrames);
    EXPECT_EQ(room->shareFrame, nullptr);
    EXPECT_EQ(room->popupLayer->getChildrenCount(), 0u);
    EXPECT_FALSE(room->sharing);
}

// With a real GL surface the capture works and the host is asked to share.
class RoomSceneShareGLTest : public RoomSceneTest {
protected:
    GLView* makeView() override { return GLView::createHeadless("room share test", 640, 1136); }
};

TEST_F(RoomSceneShareGLTest, ACaptureHandsTheFramedRoomToTheHost)
{
    place(1, 0, 3, Vec2(300, 400));
    ASSERT_NE(openRooms(), nullptr);
    ASSERT_TRUE(view->hasGL());
    const RoomLook before = look(room);

    LogCapture logs;
    room->doShare();
    frames(kChainFrames);

    const std::string shot = dir + "/screenshot.png";
    EXPECT_TRUE(logs.hasLine("screen shot : " + shot));
    std::vector<std::string> calls = host.texts();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "share(" + GameSharing::ShareText(LANG_ENGLISH) + ")"),
              calls.end());
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr) << shot;
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 1136);
    SDL_FreeSurface(picture);
    EXPECT_EQ(look(room), before);
}
