// The record in the key-value store: every Save..., the whole-state SaveData (one transaction) and LoadData.
// The store is outside input (tampered, corrupt or restored from the cloud), so every number that becomes an
// index or a state is checked here; a bad one is logged and read as empty or as the default.
#include "DataManager.h"

#include "TextFormat.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using engine::LogLevel;
using engine::UserDefault;

namespace {
UserDefault* store() { return UserDefault::getInstance(); }

int getInt(const std::string& key) { return store()->getIntegerForKey(key.c_str()); }
float getFloat(const std::string& key) { return store()->getFloatForKey(key.c_str()); }
void setInt(const std::string& key, int value) { store()->setIntegerForKey(key.c_str(), value); }
void setFloat(const std::string& key, float value) { store()->setFloatForKey(key.c_str(), value); }

std::string timeText(int64_t seconds) { return TextFormat("%lld", static_cast<long long>(seconds)); }

// "Machine%dTime" keeps the low 32 bits of the time; read back sign-extended.
int lowBits(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

// The whole-state record's key names, formatted once: the save runs after every catch.
struct RecordKeys {
    struct Slot {
        std::string index, posX, posY, flip, info;
    };
    std::vector<std::vector<Slot>> roomSlots;
    std::vector<std::string> roomState, roomLock, crane, box, toy, machineState, machineTime, machineUnlock;
};

const RecordKeys& recordKeys()
{
    static const RecordKeys keys = [] {
        RecordKeys k;
        for (int r = 1; r <= DataManager::kRooms; ++r) {
            std::vector<RecordKeys::Slot> slots;
            for (int s = 1; s <= DataManager::kRoomSlots; ++s)
                slots.push_back({TextFormat("Room%dToyIndex%d", r, s), TextFormat("Room%dToyPosX%d", r, s),
                                 TextFormat("Room%dToyPosY%d", r, s), TextFormat("Room%dToyFlip%d", r, s),
                                 TextFormat("Room%dToyInfo%d", r, s)});
            k.roomSlots.push_back(std::move(slots));
            k.roomState.push_back(TextFormat("Room%dState", r));
            k.roomLock.push_back(TextFormat("Room%dLock", r));
        }
        for (int c = 1; c <= DataManager::kCranes; ++c) k.crane.push_back(TextFormat("Crane%dLv", c));
        for (int b = 1; b <= DataManager::kBoxSlots; ++b) k.box.push_back(TextFormat("Box%dToyIndex", b));
        for (int t = 1; t <= DataManager::kToys; ++t) k.toy.push_back(TextFormat("Toy%d", t));
        for (int m = 1; m <= DataManager::kMachines; ++m) {
            k.machineState.push_back(TextFormat("Machine%dState", m));
            k.machineTime.push_back(TextFormat("Machine%dTime", m));
            k.machineUnlock.push_back(TextFormat("Machine%dUnlock", m));
        }
        return k;
    }();
    return keys;
}
} // namespace

int DataManager::CheckStored(const std::string& key, int stored, int lo, int hi, OutOfRange repair, int fallback)
{
    if (stored >= lo && stored <= hi) return stored;
    const int read = repair == OutOfRange::Clamp ? (stored < lo ? lo : hi) : fallback;
    engine::logAt(LogLevel::Warning, "LoadData: %s is %d, read as %d", key.c_str(), stored, read);
    if (repair == OutOfRange::Clamp) setInt(key, read);
    return read;
}

namespace {
// Text that is a whole decimal integer and nothing else.
bool wholeNumber(const std::string& text, long long& out)
{
    if (text.empty() || text.size() > 20) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && !std::isspace(static_cast<unsigned char>(text[0]));
}

// A stored text as it may stand in one log line.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text.substr(0, 40)) out += (c >= 0x20 && c < 0x7f && c != '"') ? c : '?';
    return out + (text.size() > 40 ? "...\"" : "\"");
}
} // namespace

