// The fixed facts of the game's world that the game, the asset generator and the asset checks all read: the toy
// slots, the machines with the toys each holds, the cranes and the rooms. Data only: it includes nothing but the
// standard library, so the generator can read it without seeing the game. Numbers are 1-based everywhere;
// row n - 1 of a table describes item n. The tables are constinit: usable before main(), never written.
#pragma once

#include <span>

namespace catalogue {

// Every name is three UTF-8 strings picked by this index.
enum Language {
    kKorean = 0,
    kJapanese = 1,
    kEnglish = 2,
};

inline constexpr int kToySlots = 300;     // toy slots
inline constexpr int kRealToys = 237;     // toys 238..300 are placeholders no machine holds
inline constexpr int kMachines = 11;
inline constexpr int kCranes = 10;
inline constexpr int kRooms = 21;
inline constexpr int kBonusRoomOffset = 10;  // room m + 10 is machine m's bonus room

inline constexpr int kCommonToy = 1;
inline constexpr int kRareToy = 2;

struct Toy {
    const char* name[3];  // Korean, Japanese, English
    int cubeValue;        // shown as "%d Cubes", paid when sold, input of mass and grade
    int kind;             // kCommonToy or kRareToy
};

struct Machine {
    const char* name[3];  // the title of the machine's world
    int unlockPrice;      // cubes
    int colorA[3];        // r, g, b 0..255: first tint of the play background and the cabinet
    int colorB[3];        // second tint
    int startToyCount;    // toys put in at the start of play and at each restock
    int restockLevel;     // restock when only this many toys are left
    int missionCount;     // catches that clear the mission
};

struct Crane {
    const char* name[3];
    int power;  // base grip power, shown as "POWER : %d"
};

struct Room {
    const char* name[3];  // a bonus room carries its machine's title (in Korean with a prefix)
    float xMin, xMax;     // where toys may stand, design units relative to the screen centre, y up
    float yMin, yMax;
    int price;            // shop price; 99999999 (room 19: 999999999) means never sold
};

extern const Toy toys[kToySlots];
extern const Machine machines[kMachines];
extern const Crane cranes[kCranes];
extern const Room rooms[kRooms];

// The toy numbers machine m holds, at m - 1, in the order of its toy viewer. Every list is non-empty.
extern const std::span<const int> machineToys[kMachines];

} // namespace catalogue
