// Any bytes as the data folder's window.json: read as a window's placement or refused, and a placement read is
// fitted to the displays there are without opening off all of them or larger than the one it opens on.
#include "FuzzSupport.h"

#include <vector>

#include "desktop/WindowSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzz::scratchDir("window_state") + "/window.json";
    fuzz::writeBytes(path, data, size);
    std::optional<desktop::WindowState> state = desktop::loadWindowState(path);
    if (!state) return 0;
    const std::vector<std::vector<engine::GLView::Placement>> setups = {
        {{0, 0, 1920, 1080}},
        {{0, 0, 1280, 800}, {1280, -200, 1080, 1920}},
        {{-100000, -100000, 64, 64}},
    };
    for (const auto& displays : setups) {
        const engine::GLView::Placement p = desktop::fitToDisplays(state->placement, displays);
        bool inside = false;
        for (const auto& d : displays) {
            const bool overlaps = p.x < d.x + d.width && p.x + p.width > d.x && p.y < d.y + d.height && p.y + p.height > d.y;
            if (overlaps && p.width <= d.width && p.height <= d.height) inside = true;
        }
        if (!inside || p.width <= 0 || p.height <= 0) __builtin_trap();
    }
    return 0;
}
