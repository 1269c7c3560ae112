// The real scenes, rasterised every frame on this machine's GL: the lobby, play with a full machine, the crane
// moving and the bot catching (prize popups included) and the rooms. Each scene runs in a child process of its
// own (a clean peak memory each); the child plays the real game through the desktop runner and reports:
//   set-up time of each scene, against a raw decode and upload of the pictures that scene holds;
//   frame time per phase p50/p99 and engine CPU (main thread) per frame;
//   GL time of a frame's draw calls, against a raw-GL replay of the same vertices and batches;
//   draw calls, texture binds, rows written per frame;
// and peak resident memory, from a second run of the scene that only plays.
// Then what a player feels, in a real window under Xvfb (started here when there is no display), on every core
// and on two (the last two this process may use, two rasteriser threads): the process's CPU while the lobby
// sits idle, beside a bare SDL2 + GL window that only clears and swaps (bench/reference/bare_window.cpp); and
// the wall time from one frame to the next in play, beside the 16.7 ms budget, the frames at scene switches
// (logo, logo to lobby, START) beside twice the median frame.
// Every figure is printed beside its reference and the ratio, and marked against its target.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Row.h"

#include "AppDelegate.h"
#include "desktop/FrameStats.h"
#include "desktop/Options.h"
#include "desktop/Runner.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

// ---- the references ----

// The pictures a scene holds, decoded by SDL_image and uploaded as they come, nothing else.
double rawDecodeAndUpload(const std::vector<std::string>& paths)
{
    auto t0 = Clock::now();
    for (const std::string& path : paths) {
        std::string full = engine::FileUtils::getInstance()->fullPathForFilename(path);
        SDL_Surface* s = full.empty() ? nullptr : IMG_Load(full.c_str());
        if (!s) continue;
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        GLenum format = s->format->BytesPerPixel == 4 ? GL_RGBA : GL_RGB;
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), s->w, s->h, 0, format, GL_UNSIGNED_BYTE, s->pixels);
        glFinish();
        glDeleteTextures(1, &name);
        SDL_FreeSurface(s);
    }
    return msSince(t0);
}

// The recorded frame's vertices and draw calls sent with plain GL: one program, one buffer, nothing cached.
class RawReplay {
public:
    double run(const engine::Renderer& renderer)
    {
        if (!_program && !build(renderer)) return 0;
        const auto& vertices = renderer.recordedVertices();
        const auto& calls = renderer.recordedCalls();
        glFinish();
        auto t0 = Clock::now();
        glUseProgram(_program);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        bindAttributes();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(engine::Vertex)), vertices.data(),
                   GL_STREAM_DRAW);
        for (const auto& c : calls) {
            glBindTexture(GL_TEXTURE_2D, c.texture);
            glBlendFunc(c.blend.src, c.blend.dst);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
        }
        glFinish();
        return msSince(t0);
    }

private:
    bool build(const engine::Renderer& renderer)
    {
        engine::GLProgram* p = renderer.defaultProgram();
        if (!p) return false;
        _program = p->getProgram();
        glGenBuffers(1, &_vbo);
        return true;
    }
    static void bindAttributes()
    {
        glEnableVertexAttribArray(engine::GLProgram::POSITION);
        glEnableVertexAttribArray(engine::GLProgram::COLOR);
        glEnableVertexAttribArray(engine::GLProgram::TEX_COORD);
        glVertexAttribPointer(engine::GLProgram::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                              reinterpret_cast<void*>(offsetof(engine::Vertex, x)));
        glVertexAttribPointer(engine::GLProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(engine::Vertex),
                              reinterpret_cast<void*>(offsetof(engine::Vertex, r)));
        glVertexAttribPointer(engine::GLProgram::TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                              reinterpret_cast<void*>(offsetof(engine::Vertex, u)));
    }
    GLuint _program = 0;
    GLuint _vbo = 0;
};

