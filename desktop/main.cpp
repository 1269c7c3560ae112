// The native entry of the desktop build: parse the options, then run the game (or, with --demo, the engine demo).
#include <cstdio>

#include "AppDelegate.h"
#include "desktop/Runner.h"
#include "engine/base/Log.h"
#include "samples/DemoScene.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = desktop::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "grabbaroo: %s\n", error.c_str());
        return 2;
    }
    if (options->demo) return desktop::run(*options, [] { return std::make_unique<samples::DemoApp>(); });
    return desktop::run(*options, [] {
        engine::logAt(engine::LogLevel::Debug, "main: creating the application");
        return std::make_unique<AppDelegate>();
    });
}
