// The grab's odds, measured: the bot plays the real scene and physics (no window, no GL) and the table says how
// often a grab catches on each machine, what the top level of the crane does to that and what a run of
// failures does. Every cell is its own process on a fresh store and a fresh machine, so no cell inherits a pile
// another one played down:
//   base   the crane at level 1, failures counting as in play: the rate, its 95% interval, the longest run of
//          misses;
//   lv10   the same crane at level 10;
//   f0, f6 the crane at level 1 with the failure count held at 0 and at 6 at every crane build (a measurement
//          setting: play never holds it).
//
//   bench_odds [--grabs N] [--grabs-each M] [--seeds S] [--jobs J] [--machines 1,2,..] [--crane C] [--csv]
//
// N grabs for each base cell (the longest run of misses is read there), M for each of the others. The defaults
// are the quick form `make bench` runs; `make odds` runs the full table.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DataManager.h"
#include "GameData.h"
#include "GameScene.h"
#include "HostBridge.h"
#include "desktop/Bot.h"
#include "desktop/Runner.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/storage/UserDefault.h"

namespace {

enum Kind { kBase, kLevel10, kFails0, kFails6, kKinds };
const char* const kKindNames[kKinds] = {"base", "lv10", "f0", "f6"};

struct Settings {
    int grabs = 150;
    int grabsEach = 150;
    int seeds = 1;
    int jobs = 6;
    int crane = 1;
    std::vector<int> machines = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    bool csv = false;
};

struct Cell {
    int machine, kind, seed, grabs;
};

std::vector<int> parseList(const std::string& text)
{
    std::vector<int> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(std::atoi(item.c_str()));
    return out;
}

// Plays one cell in this (child) process on a store of its own and writes one line per grab: fails toys.
int playCell(const Cell& cell, int crane, const std::string& out)
{
    std::string dir = out + ".store";
    std::filesystem::create_directories(dir);
    if (!engine::UserDefault::openAt(dir + "/store.sqlite")) return 1;
    engine::Clock::setVirtual(1700000000.0);
    engine::Random::seed(static_cast<uint64_t>(cell.seed) * 7919u + static_cast<uint64_t>(cell.machine) * 31u);
    GameData::setLanguage(LANG_ENGLISH);
    HostBridge::install(nullptr);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetsRoot(desktop::assetsDir());
    files->setWritablePath(dir);
    engine::GLView* view = engine::GLView::createNull();
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    DataManager::setVisibleSizeQuery([] { return engine::Director::getInstance()->getVisibleSize(); });

    DataManager* dm = DataManager::getInstance();
    dm->SaveTuto(TutorialStep::Done);
    dm->gold = 1000000;
    dm->SaveGold();
    // Every room open, so that a long run never fills the collection.
    for (stRoomInfo& room : dm->rooms)
        if (room.state == 0) room.state = 1;
    dm->machines[cell.machine - 1].unlocked = 1;
    dm->craneType = crane;
    dm->cranes[crane - 1].level = cell.kind == kLevel10 ? 10 : 1;
    dm->cranes[crane - 1].trialPlays = -1;
    dm->SaveData();
    for (int i = 0; i < DataManager::kMachines; ++i)
        if (dm->machinesSorted[i]->number == cell.machine) dm->selectedMachineSlot = i;
    if (cell.kind == kFails0) GameScene::measuredFailCount = 0;
    if (cell.kind == kFails6) GameScene::measuredFailCount = 6;

    director->runWithScene(GameScene::createScene());
    desktop::Bot bot(cell.grabs);
    while (!bot.step()) director->mainLoop();

    std::ofstream file(out);
    for (const desktop::Bot::Grab& g : bot.history()) file << g.fails << ' ' << g.toys << '\n';
    if (!bot.stopReason().empty()) file << "stopped " << bot.stopReason() << '\n';
    return 0;
}

struct Tally {
    int grabs = 0, catches = 0, longestMisses = 0;
    double rate() const { return grabs ? static_cast<double>(catches) / grabs : 0.0; }
};

// Wilson's 95% interval of a rate.
void interval(const Tally& t, double& lo, double& hi)
{
    lo = hi = 0;
    if (t.grabs == 0) return;
    const double z = 1.96, n = t.grabs, p = t.rate();
    double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    lo = centre - half;
    hi = centre + half;
}

// The ratio of two rates with its 95% interval (on the log scale, from the two counts).
struct Ratio {
    double value = 0, lo = 0, hi = 0;
};
Ratio ratioOf(const Tally& top, const Tally& bottom)
{
    Ratio r;
    if (top.catches == 0 || bottom.catches == 0) return r;
    r.value = top.rate() / bottom.rate();
    const double se = std::sqrt((1 - top.rate()) / top.catches + (1 - bottom.rate()) / bottom.catches);
    r.lo = r.value * std::exp(-1.96 * se);
    r.hi = r.value * std::exp(1.96 * se);
    return r;
}

std::string rateText(const Tally& t)
{
    if (t.grabs == 0) return "-";
    double lo = 0, hi = 0;
    interval(t, lo, hi);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f [%.3f, %.3f]", t.rate(), lo, hi);
    return buf;
}

std::string ratioText(const Ratio& r)
{
    if (r.value == 0) return "-";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2fx [%.2f, %.2f]", r.value, r.lo, r.hi);
    return buf;
}

} // namespace