// The picture files the sprites of a scene show (labels and pictures made in memory have no file).
std::vector<std::string> picturesShown(engine::Node* root)
{
    std::vector<std::string> out;
    std::vector<engine::Node*> nodes = {root};
    while (!nodes.empty()) {
        engine::Node* node = nodes.back();
        nodes.pop_back();
        if (!node) continue;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getTexture()) {
            const std::string& path = sprite->getTexture()->getPath();
            if (!path.empty() && path.rfind("label:", 0) != 0 && std::find(out.begin(), out.end(), path) == out.end())
                out.push_back(path);
        }
        for (engine::Node* child : node->getChildren()) nodes.push_back(child);
    }
    return out;
}

// ---- the child: one scene run ----

struct SceneFigures {
    std::vector<double> setup;
};

// The reference for set-up: each scene's pictures decoded and uploaded raw, in a fresh process with a GL surface.
int runRawReference(const std::string& listPath, const std::string& outPath)
{
    engine::GLView* view = engine::GLView::createHeadless("bench", 640, 1136);
    if (!view) return 1;
    engine::FileUtils::getInstance()->setAssetsRoot(desktop::assetsDir());
    // The driver sets itself up on the first upload: not part of any scene's cost.
    const uint8_t pixel[4] = {0, 0, 0, 0};
    GLuint warm = 0;
    glGenTextures(1, &warm);
    glBindTexture(GL_TEXTURE_2D, warm);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glFinish();
    glDeleteTextures(1, &warm);
    std::ifstream in(listPath);
    std::ofstream out(outPath, std::ios::app);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string scene, path;
        words >> scene;
        std::vector<std::string> paths;
        while (words >> path) paths.push_back(path);
        out << "setup_raw " << scene << " " << rawDecodeAndUpload(paths) << "\n";
    }
    delete view;
    return 0;
}

struct ChildReport {
    std::map<std::string, SceneFigures> scenes;
    std::map<std::string, std::vector<double>> phases;  // steady frames only
    std::vector<double> cpu, drawCalls, binds, stateRuns, glOwn, glRaw, rows;
    // The pictures each scene holds once set up; their raw decode runs in a process of its own afterwards, so
    // that it adds nothing to this run's peak memory.
    std::map<std::string, std::vector<std::string>> pictures;
    double maxRows = 0;
    std::string worstFrame;
};

// The desktop runner's options that play one scenario.
std::optional<desktop::Options> scenarioOptions(const std::string& scenario, const std::string& work)
{
    std::vector<std::string> args = {"--headless", "--render-all", "--data-dir", work + "/data", "--seed", "5",
                                     "--now", "1800000000", "--store-set", "Tuto:int=18", "--store-set", "Gold:int=400"};
    if (scenario == "grabs") {
        // Three hundred grabs, rasterising nothing. Memory rises over the first eighty or so, as each popup and
        // page is met for the first time; what the game keeps hold of grab after grab (labels made at run time,
        // popups, bodies) shows as memory still growing in the second half.
        args = {"--headless", "--data-dir", work + "/data", "--seed", "7", "--now", "1800000000", "--store-set",
                "Tuto:int=18", "--store-set", "Gold:int=100000", "--bot", "300"};
    } else if (scenario == "lobby") {
        std::ofstream(work + "/lobby.txt") << "at 150 touch 320 568\n"
                                              "at 260 down 520 700\nat 264 move 420 700\nat 268 move 320 700\n"
                                              "at 272 up 220 700\n"
                                              "at 360 down 120 700\nat 364 move 220 700\nat 368 move 320 700\n"
                                              "at 372 up 420 700\n"
                                              "at 500 quit\n";
        args.insert(args.end(), {"--script", work + "/lobby.txt"});
    } else if (scenario == "play") {
        args.insert(args.end(), {"--bot", "3"});
    } else if (scenario == "rooms") {
        args.insert(args.end(), {"--store-set", "Toy3:int=1", "--store-set", "Room1ToyIndex1:int=3",
                                 "--store-set", "Room1ToyPosX1:float=300", "--store-set", "Room1ToyPosY1:float=400"});
        std::ofstream(work + "/rooms.txt") << "at 150 touch 320 568\n"
                                              "at 300 touch 228 1066\n"
                                              "at 360 down 500 600\nat 364 move 400 600\nat 368 move 300 600\n"
                                              "at 372 up 200 600\n"
                                              "at 460 touch 75 1066\n"
                                              "at 600 quit\n";
        args.insert(args.end(), {"--script", work + "/rooms.txt"});
    }
    std::string error;
    auto options = desktop::parseOptions(args, error);
    if (!options) std::fprintf(stderr, "bench: %s\n", error.c_str());
    return options;
}

