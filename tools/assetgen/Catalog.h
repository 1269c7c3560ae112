// What the pictures are of: the toys' names, values and rarity, the machines' colours, worlds and toy
// lists, the cranes and the rooms with the areas where toys stand. Numbers are 1-based, as in the game.
#pragma once

#include "Paint.h"

#include <string>
#include <vector>

namespace gen {

constexpr int kToyCount = 300;      // toy pictures; 238..300 are catalogue placeholders
constexpr int kRealToys = 237;
constexpr int kMachines = 11;
constexpr int kCranes = 10;
constexpr int kRooms = 21;

struct ToyInfo {
    const char* name;
    int cubeValue;
    bool rare;
};
const ToyInfo& toyInfo(int toy);          // 1..300
int toyGrade(int toy);                    // 1..5 from the cube value

struct MachineInfo {
    const char* title;                    // English title of its world
    Color colorA, colorB;                 // the cabinet tints
    Color sky, ground, accent;            // the world's own palette for backdrops and banners
};
const MachineInfo& machineInfo(int machine);          // 1..11
const std::vector<int>& machineToys(int machine);     // toy numbers in viewer order

struct CraneInfo {
    const char* name;
    int power;
    Color main, trim;
};
const CraneInfo& craneInfo(int crane);    // 1..10

struct RoomInfo {
    const char* name;                     // English name (bonus rooms: the machine's title)
    double xMin, xMax, yMin, yMax;        // where toys may stand, relative to the screen centre, y up
};
const RoomInfo& roomInfo(int room);       // 1..21

} // namespace gen