int DataManager::LoadChecked(const std::string& key, int lo, int hi, OutOfRange repair, int fallback)
{
    UserDefault* s = store();
    const char* k = key.c_str();
    const int outside = repair == OutOfRange::Clamp ? lo : fallback;  // for a value that is no number at all
    auto ranged = [&](long double v) { return repair == OutOfRange::Clamp ? (v < lo ? lo : hi) : fallback; };
    std::string what, raw;
    int read = 0;
    switch (s->storedAsForKey(k, &raw)) {
    case UserDefault::StoredAs::Missing: return CheckStored(key, 0, lo, hi, repair, fallback);
    case UserDefault::StoredAs::Integer: {
        // Read whole, so a value beyond 32 bits is logged as it stands rather than as its low bits.
        const int64_t v = s->getInteger64ForKey(k);
        if (v >= lo && v <= hi) return static_cast<int>(v);
        read = ranged(static_cast<long double>(v));
        engine::logAt(LogLevel::Warning, "LoadData: %s is %lld, read as %d", k, static_cast<long long>(v), read);
        if (repair == OutOfRange::Clamp) setInt(key, read);
        return read;
    }
    case UserDefault::StoredAs::Real: {
        const double d = s->getDoubleForKey(k);
        what = TextFormat("the real number %.17g", d);
        if (std::isnan(d)) read = outside;
        else if (d >= lo && d <= hi) read = static_cast<int>(d);
        else read = ranged(d);
        break;
    }
    case UserDefault::StoredAs::Text: {
        what = "the text " + quoted(raw);
        long long v = 0;
        if (!wholeNumber(raw, v)) read = outside;
        else if (v >= lo && v <= hi) read = static_cast<int>(v);
        else read = ranged(static_cast<long double>(v));
        break;
    }
    case UserDefault::StoredAs::Blob:
        what = TextFormat("a blob of %zu bytes", raw.size());
        read = outside;
        break;
    case UserDefault::StoredAs::Null:
        what = "NULL";
        read = outside;
        break;
    }
    // Not the integer the game writes: repaired in the store at once, so it is said once, not at every load.
    engine::logAt(LogLevel::Warning, "LoadData: %s is %s, not an integer; read as %d", k, what.c_str(), read);
    setInt(key, read);
    return read;
}

void DataManager::SaveGold()
{
    // With the time in the same transaction, a crash never pairs new coins with an old last-save time.
    UserDefault::Batch batch;
    store()->setIntegerForKey("Gold", gold);
    endTime = engine::Clock::now();
    SaveEndTime();
}

void DataManager::SaveCube()
{
    UserDefault::Batch batch;
    store()->setIntegerForKey("Cube", cube);
    endTime = engine::Clock::now();
    SaveEndTime();
}

void DataManager::SaveBGM() { store()->setIntegerForKey("BGM", bgmOff); }
void DataManager::SaveSOUND() { store()->setIntegerForKey("SOUND", soundOff); }
void DataManager::SaveNOTI() { store()->setIntegerForKey("NOTI", notiOff); }
void DataManager::SaveReview() { store()->setIntegerForKey("REVIEW", reviewDone); }

void DataManager::SaveGameCenter()
{
    UserDefault::Batch batch;
    store()->setIntegerForKey("GCCollector", gcCollector);
    store()->setIntegerForKey("GCComplete", gcComplete);
    store()->setIntegerForKey("GCCatcher", gcCatcher);
    store()->setIntegerForKey("GCShare", gcShare);
}

void DataManager::SaveDaily()
{
    UserDefault::Batch batch;
    store()->setIntegerForKey("DailyCheck", dailyCheck);
    store()->setIntegerForKey("DailyCheckReward", dailyCheckReward);
}

void DataManager::SaveTuto(TutorialStep step) { store()->setIntegerForKey("Tuto", storedTutorialStep(step)); }

TutorialStep DataManager::LoadTuto()
{
    const int stored = store()->getIntegerForKey("Tuto");
    if (const std::optional<TutorialStep> step = tutorialStepFromStored(stored)) return *step;
    // The lobby reads the step every frame: say it once per bad value.
    static int reported = storedTutorialStep(TutorialStep::PressStart);
    if (stored != reported) {
        reported = stored;
        engine::logAt(LogLevel::Warning, "LoadTuto: Tuto is %d, no tutorial step; read as over", stored);
    }
    return TutorialStep::Done;
}

void DataManager::SaveEndTime() { store()->setStringForKey("EndTime", timeText(endTime)); }
void DataManager::SaveADTime() { store()->setStringForKey("ADTime", timeText(adTime)); }

bool DataManager::SavesReachDisk() { return store()->retryPending(); }

