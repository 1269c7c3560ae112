// Fade and tint actions.
#include "engine/actions/ActionColor.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Truncates like a byte cast would, after holding the value inside 0..255.
uint8_t channel(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

uint8_t lerpChannel(uint8_t from, float delta, float t)
{
    // Fading from 200 to 0 gives a delta of -200: t = 0.25 yields 150, and an overshooting t = 1.2
    // yields -40, which channel() holds at 0.
    return t == 1.0f ? channel(from + delta) : channel(from + delta * t);
}

} // namespace

// --- FadeTo / FadeIn / FadeOut ---

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    auto* action = new FadeTo();
    action->initFade(duration, opacity);
    action->autorelease();
    return action;
}

bool FadeTo::initFade(float duration, uint8_t opacity)
{
    initWithDuration(duration);
    _to = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at each start, not at creation, so the fade begins from whatever opacity the node has
    // by then. A FadeIn on a node already at 255 therefore shows no change.
    _from = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (_target)
        _target->setOpacity(lerpChannel(_from, static_cast<float>(_to) - _from, t));
}

FadeTo* FadeTo::clone() const
{
    // Copies the goal but not _from, which the copy reads from its own target when it starts.
    return create(_duration, _to);
}

FadeIn* FadeIn::create(float duration)
{
    auto* action = new FadeIn();
    action->initFade(duration, 255);
    action->autorelease();
    return action;
}

// The copy has to stay a FadeIn: a plain FadeTo inherits the reverse() that logs a warning and
// returns null.
FadeIn* FadeIn::clone() const
{
    return create(_duration);
}

// Reversing leads to opacity 0, not back to where the fade began: a node faded in from 100 ends at
// 0.
FadeTo* FadeIn::reverse() const
{
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration)
{
    auto* action = new FadeOut();
    action->initFade(duration, 0);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const
{
    return create(_duration);
}

FadeTo* FadeOut::reverse() const
{
    return FadeIn::create(_duration);
}

// --- TintTo / TintBy ---

TintTo* TintTo::create(float duration, const Color3B& color)
{
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->_to = color;
    action->autorelease();
    return action;
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return create(duration, Color3B(red, green, blue));
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t)
{
    if (!_target)
        return;
    _target->setColor(Color3B(lerpChannel(_from.r, static_cast<float>(_to.r) - _from.r, t),
                              lerpChannel(_from.g, static_cast<float>(_to.g) - _from.g, t),
                              lerpChannel(_from.b, static_cast<float>(_to.b) - _from.b, t)));
}

// There is no reverse() for this class, as the starting colour is unknown until a run begins; the
// inherited one returns null.
TintTo* TintTo::clone() const
{
    return create(_duration, _to);
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    auto* action = new TintBy();
    action->initWithDuration(duration);
    action->_deltaR = deltaRed;
    action->_deltaG = deltaGreen;
    action->_deltaB = deltaBlue;
    action->autorelease();
    return action;
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintBy::update(float t)
{
    if (!_target)
        return;
    // The sum is clamped, not the delta: a channel at 200 with +100 reaches 250 at t = 0.5 and
    // then stays at 255.
    _target->setColor(Color3B(lerpChannel(_from.r, _deltaR, t), lerpChannel(_from.g, _deltaG, t),
                              lerpChannel(_from.b, _deltaB, t)));
}

TintBy* TintBy::clone() const
{
    return create(_duration, _deltaR, _deltaG, _deltaB);
}

// Negates the deltas, which does not undo clamping: 200 with +100 stops at 255, and the reverse
// then brings it to 155. Negation promotes to int, hence the casts back to int16_t.
TintBy* TintBy::reverse() const
{
    return create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                  static_cast<int16_t>(-_deltaB));
}

} // namespace engine
