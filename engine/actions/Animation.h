// Frame animation: an Animation is a list of pictures with a delay per frame; Animate plays it on a Sprite by
// swapping the sprite's texture. Pictures are loaded through the texture cache when a frame is added.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

class Sprite;

struct AnimationFrame {
    RefPtr<Texture2D> texture;
    Rect rect;               // the part of the picture shown, in pixels from its top-left corner
    float delayUnits = 1.0f; // how long the frame shows, in units of the animation's delay per unit
};

class Animation : public Ref {
public:
    static Animation* create();
    // Frames of the given files, each shown for delayPerUnit seconds; missing files are skipped (and logged).
    static Animation* create(const std::vector<std::string>& paths, float delayPerUnit, unsigned loops = 1);

    // False (and one log line naming the file) when the picture is missing; the frame is then left out.
    bool addSpriteFrameWithFile(const std::string& path);
    void addSpriteFrameWithTexture(Texture2D* texture);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);
    void addFrame(const AnimationFrame& frame);

    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    // How many times Animate plays the frames (at least 1).
    void setLoops(unsigned loops) { _loops = loops == 0 ? 1 : loops; }
    unsigned getLoops() const { return _loops; }
    // Whether Animate puts the sprite's own picture back when it stops.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

    const std::vector<AnimationFrame>& getFrames() const { return _frames; }
    float getTotalDelayUnits() const;
    // Seconds of one pass through the frames.
    float getDuration() const { return getTotalDelayUnits() * _delayPerUnit; }

    Animation* clone() const;

private:
    Animation() = default;

    std::vector<AnimationFrame> _frames;
    float _delayPerUnit = 0.0f;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

// Lasts the animation's duration times its loops. Frame i shows from its start time within each loop; the
// last frame stays on at the end unless the animation restores the original picture.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    // The frames in the opposite order.
    Animate* reverse() const override;

    Animation* getAnimation() const { return _animation.get(); }
    // The frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return _currentFrame; }

private:
    RefPtr<Animation> _animation;
    std::vector<float> _splitTimes;  // start of each frame as a fraction of one loop
    Sprite* _sprite = nullptr;
    int _currentFrame = -1;
    RefPtr<Texture2D> _originalTexture;
    Rect _originalRect;
};

} // namespace engine
