// VideoOverlay: a short clip in a player, with its title, a countdown in whole seconds and a bar that empties.
#include "host/VideoOverlay.h"

#include "host/HostText.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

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
    : Overlay(Input::Modal, 235), _kind(kind), _seconds(seconds > 0 ? seconds : 0), _done(std::move(done))
{
    // A little clip in a player: a sky and a meadow where three toys hop along, the title over it, and the
    // countdown and progress bar inside the player, so nothing of it lies over the game's own panels.
    const Size vs = visibleSize();
    const float cx = vs.width / 2, cy = vs.height / 2;
    const float sw = std::fmin(560.0f, vs.width - 40), sh = sw * 9 / 16;
    const Rect screen(cx - sw / 2, cy - sh / 2 + 40, sw, sh);
    const bool rewarded = _kind == Kind::Rewarded;

    addBox(Rect(screen.origin.x - 10, screen.origin.y - 10, sw + 20, sh + 20), Color4B(24, 24, 32, 255));
    addBox(Rect(screen.origin.x, screen.origin.y + sh * 0.35f, sw, sh * 0.65f),
           rewarded ? Color4B(120, 196, 255, 255) : Color4B(255, 170, 200, 255));
    addBox(Rect(screen.origin.x, screen.origin.y, sw, sh * 0.35f), Color4B(110, 200, 96, 255));
    _ground = screen.origin.y + sh * 0.2f;
    _left = screen.origin.x + 50;
    _right = screen.getMaxX() - 50;
    for (int i = 0; i < kHoppers; ++i) {
        static const char* const toys[kHoppers] = {"toy/1.png", "toy/126.png", "toy/230.png"};
        engine::Sprite* toy = engine::Sprite::create(toys[i]);
        if (!toy) continue;
        toy->setAnchorPoint(Vec2(0.5f, 0));
        toy->setScale(0.8f);
        root()->addChild(toy, 2);
        _hoppers[i] = toy;
    }
    placeHoppers();

    addLabel(rewarded ? say("Video", "동영상", "動画") : say("Ad", "광고", "広告"), 72, Color4B(255, 255, 255, 255), Vec2(cx, screen.getMaxY() - 62));
    addLabel(rewarded ? say("Watch to the end for your reward", "끝까지 보면 보상을 받아요", "最後まで見るとごほうび")
                      : say("The game goes on when it ends", "끝나면 게임이 이어져요", "終わるとゲームに戻ります"),
             30, Color4B(255, 255, 255, 255), Vec2(cx, screen.getMaxY() - 122));

    // the player's controls: a bar along the bottom edge and the seconds left in its corner
    _barWidth = sw;
    addBox(Rect(screen.origin.x, screen.origin.y, sw, 10), Color4B(0, 0, 0, 150));
    _bar = addBox(Rect(screen.origin.x, screen.origin.y, sw, 10), Color4B(255, 200, 60, 255));
    addBox(Rect(screen.getMaxX() - 150, screen.origin.y + 20, 136, 52), Color4B(0, 0, 0, 160));
    addLabel(say("left", "남음", "残り"), 26, Color4B(255, 255, 255, 255), Vec2(screen.getMaxX() - 112, screen.origin.y + 46));
    _countdown = addLabel("", 40, Color4B(255, 220, 90, 255), Vec2(screen.getMaxX() - 50, screen.origin.y + 46));

    const float b = 56;
    addButton(kClose, Rect(screen.getMaxX() - b - 10, screen.getMaxY() - b - 10, b, b), Color4B(20, 20, 28, 200),
              [this] { end(kClosedEarly); });
    showRemaining();
}

void VideoOverlay::placeHoppers()
{
    // Each toy walks back and forth across the meadow, hopping twice a second; driven by the overlay's own
    // clock, so it moves under an interstitial too (the game's actions stand still then).
    const double span = _right - _left;
    for (int i = 0; i < kHoppers; ++i) {
        if (!_hoppers[i]) continue;
        const double t = _elapsed * 0.25 + i / double(kHoppers);
        const double phase = t - std::floor(t);
        const double along = phase < 0.5 ? phase * 2 : 2 - phase * 2;
        const double hop = std::fabs(std::sin((_elapsed * 2 + i * 0.3) * M_PI)) * 26;
        _hoppers[i]->setPosition(static_cast<float>(_left + span * along), static_cast<float>(_ground + hop));
        _hoppers[i]->setFlippedX(phase >= 0.5);
    }
}

void VideoOverlay::tick(float dt)
{
    _elapsed += dt;
    placeHoppers();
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
