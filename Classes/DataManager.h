// The one game-state record every scene, the shop and the host callbacks share: currencies, options, counters,
// timers, and the runtime records of toys, machines, rooms, box slots and cranes, with their store keys.
// Needs only the engine's base and store (no window), so tests build it fresh over a temporary store.
#pragma once

#include "TutorialStep.h"

#include "engine/base/Types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Toys, machines, rooms and cranes are numbered from 1; every array below is indexed by number - 1.
struct stToyInfo {
    std::string name;  // in the device language
    int kind = 1;      // 1 common, 2 rare
    int grade = 1;     // 1..5 from the cube value
};

struct stMachineInfo {
    std::string name;
    int unlocked = 0;     // 0/1
    int number = 0;       // 1..11
    int state = 1;        // 0 locked, 1 open, 2 repairing until time, 3 new (just unlocked)
    int unlockPrice = 0;  // cubes
    int sortKey = 0;      // carousel order key, see SortMachineInfo
    int caughtCount = 0;  // how many of the machine's toys are owned
    int64_t time = 0;     // end of the repair, seconds since the epoch
    engine::Color3B colorA;
    engine::Color3B colorB;
    int startToyCount = 0;
    int restockLevel = 0;
    int missionCount = 0;
};

struct stRoomInfo {
    static constexpr int kSlots = 10;

    std::string name;
    int number = 0;  // 1..21
    int state = 0;   // 0 locked, 1 open, 2 full
    int price = 0;
    std::array<int, kSlots> slotToy{};           // toy number per slot, 0 = empty
    std::array<engine::Vec2, kSlots> slotPos{};  // screen design units
    std::array<int, kSlots> slotFlip{};          // 0/1: drawn mirrored
    int lock = 0;                                // 0/1: toys may not be taken out
    int sortKey = 0;                             // number + price
};

struct stBoxInfo {
    int toy = 0;       // toy number, 0 = empty
    engine::Vec2 pos;  // fixed slot position
};

struct stCraneInfo {
    std::string name;
    int level = 0;       // 0 = not owned
    int power = 0;       // catalogue power
    int trialPlays = 0;  // -1 owned; > 0 grabs left on a crane lent for a video
};

class DataManager {
public:
    static constexpr int kToys = 300;
    static constexpr int kMachines = 11;
    static constexpr int kRooms = 21;
    static constexpr int kCranes = 10;
    static constexpr int kBoxSlots = 5;
    static constexpr int kRoomSlots = stRoomInfo::kSlots;
    static constexpr int kGoldCap = 200;  // the time refill never goes above this
    // Stored balances and counters are read within 0..kCountMax, so no reward or catch can overflow them.
    static constexpr int kCountMax = 999999999;

    // The single instance; the first call builds it from the catalogue and loads the store.
    static DataManager* getInstance();
    // Destroys the instance (tests do, to start over with another store); the next getInstance() builds anew.
    static void releaseInstance();

    // Where the visible size (design units) is read at construction; the application wires the director's.
    // With none set the design size 640 x 1136 is used.
    static void setVisibleSizeQuery(std::function<engine::Size()> query);

    // Rebuilds every runtime record from the catalogue and loads the stored state.
    void DataInit();
    void RoomSetting();
    void ToySetting();
    void BoxSetting();
    void CraneSetting();
    void MachineSetting();
    // Carousel order: new, open, repairing, locked (keys grow by design, see the .cpp).
    void SortMachineInfo();
    // openRooms = every room whose state is not 0, in number order.
    void SortRoomInfo();
    // 0-based index of a random crane not owned, 0 when every crane is owned.
    int ADCrane();
    // Asks the host whether a rewarded video can be shown; the answer lands in adAvailable (perhaps at once).
    // Returns adAvailable as it is after asking.
    int CanShowAd();
    // Mutes the music and asks the host to show a rewarded video.
    void ShowUnityAd();

