#include "web/BrowserPage.h"

#include <emscripten.h>

#include <cstdint>

#include "engine/storage/UserDefault.h"

namespace browser {

namespace {
std::function<void()> g_hidden;
uint64_t g_rowsSynced = 0;

EM_JS(void, askPageToSync, (), { Module.grabbarooSync(); });
EM_JS(void, tellPageRunEnded, (int code), { Module.grabbarooEnded(code); });

void syncStore()
{
    g_rowsSynced = engine::UserDefault::rowsWritten();
    askPageToSync();
}
} // namespace

void afterStep()
{
    // Batches are scoped inside a frame, so between steps every write the counter saw is committed.
    if (engine::UserDefault::rowsWritten() != g_rowsSynced) syncStore();
}

void onPageHidden(std::function<void()> handler) { g_hidden = std::move(handler); }

void runEnded(int code)
{
    tellPageRunEnded(code);
}

} // namespace browser

// Called by the page's visibilitychange and pagehide listeners.
extern "C" EMSCRIPTEN_KEEPALIVE void grabbaroo_page_hidden()
{
    if (browser::g_hidden) browser::g_hidden();
    // Copied even when nothing changed: the browser may end the page before another step comes.
    browser::syncStore();
}
