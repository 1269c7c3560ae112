// The record's life: the singleton, construction, DataInit and the catalogue copies, the two orderings, and
// the video requests. Persistence, collection and economy live in DataManagerStore/Collection and Economy.
#include "DataManager.h"

#include "GameData.h"
#include "GameSharing.h"
#include "SoundManager.h"

#include "engine/base/Random.h"
#include "engine/storage/UserDefault.h"

#include <utility>

namespace {
DataManager* g_instance = nullptr;
std::function<engine::Size()> g_visibleSizeQuery;

engine::Color3B toColor(const int (&rgb)[3])
{
    return engine::Color3B(static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]), static_cast<uint8_t>(rgb[2]));
}
} // namespace

DataManager* DataManager::getInstance()
{
    if (!g_instance) {
        // DataInit runs once the instance is published, so anything it reaches that asks for the instance
        // finds this one instead of building a second.
        g_instance = new DataManager();
        g_instance->DataInit();
    }
    return g_instance;
}

void DataManager::releaseInstance()
{
    delete g_instance;
}

void DataManager::setVisibleSizeQuery(std::function<engine::Size()> query) { g_visibleSizeQuery = std::move(query); }

DataManager::DataManager()
{
    visibleSize = g_visibleSizeQuery ? g_visibleSizeQuery() : engine::Size(640.0f, 1136.0f);
    for (int i = 0; i < kRooms; ++i) roomsSorted[i] = &rooms[i];
    for (int i = 0; i < kMachines; ++i) machinesSorted[i] = &machines[i];
}

DataManager::~DataManager()
{
    if (g_instance == this) g_instance = nullptr;
}

void DataManager::DataInit()
{
    lobbyState = 3;
    // Gold and cubes are re-read before the offline refill, so a second DataInit credits nothing twice.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    gold = LoadChecked("Gold", 0, kCountMax, OutOfRange::Clamp);
    cube = LoadChecked("Cube", 0, kCountMax, OutOfRange::Clamp);
    dailyCheck = store->getIntegerForKey("DailyCheck");
    dailyCheckReward = store->getIntegerForKey("DailyCheckReward");
    SetEndGold();
    SetADTime();
    SettingDaily();

    craneType = 0;
    selectedMachineSlot = 0;
    shopTab = 1;
    roomPage = 1;
    toyCount.fill(0);

    RoomSetting();
    ToySetting();
    BoxSetting();
    CraneSetting();
    MachineSetting();
    LoadData();
}

void DataManager::RoomSetting()
{
    for (int i = 0; i < kRooms; ++i) {
        const stRoomData& row = g_RoomData[i];
        stRoomInfo& room = rooms[i];
        room = stRoomInfo{};
        room.name = GameData::nameOf(row);
        room.number = i + 1;
        room.state = 0;
        room.price = row.price;
        room.lock = 0;
        room.sortKey = room.number + row.price;
        roomsSorted[i] = &room;
    }
    // Bubble sort with the neighbours swapped only when the right key is smaller: equal keys keep number order.
    for (int pass = 0; pass < kRooms; ++pass)
        for (int j = 0; j < kRooms - 1; ++j)
            if (roomsSorted[j + 1]->sortKey < roomsSorted[j]->sortKey) std::swap(roomsSorted[j], roomsSorted[j + 1]);
    rooms[0].state = 1;
}

void DataManager::ToySetting()
{
    for (int i = 0; i < kToys; ++i) {
        const stToyData& row = g_ToyData[i];
        toyInfo[i].name = GameData::nameOf(row);
        toyInfo[i].kind = row.kind;
        toyInfo[i].grade = GameData::ToyGrade(row.cubeValue);
    }
    for (int m = 0; m < kMachines; ++m) {
        machineToys[m].clear();
        for (int toy : GameData::machineToys(m + 1)) machineToys[m].push_back(toy);
    }
}

void DataManager::BoxSetting()
{
    for (int s = 0; s < kBoxSlots; ++s) {
        box[s].toy = 0;
        box[s].pos = engine::Vec2(visibleSize.width / 2 - 180 + 90.0f * s, 68.0f);
    }
}

void DataManager::CraneSetting()
{
    for (int c = 0; c < kCranes; ++c) {
        const stCraneData2& row = g_CraneData[c];
        cranes[c].name = GameData::nameOf(row);
        cranes[c].level = 0;
        cranes[c].power = row.power;
        cranes[c].trialPlays = 0;
    }
    cranes[0].level = 1;
}

void DataManager::MachineSetting()
{
    for (int m = 0; m < kMachines; ++m) {
        const stMachineData& row = g_MachineData[m];
        stMachineInfo& machine = machines[m];
        machine = stMachineInfo{};
        machine.name = GameData::nameOf(row);
        machine.unlocked = 0;
        machine.number = m + 1;
        machine.state = 1;
        machine.unlockPrice = row.unlockPrice;
        machine.time = 0;
        machine.caughtCount = 0;
        machine.colorA = toColor(row.colorA);
        machine.colorB = toColor(row.colorB);
        machine.startToyCount = row.startToyCount;
        machine.restockLevel = row.restockLevel;
        machine.missionCount = row.missionCount;
        machine.sortKey = machine.number;
        machinesSorted[m] = &machine;
    }
}

void DataManager::SortMachineInfo()
{
    // The keys are never reset here: a locked machine gains 1000 and a repairing one 100 at every call, and a
    // new machine keeps key 0 until the next DataInit, which is what keeps it first among the open ones.
    for (int m = 0; m < kMachines; ++m) {
        stMachineInfo& machine = machines[m];
        switch (machine.state) {
        case 0: machine.sortKey += 1000; break;
        case 2: machine.sortKey += 100; break;
        case 3: machine.sortKey = 0; break;
        default: break;
        }
        machinesSorted[m] = &machine;
    }
    for (int pass = 0; pass < kMachines; ++pass)
        for (int j = 0; j < kMachines - 1; ++j)
            if (machinesSorted[j + 1]->sortKey < machinesSorted[j]->sortKey)
                std::swap(machinesSorted[j], machinesSorted[j + 1]);
}

void DataManager::SortRoomInfo()
{
    openRooms.clear();
    for (stRoomInfo& room : rooms)
        if (room.state != 0) openRooms.push_back(&room);
}

int DataManager::ADCrane()
{
    std::vector<int> notOwned;
    for (int c = 0; c < kCranes; ++c)
        if (cranes[c].level == 0) notOwned.push_back(c);
    if (notOwned.empty()) return 0;
    int pick = engine::Random::integer(0, static_cast<int>(notOwned.size()) - 1);
    return notOwned[pick];
}

int DataManager::CanShowAd()
{
    GameSharing::UnityAdsCanShow();
    return adAvailable;
}

void DataManager::ShowUnityAd()
{
    SoundManager::getInstance()->StopBGM();
    GameSharing::UnityAdsShow();
}
