// Play's bars around the machine: the controls, the pause and toy-list buttons, the machine's banner, the gold,
// cube and mission counters, the crane's name and power. Play owns one and tells it what to show; the HUD knows
// nothing of the round or the store.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Label;
class Layer;
class MenuItemImage;
class Sprite;
} // namespace engine

class PlayHud {
public:
    // What the buttons do; play passes its own steps in.
    struct Actions {
        std::function<void()> moveEnd; // a direction button let go
        std::function<void()> drop;    // the drop button let go
        std::function<void()> pause;
        std::function<void()> toyList;
    };
    // The HUD's controls, for the keys that press them as a finger would.
    enum class Control { Left, Right, Drop };

    // Builds the bars into `ui` (which keeps the nodes) for a screen of `size`.
    void build(engine::Layer* ui, const engine::Size& size, const Actions& actions, int machineNo, int cube,
               const std::string& craneName, int missionCount, int missionTarget);

    // The gold and its refill timer, brighter while the video boost runs.
    void showGold(const std::string& text, bool boosted);
    void showCube(int cube);
    void showMission(bool active, int count, int target);
    void showCrane(const std::string& name, int power);
    // The count-ups: the counter shows the new value with a small pop.
    void popGold(int gold);
    void popCube(int cube);
    void popPower(int power);
    // A drop's price rising off the gold counter.
    void showDropCost(int cost);
    // The notice over the banner that a tap on it pays gold, and hiding it again.
    void showBannerReward();
    void hideBannerReward();
    // Where the cubes fly to when they are won.
    engine::Vec2 cubeTarget() const;

    bool isHeld(Control control) const;
    // A key goes down or up on a control: down holds an enabled control, up lets a held one go and acts.
    void press(Control control);
    void release(Control control);
    // Lets every held control go without acting (a popup opens over play).
    void releaseAll();
    // The drop button, off while the tutorial wants the crane moved first.
    void setDropEnabled(bool enabled);

    // The nodes and texts, public so that tests and the desktop bot can read what the player sees.
    engine::MenuItemImage* btnLeft = nullptr;
    engine::MenuItemImage* btnRight = nullptr;
    engine::MenuItemImage* btnDown = nullptr;
    engine::MenuItemImage* btnPause = nullptr;
    engine::MenuItemImage* btnToyList = nullptr;
    engine::Sprite* banner = nullptr;
    engine::Sprite* goldNotice = nullptr;
    engine::Label* goldLabel = nullptr;
    engine::Label* cubeLabel = nullptr;
    engine::Label* craneNameLabel = nullptr;
    engine::Label* powerLabel = nullptr;
    engine::Label* missionLabel = nullptr;
    std::string goldText, cubeText, powerText, missionText;

private:
    engine::MenuItemImage* button(Control control) const;

    engine::Layer* _ui = nullptr;
};