// Peak memory comes from a run of its own that only plays: the references of the other run (frames recorded
// and sent again, the raw-GL replay and the shader variants it makes the driver compile) add 15-17 MB of their own.
int runMemoryChild(const std::string& scenario, const std::string& outPath, const std::string& work)
{
    auto options = scenarioOptions(scenario, work);
    if (!options) return 2;
    engine::Log::setStderrLevel(engine::LogLevel::Warning);
    // Resident memory in play, every 600 frames.
    std::vector<double> samples;
    uint64_t playFrames = 0;
    auto hook = [&](uint64_t) {
        if (desktop::runningSceneName() == "GameScene" && playFrames++ % 600 == 0)
            samples.push_back(desktop::residentMB());
    };
    int rc = desktop::run(*options, [] { return std::make_unique<AppDelegate>(); }, hook);
    std::ofstream out(outPath);
    out << "peak_rss_mb " << desktop::peakResidentMB() << "\n";
    if (samples.size() >= 2) {
        double half = samples[samples.size() / 2];
        out << "play_growth_mb " << samples.back() - half << " " << half << "\n";
    }
    return rc;
}

int runChild(const std::string& scenario, const std::string& outPath, const std::string& work)
{
    auto options = scenarioOptions(scenario, work);
    if (!options) return 2;
    engine::Log::setStderrLevel(engine::LogLevel::Warning);

    ChildReport report;
    RawReplay raw;
    double lastCpu = threadCpuMs();
    double pendingSetup = 0;  // a scene asked for in one frame and taking over in the next
    std::string setupScene;
    int setupRawIn = -1;      // frames until the raw set-up reference runs for the scene just set up
    uint64_t lastRows = engine::UserDefault::rowsWritten();
    auto hook = [&](uint64_t frame) {
        engine::Director* director = engine::Director::getInstance();
        engine::Renderer* renderer = director->getRenderer();
        const engine::FrameTimes& t = director->getLastFrameTimes();
        const engine::Renderer::Stats& stats = renderer->getStats();
        double cpu = threadCpuMs() - lastCpu;
        uint64_t rowsNow = engine::UserDefault::rowsWritten();
        double rows = static_cast<double>(rowsNow - lastRows);
        lastRows = rowsNow;
        std::string scene = desktop::runningSceneName();
        bool setupFrame = t.sceneSwitched || t.sceneRequested;
        if (t.sceneRequested && !t.sceneSwitched) pendingSetup = t.total();
        if (t.sceneSwitched) {
            report.scenes[scene].setup.push_back(pendingSetup + t.total());
            pendingSetup = 0;
            setupScene = scene;
            setupRawIn = 30;
        }
        if (frame > 1 && !setupFrame) {
            for (int p = 0; p < engine::FrameTimes::Count; ++p)
                report.phases[engine::FrameTimes::phaseName(p)].push_back(t.ms[p]);
            report.phases["total"].push_back(t.total());
            report.cpu.push_back(cpu);
            if (cpu > 8 && report.worstFrame.size() < 400)
                report.worstFrame += " " + std::to_string(frame) + ":" + scene + ":" + std::to_string(cpu);
            report.drawCalls.push_back(stats.drawCalls);
            report.binds.push_back(stats.textureBinds);
            report.stateRuns.push_back(stats.stateRuns);
        }
        if (scene == "GameScene" && !setupFrame) report.maxRows = std::max(report.maxRows, rows);
        if (rows > 0 && !setupFrame) report.rows.push_back(rows);
        renderer->setRecording(true);
        if (frame % 10 == 5 && !setupFrame && !renderer->recordedCalls().empty()) {
            auto own = [&] {
                glFinish();
                auto t0 = Clock::now();
                renderer->resubmitRecorded();
                glFinish();
                report.glOwn.push_back(msSince(t0));
            };
            // Whichever goes second finds the frame's textures warm in the caches: they take turns going first.
            bool ownFirst = frame % 20 == 5;
            if (ownFirst) own();
            report.glRaw.push_back(raw.run(*renderer));
            if (!ownFirst) own();
        }
        if (setupRawIn >= 0 && setupRawIn-- == 0) report.pictures[setupScene] = picturesShown(director->getRunningScene());
        lastCpu = threadCpuMs();
    };
    int rc = desktop::run(*options, [] { return std::make_unique<AppDelegate>(); }, hook);

    std::ofstream out(outPath, std::ios::app);
    for (auto& [name, f] : report.scenes)
        for (double v : f.setup) out << "setup " << name << " " << v << "\n";
    std::ofstream list(outPath + ".pictures");
    for (auto& [name, paths] : report.pictures) {
        list << name;
        for (const std::string& p : paths) list << " " << p;
        list << "\n";
    }
    for (auto& [name, v] : report.phases)
        out << "phase " << name << " " << percentile(v, 0.5) << " " << percentile(v, 0.99) << "\n";
    out << "cpu " << percentile(report.cpu, 0.5) << " " << percentile(report.cpu, 0.99) << " "
        << (report.cpu.empty() ? 0 : *std::max_element(report.cpu.begin(), report.cpu.end())) << "\n";
    auto maxOf = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
    out << "draw_calls " << percentile(report.drawCalls, 0.5) << " " << maxOf(report.drawCalls) << "\n";
    out << "binds " << percentile(report.binds, 0.5) << " " << maxOf(report.binds) << "\n";
    out << "state_runs " << percentile(report.stateRuns, 0.5) << " " << maxOf(report.stateRuns) << "\n";
    out << "gl " << percentile(report.glOwn, 0.5) << " " << percentile(report.glRaw, 0.5) << "\n";
    out << "rows " << report.maxRows << " " << maxOf(report.rows) << "\n";
    out << "worst" << report.worstFrame << "\n";
    return rc;
}

