// The one shape of every create(): a fresh object runs one of its inits, then the creator's reference goes to
// the autorelease pool; when the init refuses, that reference is dropped (freeing the object) and null returned.
#pragma once

#include <functional>
#include <utility>

namespace engine {

// `fresh` is new'd by the caller (whose constructor may be protected); `init` is a member function pointer or
// any callable taking the object first, returning whether it took.
//   Node* Node::create() { return engine::create(new Node(), &Node::init); }
template <class T, class Init, class... Args>
T* create(T* fresh, Init&& init, Args&&... args)
{
    if (!std::invoke(std::forward<Init>(init), fresh, std::forward<Args>(args)...)) {
        fresh->release();
        return nullptr;
    }
    fresh->autorelease();
    return fresh;
}

} // namespace engine
