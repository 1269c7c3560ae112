// The reference for a window's idle cost: a bare SDL2 + OpenGL program, no engine code, that opens a window of
// the given size with the game's GL attributes, clears it and swaps at 60 Hz, paced by sleeping to each frame's
// due time as the game's loop paces itself. It reports its own CPU and wall time over the frames asked for, so
// the bench can set the game's idle figures beside it.
//   bare_window WIDTH HEIGHT FRAMES SKIP OUT   (the first SKIP frames are left out of the figures)
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: bare_window WIDTH HEIGHT FRAMES SKIP OUT\n");
        return 2;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    const long frames = std::atol(argv[3]), skip = std::atol(argv[4]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);

    using clock = std::chrono::steady_clock;
    const auto interval = std::chrono::microseconds(16667);
    auto next = clock::now();
    double cpu0 = 0;
    auto wall0 = clock::now();
    for (long frame = 1; frame <= frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (frame == skip) {
            cpu0 = processCpuMs();
            wall0 = clock::now();
        }
        next += interval;
        auto now = clock::now();
        if (next > now) std::this_thread::sleep_until(next);
        else if (now - next > std::chrono::milliseconds(100)) next = now;
    }
    const double cpu = processCpuMs() - cpu0;
    const double wall = std::chrono::duration<double, std::milli>(clock::now() - wall0).count();
    if (FILE* out = std::fopen(argv[5], "a")) {
        std::fprintf(out, "window_cpu bare %.3f %.3f\n", cpu, wall);
        std::fclose(out);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
