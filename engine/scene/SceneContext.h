// What the node tree runs on, handed to it by the main loop: the scheduler that fires its timers, the runner of
// its actions, the dispatcher its listeners join, the cache its pictures come from, the view's visible size and
// pixel scale, and what a node may ask of the device. The loop installs one for as long as it lives; nodes ask it,
// never the loop itself.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {

class Action;
class EventDispatcher;
class Node;
class Scheduler;
class TextureCache;

// Steps the actions a node runs; it lives above the node tree, which knows it only through this face.
class ActionRunner {
public:
    virtual ~ActionRunner() = default;
    virtual void addAction(Action* action, Node* target, bool paused) = 0;
    virtual void removeAllActionsFromTarget(Node* target) = 0;
    virtual void removeAction(Action* action) = 0;
    virtual void removeActionByTag(int tag, Node* target) = 0;
    virtual Action* getActionByTag(int tag, const Node* target) const = 0;
    virtual size_t getNumberOfRunningActionsInTarget(const Node* target) const = 0;
    virtual void pauseTarget(Node* target) = 0;
    virtual void resumeTarget(Node* target) = 0;
};

struct SceneContext {
    Scheduler* scheduler = nullptr;
    ActionRunner* actions = nullptr;
    EventDispatcher* dispatcher = nullptr;
    TextureCache* textures = nullptr;
    std::function<Size()> visibleSize;
    std::function<float()> contentScale;  // framebuffer pixels per design unit
    // Opens a web address in the desktop's browser (false when refused or not started).
    std::function<bool(const std::string&)> openURL;
    // No window: frames run faster than real time.
    std::function<bool()> headless;
    bool drawingCapture = false;           // this pass draws a capture of the game's scene alone

    // The installed context; null before the main loop exists and after it is gone.
    static SceneContext* current();
    // The same where the loop must exist (a node scheduling, running an action or loading a picture): with none
    // installed yet, the loop is started through the starter it registered.
    static SceneContext& get();
    static void install(SceneContext* context);
    static void setStarter(void (*start)());
};

} // namespace engine
