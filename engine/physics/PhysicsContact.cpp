// Contact listeners are reference counted so a world can keep them while the game forgets them.
#include "engine/physics/PhysicsContact.h"

namespace engine {

PhysicsContactListener* PhysicsContactListener::create()
{
    auto* listener = new PhysicsContactListener();
    listener->autorelease();
    return listener;
}

} // namespace engine
