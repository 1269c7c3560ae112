// Where toys stand: placing a newly caught toy, moving toys between a room and the box, removing a sold toy.
// A toy stands in at most one room slot or box slot; these change memory only, callers save with SaveData,
// except StoreCatch, which stores a caught toy with its counters in one transaction.
#include "DataManager.h"

#include "GameData.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/UserDefault.h"

namespace {
bool isToy(int toy) { return toy >= 1 && toy <= DataManager::kToys; }
bool isRoomIndex(int room) { return room >= 0 && room < DataManager::kRooms; }
} // namespace

void DataManager::AddCaught(int toy)
{
    for (int m = 0; m < kMachines; ++m)
        for (int listed : machineToys[m])
            if (listed == toy) machines[m].caughtCount += 1;
}

int DataManager::AddToy(int toy)
{
    if (!isToy(toy)) {
        engine::logAt(engine::LogLevel::Warning, "AddToy: %d is no toy", toy);
        return 0;
    }
    for (const stRoomInfo& room : rooms)
        for (int held : room.slotToy)
            if (held == toy) {
                engine::log("OldToy_ROOM_true");
                return 2;
            }
    for (const stBoxInfo& slot : box)
        if (slot.toy == toy) {
            engine::log("OldToy_BOX_true");
            return 2;
        }

    int roomIndex = 0;
    for (int r = 0; r < kRooms; ++r)
        if (rooms[r].state == 1 && RoomFullCheck(r) <= 9) {
            roomIndex = r;
            break;
        }
    engine::log("RoomIndex : %d", roomIndex);

    stRoomInfo& room = rooms[roomIndex];
    int slot = -1;
    for (int s = 0; s < kRoomSlots; ++s)
        if (room.slotToy[s] == 0) {
            slot = s;
            break;
        }
    engine::log("RoomToyIndex : %d", slot < 0 ? 0 : slot);

    if (slot >= 0) {
        toyCount[toy - 1] += 1;
        room.slotToy[slot] = toy;
        room.slotPos[slot] = RandToyPos(roomIndex);
        AddCaught(toy);
        if (RoomFullCheck(roomIndex) == kRoomSlots) room.state = 2;
        engine::log("new Toy true");
        return 1;
    }
    for (stBoxInfo& boxSlot : box)
        if (boxSlot.toy == 0) {
            toyCount[toy - 1] += 1;
            boxSlot.toy = toy;
            AddCaught(toy);
            engine::log("BoxToy true");
            return 1;
        }
    engine::log("not Empty_False");
    return 0;
}

int DataManager::StoreCatch(int toy)
{
    // One transaction: the toy, where it stands and the counters that count it land together or not at all.
    engine::UserDefault::Batch batch;
    int result = AddToy(toy);
    if (result == 1) {
        gcCollector += 1;
        gcCatcher += 1;
        SaveGameCenter();
        SaveData();
    } else if (result == 2) {
        gcCatcher += 1;
        SaveGameCenter();
    }
    return result;
}

int DataManager::RoomToBox(int toy)
{
    if (!isToy(toy)) return 0;
    if (BoxFullCheck() == kBoxSlots) return 0;
    for (stRoomInfo& room : rooms)
        for (int s = 0; s < kRoomSlots; ++s)
            if (room.slotToy[s] == toy) {
                room.slotToy[s] = 0;
                room.slotPos[s] = engine::Vec2();
            }
    // Already in the box: it stays where it is rather than standing in two box slots.
    for (const stBoxInfo& slot : box)
        if (slot.toy == toy) return 1;
    for (stBoxInfo& slot : box)
        if (slot.toy == 0) {
            slot.toy = toy;
            return 1;
        }
    return 1;  // not reached: the box had a free slot
}

int DataManager::BoxToRoom(int room, int toy, engine::Vec2 pos)
{
    if (!isRoomIndex(room) || !isToy(toy)) return 0;
    if (RoomFullCheck(room) > 9) {
        engine::log("BoxToRoom_False");
        return 0;
    }
    stRoomInfo& target = rooms[room];
    for (int s = 0; s < kRoomSlots; ++s)
        if (target.slotToy[s] == 0) {
            target.slotToy[s] = toy;
            target.slotPos[s] = pos;
            break;
        }
    engine::log("BoxToRoom_true");
    for (stBoxInfo& slot : box)
        if (slot.toy == toy) slot.toy = 0;
    return 1;
}

void DataManager::DeleteToy(int toy)
{
    if (!isToy(toy)) return;
    toyCount[toy - 1] -= 1;
    if (toyCount[toy - 1] != 0) return;
    for (stRoomInfo& room : rooms)
        for (int s = 0; s < kRoomSlots; ++s)
            if (room.slotToy[s] == toy) {
                room.slotToy[s] = 0;
                room.slotPos[s] = engine::Vec2();
            }
    for (stBoxInfo& slot : box)
        if (slot.toy == toy) slot.toy = 0;
}

engine::Vec2 DataManager::RandToyPos(int room)
{
    const stRoomData* row = GameData::room(room + 1);
    if (!row) return engine::Vec2();
    float halfW = visibleSize.width / 2;
    float halfH = visibleSize.height / 2;
    float x = static_cast<float>(engine::Random::real(row->xMin + halfW, row->xMax + halfW));
    float y = static_cast<float>(engine::Random::real(row->yMin + halfH, row->yMax + halfH));
    return engine::Vec2(x, y);
}

int DataManager::RoomFullCheck(int room) const
{
    if (!isRoomIndex(room)) return 0;
    int held = 0;
    for (int toy : rooms[room].slotToy)
        if (toy > 0) ++held;
    return held;
}

int DataManager::BoxFullCheck() const
{
    int held = 0;
    for (const stBoxInfo& slot : box)
        if (slot.toy > 0) ++held;
    return held;
}