void DataManager::SaveData()
{
    // One transaction: a crash mid-save leaves the previous collection, never half of each.
    UserDefault::Batch batch;
    endTime = engine::Clock::now();
    SaveEndTime();
    store()->setIntegerForKey("CraneType", craneType);
    // Only the values that differ from the stored ones are written (the store compares).
    const RecordKeys& keys = recordKeys();
    for (int r = 0; r < kRooms; ++r) {
        const stRoomInfo& room = rooms[r];
        for (int s = 0; s < kRoomSlots; ++s) {
            const RecordKeys::Slot& slot = keys.roomSlots[r][s];
            setInt(slot.index, room.slotToy[s]);
            setFloat(slot.posX, room.slotPos[s].x);
            setFloat(slot.posY, room.slotPos[s].y);
            setInt(slot.flip, room.slotFlip[s]);
        }
        setInt(keys.roomState[r], room.state);
        setInt(keys.roomLock[r], room.lock);
    }
    for (int c = 0; c < kCranes; ++c) setInt(keys.crane[c], cranes[c].level);
    for (int b = 0; b < kBoxSlots; ++b) setInt(keys.box[b], box[b].toy);
    for (int t = 0; t < kToys; ++t) setInt(keys.toy[t], toyCount[t]);
    for (int m = 0; m < kMachines; ++m) {
        const stMachineInfo& machine = machines[m];
        setInt(keys.machineState[m], machine.state);
        setInt(keys.machineTime[m], lowBits(machine.time));
        setInt(keys.machineUnlock[m], machine.unlocked);
        engine::log("Save_TimeCheck%d ; %lld", m + 1, static_cast<long long>(machine.time));
    }
}

bool DataManager::placeLostToy(int toy)
{
    const RecordKeys& keys = recordKeys();
    for (int b = 0; b < kBoxSlots; ++b)
        if (box[b].toy == 0) {
            box[b].toy = toy;
            setInt(keys.box[b], toy);
            engine::logAt(LogLevel::Warning, "LoadData: toy %d is owned but stood nowhere; put in %s", toy,
                          keys.box[b].c_str());
            return true;
        }
    for (int r = 0; r < kRooms; ++r) {
        stRoomInfo& room = rooms[r];
        if (room.state == 0) continue;
        for (int s = 0; s < kRoomSlots; ++s) {
            if (room.slotToy[s] != 0) continue;
            const RecordKeys::Slot& slot = keys.roomSlots[r][s];
            room.slotToy[s] = toy;
            room.slotPos[s] = RandToyPos(r);
            room.slotFlip[s] = 0;
            setInt(slot.index, toy);
            setFloat(slot.posX, room.slotPos[s].x);
            setFloat(slot.posY, room.slotPos[s].y);
            setInt(slot.flip, 0);
            std::string& info = roomSlotInfo[r][s];
            info = TextFormat("%d,%f,%f,%d,", toy, room.slotPos[s].x, room.slotPos[s].y, 0);
            store()->setStringForKey(slot.info.c_str(), info);
            if (RoomFullCheck(r) == kRoomSlots) room.state = 2;
            engine::logAt(LogLevel::Warning, "LoadData: toy %d is owned but stood nowhere; put in %s", toy,
                          slot.index.c_str());
            return true;
        }
    }
    return false;
}

