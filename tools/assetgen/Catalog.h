// What the pictures are of, in the generator's terms: the toys' names, values and rarity, the machines'
// colours, worlds and toy lists, the cranes and the rooms with the areas where toys stand, read from the
// catalogue; the palettes only the pictures need are the generator's own. Numbers are 1-based, as in the game.
#pragma once

#include "Paint.h"

#include "catalogue/Catalogue.h"

#include <span>

namespace gen {

constexpr int kToyCount = catalogue::kToySlots;   // toy pictures; 238..300 are catalogue placeholders
constexpr int kRealToys = catalogue::kRealToys;
constexpr int kMachines = catalogue::kMachines;
constexpr int kCranes = catalogue::kCranes;
constexpr int kRooms = catalogue::kRooms;

struct ToyInfo {
    const char* name;                     // English
    bool rare;
};
ToyInfo toyInfo(int toy);                 // 1..300; outside, an unnamed common toy

struct MachineInfo {
    const char* title;                    // English title of its world
    Color colorA, colorB;                 // the cabinet tints
    Color sky, ground, accent;            // the world's own palette for backdrops and banners
};
const MachineInfo& machineInfo(int machine);          // 1..11
std::span<const int> machineToys(int machine);        // toy numbers in viewer order

struct CraneInfo {
    const char* name;                     // English
    Color main, trim;
};
const CraneInfo& craneInfo(int crane);    // 1..10

struct RoomInfo {
    const char* name;                     // English name (bonus rooms: the machine's title)
    double xMin, xMax, yMin, yMax;        // where toys may stand, relative to the screen centre, y up
};
RoomInfo roomInfo(int room);              // 1..21

} // namespace gen