// ---- the child in a window: CPU and the time between frames, as the player has them ----

double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Frames before the figures start: the logo and the lobby's set-up are behind.
constexpr uint64_t kWindowSkip = 300;

std::optional<desktop::Options> windowOptions(const std::string& scenario, const std::string& work)
{
    std::vector<std::string> args = {"--window", "450x800", "--data-dir", work + "/data", "--seed", "5",
                                     "--now", "1800000000", "--store-set", "Tuto:int=18", "--store-set", "Gold:int=400"};
    if (scenario == "title") {
        // The lobby as it opens, behind its closed doors, and no one touching it.
        args.insert(args.end(), {"--frames", "900"});
    } else if (scenario == "lobby") {
        std::ofstream(work + "/open.txt") << "at 150 touch 320 568\n";
        args.insert(args.end(), {"--frames", "900", "--script", work + "/open.txt"});
    } else {
        args.insert(args.end(), {"--bot", "2"});
    }
    std::string error;
    auto options = desktop::parseOptions(args, error);
    if (!options) std::fprintf(stderr, "bench: %s\n", error.c_str());
    return options;
}

int runWindowChild(const std::string& scenario, const std::string& outPath, const std::string& work)
{
    auto options = windowOptions(scenario, work);
    if (!options) return 2;
    engine::Log::setStderrLevel(engine::LogLevel::Warning);
    std::vector<double> play;
    double logoWorst = 0, startWorst = 0;
    uint64_t startFrom = 0;
    std::string lastScene;
    double lastGap = 0;
    double cpu0 = 0, playCpu = 0, playCpuEnd = 0, playWall = 0, drawn = 0, frames = 0;
    Clock::time_point wall0 = Clock::now(), last = Clock::now(), playFrom{};
    bool inPlay = false;
    auto hook = [&](uint64_t frame) {
        const engine::FrameTimes& t = engine::Director::getInstance()->getLastFrameTimes();
        Clock::time_point now = Clock::now();
        const double gap = std::chrono::duration<double, std::milli>(now - last).count();
        last = now;
        if (frame == kWindowSkip) {
            cpu0 = processCpuMs();
            wall0 = now;
        }
        if (frame > kWindowSkip) {
            frames += 1;
            drawn += t.drawn ? 1 : 0;
        }
        // The logo and its hand-over to the lobby (the first frames of every run), and START: from the frame
        // that asks for play to the thirtieth frame of play.
        const std::string scene = desktop::runningSceneName();
        if (scene == "GameScene" && lastScene == "MainScene") {
            // The frame before play took over asked for it.
            startFrom = frame;
            startWorst = std::max(startWorst, lastGap);
        }
        lastScene = scene;
        lastGap = gap;
        const bool logo = frame > 1 && (scene == "LogoScene" || (t.sceneSwitched && scene == "MainScene"));
        const bool start = startFrom && frame >= startFrom && frame <= startFrom + 30;
        if (logo) logoWorst = std::max(logoWorst, gap);
        if (start) startWorst = std::max(startWorst, gap);
        const bool playing = desktop::runningSceneName() == "GameScene" && !t.sceneSwitched;
        if (playing && !inPlay && play.empty()) {
            playFrom = now;
            playCpu = processCpuMs();
        } else if (playing && inPlay) {
            play.push_back(gap);
            if (playFrom != Clock::time_point{}) playWall = std::chrono::duration<double, std::milli>(now - playFrom).count();
        } else if (inPlay && !playing) {
            playFrom = {};  // the figures are of the first stay in play
        }
        if (playFrom != Clock::time_point{}) playCpuEnd = processCpuMs();
        inPlay = playing;
    };
    int rc = desktop::run(*options, [] { return std::make_unique<AppDelegate>(); }, hook);
    // A window that never opened has no figures (and the parent tries once more).
    if (frames == 0) return rc ? rc : 1;
    const double wall = std::chrono::duration<double, std::milli>(Clock::now() - wall0).count();
    std::ofstream out(outPath, std::ios::app);
    if (scenario != "play") {
        out << "window_cpu " << scenario << " " << processCpuMs() - cpu0 << " " << wall << "\n";
        out << "window_drawn " << scenario << " " << drawn << " " << frames << "\n";
    } else {
        out << "window_cpu play " << playCpuEnd - playCpu << " " << playWall << "\n";
        out << "window_frames play " << percentile(play, 0.5) << " " << percentile(play, 0.95) << " "
            << std::count_if(play.begin(), play.end(), [](double ms) { return ms > 20; }) << " " << play.size() << "\n";
    }
    // The worst gap at a switch (the frame that builds the next scene, or the one it takes over in).
    out << "window_switch " << scenario << " " << logoWorst << " " << startWorst << "\n";
    return rc;
}