void DataManager::LoadData()
{
    // The 211 cloud texts written below go in one transaction rather than one each.
    UserDefault::Batch batch;
    const RecordKeys& keys = recordKeys();
    constexpr OutOfRange clamp = OutOfRange::Clamp;

    gcCollector = LoadChecked("GCCollector", 0, kCountMax, clamp);
    gcComplete = LoadChecked("GCComplete", 0, kCountMax, clamp);
    gcCatcher = LoadChecked("GCCatcher", 0, kCountMax, clamp);
    gcShare = LoadChecked("GCShare", 0, kCountMax, clamp);
    bgmOff = getInt("BGM");
    soundOff = getInt("SOUND");
    notiOff = getInt("NOTI");
    reviewDone = getInt("REVIEW");
    // 0 is a store that never chose a crane: the first one.
    craneType = LoadChecked("CraneType", 0, kCranes, OutOfRange::Fallback, 1);
    if (craneType == 0) craneType = 1;

    // Which toys already stand somewhere: a toy met a second time is emptied, so each stands in one place.
    std::array<bool, kToys + 1> placed{};
    auto acceptToy = [&](int stored, const std::string& key) -> int {
        int toy = CheckStored(key, stored, 0, kToys);
        if (toy == 0) return 0;
        if (placed[toy]) {
            engine::logAt(LogLevel::Warning, "LoadData: %s holds toy %d a second time; slot read as empty", key.c_str(),
                          toy);
            return 0;
        }
        placed[toy] = true;
        return toy;
    };

    for (int r = 0; r < kRooms; ++r) {
        stRoomInfo& room = rooms[r];
        for (int s = 0; s < kRoomSlots; ++s) {
            const RecordKeys::Slot& slot = keys.roomSlots[r][s];
            std::string& info = roomSlotInfo[r][s];
            info.clear();
            int stored = LoadChecked(slot.index, INT_MIN, INT_MAX);
            int toy = acceptToy(stored, slot.index);
            room.slotToy[s] = toy;
            TextAppend(info, "%d,", toy);

            engine::Vec2 pos(getFloat(slot.posX), getFloat(slot.posY));
            if (!std::isfinite(pos.x) || !std::isfinite(pos.y)) {
                engine::logAt(LogLevel::Warning, "LoadData: room %d slot %d has no usable position", r + 1, s + 1);
                pos = engine::Vec2();
            }
            if (toy != stored) pos = engine::Vec2();  // emptied above: an empty slot stands at (0, 0)
            room.slotPos[s] = pos;
            TextAppend(info, "%f,", pos.x);
            TextAppend(info, "%f,", pos.y);

            room.slotFlip[s] = LoadChecked(slot.flip, 0, 1);
            TextAppend(info, "%d,", room.slotFlip[s]);
            store()->setStringForKey(slot.info.c_str(), info);
        }

        room.state = LoadChecked(keys.roomState[r], 0, 2);
        room.lock = LoadChecked(keys.roomLock[r], 0, 1);
        if (r == 0) room.state = 1;
        int held = RoomFullCheck(r);
        if (held == kRoomSlots) room.state = 2;
        else if (held > 0) room.state = 1;
        // A room that was full and has been emptied is open again, or no new toy could ever go there.
        else if (room.state == 2) room.state = 1;
    }

    for (int b = 0; b < kBoxSlots; ++b) box[b].toy = acceptToy(LoadChecked(keys.box[b], INT_MIN, INT_MAX), keys.box[b]);

    int64_t now = engine::Clock::now();
    for (int m = 0; m < kMachines; ++m) {
        stMachineInfo& machine = machines[m];
        toyListScrollX[m] = 0.0f;
        machine.caughtCount = 0;
        machine.state = LoadChecked(keys.machineState[m], 0, 3);
        machine.time = getInt(keys.machineTime[m]);
        machine.unlocked = LoadChecked(keys.machineUnlock[m], 0, 1);
        if (machine.state == 2) {
            engine::log("Load_TimeCheck%d ; %lld", m + 1, static_cast<long long>(machine.time));
            if (machine.time - now <= 0) machine.state = 1;
        }
        // The free machine is always open and unlocked.
        if (m == kMachines - 1 && (machine.state == 0 || machine.unlocked == 0)) {
            if (machine.state == 0) machine.state = 1;
            machine.unlocked = 1;
        }
    }

    cloudToyString.clear();
    cloudToyString.reserve(kToys);
    for (int t = 1; t <= kToys; ++t) {
        // A caught duplicate becomes cubes, so the game never holds two copies of a toy.
        int count = LoadChecked(keys.toy[t - 1], 0, 1, clamp);
        if (count < 1 && placed[t]) {
            // It stands in a room or the box, so it is owned.
            engine::logAt(LogLevel::Warning, "LoadData: toy %d stands in the collection with count %d, read as 1", t,
                          count);
            count = 1;
        }
        if (count >= 1 && !placed[t]) {
            // Owned, but its place was lost (a slot's record unreadable): back into the collection if there is
            // room for it, else it is not owned; either way the store agrees with itself again.
            placed[t] = placeLostToy(t);
            if (!placed[t]) {
                engine::logAt(LogLevel::Warning, "LoadData: toy %d is owned but stands nowhere and no place is free, "
                                                 "read as not owned", t);
                count = 0;
                setInt(keys.toy[t - 1], 0);
            }
        }
        toyCount[t - 1] = count;
        if (count >= 1) {
            cloudToyString += '1';
            AddCaught(t);
        } else {
            cloudToyString += '0';
        }
    }
    // The collector counter counts toys ever owned: it is never below those owned now.
    const int owned = static_cast<int>(std::count(cloudToyString.begin(), cloudToyString.end(), '1'));
    if (gcCollector < owned) {
        engine::logAt(LogLevel::Warning, "LoadData: GCCollector is %d but %d toys are owned, read as %d", gcCollector,
                      owned, owned);
        gcCollector = owned;
        setInt("GCCollector", gcCollector);
    }
    engine::log("CloudToyNum : %lu", static_cast<unsigned long>(cloudToyString.size()));
    engine::log("CloudToyString : %s", cloudToyString.c_str());
    store()->setStringForKey("CloudToyString", cloudToyString);

    for (int c = 0; c < kCranes; ++c) {
        stCraneInfo& crane = cranes[c];
        crane.level = LoadChecked(keys.crane[c], 0, INT_MAX);
        if (c == 0 && crane.level == 0) crane.level = 1;
        if (crane.level > 0) crane.trialPlays = -1;
    }
}
