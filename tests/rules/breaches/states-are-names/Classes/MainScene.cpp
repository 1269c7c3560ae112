// Acts only from mode 0, so a second call before mode returns to 0 does nothing.
void MainScene::doOptions()
{
    if (mode != 0) return;
    mode = MODE_OPTIONS;
    mode=7;
}
