// The grab's odds, measured: the bot plays every machine with several cranes and seeds on the real scene and
// physics (no window, no GL), and the table says how often a grab catches, per machine and crane, by the
// failures before it and by the crane's level. Each cell (machine, crane, seed) runs in a child process.
//
//   bench_odds [--grabs N] [--seeds S] [--jobs J] [--machines 1,2,..] [--cranes 1,5,9,10] [--levels 1,4,7,10]
//              [--csv]
//
// A cell plays N grabs in equal blocks at crane levels 1, 4, 7 and 10 (level 1 is the crane's base power). The last lines compare the figures with the targets of the game's feel.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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

const int kLevels[4] = {1, 4, 7, 10};
// The levels a cell plays, in equal blocks (--levels narrows them while tuning).
std::vector<int> gPlayLevels = {1, 4, 7, 10};

struct Settings {
    int grabs = 120;
    int seeds = 2;
    int jobs = 6;
    std::vector<int> machines = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::vector<int> cranes = {1, 5, 9, 10};
    bool csv = false;
};

struct Cell {
    int machine, crane, seed;
};

std::vector<int> parseList(const std::string& text)
{
    std::vector<int> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(std::atoi(item.c_str()));
    return out;
}

// Plays one cell in this (child) process and writes one line per grab: level fails toys.
int playCell(const Cell& cell, int grabs, const std::string& out)
{
    std::string dir = out + ".store";
    std::filesystem::create_directories(dir);
    if (!engine::UserDefault::openAt(dir + "/store.sqlite")) return 1;
    engine::Clock::setVirtual(1700000000.0);
    engine::Random::seed(static_cast<uint64_t>(cell.seed) * 7919u + static_cast<uint64_t>(cell.machine) * 31u +
                         static_cast<uint64_t>(cell.crane));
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
    dm->craneType = cell.crane;
    auto setLevel = [&](int level) {
        dm->cranes[cell.crane - 1].level = level;
        dm->cranes[cell.crane - 1].trialPlays = -1;
    };
    setLevel(gPlayLevels[0]);
    dm->SaveData();
    for (int i = 0; i < DataManager::kMachines; ++i)
        if (dm->machinesSorted[i]->number == cell.machine) dm->selectedMachineSlot = i;

    director->runWithScene(GameScene::createScene());
    desktop::Bot bot(grabs);
    const int blocks = static_cast<int>(gPlayLevels.size());
    const int block = std::max(1, grabs / blocks);
    bot.setOnSettled([&] {
        int next = std::min(blocks - 1, static_cast<int>(bot.history().size()) / block);
        setLevel(gPlayLevels[static_cast<size_t>(next)]);
    });
    while (!bot.step()) director->mainLoop();

    std::ofstream file(out);
    for (const desktop::Bot::Grab& g : bot.history()) file << g.level << ' ' << g.fails << ' ' << g.toys << '\n';
    if (!bot.stopReason().empty()) file << "stopped " << bot.stopReason() << '\n';
    return 0;
}

struct Tally {
    int grabs = 0, catches = 0;
    void add(bool caught)
    {
        ++grabs;
        catches += caught ? 1 : 0;
    }
    double rate() const { return grabs ? static_cast<double>(catches) / grabs : 0.0; }
};

// Wilson's 95% interval of a rate.
void interval(const Tally& t, double& lo, double& hi)
{
    if (t.grabs == 0) {
        lo = hi = 0;
        return;
    }
    const double z = 1.96, n = t.grabs, p = t.rate();
    double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    lo = centre - half;
    hi = centre + half;
}

int failBand(int fails) { return fails == 0 ? 0 : fails <= 2 ? 1 : fails <= 5 ? 2 : 3; }

struct Figures {
    Tally all, base;          // every grab; level-1 grabs only
    Tally byFails[4];         // 0, 1-2, 3-5, 6+
    Tally byLevel[4];         // 1, 4, 7, 10
    int longestMisses = 0;
    std::vector<std::string> stops;

    void addRun(const std::vector<std::array<int, 3>>& grabs)
    {
        int run = 0;
        for (const auto& g : grabs) {
            bool caught = g[2] > 0;
            all.add(caught);
            if (g[0] == 1) base.add(caught);
            byFails[failBand(g[1])].add(caught);
            for (int i = 0; i < 4; ++i)
                if (kLevels[i] == g[0]) byLevel[i].add(caught);
            run = caught ? 0 : run + 1;
            longestMisses = std::max(longestMisses, run);
        }
    }
};

std::string rateText(const Tally& t)
{
    char buf[32];
    if (t.grabs == 0) return "   -  ";
    std::snprintf(buf, sizeof buf, "%.2f", t.rate());
    return buf;
}