int main(int argc, char** argv)
{
    Settings s;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--grabs") s.grabs = std::max(1, std::atoi(value().c_str()));
        else if (a == "--grabs-each") s.grabsEach = std::max(1, std::atoi(value().c_str()));
        else if (a == "--seeds") s.seeds = std::max(1, std::atoi(value().c_str()));
        else if (a == "--jobs") s.jobs = std::max(1, std::atoi(value().c_str()));
        else if (a == "--machines") s.machines = parseList(value());
        else if (a == "--crane") s.crane = std::atoi(value().c_str());
        else if (a == "--csv") s.csv = true;
        else {
            std::fprintf(stderr, "bench_odds: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    for (int m : s.machines)
        if (m < 1 || m > DataManager::kMachines) return std::fprintf(stderr, "bench_odds: no machine %d\n", m), 2;
    if (s.crane < 1 || s.crane > DataManager::kCranes)
        return std::fprintf(stderr, "bench_odds: no crane %d\n", s.crane), 2;

    std::string pattern = (std::filesystem::temp_directory_path() / "grabbaroo-odds-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::string work = pattern;

    // The long base cells first, so the short ones fill the gaps at the end.
    std::vector<Cell> cells;
    for (int kind = 0; kind < kKinds; ++kind)
        for (int m : s.machines)
            for (int seed = 1; seed <= s.seeds; ++seed)
                cells.push_back({m, kind, seed, kind == kBase ? s.grabs : s.grabsEach});
    auto outOf = [&](const Cell& c) {
        return work + "/m" + std::to_string(c.machine) + kKindNames[c.kind] + "s" + std::to_string(c.seed);
    };

    const auto started = std::chrono::steady_clock::now();
    // Up to `jobs` children at once, one cell each; their logs go nowhere.
    size_t next = 0;
    int running = 0;
    while (next < cells.size() || running > 0) {
        while (running < s.jobs && next < cells.size()) {
            const Cell cell = cells[next++];
            pid_t pid = fork();
            if (pid == 0) {
                if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(1);
                setenv("SDL_AUDIODRIVER", "dummy", 1);
                _exit(playCell(cell, s.crane, outOf(cell)));
            }
            if (pid > 0) ++running;
        }
        int status = 0;
        if (wait(&status) > 0) --running;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::map<int, Tally[kKinds]> table;  // machine -> kind -> figures
    Tally pooled[kKinds];
    std::vector<std::string> stops;
    for (const Cell& cell : cells) {
        std::ifstream in(outOf(cell));
        std::string line;
        Tally& t = table[cell.machine][cell.kind];
        Tally& all = pooled[cell.kind];
        int run = 0, played = 0;
        while (std::getline(in, line)) {
            if (line.rfind("stopped ", 0) == 0) {
                stops.push_back("machine " + std::to_string(cell.machine) + " " + kKindNames[cell.kind] + " seed " +
                                std::to_string(cell.seed) + ": " + line.substr(8));
                continue;
            }
            int fails = 0, toys = 0;
            if (std::sscanf(line.c_str(), "%d %d", &fails, &toys) != 2) continue;
            ++played;
            const bool caught = toys > 0;
            for (Tally* x : {&t, &all}) {
                x->grabs += 1;
                x->catches += caught ? 1 : 0;
            }
            run = caught ? 0 : run + 1;
            t.longestMisses = std::max(t.longestMisses, run);
            all.longestMisses = std::max(all.longestMisses, run);
        }
        if (played == 0)
            stops.push_back("machine " + std::to_string(cell.machine) + " " + kKindNames[cell.kind] +
                            ": the cell played no grab");
    }
    std::filesystem::remove_all(work);

    if (s.csv) {
        std::printf("machine,base_grabs,base_rate,base_lo,base_hi,longest_misses,lv10_rate,lv10_over_lv1,f0_rate,"
                    "f6_rate,f6_over_f0\n");
    } else {
        std::printf("crane %d; %d grabs a base cell, %d a cell of the others, %d seed(s); each cell on a fresh store "
                    "(%zu cells, %.0f s with %d jobs)\n\n",
                    s.crane, s.grabs, s.grabsEach, s.seeds, cells.size(), seconds, s.jobs);
        std::printf("| machine | base rate [95%%] | miss | level 10 rate | level 10 / 1 | f0 rate | f6 rate | f6 / f0 |\n");
        std::printf("|---|---|---|---|---|---|---|---|\n");
    }
    auto row = [&](const std::string& label, const Tally* t) {
        Ratio lift = ratioOf(t[kLevel10], t[kBase]);
        Ratio fails = ratioOf(t[kFails6], t[kFails0]);
        if (s.csv) {
            double lo = 0, hi = 0;
            interval(t[kBase], lo, hi);
            std::printf("%s,%d,%.4f,%.4f,%.4f,%d,%.4f,%.3f,%.4f,%.4f,%.3f\n", label.c_str(), t[kBase].grabs,
                        t[kBase].rate(), lo, hi, t[kBase].longestMisses, t[kLevel10].rate(), lift.value,
                        t[kFails0].rate(), t[kFails6].rate(), fails.value);
            return;
        }
        std::printf("| %s | %s | %d | %s | %s | %s | %s | %s |\n", label.c_str(), rateText(t[kBase]).c_str(),
                    t[kBase].longestMisses, rateText(t[kLevel10]).c_str(), ratioText(lift).c_str(),
                    rateText(t[kFails0]).c_str(), rateText(t[kFails6]).c_str(), ratioText(fails).c_str());
    };
    for (auto& [machine, t] : table) row(std::to_string(machine), t);
    row("pooled", pooled);

    // The targets of the game's feel.
    if (!s.csv) {
        std::printf("\ntargets:\n");
        int missed = 0;
        for (auto& [machine, t] : table) {
            const bool starter = machine == 11;
            const double lo = starter ? 0.30 : 0.15, hi = starter ? 0.45 : 0.35;
            const double r = t[kBase].rate();
            const double lift = ratioOf(t[kLevel10], t[kBase]).value;
            const double fails = ratioOf(t[kFails6], t[kFails0]).value;
            const bool rateOk = r >= lo && r <= hi && (starter || r >= 0.12);
            const bool liftOk = lift >= 1.5, runOk = t[kBase].longestMisses <= 20;
            missed += (rateOk ? 0 : 1) + (liftOk ? 0 : 1) + (runOk ? 0 : 1);
            std::printf("  machine %2d: base %.3f (%s, want %.2f-%.2f), level 10 / 1 %.2fx (%s, want 1.5x), "
                        "f6 / f0 %.2fx, longest miss run %d (%s, want <= 20)\n",
                        machine, r, rateOk ? "ok" : "MISSED", lo, hi, lift, liftOk ? "ok" : "MISSED", fails,
                        t[kBase].longestMisses, runOk ? "ok" : "MISSED");
        }
        const double fails = ratioOf(pooled[kFails6], pooled[kFails0]).value;
        std::printf("  pooled: f6 / f0 %.2fx (%s, want 1.5x); %d other target(s) missed\n", fails,
                    fails >= 1.5 ? "ok" : "MISSED", missed);
    }
    for (const std::string& why : stops) std::printf("stopped: %s\n", why.c_str());
    return stops.empty() ? 0 : 1;
}
