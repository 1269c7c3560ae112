// Keeps the tutorial's step in the store as an integer under "Tuto", converted on the way in and
// out; LoadTuto answers Done when the conversion yields no step.
void DataManager::SaveTuto(TutorialStep step) { store()->setIntegerForKey("Tuto", storedTutorialStep(step)); }

TutorialStep DataManager::LoadTuto()
{
    const int stored = store()->getIntegerForKey("Tuto");
    if (const std::optional<TutorialStep> step = tutorialStepFromStored(stored)) return *step;
    return TutorialStep::Done;
}

void DataManager::LoadData()
{
    tutorial = tutorialStepFromStored(store()->getIntegerForKey("Tuto"));
}