// ---- the parent: run each scene in a child, print the table ----

struct Result {
    std::map<std::string, std::vector<double>> values;  // first word -> numbers, setup lines keyed "setup <scene>"
    std::string worst;  // frames over 8 ms of CPU, as frame:scene:ms
};

// The display windows open on ("" for none): the one this process was given, else an Xvfb it starts.
std::string g_display;

void spawnAndWait(const std::string& self, std::vector<std::string> args, int threads, bool window = false)
{
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "LP_NUM_THREADS=", 15) != 0 && std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 &&
            std::strncmp(*e, "DISPLAY=", 8) != 0)
            env.emplace_back(*e);
    env.push_back("LP_NUM_THREADS=" + std::to_string(threads));
    env.push_back(window ? "SDL_VIDEODRIVER=x11" : "SDL_VIDEODRIVER=offscreen");
    if (window) env.push_back("DISPLAY=" + g_display);
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Two rasteriser threads run on two cores: the last two this process may use.
    cpu_set_t all, two;
    sched_getaffinity(0, sizeof all, &all);
    bool pinned = false;
    if (threads == 2) {
        CPU_ZERO(&two);
        int found = 0;
        for (int c = CPU_SETSIZE - 1; c >= 0 && found < 2; --c)
            if (CPU_ISSET(c, &all)) {
                CPU_SET(c, &two);
                ++found;
            }
        pinned = sched_setaffinity(0, sizeof two, &two) == 0;
    }
    pid_t pid = 0;
    // The game's own lines (the bot's report among them) would break up the table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    int spawned = posix_spawn(&pid, self.c_str(), &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (pinned) sched_setaffinity(0, sizeof all, &all);
    if (spawned != 0) return;
    int status = 0;
    waitpid(pid, &status, 0);
}

