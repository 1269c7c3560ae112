#include "desktop/StoreCheck.h"

#include <sys/stat.h>

#include "DataManager.h"
#include "TextFormat.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

namespace desktop {

using Snapshot = CollectionSnapshot;

static_assert(Snapshot::kToys == DataManager::kToys && Snapshot::kRooms == DataManager::kRooms &&
              Snapshot::kSlots == DataManager::kRoomSlots && Snapshot::kBoxSlots == DataManager::kBoxSlots);

CollectionSnapshot snapshotOf(engine::UserDefault& store)
{
    Snapshot s;
    auto get = [&](const std::string& key) { return store.getIntegerForKey(key.c_str()); };
    for (int r = 1; r <= Snapshot::kRooms; ++r)
        for (int slot = 1; slot <= Snapshot::kSlots; ++slot) s.rooms[r - 1][slot - 1] = get(TextFormat("Room%dToyIndex%d", r, slot));
    for (int b = 1; b <= Snapshot::kBoxSlots; ++b) s.box[b - 1] = get(TextFormat("Box%dToyIndex", b));
    for (int t = 1; t <= Snapshot::kToys; ++t) s.toyCount[t - 1] = get(TextFormat("Toy%d", t));
    for (int r = 1; r <= Snapshot::kRooms; ++r) s.roomState[r - 1] = get(TextFormat("Room%dState", r));
    s.gcCollector = get("GCCollector");
    s.gold = get("Gold");
    s.cube = get("Cube");
    return s;
}

CollectionSnapshot snapshotOf(const DataManager& record)
{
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
        int count = s.toyCount[t - 1];
        bool placed = !where[t].empty();
        // A toy is owned once, exactly when it stands somewhere: a catch places it, a sale removes it.
        if (placed && count != 1)
            out.push_back(TextFormat("toy %d stands in %s but Toy%d is %d, not 1", t, where[t].c_str(), t, count));
        else if (!placed && count != 0)
            out.push_back(TextFormat("Toy%d is %d but toy %d stands nowhere", t, count, t));
        if (count > 0) ++owned;
    }
    if (s.gcCollector < owned || (rules.collectorExact && s.gcCollector != owned))
        out.push_back(TextFormat("GCCollector is %d but %d toys are owned", s.gcCollector, owned));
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
    if (::stat(path.c_str(), &st) != 0) return {"no store at " + path};
    if (!S_ISREG(st.st_mode)) return {path + " is not a regular file"};
    std::vector<std::string> out;
    {
        // Opening is where a damaged file shows: the store logs it (and moves the file aside).
        engine::LogCapture opening;
        engine::UserDefault::openAt(path);
        for (const std::string& line : opening.lines())
            if (line.rfind("UserDefault: cannot", 0) == 0) out.push_back("the store does not open cleanly: " + line);
    }
    if (out.empty()) out = checkCollection(snapshotOf(*engine::UserDefault::getInstance()), rules);
    engine::UserDefault::destroyInstance();
    return out;
}

} // namespace desktop
