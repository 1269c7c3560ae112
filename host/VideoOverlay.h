// The desktop's rewarded video and interstitial: a short countdown over the dimmed game with a close button.
// Watching to the end reports 0; closing early (the button or the back key) reports 1.
#pragma once

#include "host/Overlay.h"

namespace engine {
class Sprite;
}

#include <functional>

namespace host {

class VideoOverlay : public Overlay {
public:
    enum class Kind { Rewarded, Interstitial };
    static constexpr int kWatched = 0;
    static constexpr int kClosedEarly = 1;
    static constexpr const char* kClose = "X";

    // done is called once, from a frame: with kWatched after `seconds` of frames, or kClosedEarly.
    VideoOverlay(Kind kind, float seconds, std::function<void(int result)> done);

    Kind kind() const { return _kind; }
    float remaining() const { return static_cast<float>(_seconds - _elapsed); }

protected:
    void tick(float dt) override;
    void onBack() override { end(kClosedEarly); }

private:
    void end(int result);
    void showRemaining();
    void placeHoppers();

    static constexpr int kHoppers = 3;

    Kind _kind;
    double _seconds;
    double _elapsed = 0;
    int _shownSecond = -1;
    std::function<void(int)> _done;
    engine::Label* _countdown = nullptr;
    engine::LayerColor* _bar = nullptr;
    float _barWidth = 0;
    engine::Sprite* _hoppers[kHoppers] = {};   // children of the root, kept alive by it
    double _ground = 0, _left = 0, _right = 0;
};

} // namespace host