Result readReport(const std::string& out);

// Starts Xvfb on a free display when none is given; its pid (0 when none was started, -1 when none can be had).
pid_t startDisplay()
{
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        g_display = d;
        return 0;
    }
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1280x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&quiet, fds[0]);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, "Xvfb", &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return -1;
    }
    // Xvfb writes the display's number once it is ready for clients.
    char number[16] = {};
    ssize_t n = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    if (n <= 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    g_display = ":" + std::string(number, static_cast<size_t>(std::strcspn(number, "\n")));
    // Clients connect through its socket: wait for it to show (five seconds at most).
    const std::string socket = "/tmp/.X11-unix/X" + g_display.substr(1);
    for (int i = 0; i < 50 && !std::filesystem::exists(socket); ++i) usleep(100000);
    return pid;
}

Result runWindowScenario(const std::string& self, const std::string& scenario, const std::string& work, int threads)
{
    std::string dir = work + "/window-" + scenario + "-" + std::to_string(threads);
    std::filesystem::create_directories(dir);
    std::string out = dir + "/report.txt";
    // A window that could not open writes nothing: it gets one more try.
    for (int attempt = 0; attempt < 2 && !std::filesystem::exists(out); ++attempt) {
        std::filesystem::remove_all(dir + "/data");
        if (scenario == "bare") {
            std::string bare = (std::filesystem::path(self).parent_path() / "bare_window").string();
            spawnAndWait(bare, {bare, "450", "800", "900", std::to_string(kWindowSkip), out}, threads, true);
        } else {
            spawnAndWait(self, {self, "--window-child", scenario, out, dir}, threads, true);
        }
    }
    return readReport(out);
}

Result runScenario(const std::string& self, const std::string& scenario, const std::string& work, int threads)
{
    std::string dir = work + "/" + scenario + "-" + std::to_string(threads);
    std::filesystem::create_directories(dir + "/memory");
    std::string out = dir + "/report.txt";
    spawnAndWait(self, {self, "--memory", scenario, out, dir + "/memory"}, threads);
    if (scenario != "grabs") {
        spawnAndWait(self, {self, "--child", scenario, out, dir}, threads);
        spawnAndWait(self, {self, "--raw-reference", out + ".pictures", out}, threads);
    }
    return readReport(out);
}

Result readReport(const std::string& out)
{
    Result r;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "setup" || key == "setup_raw" || key == "phase" || key.rfind("window_", 0) == 0) {
            std::string name;
            words >> name;
            key += " " + name;
        }
        if (key == "worst") {
            std::getline(words, r.worst);
            continue;
        }
        for (double v; words >> v;) r.values[key].push_back(v);
    }
    return r;
}

