// The host's other screens: a modal panel with a title, lines of text and a row of buttons (leaderboards,
// achievements, the cloud question), and a toast that says one thing for a moment without taking input.
#pragma once

#include "host/Overlay.h"

#include <functional>
#include <string>
#include <vector>

namespace host {

class PanelOverlay : public Overlay {
public:
    struct Choice {
        std::string caption;
        std::function<void()> onPress;  // may be empty; the panel closes after it either way
    };

    // The back key presses the last choice (the close or cancel button by convention).
    PanelOverlay(const std::string& title, const std::vector<std::string>& lines, std::vector<Choice> choices);

protected:
    void onBack() override;

private:
    void choose(size_t index);
    std::vector<Choice> _choices;
};

class Toast : public Overlay {
public:
    Toast(const std::string& text, float seconds);
    // Where it stands now, in design units.
    engine::Rect rect() const;

protected:
    void tick(float dt) override;

private:
    // Moves it to the nearest height where it covers none of the game's buttons on screen.
    void place();
    double _left;
    engine::LayerColor* _box = nullptr;  // children of the root, kept alive by it
    engine::Label* _label = nullptr;
};

} // namespace host
