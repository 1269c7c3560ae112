// Whole-state save and load of a full collection, against the floor: the same rows upserted straight into
// SQLite in one transaction with the store's own journal settings. Prints each median, its ratio and the rows
// each save wrote: a save writes only the keys whose values changed.
#include "DataManager.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/UserDefault.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::string g_dir;
std::map<std::string, uint64_t> g_rows;  // rows the last run of each save benchmark wrote

// Every room open and full, the box full, all cranes owned, every machine unlocked.
void fillCollection(DataManager* dm)
{
    for (stRoomInfo& room : dm->rooms) room.state = 1;
    for (int toy = 1; toy <= DataManager::kRooms * DataManager::kRoomSlots + DataManager::kBoxSlots; ++toy)
        dm->AddToy(toy);
    for (stCraneInfo& crane : dm->cranes) crane.level = 3;
    for (stMachineInfo& machine : dm->machines) {
        machine.unlocked = 1;
        machine.state = 1;
    }
    dm->SaveData();
}

DataManager* fullRecord()
{
    static bool ready = false;
    DataManager* dm = DataManager::getInstance();
    if (!ready) {
        fillCollection(dm);
        ready = true;
    }
    return dm;
}

void BM_SaveData(benchmark::State& state)
{
    DataManager* dm = fullRecord();
    for (auto _ : state) dm->SaveData();
}

// Every saved value different from the stored one, so the whole state is written: the save's worst case.
void changeEverything(DataManager* dm, int round)
{
    int d = round % 2 ? 1 : -1;
    for (stRoomInfo& room : dm->rooms) {
        for (size_t s = 0; s < room.slotToy.size(); ++s) {
            room.slotToy[s] += d;
            room.slotPos[s].x += static_cast<float>(d);
            room.slotPos[s].y += static_cast<float>(d);
            room.slotFlip[s] ^= 1;
        }
        room.state ^= 1;
        room.lock ^= 1;
    }
    for (stCraneInfo& crane : dm->cranes) crane.level += d;
    for (stBoxInfo& b : dm->box) b.toy += d;
    for (int& count : dm->toyCount) count += d;
    for (stMachineInfo& machine : dm->machines) {
        machine.state ^= 1;
        machine.unlocked ^= 1;
        machine.time += d;
    }
    dm->craneType ^= 1;
}

void BM_SaveDataAllChanged(benchmark::State& state)
{
    DataManager* dm = fullRecord();
    int round = 0;
    uint64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        changeEverything(dm, ++round);
        uint64_t before = engine::UserDefault::rowsWritten();
        state.ResumeTiming();
        dm->SaveData();
        rows = engine::UserDefault::rowsWritten() - before;
    }
    changeEverything(dm, ++round);  // back to the full collection
    dm->SaveData();
    state.counters["rows"] = static_cast<double>(rows);
    g_rows["SaveDataAllChanged"] = rows;
}

// What a catch changes: one more toy owned and standing in a room, then the whole-state save.
void BM_SaveAfterCatch(benchmark::State& state)
{
    DataManager* dm = fullRecord();
    uint64_t rows = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stRoomInfo& room = dm->rooms[0];
        room.slotToy[0] = room.slotToy[0] == 1 ? 2 : 1;
        room.slotPos[0].x += 3;
        dm->toyCount[0] ^= 1;
        engine::Clock::setVirtual(1700000000.0 + ++round);
        uint64_t before = engine::UserDefault::rowsWritten();
        state.ResumeTiming();
        dm->SaveData();
        rows = engine::UserDefault::rowsWritten() - before;
    }
    state.counters["rows"] = static_cast<double>(rows);
    g_rows["SaveAfterCatch"] = rows;
}

void BM_LoadData(benchmark::State& state)
{
    DataManager* dm = fullRecord();
    for (auto _ : state) dm->LoadData();
}

void BM_DataInit(benchmark::State& state)
{
    DataManager* dm = fullRecord();
    for (auto _ : state) dm->DataInit();
}

// The rows SaveData writes, as the store holds them after a save.
struct Row {
    std::string key;
    engine::UserDefault::Type type;
    std::string value;
};

