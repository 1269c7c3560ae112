/*
 * Keeps one process-wide context pointer and an optional starter; get() runs the starter when
 * nothing is installed, and the starter must install a context before it returns.
 */
#include "engine/scene/SceneContext.h"

#include <cassert>

namespace engine {

namespace {
SceneContext* g_context = nullptr;
void (*g_start)() = nullptr;
} // namespace

SceneContext* SceneContext::current() { return g_context; }

SceneContext& SceneContext::get()
{
    if (!g_context && g_start) g_start();
    assert(g_context && "the node tree is used before the main loop exists");
    return *g_context;
}

void SceneContext::install(SceneContext* context) { g_context = context; }

void SceneContext::setStarter(void (*start)()) { g_start = start; }

} // namespace engine
