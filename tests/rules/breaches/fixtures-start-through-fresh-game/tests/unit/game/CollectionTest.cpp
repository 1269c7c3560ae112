// Expects one stored catch of toy 3 to count 1, and toy 3's row to carry its name.
TEST(Collection, CountsACatch)
{
    DataManager* dm = DataManager::getInstance();
    EXPECT_EQ(dm->StoreCatch(3), 1);
}

TEST(Collection, NamesAToy)
{
    EXPECT_EQ(GameData::toy(3)->name, "bear");
}
