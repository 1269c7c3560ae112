// One finger (or the mouse) on the screen, in design units. The dispatcher owns it from began to ended or
// cancelled; listeners may keep a reference but the touch stops changing once it has ended.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return _id; }
    // Where the finger is now, where it was at the previous event and where it went down.
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    // Movement since the previous event.
    Vec2 getDelta() const { return _location - _previousLocation; }

    // Starts a touch at a point: all three locations are that point.
    void setTouchInfo(int id, const Vec2& location);
    // Moves the touch: the current location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

} // namespace engine
