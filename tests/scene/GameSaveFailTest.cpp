// A disk that stops taking writes in the middle of play: the catch it could not save stays the player's, paid
// drops wait with a word to the player in their language, and play goes on once a save goes through.
#include "GameSceneFixture.h"

#include "engine/scene/Label.h"

namespace {

// Every commit from the next one fails, as on a full disk, until cleared.
void diskFull() { engine::UserDefault::setTestFaults({engine::UserDefault::commitsTried() + 1, 1u << 30, 0, false}); }
void diskFreed() { engine::UserDefault::setTestFaults({}); }

std::string cannotSaveText(GameScene* game)
{
    engine::Node* strip = game->uiLayer->getChildByName("cannot-save");
    if (!strip || strip->getChildren().empty()) return "";
    auto* line = dynamic_cast<engine::Label*>(strip->getChildren().front());
    return line ? line->getString() : "";
}

class GameSaveFail : public GameSceneTest {
protected:
    void TearDown() override
    {
        diskFreed();
        GameSceneTest::TearDown();
    }
};

} // namespace

TEST_F(GameSaveFail, ACatchTheDiskRefusedIsKeptAndPaidDropsWaitUntilASaveGoesThrough)
{
    enter(11, [](DataManager& d) { d.gold = 100; });
    ASSERT_TRUE(waitAiming());

    diskFull();
    ASSERT_EQ(dm()->StoreCatch(41), 1);
    EXPECT_TRUE(store()->writesPending());

    // Refused, with nothing charged, and said on screen.
    game->doCheckPush();
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    EXPECT_EQ(dm()->gold, 100);
    EXPECT_EQ(cannotSaveText(game), "Cannot save. Please free some space");
    frames(200);
    EXPECT_EQ(cannotSaveText(game), "") << "the word goes after a few seconds";

    // A scene set up meanwhile reads the store again: the catch is still there.
    dm()->LoadData();
    EXPECT_EQ(dm()->toyCount[40], 1);
    bool stands = false;
    for (const stRoomInfo& room : dm()->rooms)
        for (int toy : room.slotToy) stands = stands || toy == 41;
    for (const stBoxInfo& slot : dm()->box) stands = stands || slot.toy == 41;
    EXPECT_TRUE(stands);

    // Space again: the next drop tries the save first and, with it through, is taken.
    diskFreed();
    const int gold = dm()->gold;  // the refill went on meanwhile
    game->doCheckPush();
    EXPECT_EQ(game->round.playState, PlayState::Dropping);
    EXPECT_EQ(dm()->gold, gold - GameScene::kDropCost);
    EXPECT_FALSE(store()->writesPending());
    const std::string path = store()->path();
    engine::UserDefault::destroyInstance();
    ASSERT_TRUE(engine::UserDefault::openReadOnly(path));
    EXPECT_EQ(store()->getIntegerForKey("Toy41"), 1);
    EXPECT_EQ(store()->getIntegerForKey("Gold"), gold - GameScene::kDropCost);
    ASSERT_TRUE(engine::UserDefault::openAt(path));
}

TEST_F(GameSaveFail, TheWordIsInThePlayersLanguage)
{
    enter();
    ASSERT_TRUE(waitAiming());
    diskFull();
    dm()->SaveGold();
    const std::pair<int, const char*> languages[] = {
        {LANG_KOREAN, "저장할 수 없어요. 저장 공간을 비워 주세요"},
        {LANG_JAPANESE, "セーブできません。空き容量を増やしてください"},
        {LANG_ENGLISH, "Cannot save. Please free some space"},
    };
    for (const auto& [lang, text] : languages) {
        GameData::setLanguage(lang);
        game->doCheckPush();
        EXPECT_EQ(cannotSaveText(game), text);
    }
    GameData::setLanguage(LANG_ENGLISH);
}
