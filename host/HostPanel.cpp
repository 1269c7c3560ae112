// PanelOverlay and Toast: plain boxes and labels in the host's own look, sized to what they hold.
#include "host/HostPanel.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace host {

using namespace engine;

namespace {
constexpr float kLineHeight = 46;
constexpr float kButtonHeight = 76;
const Color4B kInk(40, 40, 56, 255);
const Color4B kButton(235, 120, 50, 255);
const Color4B kQuietButton(120, 124, 140, 255);
} // namespace

PanelOverlay::PanelOverlay(const std::string& title, const std::vector<std::string>& lines, std::vector<Choice> choices)
    : Overlay(Input::Modal, 170), _choices(std::move(choices))
{
    const Size vs = visibleSize();
    const float cx = vs.width / 2;
    const float pw = std::fmin(580.0f, vs.width - 30);
    const float ph = 130 + kLineHeight * static_cast<float>(lines.size()) + kButtonHeight + 50;
    const Rect panel(cx - pw / 2, vs.height / 2 - ph / 2, pw, ph);

    addBox(Rect(panel.origin.x - 6, panel.origin.y - 6, pw + 12, ph + 12), Color4B(60, 64, 88, 255));
    addBox(panel, Color4B(252, 248, 238, 255));
    addLabel(title, 64, kInk, Vec2(cx, panel.getMaxY() - 60), pw - 30);
    float y = panel.getMaxY() - 130 - kLineHeight / 2;
    for (const std::string& line : lines) {
        addLabel(line, 36, kInk, Vec2(cx, y), pw - 30);
        y -= kLineHeight;
    }

    const size_t n = _choices.size();
    const float gap = 20;
    const float bw = n ? std::fmin(200.0f, (pw - 40 - gap * static_cast<float>(n - 1)) / static_cast<float>(n)) : 0;
    const float rowWidth = bw * static_cast<float>(n) + gap * static_cast<float>(n ? n - 1 : 0);
    for (size_t i = 0; i < n; ++i) {
        Rect r(cx - rowWidth / 2 + static_cast<float>(i) * (bw + gap), panel.origin.y + 30, bw, kButtonHeight);
        addButton(_choices[i].caption, r, i + 1 == n && n > 1 ? kQuietButton : kButton, [this, i] { choose(i); });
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
    addBox(Rect(vs.width / 2 - w / 2, 150, w, 84), Color4B(20, 20, 30, 210));
    // A long text (a share's file name) is made smaller to stay inside its box.
    addLabel(text, 36, Color4B(255, 255, 255, 255), Vec2(vs.width / 2, 192), w - 30);
}

void Toast::tick(float dt)
{
    _left -= dt;
    if (_left <= 1e-6) finish();
}

} // namespace host
