// VideoOverlay: a "screen" panel with a title, a countdown in whole seconds and a progress bar that empties.
#include "host/VideoOverlay.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace host {

using namespace engine;

namespace {
// A hair of slack so that whole seconds made of 1/60 s frames are never missed by rounding.
constexpr double kSlack = 1e-6;
} // namespace

VideoOverlay::VideoOverlay(Kind kind, float seconds, std::function<void(int)> done)
    : Overlay(Input::Modal, 225), _kind(kind), _seconds(seconds > 0 ? seconds : 0), _done(std::move(done))
{
    const Size vs = visibleSize();
    const float cx = vs.width / 2, cy = vs.height / 2;
    const float sw = std::fmin(560.0f, vs.width - 40), sh = sw * 9 / 16;
    const Rect screen(cx - sw / 2, cy - sh / 2 + 40, sw, sh);

    addBox(Rect(screen.origin.x - 8, screen.origin.y - 8, sw + 16, sh + 16), Color4B(70, 74, 96, 255));
    addBox(screen, _kind == Kind::Rewarded ? Color4B(36, 92, 150, 255) : Color4B(120, 52, 110, 255));
    const char* title = _kind == Kind::Rewarded ? "Video" : "Ad";
    addLabel(title, 96, Color4B(255, 255, 255, 255), Vec2(cx, screen.getMidY() + 30));
    addLabel(_kind == Kind::Rewarded ? "Watch to the end for your reward" : "The game goes on when it ends", 34,
             Color4B(220, 230, 255, 255), Vec2(cx, screen.getMidY() - 50));

    _barWidth = sw;
    addBox(Rect(screen.origin.x, screen.origin.y - 30, sw, 12), Color4B(60, 60, 70, 255));
    _bar = addBox(Rect(screen.origin.x, screen.origin.y - 30, sw, 12), Color4B(255, 200, 60, 255));
    _countdown = addLabel("", 56, Color4B(255, 255, 255, 255), Vec2(cx, screen.origin.y - 90));

    const float b = 64;
    addButton(kClose, Rect(screen.getMaxX() - b - 10, screen.getMaxY() - b - 10, b, b), Color4B(20, 20, 28, 230),
              [this] { end(kClosedEarly); });
    showRemaining();
}

void VideoOverlay::tick(float dt)
{
    _elapsed += dt;
    if (_elapsed + kSlack >= _seconds) {
        _elapsed = _seconds;
        end(kWatched);
        return;
    }
    showRemaining();
}

void VideoOverlay::showRemaining()
{
    const double left = _seconds - _elapsed;
    const int second = static_cast<int>(std::ceil(left - kSlack));
    if (_bar) _bar->setContentSize(Size(_barWidth * static_cast<float>(_seconds > 0 ? left / _seconds : 0), 12));
    if (second == _shownSecond || !_countdown) return;
    _shownSecond = second;
    char text[32];
    std::snprintf(text, sizeof text, "%d", second);
    _countdown->setString(text);
}

void VideoOverlay::end(int result)
{
    if (finished()) return;
    finish();
    if (auto done = std::move(_done)) done(result);
}

} // namespace host