std::vector<Row> savedRows()
{
    fullRecord();
    static const std::set<std::string> notSaved = {"Gold", "Cube", "DailyCheck", "DailyCheckReward", "ADTime",
                                                   "CloudToyString"};
    std::vector<Row> rows;
    for (const engine::UserDefault::Entry& e : engine::UserDefault::getInstance()->entries()) {
        if (notSaved.count(e.key) || e.key.find("ToyInfo") != std::string::npos) continue;
        rows.push_back({e.key, e.type, e.value});
    }
    return rows;
}

// Upserts rows straight into SQLite in one transaction, with the store's own journal settings and statement.
// SQLite skips a row rewritten with the very bytes it holds, so the rows alternate between two sets of values
// and every upsert changes the row, as the whole-state save it is compared with does.
void BM_RawUpsert(benchmark::State& state)
{
    std::vector<Row> rows = savedRows();
    std::vector<Row> other = rows;
    for (Row& row : other) row.value = row.type == engine::UserDefault::Type::String ? row.value + "x"
                                                                                    : std::to_string(std::atof(row.value.c_str()) + 1);
    sqlite3* db = nullptr;
    std::string path = g_dir + "/raw.sqlite";
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("cannot open the raw database");
        return;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &upsert, nullptr);
    int round = 0;
    for (auto _ : state) {
        const std::vector<Row>& set = ++round % 2 ? other : rows;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const Row& row : set) {
            sqlite3_bind_text(upsert, 1, row.key.c_str(), static_cast<int>(row.key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, static_cast<int>(row.type));
            switch (row.type) {
            case engine::UserDefault::Type::Integer: sqlite3_bind_int64(upsert, 3, std::atoll(row.value.c_str())); break;
            case engine::UserDefault::Type::Float: sqlite3_bind_double(upsert, 3, std::atof(row.value.c_str())); break;
            default:
                sqlite3_bind_text(upsert, 3, row.value.c_str(), static_cast<int>(row.value.size()), SQLITE_STATIC);
                break;
            }
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.counters["rows"] = static_cast<double>(rows.size());
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

constexpr int kRepetitions = 7;
BENCHMARK(BM_RawUpsert)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveDataAllChanged)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveAfterCatch)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveData)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadData)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_DataInit)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The console table, plus the medians kept for the summary.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;  // milliseconds
};

} // namespace

int main(int argc, char** argv)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "grabbaroo-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    g_dir = pattern;
    engine::Log::setStderrLevel(engine::LogLevel::Warning);  // the game's debug lines would drown the table
    engine::Clock::setVirtual(1700000000.0);
    engine::Random::seed(1);
    engine::UserDefault::openAt(g_dir + "/store.sqlite");

    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto raw = reporter.medians.find("BM_RawUpsert");
    if (raw != reporter.medians.end() && raw->second > 0) {
        std::printf("\nmedians (full collection, %d repetitions):\n", kRepetitions);
        for (const char* name : {"BM_RawUpsert", "BM_SaveDataAllChanged", "BM_SaveAfterCatch", "BM_SaveData",
                                 "BM_LoadData", "BM_DataInit"}) {
            auto it = reporter.medians.find(name);
            if (it == reporter.medians.end()) continue;
            std::printf("  %-20s %8.3f ms  %6.2f x raw upsert", name + 3, it->second, it->second / raw->second);
            auto rows = g_rows.find(name + 3);
            if (rows != g_rows.end()) std::printf("  %5llu rows", static_cast<unsigned long long>(rows->second));
            std::printf("\n");
        }
        auto whole = reporter.medians.find("BM_SaveDataAllChanged");
        if (whole != reporter.medians.end())
            std::printf("whole-state save %.2fx raw upsert of the same keys (target <= 1.2x): %s\n",
                        whole->second / raw->second, whole->second <= 1.2 * raw->second ? "met" : "NOT MET");
        auto caught = g_rows.find("SaveAfterCatch");
        if (caught != g_rows.end())
            std::printf("save after a catch writes %llu rows in one transaction (target <= 50): %s\n",
                        static_cast<unsigned long long>(caught->second), caught->second <= 50 ? "met" : "NOT MET");
    }

    DataManager::releaseInstance();
    engine::UserDefault::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(g_dir, ignored);
    return 0;
}