double first(const Result& r, const std::string& key, size_t i = 0)
{
    auto it = r.values.find(key);
    return it == r.values.end() || it->second.size() <= i ? 0 : it->second[i];
}

using bench::row;

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--child") return runChild(argv[2], argv[3], argv[4]);
    if (argc == 5 && std::string(argv[1]) == "--memory") return runMemoryChild(argv[2], argv[3], argv[4]);
    if (argc == 4 && std::string(argv[1]) == "--raw-reference") return runRawReference(argv[2], argv[3]);
    if (argc == 5 && std::string(argv[1]) == "--window-child") return runWindowChild(argv[2], argv[3], argv[4]);

    std::string pattern = (std::filesystem::temp_directory_path() / "grabbaroo-scenes-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The cores this run may use (taskset narrows them), not the machine's.
    cpu_set_t allowed;
    long cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : sysconf(_SC_NPROCESSORS_ONLN);
    int many = static_cast<int>(std::max(2L, std::min(15L, cores)));

    // --window-only: just the figures in a window (what the frame-time work is checked with).
    const bool windowOnly = argc == 2 && std::string(argv[1]) == "--window-only";
    std::printf("real scenes, rasterised every frame (figure | reference | ratio | target)\n");
    for (const char* scenario : {"lobby", "play", "rooms"}) {
        if (windowOnly) break;
        Result r = runScenario(self, scenario, pattern, many);
        std::printf("\n%s (%d rasteriser threads)\n", scenario, many);
        for (auto& [key, values] : r.values) {
            if (key.rfind("setup ", 0) != 0) continue;
            std::string scene = key.substr(6);
            double worst = *std::max_element(values.begin(), values.end());
            double rawRef = first(r, "setup_raw " + scene);
            std::string what = "set-up " + scene + " (worst)";
            row(what.c_str(), worst, "ms", rawRef, "raw decode+upload", "<= 100 ms",
                worst <= 100 || scene == "LogoScene");
        }
        for (const char* phase : {"input", "switch", "ticks", "actions", "physics", "visit", "batch", "gl", "total"}) {
            std::string key = std::string("phase ") + phase;
            std::printf("  frame %-8s p50 %7.3f ms  p99 %7.3f ms\n", phase, first(r, key), first(r, key, 1));
        }
        row("engine CPU per frame p99", first(r, "cpu", 1), "ms", 16.667, "frame budget", "", true);
        row("engine CPU worst frame", first(r, "cpu", 2), "ms", 16.667, "frame budget", "<= 8 ms",
            first(r, "cpu", 2) <= 8);
        row("draw calls per frame (p50)", first(r, "draw_calls"), "", first(r, "state_runs"), "one-texture runs", "", true);
        row("draw calls per frame (max)", first(r, "draw_calls", 1), "", first(r, "state_runs", 1), "one-texture runs",
            "<= 12", first(r, "draw_calls", 1) <= 12);
        row("texture binds per frame (max)", first(r, "binds", 1), "", 0, "", "", true);
        row("GL time of a frame (p50)", first(r, "gl"), "ms", first(r, "gl", 1), "raw-GL replay", "<= 1.1x",
            first(r, "gl") <= 1.1 * first(r, "gl", 1));
        if (std::string(scenario) == "play")
            row("rows written by a save in play", first(r, "rows"), "", 50, "target", "<= 50", first(r, "rows") <= 50);
        row("peak RSS", first(r, "peak_rss_mb"), "MB", 180, "target", "<= 180 MB", first(r, "peak_rss_mb") <= 180);
        if (!r.worst.empty()) std::printf("  frames over 8 ms of CPU (frame:scene:ms):%s\n", r.worst.c_str());
    }
    if (!windowOnly) {
    Result two = runScenario(self, "play", pattern, 2);
    std::printf("\nplay (2 rasteriser threads)\n");
    row("GL time of a frame (p50)", first(two, "gl"), "ms", first(two, "gl", 1), "raw-GL replay", "<= 1.1x",
        first(two, "gl") <= 1.1 * first(two, "gl", 1));
    row("draw calls per frame (max)", first(two, "draw_calls", 1), "", first(two, "state_runs", 1), "one-texture runs",
        "<= 12", first(two, "draw_calls", 1) <= 12);

    Result grabs = runScenario(self, "grabs", pattern, many);
    std::printf("\n300 grabs, headless\n");
    double growth = first(grabs, "play_growth_mb");
    row("memory growth, second half", growth, "MB", first(grabs, "play_growth_mb", 1), "RSS half-way", "<= 5 MB",
        growth <= 5);
    row("peak RSS, 300 grabs", first(grabs, "peak_rss_mb"), "MB", 180, "target", "<= 180 MB",
        first(grabs, "peak_rss_mb") <= 180);
    }

    pid_t display = startDisplay();
    if (display < 0) {
        std::printf("\nin a window: not measured (no display, and Xvfb could not be started)\n");
    } else {
        for (int threads : many > 2 ? std::vector<int>{many, 2} : std::vector<int>{2}) {
            std::printf("\nin a window under %s, %d rasteriser threads%s\n", g_display.c_str(), threads,
                        threads == 2 ? " on two cores" : "");
            Result bare = runWindowScenario(self, "bare", pattern, threads);
            Result title = runWindowScenario(self, "title", pattern, threads);
            Result lobby = runWindowScenario(self, "lobby", pattern, threads);
            Result play = runWindowScenario(self, "play", pattern, threads);
            auto percent = [](const Result& r, const std::string& key) {
                double wall = first(r, key, 1);
                return wall > 0 ? 100 * first(r, key) / wall : 0;
            };
            const double bareCpu = percent(bare, "window_cpu bare");
            const double titleCpu = percent(title, "window_cpu title");
            row("CPU, idle lobby (doors closed)", titleCpu, "%", bareCpu, "bare SDL2+GL window", "<= 3x",
                titleCpu <= 3 * bareCpu);
            row("  frames drawn of 600", first(title, "window_drawn title"), "", 600, "frames run", "", true);
            const double lobbyCpu = percent(lobby, "window_cpu lobby");
            row("CPU, lobby open (arrows, alerts)", lobbyCpu, "%", bareCpu, "bare SDL2+GL window", "<= 3x",
                lobbyCpu <= 3 * bareCpu);
            row("  frames drawn of 600", first(lobby, "window_drawn lobby"), "", 600, "frames run", "", true);
            row("CPU, play (bot, 2 grabs)", percent(play, "window_cpu play"), "%", bareCpu, "bare SDL2+GL window",
                "", true);
            const double median = first(play, "window_frames play"), p95 = first(play, "window_frames play", 1);
            row("play frame to frame, median", median, "ms", 16.667, "frame budget", "<= 16.7 ms", median <= 16.7);
            row("play frame to frame, p95", p95, "ms", 16.667, "frame budget", "<= 20 ms", p95 <= 20);
            row("  play frames over 20 ms", first(play, "window_frames play", 2), "", first(play, "window_frames play", 3),
                "frames in play", "", true);
            const double logo = std::max(first(title, "window_switch title"), first(play, "window_switch play"));
            const double start = first(play, "window_switch play", 1);
            row("worst frame, logo and logo to lobby", logo, "ms", 2 * median, "2x median play frame", "<= 1x",
                logo <= 2 * median);
            row("worst frame, START to play", start, "ms", 2 * median, "2x median play frame", "<= 1x",
                start <= 2 * median);
        }
        if (display > 0) {
            kill(display, SIGTERM);
            waitpid(display, nullptr, 0);
        }
    }

    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    return 0;
}
