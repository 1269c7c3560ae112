// Frame cost of the engine demo scene: every phase's CPU time per frame, p50 and p99, against the 16.7 ms budget.
// Runs headless on the offscreen GL driver, once rasterising every frame and once visiting only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "desktop/DemoScene.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {
void runFrames(benchmark::State& state, bool rasterise)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GLView* view = GLView::createHeadless("bench", 640, 1136);
    if (!view) {
        state.SkipWithError("no headless GL surface");
        return;
    }
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    director->setRenderEveryFrame(rasterise);
    director->runWithScene(desktop::DemoLayer::createScene());
    // Warm-up: the first frames compile shaders and upload every picture; the steady frame is what counts.
    for (int i = 0; i < 30; ++i) director->mainLoop();

    std::vector<std::vector<double>> phases(FrameTimes::Count + 1);
    for (auto _ : state) {
        director->mainLoop();
        const FrameTimes& t = director->getLastFrameTimes();
        for (int p = 0; p < FrameTimes::Count; ++p) phases[p].push_back(t.ms[p]);
        phases[FrameTimes::Count].push_back(t.total());
    }
    for (int p = 0; p <= FrameTimes::Count; ++p) {
        auto& v = phases[p];
        if (v.empty()) continue;
        std::sort(v.begin(), v.end());
        std::string name = p == FrameTimes::Count ? "frame" : FrameTimes::phaseName(p);
        state.counters[name + "_p50_ms"] = v[v.size() / 2];
        state.counters[name + "_p99_ms"] = v[std::min(v.size() - 1, v.size() * 99 / 100)];
    }
    const auto& frames = phases[FrameTimes::Count];
    if (!frames.empty()) state.counters["budget_share_p99"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)] / 16.667;
    Director::destroyInstance();
    delete view;
}

void BM_DemoFrameRasterised(benchmark::State& state) { runFrames(state, true); }
void BM_DemoFrameVisitOnly(benchmark::State& state) { runFrames(state, false); }
} // namespace

BENCHMARK(BM_DemoFrameRasterised)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoFrameVisitOnly)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
