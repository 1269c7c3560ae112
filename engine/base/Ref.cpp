/*
 * Objects start with a count of one and delete themselves when release() brings it to zero. The
 * pool takes no reference of its own, so autorelease() only postpones one release() until drain().
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain()
{
    assert(_referenceCount > 0 && "retain() on an object that has already been freed");
    ++_referenceCount;
}

void Ref::release()
{
    assert(_referenceCount > 0 && "release() called more often than retain()");
    if (--_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object)
{
    _objects.push_back(object);
}

void AutoreleasePool::drain()
{
    // Swapping the list out first lets a destructor autorelease other objects without changing the
    // vector being walked.
    std::vector<Ref*> pending;
    pending.swap(_objects);
    for (Ref* object : pending)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

} // namespace engine
