/*
 * Each move saves the current location as the previous one before overwriting it; the start point
 * stays put.
 */
#include "engine/events/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location)
{
    _id = id;
    _location = _previousLocation = _startLocation = location;
}

void Touch::moveTo(const Vec2& location)
{
    _previousLocation = _location;
    _location = location;
}

} // namespace engine
