// The easing curves (Robert Penner's equations, the ones every 2D engine ships) and the ease actions.
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace tweenfunc {

namespace {
// Maps linear progress onto shaped progress and feeds it to a wrapped interval action. The curves
// are stateless functions; each ease action picks one in ease(t), and ActionEase::update() hands
// the result to the inner action's update(), so the inner action follows its wrapper's time
// instead of being stepped itself. create() goes through wrap() for the null check and set-up,
// then fills in a rate or period where the curve has one. Back and elastic curves leave 0..1 on
// the way, so inner actions receive such values too.
constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;

// Curves that use this answer 0 and 1 directly, because their formulas can miss the ends by a
// little. Inner actions depend on exact ends: Sequence, for one, tests for t == 1.
bool atEnd(float t)
{
    return t == 0.0f || t == 1.0f;
}
} // namespace

float easeIn(float t, float rate)
{
    return std::pow(t, rate);
}

// With rate 2, t = 0.25 already gives 0.5. The rate must not be zero.
float easeOut(float t, float rate)
{
    return std::pow(t, 1.0f / rate);
}

float easeInOut(float t, float rate)
{
    t *= 2.0f;
    // Two half-size power curves meet at 0.5, the second a mirror of the first: with rate 2, t =
    // 0.25 gives 0.125 and t = 0.75 gives 0.875.
    if (t < 1.0f)
        return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

float sineEaseIn(float t)
{
    return atEnd(t) ? t : 1.0f - std::cos(t * kPi / 2.0f);
}

float sineEaseOut(float t)
{
    return atEnd(t) ? t : std::sin(t * kPi / 2.0f);
}

float sineEaseInOut(float t)
{
    // Half a cosine wave, flipped and scaled to run from 0 to 1; t = 0.25 gives about 0.146.
    return atEnd(t) ? t : -0.5f * (std::cos(kPi * t) - 1.0f);
}

float elasticEaseIn(float t, float period)
{
    if (atEnd(t))
        return t;
    // A quarter period of shift puts the sine at -1 when the moved t reaches 0, so the curve
    // arrives at 1. At the start the formula alone would leave about -0.0005 for a period of 0.3,
    // hence the atEnd() test.
    const float s = period / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
}

float elasticEaseOut(float t, float period)
{
    if (atEnd(t))
        return t;
    const float s = period / 4.0f;
    // The sine starts at -1 and cancels the + 1; after that the curve swings around 1 while the
    // power halves with every 0.1 of t.
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

float elasticEaseInOut(float t, float period)
{
    if (atEnd(t))
        return t;
    const float s = period / 4.0f;
    // From here t runs from -1 to 1. Both branches give 0.5 at t = 0, so the growing and the
    // fading swings join without a jump.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f)
        return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) * 0.5f + 1.0f;
}

float backEaseIn(float t)
{
    if (atEnd(t))
        return t;
    // Negative while t is below about 0.63 (1.70158 / 2.70158): t = 0.5 gives about -0.088, which
    // drives the inner action behind its start.
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

float backEaseOut(float t)
{
    if (atEnd(t))
        return t;
    t -= 1.0f;
    return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
}

float backEaseInOut(float t)
{
    if (atEnd(t))
        return t;
    const float overshoot = kBackOvershoot * 1.525f;
    t *= 2.0f;
    if (t < 1.0f)
        return t * t * ((overshoot + 1.0f) * t - overshoot) / 2.0f;
    // The halves meet at 0.5: a doubled t of 1 becomes -1 here and gives -1 / 2 + 1.
    t -= 2.0f;
    return t * t * ((overshoot + 1.0f) * t + overshoot) / 2.0f + 1.0f;
}

float bounceEaseOut(float t)
{
    if (atEnd(t))
        return t;
    // Four parabolas of equal steepness, 7.5625 being 2.75 squared. Neighbours meet at the value
    // 1, so the curve has no jumps; their low points are 0, 0.75, 0.9375 and 0.984375.
    if (t < 1.0f / 2.75f)
        return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceEaseIn(float t)
{
    // The bounce turned round in both time and value, so the smallest hops come first.
    return atEnd(t) ? t : 1.0f - bounceEaseOut(1.0f - t);
}

float bounceEaseInOut(float t)
{
    if (atEnd(t))
        return t;
    // Each half is squeezed to half height: t = 0.25 gives (1 - 0.765625) / 2, about 0.117, and t
    // = 0.75 gives about 0.883.
    if (t < 0.5f)
        return (1.0f - bounceEaseOut(1.0f - t * 2.0f)) * 0.5f;
    return bounceEaseOut(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

} // namespace tweenfunc

// --- ActionEase ---

bool ActionEase::rejectNull(const ActionInterval* action)
{
    // True means there is an action to go on with; false makes wrap() return null before anything
    // is allocated.
    if (action)
        return true;
    logAt(LogLevel::Error, "Ease: no action to ease");
    return false;
}

bool ActionEase::initWithAction(ActionInterval* action)
{
    initWithDuration(action->getDuration());
    _inner.reset(action);
    return true;
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    if (_inner->getTarget())
        _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    if (_target)
        _inner->update(ease(t));
}

namespace {

// The reverse of an ease is the mirrored ease on the reversed inner action; null when that has no reverse.
template <class T, class... Args>
ActionEase* reversedWith(const ActionInterval* inner, Args... args)
{
    // At time 1 - t the forward motion stands at f(1 - t), so the reversed inner action needs 1 -
    // f(1 - t). That turns an In curve into its Out curve and leaves an InOut curve as it is,
    // which is how the sine, elastic, back and bounce eases choose T.
    ActionInterval* r = inner->reverse();
    return r ? T::create(r, args...) : nullptr;
}

} // namespace

// --- rate eases ---

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    EaseIn* ease = wrap<EaseIn>(action);
    // wrap() only default-constructs the ease, so the rate is set afterwards; the null for a
    // missing action passes through.
    if (ease)
        ease->_rate = rate;
    return ease;
}
EaseIn* EaseIn::clone() const { return create(_inner->clone(), _rate); }
// Stays in the same class with the rate inverted: rate 2 becomes 0.5, and t^0.5 is what EaseOut
// gives for rate 2.
ActionEase* EaseIn::reverse() const { return reversedWith<EaseIn>(_inner.get(), 1.0f / _rate); }
float EaseIn::ease(float t) const { return tweenfunc::easeIn(t, _rate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    EaseOut* ease = wrap<EaseOut>(action);
    if (ease)
        ease->_rate = rate;
    return ease;
}
EaseOut* EaseOut::clone() const { return create(_inner->clone(), _rate); }
ActionEase* EaseOut::reverse() const { return reversedWith<EaseOut>(_inner.get(), 1.0f / _rate); }
float EaseOut::ease(float t) const { return tweenfunc::easeOut(t, _rate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate)
{
    EaseInOut* ease = wrap<EaseInOut>(action);
    if (ease)
        ease->_rate = rate;
    return ease;
}
EaseInOut* EaseInOut::clone() const { return create(_inner->clone(), _rate); }
// The rate is kept, as this curve is its own mirror.
ActionEase* EaseInOut::reverse() const { return reversedWith<EaseInOut>(_inner.get(), _rate); }
float EaseInOut::ease(float t) const { return tweenfunc::easeInOut(t, _rate); }

// --- sine ---

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return wrap<EaseSineIn>(action); }
EaseSineIn* EaseSineIn::clone() const { return create(_inner->clone()); }
ActionEase* EaseSineIn::reverse() const { return reversedWith<EaseSineOut>(_inner.get()); }
float EaseSineIn::ease(float t) const { return tweenfunc::sineEaseIn(t); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return wrap<EaseSineOut>(action); }
EaseSineOut* EaseSineOut::clone() const { return create(_inner->clone()); }
ActionEase* EaseSineOut::reverse() const { return reversedWith<EaseSineIn>(_inner.get()); }
float EaseSineOut::ease(float t) const { return tweenfunc::sineEaseOut(t); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return wrap<EaseSineInOut>(action); }
EaseSineInOut* EaseSineInOut::clone() const { return create(_inner->clone()); }
ActionEase* EaseSineInOut::reverse() const { return reversedWith<EaseSineInOut>(_inner.get()); }
float EaseSineInOut::ease(float t) const { return tweenfunc::sineEaseInOut(t); }

// --- elastic ---

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period)
{
    EaseElasticIn* ease = wrap<EaseElasticIn>(action);
    if (ease)
        ease->_period = period;
    return ease;
}
EaseElasticIn* EaseElasticIn::clone() const { return create(_inner->clone(), _period); }
// The period goes along, so the reversed swings are as long as the forward ones.
ActionEase* EaseElasticIn::reverse() const { return reversedWith<EaseElasticOut>(_inner.get(), _period); }
float EaseElasticIn::ease(float t) const { return tweenfunc::elasticEaseIn(t, _period); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period)
{
    EaseElasticOut* ease = wrap<EaseElasticOut>(action);
    if (ease)
        ease->_period = period;
    return ease;
}
EaseElasticOut* EaseElasticOut::clone() const { return create(_inner->clone(), _period); }
ActionEase* EaseElasticOut::reverse() const { return reversedWith<EaseElasticIn>(_inner.get(), _period); }
float EaseElasticOut::ease(float t) const { return tweenfunc::elasticEaseOut(t, _period); }

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period)
{
    EaseElasticInOut* ease = wrap<EaseElasticInOut>(action);
    if (ease)
        ease->_period = period;
    return ease;
}
EaseElasticInOut* EaseElasticInOut::clone() const { return create(_inner->clone(), _period); }
ActionEase* EaseElasticInOut::reverse() const { return reversedWith<EaseElasticInOut>(_inner.get(), _period); }
float EaseElasticInOut::ease(float t) const { return tweenfunc::elasticEaseInOut(t, _period); }

// --- back ---

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return wrap<EaseBackIn>(action); }
EaseBackIn* EaseBackIn::clone() const { return create(_inner->clone()); }
ActionEase* EaseBackIn::reverse() const { return reversedWith<EaseBackOut>(_inner.get()); }
float EaseBackIn::ease(float t) const { return tweenfunc::backEaseIn(t); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return wrap<EaseBackOut>(action); }
EaseBackOut* EaseBackOut::clone() const { return create(_inner->clone()); }
ActionEase* EaseBackOut::reverse() const { return reversedWith<EaseBackIn>(_inner.get()); }
float EaseBackOut::ease(float t) const { return tweenfunc::backEaseOut(t); }

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) { return wrap<EaseBackInOut>(action); }
EaseBackInOut* EaseBackInOut::clone() const { return create(_inner->clone()); }
ActionEase* EaseBackInOut::reverse() const { return reversedWith<EaseBackInOut>(_inner.get()); }
float EaseBackInOut::ease(float t) const { return tweenfunc::backEaseInOut(t); }

// --- bounce ---

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) { return wrap<EaseBounceIn>(action); }
EaseBounceIn* EaseBounceIn::clone() const { return create(_inner->clone()); }
// Hops at the start of the forward motion come at the end of the reversed one, so In and Out swap.
ActionEase* EaseBounceIn::reverse() const { return reversedWith<EaseBounceOut>(_inner.get()); }
float EaseBounceIn::ease(float t) const { return tweenfunc::bounceEaseIn(t); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return wrap<EaseBounceOut>(action); }
EaseBounceOut* EaseBounceOut::clone() const { return create(_inner->clone()); }
ActionEase* EaseBounceOut::reverse() const { return reversedWith<EaseBounceIn>(_inner.get()); }
float EaseBounceOut::ease(float t) const { return tweenfunc::bounceEaseOut(t); }

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) { return wrap<EaseBounceInOut>(action); }
EaseBounceInOut* EaseBounceInOut::clone() const { return create(_inner->clone()); }
ActionEase* EaseBounceInOut::reverse() const { return reversedWith<EaseBounceInOut>(_inner.get()); }
float EaseBounceInOut::ease(float t) const { return tweenfunc::bounceEaseInOut(t); }

} // namespace engine
