// assetgen: writes every picture, sound, font, shape, particle, skeleton and shader file of the game.
//   assetgen -o DIR [-j N] [--only TEXT] [--contact-sheet PATH] [--list]
#include "Atlas.h"
#include "Gen.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

void usage()
{
    std::puts("usage: assetgen -o DIR [-j N] [--only TEXT] [--contact-sheet PATH] [--list]\n"
              "  -o DIR               output folder (created)\n"
              "  -j N                 worker threads (default: all cores)\n"
              "  --only TEXT          run only the jobs whose name contains TEXT (later phases need earlier ones)\n"
              "  --contact-sheet PATH also write labelled review grids PATH-toys.png, -machines, -cranes, -rooms, -ui\n"
              "  --list               print the job names and exit");
}

// Runs the jobs of one phase and returns only when all have finished, which is what lets a later
// phase use the results of an earlier one. Jobs in the same list may run at the same time and must
// not depend on each other.
void runPhase(std::vector<gen::Job*>& list, int threads)
{
    // Costly jobs start first so that a long one is not left running alone at the end. The name
    // breaks ties and keeps the order repeatable.
    std::sort(list.begin(), list.end(), [](const gen::Job* a, const gen::Job* b) {
        if (a->cost != b->cost) return a->cost > b->cost;
        return a->name < b->name;
    });
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // fetch_add hands each index to exactly one thread. A thread stops at its first index past
        // the end, so an empty list is fine.
        for (size_t i; (i = next.fetch_add(1)) < list.size();) list[i]->run();
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too: 4 threads means 3 in the pool.
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
}

} // namespace

int main(int argc, char** argv)
{
    std::string out, only, sheet;
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1.
    int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= argc) { std::fprintf(stderr, "assetgen: %s needs a value\n", what); std::exit(2); }
            return argv[++i];
        };
        if (a == "-o") out = value("-o");
        else if (a == "-j") threads = std::max(1, std::atoi(value("-j").c_str()));
        else if (a.rfind("-j", 0) == 0 && a.size() > 2) threads = std::max(1, std::atoi(a.c_str() + 2));
        else if (a == "--only") only = value("--only");
        else if (a == "--contact-sheet") sheet = value("--contact-sheet");
        else if (a == "--list") list = true;
        else if (a == "-h" || a == "--help") { usage(); return 0; }
        else { std::fprintf(stderr, "assetgen: unknown option %s\n", a.c_str()); usage(); return 2; }
    }
    if (out.empty() && !list) { usage(); return 2; }
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    gen::setOutDir(out);

    gen::registerToys();
    gen::registerUi();
    gen::registerMachines();
    gen::registerCranes();
    gen::registerRooms();
    gen::registerEffects();
    gen::registerAudio();
    gen::registerFonts();
    gen::registerShapes();
    gen::registerIcons();

    if (list) {
        for (auto& j : gen::jobs()) std::printf("%d %s\n", j.phase, j.name.c_str());
        return 0;
    }
    bool ours = gen::claimOutputFolder();
    auto t0 = std::chrono::steady_clock::now();
    size_t ran = 0;
    for (int phase = 0; phase <= 2; ++phase) {
        // The list holds pointers into gen::jobs(), so no job may be registered while a phase is
        // running.
        std::vector<gen::Job*> sel;
        for (auto& j : gen::jobs())
            if (j.phase == phase && (only.empty() || j.name.find(only) != std::string::npos)) sel.push_back(&j);
        ran += sel.size();
        runPhase(sel, threads);
    }
    // A run with --only has produced just part of the files, so atlases and pruning are left to
    // full runs.
    if (only.empty()) {
        gen::writeAtlases(threads);
        gen::pruneStaleFiles(ours);
    }
    if (!sheet.empty()) gen::writeContactSheets(sheet);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("assetgen: %zu jobs on %d threads in %.1f s -> %s\n", ran, threads, secs, out.c_str());
    return 0;
}
