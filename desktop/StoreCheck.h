// The collection rules a saved game must keep, checked on the store as the game would read it or on the
// in-memory record: no toy in two places, counts and places agree, the collector counter matches what is
// owned, no negative balance. Used by --check-store, the crash tests and the bot soak.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/storage/UserDefault.h"

class DataManager;

namespace desktop {

// Where every toy stands and what is counted, as plain numbers: room r slot s is rooms[r-1][s-1].
struct CollectionSnapshot {
    static constexpr int kToys = 300, kRooms = 21, kSlots = 10, kBoxSlots = 5;
    std::array<std::array<int, kSlots>, kRooms> rooms{};
    std::array<int, kBoxSlots> box{};
    std::array<int, kToys> toyCount{};
    std::array<int, kRooms> roomState{};
    int gcCollector = 0;
    int gold = 0;
    int cube = 0;
};

struct StoreCheckRules {
    // Without sales the collector counter equals the toys owned; a sale lowers only the owned count, so by
    // default the counter may be larger but never smaller.
    bool collectorExact = false;
    // A room filled by catches is marked full (state 2) at once; moves in the rooms leave the mark to the
    // next load, so only play without room edits (the bot) asks for it.
    bool fullRoomsMarked = false;
};

// The values the game reads from the store's keys ("Room%dToyIndex%d", "Box%dToyIndex", "Toy%d", ...).
CollectionSnapshot snapshotOf(engine::UserDefault& store);
// The same from the game-state record in memory.
CollectionSnapshot snapshotOf(const DataManager& record);

// Every broken rule, one readable line each, naming the keys; empty when the collection is sound.
std::vector<std::string> checkCollection(const CollectionSnapshot& snapshot, const StoreCheckRules& rules = {});

// Opens the store file at path (it must exist) read-only, checks it and closes it again. A store that does not
// open cleanly, or whose schema holds anything the game did not make, is a violation too. The store instance is
// closed afterwards.
std::vector<std::string> checkStoreFile(const std::string& path, const StoreCheckRules& rules = {});

// The rows of a cloud copy before they are restored: every integer record within the range the load reads it
// in, every position a finite float, and the collection rules kept. Why the copy is refused, or "".
std::string checkCloudCopy(const std::vector<engine::UserDefault::Entry>& rows);

} // namespace desktop
