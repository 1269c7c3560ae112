/* Converts by plain casts both ways, so renumbering the enum would change what already stored
   steps mean. */
inline std::optional<TutorialStep> tutorialStepFromStored(int stored)
{
    return static_cast<TutorialStep>(stored);
}

inline int storedTutorialStep(TutorialStep step) { return static_cast<int>(step); }