    // Persistence: each writes its keys at once.
    void SaveGold();
    void SaveCube();
    void SaveBGM();
    void SaveSOUND();
    void SaveNOTI();
    void SaveReview();
    void SaveGameCenter();
    void SaveDaily();
    void SaveTuto(TutorialStep step);
    // A stored number that names no step is logged and read as Done, so a bad store never holds the player
    // in a tutorial the game cannot finish.
    TutorialStep LoadTuto();
    void SaveEndTime();
    void SaveADTime();
    // The whole state in one transaction.
    void SaveData();
    // False while a save has not reached the disk (a full disk, say), after trying it once more. What was set
    // is kept in memory meanwhile, so nothing is lost while the game runs; paid play waits for this.
    bool SavesReachDisk();
    // Reloads options, counters, crane type, rooms, box, machines, toys and cranes; writes the cloud copy.
    void LoadData();
    // What a stored integer outside its range is read as.
    enum class OutOfRange {
        Fallback,  // the fallback given; the store is left as it is
        Clamp,     // the nearer bound, stored so at once: the repair is logged once, not at every load
    };
    // Checks one integer record read from the store under key: inside lo..hi it stands; outside, one warning
    // names the key, the stored value and what it is read as.
    static int CheckStored(const std::string& key, int stored, int lo, int hi,
                           OutOfRange repair = OutOfRange::Fallback, int fallback = 0);
    // Reads the record under key and checks it. A missing key reads 0; a value of another type is converted by
    // the store (text that is no number reads 0).
    static int LoadChecked(const std::string& key, int lo, int hi, OutOfRange repair = OutOfRange::Fallback,
                           int fallback = 0);

    // Collection. Room indices and slots are 0-based, toy numbers 1-based.
    int AddToy(int toy);  // 2 already stands somewhere, 1 placed, 0 no free place
    // A caught toy: AddToy, the catch counters and the saves of both, in one transaction; AddToy's result.
    int StoreCatch(int toy);
    int RoomToBox(int toy);
    int BoxToRoom(int room, int toy, engine::Vec2 pos);
    void DeleteToy(int toy);
    engine::Vec2 RandToyPos(int room);
    int RoomFullCheck(int room) const;
    int BoxFullCheck() const;

    // Time economy.
    void SetEndGold();   // credits the coins refilled while away, once
    void SetADTime();    // adBoostRemaining from the stored boost end
    void SetNotiTime();  // secondsToFullCoins
    void SettingDaily(); // the daily check and streak
    // A rewarded video for the coin boost completed: 5 s periods for an hour from now.
    void StartAdBoost();

    // Fields, in the order the game's scenes know them.
    int adRewardKind = 0;  // what a completed video grants: 1 coin boost, 3 100 gold, 0/2 nothing here
    int adAvailable = 0;   // the host's last answer: can a rewarded video be shown
    int playCounter = 0;
    int gcCollector = 0;
    int gcComplete = 0;
    int gcCatcher = 0;
    int gcShare = 0;
    int lobbyState = 0;  // 3 title door to play, 0 idle, 1 shop open, 2 shop just closed
    int gold = 0;
    int cube = 0;
    int bgmOff = 0;
    int soundOff = 0;
    int notiOff = 0;
    int reviewDone = 0;
    int dailyCheck = 0;  // streak * 10000 + month * 100 + day
    int dailyCheckReward = 0;
    int refillElapsed = 0;
    int refillCountdown = 0;
    int coinsPerRefill = 1;
    int coinRefillSeconds = 10;
    int adBoostRemaining = 0;
    int pendingGold = 0;
    int secondsToFullCoins = 10;
    int selectedMachineSlot = 0;  // index into machinesSorted
    int craneType = 0;            // 1..10
    int64_t endTime = 0;          // last save of gold, cubes or the whole state
    int64_t adTime = 0;           // end of the ad boost
    int shopTab = 1;              // 1 cranes, 2 rooms
    int roomPage = 1;             // 1-based index into openRooms
    std::array<int, kToys> toyCount{};
    int toyListPage = 0;
    std::array<float, kMachines> toyListScrollX{};
    float craneListScrollX = 0.0f;
    std::array<std::vector<int>, kMachines> machineToys;
    // The lists below point into rooms and machines: the records live as long as the instance, and DataInit
    // rebuilds them in place, so a pointer taken from any list stays valid.
    std::vector<stRoomInfo*> openRooms;
    std::array<stToyInfo, kToys> toyInfo;
    std::array<stRoomInfo, kRooms> rooms;
    std::array<stRoomInfo*, kRooms> roomsSorted{};
    std::array<stBoxInfo, kBoxSlots> box;
    std::array<stCraneInfo, kCranes> cranes;
    std::array<stMachineInfo, kMachines> machines;
    std::array<stMachineInfo*, kMachines> machinesSorted{};
    std::string cloudToyString;
    std::array<std::array<std::string, kRoomSlots>, kRooms> roomSlotInfo;
    engine::Size visibleSize;

private:
    DataManager();
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // caughtCount + 1 on every machine, once for each time the toy appears in its list.
    void AddCaught(int toy);
    // LoadData's repair for an owned toy whose place was lost: the first free box slot, else the first free
    // slot of an open room, stored at once; false when every place is taken.
    bool placeLostToy(int toy);
};
