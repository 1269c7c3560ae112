// Turns a saved number back into play's state, logs it as a number, and stores Done's number again
// if the tutorial loads as Done.
void GameScene::restore(int saved)
{
    round.playState = static_cast<PlayState>(saved);
    engine::log("state %d", static_cast<int>(round.playState));
    if (dm->LoadTuto() == TutorialStep::Done) store->setIntegerForKey("Tuto", storedTutorialStep(TutorialStep::Done));
}
