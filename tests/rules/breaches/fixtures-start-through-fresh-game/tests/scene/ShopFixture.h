/* Scene-test fixtures: ShopTest opens the store file and drops the DataManager singleton before
   each test, LobbyTest starts a fresh game, and both end the game afterwards. */
class ShopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::UserDefault::openAt(dir + "/store.sqlite");
        DataManager::releaseInstance();
    }
    void TearDown() override { testsupport::endGame(); }
};

class ShopDrawTest : public ShopTest {};

class LobbyTest : public ::testing::Test {
protected:
    /* A failed start is a fatal failure here, so the test's body does not run. */
    void SetUp() override { ASSERT_TRUE(testsupport::startFreshGame(dir, "store.sqlite", 11)); }
    void TearDown() override { testsupport::endGame(); }
};
