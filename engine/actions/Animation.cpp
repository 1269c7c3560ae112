// Frame animations and the action that plays them on a sprite.
#include "engine/actions/Animation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Sprite.h"

namespace engine {

// --- Animation ---

Animation* Animation::create()
{
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

// Results of the single loads are ignored, so the animation may hold fewer frames than paths, or
// none.
Animation* Animation::create(const std::vector<std::string>& paths, float delayPerUnit, unsigned loops)
{
    Animation* animation = create();
    for (const std::string& path : paths)
        animation->addSpriteFrameWithFile(path);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

bool Animation::addSpriteFrameWithFile(const std::string& path)
{
    Texture2D* texture = SceneContext::get().textures->addImage(path);
    if (!texture)
        return false;  // the cache has logged the missing file
    addSpriteFrameWithTexture(texture);
    return true;
}

// Shows the whole picture. A null texture is passed over silently here, while the overload with a
// rectangle logs it.
void Animation::addSpriteFrameWithTexture(Texture2D* texture)
{
    if (texture)
        addSpriteFrameWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect)
{
    if (!texture) {
        logAt(LogLevel::Warning, "Animation: skipped a frame without a texture");
        return;
    }
    // delayUnits keeps its default of 1; frames with other delays come in through addFrame().
    AnimationFrame frame;
    frame.texture.reset(texture);
    frame.rect = rect;
    _frames.push_back(frame);
}

void Animation::addFrame(const AnimationFrame& frame)
{
    if (!frame.texture) {
        logAt(LogLevel::Warning, "Animation: skipped a frame without a texture");
        return;
    }
    _frames.push_back(frame);
}

float Animation::getTotalDelayUnits() const
{
    float units = 0.0f;
    for (const AnimationFrame& frame : _frames)
        units += frame.delayUnits;
    return units;
}

// The frame list is copied but the textures are shared, so changing the copy's frames or settings
// leaves this animation alone.
Animation* Animation::clone() const
{
    Animation* copy = create();
    copy->_frames = _frames;
    copy->_delayPerUnit = _delayPerUnit;
    copy->_loops = _loops;
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

// --- Animate ---

Animate* Animate::create(Animation* animation)
{
    if (!animation) {
        logAt(LogLevel::Error, "Animate: no animation");
        return nullptr;
    }
    // Duration and split times are taken from the animation now, so frames and delays should be
    // complete before this call. Delays of 1, 2 and 1 units give split times 0, 0.25 and 0.75.
    // With no total delay they are all 0, which avoids a division by zero.
    auto* animate = new Animate();
    animate->_animation.reset(animation);
    animate->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    const float total = animation->getTotalDelayUnits();
    float units = 0.0f;
    for (const AnimationFrame& frame : animation->getFrames()) {
        animate->_splitTimes.push_back(total > 0.0f ? units / total : 0.0f);
        units += frame.delayUnits;
    }
    animate->autorelease();
    return animate;
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    // With -1 the first update differs from any real index and so sets the picture, even for frame
    // 0.
    _currentFrame = -1;
    _originalTexture.reset();
    if (!_sprite) {
        logAt(LogLevel::Warning, "Animate: the target is not a sprite; nothing to animate");
        return;
    }
    if (_animation->getRestoreOriginalFrame()) {
        _originalTexture.reset(_sprite->getTexture());
        _originalRect = _sprite->getTextureRect();
    }
}

// The original picture goes back before the base class stops, while sprite and target are still
// set. Dropping the saved texture afterwards keeps a second stop() from restoring it again.
void Animate::stop()
{
    if (_sprite && _target && _animation->getRestoreOriginalFrame() && _originalTexture) {
        _sprite->setTexture(_originalTexture.get());
        _sprite->setTextureRect(_originalRect);
    }
    _sprite = nullptr;
    _originalTexture.reset();
    ActionInterval::stop();
}

void Animate::update(float t)
{
    const auto& frames = _animation->getFrames();
    if (!_sprite || !_target || frames.empty())
        return;
    // From t = 1 on, the last frame is chosen directly: the loop arithmetic would give a whole
    // number there, whose fraction 0 means the first frame.
    int index = static_cast<int>(frames.size()) - 1;
    if (t < 1.0f) {
        const float loops = static_cast<float>(_animation->getLoops());
        // The whole part of position counts finished loops and the fraction is the place within
        // the current one. With 2 loops, t = 0.6 gives 1.2 and so 0.2; t = 0.9 gives 0.8.
        const float position = std::max(0.0f, t) * loops;
        const float inLoop = position - std::floor(position);
        index = 0;
        // Picks the last frame whose start has been reached, relying on split times that do not
        // decrease. With starts 0, 0.25 and 0.75, 0.2 shows frame 0 and 0.8 shows frame 2. Of
        // frames with equal starts the last one wins.
        for (size_t i = 1; i < _splitTimes.size() && _splitTimes[i] <= inLoop; ++i)
            index = static_cast<int>(i);
    }
    // The sprite is touched only when the frame changes, so a texture set from elsewhere stays
    // until the next change.
    if (index == _currentFrame)
        return;
    _currentFrame = index;
    const AnimationFrame& frame = frames[static_cast<size_t>(index)];
    _sprite->setTexture(frame.texture.get());
    _sprite->setTextureRect(frame.rect);
}

// The animation is cloned too, so later changes to one do not reach the other.
Animate* Animate::clone() const
{
    return create(_animation->clone());
}

// Each frame keeps its own rectangle and delay. The settings are copied before create(), which
// reads delay and loops for the duration and works out new split times for the reversed order.
Animate* Animate::reverse() const
{
    Animation* reversed = Animation::create();
    const auto& frames = _animation->getFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        reversed->addFrame(*it);
    reversed->setDelayPerUnit(_animation->getDelayPerUnit());
    reversed->setLoops(_animation->getLoops());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

} // namespace engine
