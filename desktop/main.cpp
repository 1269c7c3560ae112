// The native entry of the desktop build: parse the options, then run the game (or the engine demo).
#include <cstdio>

#include "desktop/DemoScene.h"
#include "desktop/Runner.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = desktop::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "grabbaroo: %s\n", error.c_str());
        return 2;
    }
    return desktop::run(*options, [] { return std::make_unique<desktop::DemoApp>(); });
}
