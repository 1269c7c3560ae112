// The label's text comes from TextFormat: level 7 reads "Lv 7".
void GameScene::showLevel(int level)
{
    char text[32];
    std::snprintf(text, sizeof text, "Lv %d", level);
    levelLabel->setString(TextFormat("Lv %d", level));
}
