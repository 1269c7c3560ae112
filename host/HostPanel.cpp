// PanelOverlay and Toast: the game's panel, ribbon and buttons with the host's words on them (plain boxes when
// the pictures are missing); a toast that keeps clear of the buttons on screen.
#include "host/HostPanel.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace host {

using namespace engine;

namespace {
constexpr float kLineHeight = 46;
constexpr float kButtonHeight = 76;
constexpr float kToastY = 150;
constexpr float kToastHeight = 84;
const Color4B kInk(40, 40, 56, 255);
const Color4B kButton(235, 120, 50, 255);
const Color4B kQuietButton(120, 124, 140, 255);
const Color4B kOnColour(255, 255, 255, 255);
} // namespace

PanelOverlay::PanelOverlay(const std::string& title, const std::vector<std::string>& lines, std::vector<Choice> choices)
    : Overlay(Input::Modal, 170), _choices(std::move(choices))
{
    const Size vs = visibleSize();
    const float cx = vs.width / 2;
    // The game's own panel and ribbon when the pictures are there (a short one for a few lines), else plain boxes
    // sized to what the panel holds.
    const bool tall = lines.size() > 5;
    Sprite* picture = addPicture(tall ? "ui/host_panel_tall.png" : "ui/host_panel_short.png", Vec2(cx, vs.height / 2));
    Rect panel;
    if (picture) {
        const Size size = picture->getContentSize();
        panel = Rect(cx - size.width / 2, vs.height / 2 - size.height / 2, size.width, size.height);
    } else {
        const float pw = std::fmin(580.0f, vs.width - 30);
        const float ph = 130 + kLineHeight * static_cast<float>(lines.size()) + kButtonHeight + 50;
        panel = Rect(cx - pw / 2, vs.height / 2 - ph / 2, pw, ph);
        addBox(Rect(panel.origin.x - 6, panel.origin.y - 6, pw + 12, ph + 12), Color4B(60, 64, 88, 255));
        addBox(panel, Color4B(252, 248, 238, 255));
    }
    const float pw = panel.size.width;
    const float titleY = panel.getMaxY() - (picture ? 62 : 60);
    const bool ribbon = picture && addPicture("ui/host_ribbon.png", Vec2(cx, titleY), 1);
    addLabel(title, ribbon ? 52 : 64, ribbon ? kOnColour : kInk, Vec2(cx, titleY + (ribbon ? 4 : 0)),
             ribbon ? 300 : pw - 30);
    // The lines stand in the middle of the plate (the panel's middle, between the title and the buttons).
    const float linesTop = picture ? panel.getMaxY() - 115 : panel.getMaxY() - 130;
    const float linesBottom = picture ? panel.origin.y + 135 : linesTop - kLineHeight * static_cast<float>(lines.size());
    const float pitch = picture ? std::fmin(kLineHeight, (linesTop - linesBottom - 20) / std::fmax(1.0f, lines.size()))
                                : kLineHeight;
    float y = (linesTop + linesBottom) / 2 + pitch * static_cast<float>(lines.size()) / 2 - pitch / 2;
    if (!picture) y = linesTop - kLineHeight / 2;
    for (const std::string& line : lines) {
        addLabel(line, picture ? std::fmin(36.0f, pitch * 0.8f) : 36, kInk, Vec2(cx, y), pw - 110);
        y -= pitch;
    }

    const size_t n = _choices.size();
    const float gap = 20;
    const float bw = n ? std::fmin(picture ? 170.0f : 200.0f, (pw - 80 - gap * static_cast<float>(n - 1)) / static_cast<float>(n)) : 0;
    const float rowWidth = bw * static_cast<float>(n) + gap * static_cast<float>(n ? n - 1 : 0);
    for (size_t i = 0; i < n; ++i) {
        Rect r(cx - rowWidth / 2 + static_cast<float>(i) * (bw + gap), panel.origin.y + (picture ? 40 : 30), bw,
               kButtonHeight);
        const bool quiet = i + 1 == n && n > 1;
        addButton(_choices[i].caption, r, quiet ? "ui/host_button_quiet.png" : "ui/host_button.png",
                  quiet ? kQuietButton : kButton, [this, i] { choose(i); });
    }
}

void PanelOverlay::choose(size_t index)
{
    if (finished() || index >= _choices.size()) return;
    finish();
    if (auto action = std::move(_choices[index].onPress)) action();
}

void PanelOverlay::onBack()
{
    if (!_choices.empty()) choose(_choices.size() - 1);
}

Toast::Toast(const std::string& text, float seconds) : Overlay(Input::PassThrough), _left(seconds)
{
    const Size vs = visibleSize();
    const float w = std::fmin(600.0f, vs.width - 20);
    _box = addBox(Rect(vs.width / 2 - w / 2, kToastY, w, kToastHeight), Color4B(20, 20, 30, 210));
    // A long text is made smaller to stay inside its box.
    _label = addLabel(text, 36, Color4B(255, 255, 255, 255), Vec2(vs.width / 2, kToastY + kToastHeight / 2), w - 30);
    place();
}

Rect Toast::rect() const
{
    if (!_box) return Rect();
    return Rect(_box->getPositionX(), _box->getPositionY(), _box->getContentSize().width, _box->getContentSize().height);
}

void Toast::place()
{
    if (!_box) return;
    const std::vector<Rect> buttons = buttonsOnScreen();
    const Size vs = visibleSize();
    const Rect home = rect();
    // The nearest height to its usual place where it covers none of them; where there is none it stays put.
    const float lowest = 20, highest = vs.height - kToastHeight - 20;
    for (float d = 0; d <= vs.height; d += 10) {
        for (float y : {kToastY + d, kToastY - d}) {
            if (y < lowest || y > highest) continue;
            Rect at(home.origin.x, y, home.size.width, home.size.height);
            bool clear = std::none_of(buttons.begin(), buttons.end(), [&](const Rect& b) { return b.intersectsRect(at); });
            if (!clear) continue;
            _box->setPositionY(y);
            if (_label) _label->setPositionY(y + kToastHeight / 2);
            return;
        }
    }
}

void Toast::tick(float dt)
{
    // A popup may open (or grow in) under it while it shows.
    place();
    _left -= dt;
    if (_left <= 1e-6) finish();
}

} // namespace host