void printRow(const char* label, const Figures& f, bool csv)
{
    double lo = 0, hi = 0;
    interval(f.base, lo, hi);
    if (csv) {
        std::printf("%s,%d,%d,%.3f,%.3f,%.3f,%d", label, f.base.grabs, f.base.catches, f.base.rate(), lo, hi,
                    f.longestMisses);
        for (const Tally& t : f.byFails) std::printf(",%.3f", t.rate());
        for (const Tally& t : f.byLevel) std::printf(",%.3f", t.rate());
        std::printf("\n");
        return;
    }
    std::printf("| %-14s | %5d | %5d | %.2f [%.2f, %.2f] | %4d |", label, f.base.grabs, f.base.catches, f.base.rate(),
                lo, hi, f.longestMisses);
    for (const Tally& t : f.byFails) std::printf(" %s |", rateText(t).c_str());
    for (const Tally& t : f.byLevel) std::printf(" %s |", rateText(t).c_str());
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    Settings s;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--grabs") s.grabs = std::max(4, std::atoi(value().c_str()));
        else if (a == "--seeds") s.seeds = std::max(1, std::atoi(value().c_str()));
        else if (a == "--jobs") s.jobs = std::max(1, std::atoi(value().c_str()));
        else if (a == "--machines") s.machines = parseList(value());
        else if (a == "--cranes") s.cranes = parseList(value());
        else if (a == "--levels") gPlayLevels = parseList(value());
        else if (a == "--csv") s.csv = true;
        else {
            std::fprintf(stderr, "bench_odds: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    for (int m : s.machines)
        if (m < 1 || m > DataManager::kMachines) return std::fprintf(stderr, "bench_odds: no machine %d\n", m), 2;
    for (int c : s.cranes)
        if (c < 1 || c > DataManager::kCranes) return std::fprintf(stderr, "bench_odds: no crane %d\n", c), 2;
    if (gPlayLevels.empty()) gPlayLevels = {1};
    for (int l : gPlayLevels)
        if (std::find(std::begin(kLevels), std::end(kLevels), l) == std::end(kLevels))
            return std::fprintf(stderr, "bench_odds: levels are 1, 4, 7 or 10, not %d\n", l), 2;

    std::string pattern = (std::filesystem::temp_directory_path() / "grabbaroo-odds-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::string work = pattern;

    std::vector<Cell> cells;
    for (int m : s.machines)
        for (int c : s.cranes)
            for (int seed = 1; seed <= s.seeds; ++seed) cells.push_back({m, c, seed});
    auto outOf = [&](const Cell& c) {
        return work + "/m" + std::to_string(c.machine) + "c" + std::to_string(c.crane) + "s" + std::to_string(c.seed);
    };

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
                _exit(playCell(cell, s.grabs, outOf(cell)));
            }
            if (pid > 0) ++running;
        }
        int status = 0;
        if (wait(&status) > 0) --running;
    }

    std::map<int, std::map<int, Figures>> table;  // machine -> crane -> figures
    std::map<int, Figures> byMachine;
    Figures total;
    for (const Cell& cell : cells) {
        std::ifstream in(outOf(cell));
        std::vector<std::array<int, 3>> grabs;
        std::string line;
        std::vector<std::string> stops;
        while (std::getline(in, line)) {
            if (line.rfind("stopped ", 0) == 0) {
                stops.push_back(line.substr(8));
                continue;
            }
            std::array<int, 3> g{};
            if (std::sscanf(line.c_str(), "%d %d %d", &g[0], &g[1], &g[2]) == 3) grabs.push_back(g);
        }
        if (grabs.empty()) stops.push_back("the cell played no grab");
        for (Figures* f : {&table[cell.machine][cell.crane], &byMachine[cell.machine], &total}) {
            f->addRun(grabs);
            for (const std::string& why : stops)
                f->stops.push_back("machine " + std::to_string(cell.machine) + " crane " +
                                   std::to_string(cell.crane) + " seed " + std::to_string(cell.seed) + ": " + why);
        }
    }
    std::filesystem::remove_all(work);

    if (s.csv) std::printf("cell,grabs,catches,rate,lo,hi,longest_misses,f0,f1_2,f3_5,f6,l1,l4,l7,l10\n");
    else {
        std::printf("%d grabs a cell (in equal blocks at %zu levels), %d seeds; rate and interval at level 1\n\n",
                    s.grabs, gPlayLevels.size(), s.seeds);
        std::printf("| machine, crane  | grabs | catch | rate [95%%]        | miss | f0   | f1-2 | f3-5 | f6+  "
                    "| lv1  | lv4  | lv7  | lv10 |\n");
        std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    }
    for (auto& [machine, cranes] : table) {
        for (auto& [crane, f] : cranes) {
            std::string label = "m" + std::to_string(machine) + " crane " + std::to_string(crane);
            printRow(label.c_str(), f, s.csv);
        }
        std::string label = "m" + std::to_string(machine) + " all";
        printRow(label.c_str(), byMachine[machine], s.csv);
    }
    printRow("all", total, s.csv);

    // The targets of the game's feel.
    if (!s.csv) {
        std::printf("\ntargets:\n");
        for (auto& [machine, f] : byMachine) {
            bool starter = machine == 11;
            double lo = starter ? 0.30 : 0.15, hi = starter ? 0.45 : 0.35;
            double r = f.base.rate();
            const Tally& l1 = f.byLevel[0];
            const Tally& l10 = f.byLevel[3];
            double lift = l1.rate() > 0 ? l10.rate() / l1.rate() : 0;
            double fails = f.byFails[0].rate() > 0 ? f.byFails[3].rate() / f.byFails[0].rate() : 0;
            std::printf("  machine %2d: base rate %.2f (%s, want %.2f-%.2f%s), level 10 / level 1 %.2fx (%s), "
                        "6+ fails / none %.2fx (%s), longest miss run %d (%s)\n",
                        machine, r, r >= lo && r <= hi && (starter || r >= 0.12) ? "ok" : "MISSED", lo, hi,
                        starter ? "" : ", none under 0.12", lift, lift >= 1.5 ? "ok" : "MISSED", fails,
                        fails >= 1.5 ? "ok" : "MISSED", f.longestMisses, f.longestMisses <= 20 ? "ok" : "MISSED");
        }
    }
    for (const std::string& why : total.stops) std::printf("stopped: %s\n", why.c_str());
    return total.stops.empty() ? 0 : 1;
}
