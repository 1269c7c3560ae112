// The browser's entry. The page turns its address into a command line (web/shell.html): every parameter
// "?name=value" is the desktop's --name value, and a script named by "?script=" is fetched beside the page.
// The store's folder (/data) has been restored from the browser's storage before main runs; then the desktop's
// own runner starts the game, and the browser calls its frame loop once a display frame.
#include <cstdio>
#include <cstdlib>

#include "AppDelegate.h"
#include "desktop/Runner.h"

int main(int argc, char** argv)
{
    setenv("GRABBAROO_ASSETS", "/assets", 1);
    // The page's canvas is the one display there is.
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
    // The canvas draws at the design size; the page scales it to fit (web/shell.html).
    std::vector<std::string> args = {"--data-dir", "/data", "--window", "640x1136"};
    args.insert(args.end(), argv + 1, argv + argc);
    std::string error;
    static std::optional<desktop::Options> options;
    options = desktop::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "grabbaroo: %s\n", error.c_str());
        return 2;
    }
    return desktop::run(*options, [] { return std::make_unique<AppDelegate>(); });
}
