/*
 * Checks a saved toy collection against the rules its records must keep together, such as each toy
 * standing in one place only. An open store, a DataManager record and the rows of a cloud copy are
 * each turned into the same CollectionSnapshot, so checkCollection states the rules once.
 * checkStoreFile opens a store file read-only and returns the problems as a list. checkCloudCopy
 * first tests the rows one by one for type and range, then applies the collection rules, and
 * returns a single line, empty when it finds no problem.
 */
#include "desktop/StoreCheck.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <map>

#include "DataManager.h"
#include "TextFormat.h"
#include "TutorialStep.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

namespace desktop {

using Snapshot = CollectionSnapshot;

// The loops below use the Snapshot counts to index DataManager's arrays, so a count changed on one
// side only must stop the build.
static_assert(Snapshot::kToys == DataManager::kToys && Snapshot::kRooms == DataManager::kRooms &&
              Snapshot::kSlots == DataManager::kRoomSlots && Snapshot::kBoxSlots == DataManager::kBoxSlots);

namespace {
// The collection's keys read through `get` (a key to its integer), from a store or from a copy's rows alike.
template <class Get>
Snapshot snapshotFromKeys(Get get)
{
    // Keys count from 1 and arrays from 0: Room1ToyIndex2 lands in rooms[0][1]. A key read here
    // also needs a row in kRanges, because checkCloudCopy's get finds only those and gives 0 for
    // others.
    Snapshot s;
    for (int r = 1; r <= Snapshot::kRooms; ++r)
        for (int slot = 1; slot <= Snapshot::kSlots; ++slot)
            s.rooms[r - 1][slot - 1] = get(TextFormat("Room%dToyIndex%d", r, slot));
    for (int b = 1; b <= Snapshot::kBoxSlots; ++b) s.box[b - 1] = get(TextFormat("Box%dToyIndex", b));
    for (int t = 1; t <= Snapshot::kToys; ++t) s.toyCount[t - 1] = get(TextFormat("Toy%d", t));
    for (int r = 1; r <= Snapshot::kRooms; ++r) s.roomState[r - 1] = get(TextFormat("Room%dState", r));
    s.gcCollector = get("GCCollector");
    s.gold = get("Gold");
    s.cube = get("Cube");
    return s;
}
} // namespace

CollectionSnapshot snapshotOf(engine::UserDefault& store)
{
    return snapshotFromKeys([&](const std::string& key) { return store.getIntegerForKey(key.c_str()); });
}

CollectionSnapshot snapshotOf(const DataManager& record)
{
    // A field added to the snapshot has to be filled here as well as in snapshotFromKeys, or the
    // sources would be judged differently.
    Snapshot s;
    for (int r = 0; r < Snapshot::kRooms; ++r)
        for (int slot = 0; slot < Snapshot::kSlots; ++slot) s.rooms[r][slot] = record.rooms[r].slotToy[slot];
    for (int b = 0; b < Snapshot::kBoxSlots; ++b) s.box[b] = record.box[b].toy;
    for (int t = 0; t < Snapshot::kToys; ++t) s.toyCount[t] = record.toyCount[t];
    for (int r = 0; r < Snapshot::kRooms; ++r) s.roomState[r] = record.rooms[r].state;
    s.gcCollector = record.gcCollector;
    s.gold = record.gold;
    s.cube = record.cube;
    return s;
}

std::vector<std::string> checkCollection(const CollectionSnapshot& s, const StoreCheckRules& rules)
{
    std::vector<std::string> out;
    // The first place each toy was met, as the key that holds it.
    std::array<std::string, Snapshot::kToys + 1> where;
    // Rooms are placed before boxes, and the first place stays the recorded one. The range test
    // must come before where[toy], which has kToys + 1 entries so that toy numbers index it
    // directly; 0 is an empty slot.
    auto place = [&](int toy, const std::string& key) {
        if (toy == 0) return;
        if (toy < 0 || toy > Snapshot::kToys) {
            out.push_back(TextFormat("%s holds %d, which is no toy", key.c_str(), toy));
            return;
        }
        if (!where[toy].empty()) {
            out.push_back(TextFormat("toy %d stands in two places: %s and %s", toy, where[toy].c_str(), key.c_str()));
            return;
        }
        where[toy] = key;
    };
    for (int r = 1; r <= Snapshot::kRooms; ++r)
        for (int slot = 1; slot <= Snapshot::kSlots; ++slot)
            place(s.rooms[r - 1][slot - 1], TextFormat("Room%dToyIndex%d", r, slot));
    for (int b = 1; b <= Snapshot::kBoxSlots; ++b) place(s.box[b - 1], TextFormat("Box%dToyIndex", b));

    int owned = 0;
    for (int t = 1; t <= Snapshot::kToys; ++t) {
        // Toy 4 in a slot with Toy4 at 0 breaks the first rule; Toy4 at 1 with no slot breaks the
        // second. owned goes by the count, not the place, and a count of 2 still adds one toy.
        int count = s.toyCount[t - 1];
        bool placed = !where[t].empty();
        // A toy is owned once, exactly when it stands somewhere: a catch places it, a sale removes it.
        if (placed && count != 1)
            out.push_back(TextFormat("toy %d stands in %s but Toy%d is %d, not 1", t, where[t].c_str(), t, count));
        else if (!placed && count != 0)
            out.push_back(TextFormat("Toy%d is %d but toy %d stands nowhere", t, count, t));
        if (count > 0) ++owned;
    }
    // With 3 toys owned, a GCCollector of 2 is always a problem, but 5 is one only under
    // collectorExact.
    if (s.gcCollector < owned || (rules.collectorExact && s.gcCollector != owned))
        out.push_back(TextFormat("GCCollector is %d but %d toys are owned", s.gcCollector, owned));
    // The rule switch sits in the loop condition, so the whole pass is skipped when it is off.
    // State 2 on a room with free slots is not reported.
    for (int r = 1; r <= Snapshot::kRooms && rules.fullRoomsMarked; ++r) {
        int held = 0;
        for (int toy : s.rooms[r - 1]) held += toy != 0 ? 1 : 0;
        if (held == Snapshot::kSlots && s.roomState[r - 1] != 2)
            out.push_back(TextFormat("Room%d holds %d toys but Room%dState is %d, not 2 (full)", r, held, r,
                                     s.roomState[r - 1]));
    }
    if (s.gold < 0) out.push_back(TextFormat("Gold is %d, below 0", s.gold));
    if (s.cube < 0) out.push_back(TextFormat("Cube is %d, below 0", s.cube));
    return out;
}

std::vector<std::string> checkStoreFile(const std::string& path, const StoreCheckRules& rules)
{
    struct stat st;
    // These early returns come before the store is opened, so they need no destroyInstance.
    if (::stat(path.c_str(), &st) != 0) return {"no store at " + path};
    if (!S_ISREG(st.st_mode)) return {path + " is not a regular file"};
    std::vector<std::string> out;
    {
        // Read-only: a check changes nothing (a damaged file stays where it is) and works on read-only media.
        engine::LogCapture opening;
        // Trouble while opening is learned from the log: lines that begin with "UserDefault:
        // cannot" become problems, so this prefix must match the store's own wording. Any such
        // line also keeps the contents from being read below.
        engine::UserDefault::openReadOnly(path);
        for (const std::string& line : opening.lines())
            if (line.rfind("UserDefault: cannot", 0) == 0) out.push_back("the store does not open cleanly: " + line);
    }
    if (out.empty()) {
        // A trigger or view of someone else's can undo every save, though each row on its own looks sound.
        for (const std::string& line : engine::UserDefault::getInstance()->foreignSchema())
            out.push_back("the store's schema: " + line);
        for (std::string& line : checkCollection(snapshotOf(*engine::UserDefault::getInstance()), rules))
            out.push_back(std::move(line));
    }
    engine::UserDefault::destroyInstance();
    return out;
}

namespace {

// The range each integer record is read within at load (DataManager's LoadChecked calls), by key pattern.
struct RecordRange {
    const char* pattern;  // printf pattern of the key, with up to two numbers
    int first, second;    // how many of each number (0: none)
    long long lo, hi;
};

// Both bounds are inclusive. checkCloudCopy keeps accepted values as int, so hi must not exceed
// INT_MAX. Row order decides which range problem is named first.
const RecordRange kRanges[] = {
    {"Gold", 0, 0, 0, DataManager::kCountMax},
    {"Cube", 0, 0, 0, DataManager::kCountMax},
    {"GCCollector", 0, 0, 0, DataManager::kCountMax},
    {"GCComplete", 0, 0, 0, DataManager::kCountMax},
    {"GCCatcher", 0, 0, 0, DataManager::kCountMax},
    {"GCShare", 0, 0, 0, DataManager::kCountMax},
    {"CraneType", 0, 0, 0, DataManager::kCranes},
    {"Tuto", 0, 0, static_cast<int>(TutorialStep::PressStart), static_cast<int>(TutorialStep::Done)},
    {"Room%dToyIndex%d", DataManager::kRooms, DataManager::kRoomSlots, 0, DataManager::kToys},
    {"Room%dToyFlip%d", DataManager::kRooms, DataManager::kRoomSlots, 0, 1},
    {"Room%dState", DataManager::kRooms, 0, 0, 2},
    {"Room%dLock", DataManager::kRooms, 0, 0, 1},
    {"Box%dToyIndex", DataManager::kBoxSlots, 0, 0, DataManager::kToys},
    {"Toy%d", DataManager::kToys, 0, 0, 1},
    {"Machine%dState", DataManager::kMachines, 0, 0, 3},
    {"Machine%dUnlock", DataManager::kMachines, 0, 0, 1},
    {"Crane%dLv", DataManager::kCranes, 0, 0, INT_MAX},
};

// The pattern with its "%d"s replaced by the numbers, in order.
std::string keyOf(std::string pattern, std::initializer_list<int> numbers)
{
    // Each pass replaces the first "%d" still left: Room%dToyIndex%d with {2, 3} becomes
    // Room2ToyIndex%d, then Room2ToyIndex3.
    for (int n : numbers) {
        size_t at = pattern.find("%d");
        if (at != std::string::npos) pattern.replace(at, 2, std::to_string(n));
    }
    return pattern;
}

template <typename F>
void eachKey(const RecordRange& r, F&& f)
{
    // Gold has no number and is passed on once as it stands. Room%dState gives one key per room,
    // as its inner loop has nothing to run over; Room%dToyIndex%d gives one per room and slot.
    if (r.first == 0) return f(std::string(r.pattern));
    for (int a = 1; a <= r.first; ++a) {
        if (r.second == 0) f(keyOf(r.pattern, {a}));
        for (int b = 1; b <= r.second; ++b) f(keyOf(r.pattern, {a, b}));
    }
}

bool wholeNumber(const std::string& text, long long& out)
{
    // strtoll reads an empty text as 0 with end on the terminator, so without this test it would
    // pass. "12a" fails on the rest of the text, an overflow on errno. out may be written even
    // when the result is false.
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

} // namespace

std::string checkCloudCopy(const std::vector<engine::UserDefault::Entry>& rows)
{
    using Type = engine::UserDefault::Type;
    std::map<std::string, const engine::UserDefault::Entry*> byKey;
    // The map points into rows and copies nothing. When a key comes twice, the last row wins.
    for (const auto& e : rows) byKey[e.key] = &e;
    std::vector<std::string> problems;
    std::map<std::string, int> numbers;
    for (const RecordRange& range : kRanges) {
        eachKey(range, [&](const std::string& key) {
            auto it = byKey.find(key);
            if (it == byKey.end()) return;  // missing reads as a fresh game's value
            long long v = 0;
            if (it->second->type != Type::Integer || !wholeNumber(it->second->value, v))
                problems.push_back(key + " is not an integer");
            else if (v < range.lo || v > range.hi)
                problems.push_back(TextFormat("%s is %lld, outside %lld..%lld", key.c_str(), v, range.lo, range.hi));
            else
                numbers[key] = static_cast<int>(v);
        });
    }
    for (int r = 1; r <= DataManager::kRooms; ++r)
        for (int slot = 1; slot <= DataManager::kRoomSlots; ++slot)
            for (const char* pattern : {"Room%dToyPosX%d", "Room%dToyPosY%d"}) {
                // Positions have no row in kRanges, as they are floats without bounds; a missing
                // one is accepted.
                const std::string key = TextFormat(pattern, r, slot);
                auto it = byKey.find(key);
                if (it == byKey.end()) continue;
                const double v = std::strtod(it->second->value.c_str(), nullptr);
                if (it->second->type != Type::Float || !std::isfinite(v)) problems.push_back(key + " is no position");
            }
    // The collection rules run only when the rows passed one by one. A rejected row has no entry
    // in numbers and would read as 0, bringing follow-on problems such as an owned toy that stands
    // nowhere.
    if (problems.empty()) {
        problems = checkCollection(snapshotFromKeys([&](const std::string& key) {
            auto it = numbers.find(key);
            return it == numbers.end() ? 0 : it->second;
        }));
    }
    if (problems.empty()) return {};
    std::string why = problems.front();
    // With 3 problems the line is the first one followed by " (and 2 more)".
    if (problems.size() > 1) why += TextFormat(" (and %zu more)", problems.size() - 1);
    return why;
}

} // namespace desktop
