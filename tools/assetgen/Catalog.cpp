// The catalogue facts the pictures depend on.
#include "Catalog.h"

#include "Gen.h"

namespace gen {

namespace {

const ToyInfo kToys[kRealToys] = {
    {"Micky", 30, false}, {"Mary", 28, false}, {"Hunk", 32, false}, {"Lucy", 100, true},
    {"Pumpkin Head", 34, false}, {"Spiky", 36, false}, {"Hooder", 38, false}, {"Super Zombie", 100, true},
    {"ZROBO-MK1", 104, true}, {"Office Worker", 16, false}, {"Model", 14, false}, {"Fat", 18, false},
    {"Bat Boy", 20, false}, {"Police Officer", 22, false}, {"Old Man", 18, false}, {"Police Officer", 20, false},
    {"Riot Control Officer", 24, false}, {"Boxer", 22, false}, {"M16 Soldier", 26, false}, {"Chainsaw", 120, true},
    {"Agent", 28, false}, {"Football Player", 34, false}, {"Man Mowing Lawn", 32, false}, {"Nurse", 26, false},
    {"Sniper", 28, false}, {"Ninja", 30, false}, {"Flame-thrower Soldier", 124, true}, {"War Hero", 128, true},
    {"Hero", 140, true}, {"Bella", 38, false}, {"Dog", 34, false}, {"Priest", 36, false},
    {"Van Helsing", 40, false}, {"Half-vampire", 42, false}, {"Vampire Slayer", 44, false}, {"Werewolf", 46, false},
    {"Vampire King", 120, true}, {"Vampire Queen", 116, true}, {"Classic Vampire", 124, true}, {"Knight", 100, true},
    {"Slime", 24, false}, {"Goblin", 26, false}, {"Harpy", 28, false}, {"Orc", 30, false},
    {"Troll", 32, false}, {"Cyclops", 34, false}, {"Ogre", 36, false}, {"Golem", 120, true},
    {"Gargoyle", 100, true}, {"Minotaur", 140, true}, {"Princess", 90, true}, {"King", 80, true},
    {"Potion", 18, false}, {"Mushroom", 20, false}, {"Herb", 16, false}, {"Treasure Chest", 24, false},
    {"Sealed Book", 26, false}, {"Soldier", 30, false}, {"Archer", 28, false}, {"Magician", 29, false},
    {"Lancer", 32, false}, {"Wizard", 31, false}, {"Crossbowman", 30, false}, {"Priest", 110, true},
    {"Socerer", 120, true}, {"Defender", 130, true}, {"Warlock", 130, true}, {"Goblin Knight", 32, false},
    {"Goblin Archer", 28, false}, {"Zombie", 34, false}, {"Darkelf", 115, true}, {"Orc Magician", 36, false},
    {"Troll Sorcerer", 100, true}, {"Thief Goblin", 28, false}, {"Bard", 42, false}, {"Paladin", 44, false},
    {"Gladiator", 46, false}, {"Druid", 43, false}, {"Shaman", 41, false}, {"Berserker", 48, false},
    {"Arthur", 150, true}, {"Iris", 155, true}, {"Maylin", 160, true}, {"Tristan", 145, true},
    {"Priscilla", 160, true}, {"Louis", 155, true}, {"Theodor", 145, true}, {"Peter", 165, true},
    {"Hubert", 140, true}, {"Leah", 160, true}, {"Zeke", 170, true}, {"Pereuda", 160, true},
    {"Cettia", 170, true}, {"Winaset", 165, true}, {"Hector", 155, true}, {"Sea Slime", 24, false},
    {"Bloody Slime", 26, false}, {"Metal Slime", 32, false}, {"King Slime", 38, false}, {"Mad Troll", 32, false},
    {"Chief Goblin", 34, false}, {"Orc Hero", 36, false}, {"Darkelf", 38, false}, {"Giant Harpy", 40, false},
    {"King Elf", 42, false}, {"Mutant Cyclops", 44, false}, {"Wood Golem", 46, false}, {"Sniper Goblin", 48, false},
    {"Giant Orc", 50, false}, {"Night Elf", 52, false}, {"Chief Orc", 54, false}, {"Ashtan", 100, true},
    {"Lena", 100, true}, {"Silberlin", 100, true}, {"Trikan", 100, true}, {"Randolph", 100, true},
    {"Itsuka", 100, true}, {"Dorihan", 100, true}, {"Rakshon", 100, true}, {"Estacle", 100, true},
    {"Sahin", 100, true}, {"Sword", 20, false}, {"Magic Wand", 20, false}, {"Shield", 20, false},
    {"Magical Sphere", 20, false}, {"Warrior", 40, false}, {"Archer", 42, false}, {"Magician", 44, false},
    {"Pikeman", 46, false}, {"Wizard", 48, false}, {"Ranger", 50, false}, {"Priest", 52, false},
    {"Sorcerer", 54, false}, {"Gladiator", 56, false}, {"Warlock", 58, false}, {"Dark Ashtan", 150, true},
    {"Mole rat", 20, false}, {"Chick", 21, false}, {"Hen", 22, false}, {"Sheep", 23, false},
    {"Weta", 24, false}, {"Bunny", 25, false}, {"Rabbit", 26, false}, {"Hedgehog", 27, false},
    {"Mouse", 28, false}, {"Alpaca", 30, false}, {"Shih Tzu", 31, false}, {"Husky", 32, false},
    {"Pig", 33, false}, {"Penguin", 120, true}, {"Bee", 34, false}, {"Dove", 35, false},
    {"Gorilla", 140, true}, {"Lesser", 130, true}, {"Elephant", 110, true}, {"White Cat", 36, false},
    {"Yellow Cow", 37, false}, {"Panda", 38, false}, {"Worm", 39, false}, {"Land Snail", 40, false},
    {"Shark", 41, false}, {"Fugu", 42, false}, {"Yellow Dillo", 43, false}, {"Turtle", 44, false},
    {"Chameleon", 45, false}, {"Sundew", 100, true}, {"Mandragora", 31, false}, {"Wooparupa", 100, true},
    {"Mantis", 32, false}, {"Camel", 33, false}, {"Starfish", 34, false}, {"Hermit", 35, false},
    {"Eagle", 100, true}, {"Owl", 36, false}, {"Giraffe", 37, false}, {"Rhino", 38, false},
    {"Giant Anteater", 100, true}, {"Horse", 39, false}, {"Fur Seal", 40, false}, {"Cobra", 41, false},
    {"White Goat", 42, false}, {"Ostrich", 43, false}, {"Crocodile", 44, false}, {"Blue Whale", 100, true},
    {"The Old Lady", 38, false}, {"Panic Citizen", 40, false}, {"Police", 42, false}, {"Exhibitionist", 20, false},
    {"Thief", 21, false}, {"Robber", 22, false}, {"Gangster", 23, false}, {"Prisoner", 24, false},
    {"Terrorist", 25, false}, {"Jetpack", 26, false}, {"Glider", 27, false}, {"Balloon", 28, false},
    {"Bully", 29, false}, {"Mafia", 30, false}, {"Mafia Boss", 31, false}, {"Armed Bully", 32, false},
    {"Box Man", 33, false}, {"Biker", 34, false}, {"Ninja", 35, false}, {"Yakuza", 36, false},
    {"Sinobi", 37, false}, {"Helicopter", 150, true}, {"Plane", 130, true}, {"Zombie", 100, true},
    {"Mad Scientist", 110, true}, {"Serial Killer", 120, true}, {"Alien", 100, true}, {"UFO", 140, true},
    {"Shooting Star", 100, true}, {"Murderer", 120, true}, {"Chainsaw", 150, true}, {"Baphomet", 160, true},
    {"Angel", 30, false}, {"Thor", 150, true}, {"Jeus", 150, true}, {"LAN card", 20, false},
    {"Computer Mouse", 20, false}, {"Keyboard", 20, false}, {"Memory card", 20, false}, {"Power Supply", 20, false},
    {"CPU Cooler", 20, false}, {"Server", 20, false}, {"CPU", 80, true}, {"Mainboard", 80, true},
    {"Hacking Tool", 80, true}, {"Corgi", 22, true}, {"Dachshund", 20, true}, {"Pug", 28, true},
    {"Pigeon", 8, false}, {"Long Bird", 6, false}, {"Balloon", 4, false}, {"Pelican", 10, false},
    {"Eagle", 12, false},
};
const ToyInfo kPlaceholder = {"", 30, false};

std::vector<int> ranges(std::initializer_list<std::pair<int, int>> rs)
{
    std::vector<int> v;
    for (auto [a, b] : rs)
        for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
}

} // namespace

const ToyInfo& toyInfo(int toy)
{
    if (toy >= 1 && toy <= kRealToys) return kToys[toy - 1];
    return kPlaceholder;
}

int toyGrade(int toy)
{
    int v = toyInfo(toy).cubeValue;
    if (v <= 30) return 1;
    if (v <= 45) return 2;
    if (v <= 100) return 3;
    if (v <= 150) return 4;
    return 5;
}

const MachineInfo& machineInfo(int m)
{
    static const MachineInfo k[kMachines] = {
        {"Deadville", rgb(220, 0, 0), rgb(255, 255, 255), hex(0x6d8bb0), hex(0x5a6b4a), hex(0x9be15d)},
        {"Bloodmoon Village", rgb(110, 42, 98), rgb(37, 37, 37), hex(0x3b2350), hex(0x2c2438), hex(0xe0324b)},
        {"Elderwood Dungeon", rgb(220, 0, 0), rgb(255, 255, 255), hex(0x4d5f73), hex(0x6b5a48), hex(0x7de0c8)},
        {"Valoria Front", rgb(57, 16, 0), rgb(255, 255, 255), hex(0x8ec9f0), hex(0x6aa84f), hex(0xf2c14e)},
        {"Legends of Valoria", rgb(57, 16, 0), rgb(255, 255, 255), hex(0xf3b27a), hex(0x7b9a4e), hex(0xffe08a)},
        {"Lumina Heroes", rgb(110, 37, 110), rgb(255, 255, 255), hex(0x9d8cf2), hex(0x5f6fb8), hex(0xffd36b)},
        {"Lumina Wars", rgb(0, 73, 220), rgb(255, 255, 255), hex(0xf08a5d), hex(0x7a5c61), hex(0xffe66b)},
        {"Fluffy Animal Island", rgb(112, 58, 19), rgb(255, 255, 255), hex(0x8fd8f2), hex(0x8bd16b), hex(0xffd23f)},
        {"Greyport City", rgb(83, 92, 92), rgb(202, 202, 202), hex(0x4b5a78), hex(0x3d4452), hex(0x4ef0c2)},
        {"Chaos Town", rgb(0, 73, 220), rgb(255, 255, 255), hex(0xffb36b), hex(0x6b7d8f), hex(0xff5470)},
        {"Woof Sky Park", rgb(225, 45, 126), rgb(255, 255, 255), hex(0x9fe3ff), hex(0x9be37a), hex(0xffa3c8)},
    };
    if (m < 1 || m > kMachines) fail("machine out of range");
    return k[m - 1];
}

const std::vector<int>& machineToys(int m)
{
    static const std::vector<int> k[kMachines] = {
        ranges({{1, 29}}),
        ranges({{10, 10}, {12, 19}, {21, 26}, {30, 36}, {20, 20}, {27, 29}, {37, 39}}),
        ranges({{41, 47}, {53, 57}, {40, 40}, {48, 52}}),
        ranges({{41, 47}, {58, 63}, {68, 70}, {72, 72}, {74, 74}, {48, 50}, {64, 67}, {71, 71}, {73, 73}}),
        ranges({{41, 47}, {58, 63}, {68, 70}, {72, 72}, {74, 80}, {96, 111}, {48, 50}, {64, 65}, {67, 67}, {71, 71},
                {73, 73}, {81, 95}}),
        ranges({{122, 125}, {112, 121}}),
        ranges({{126, 135}, {112, 121}, {136, 136}}),
        ranges({{137, 184}}),
        ranges({{188, 216}, {220, 229}}),
        ranges({{185, 219}}),
        ranges({{230, 237}}),
    };
    if (m < 1 || m > kMachines) fail("machine out of range");
    return k[m - 1];
}

const CraneInfo& craneInfo(int c)
{
    static const CraneInfo k[kCranes] = {
        {"grabbaroo", 60, hex(0xff5a5f), hex(0xffd23f)},
        {"Mecha", 90, hex(0x5b7bd5), hex(0xf2f2f2)},
        {"Orange Cat", 80, hex(0xff9a3c), hex(0xfff1dc)},
        {"Ninja", 100, hex(0x3a3450), hex(0xe0324b)},
        {"Robo", 40, hex(0x9aa7b8), hex(0x4ef0c2)},
        {"Icecrane", 90, hex(0x9fe3ff), hex(0xffffff)},
        {"grabbaroo UFO", 70, hex(0x8c6cf0), hex(0x8ff0a4)},
        {"Air Balloon", 80, hex(0xff6f91), hex(0xffd23f)},
        {"Cheese Burger", 120, hex(0xe8a04c), hex(0xffd23f)},
        {"Brown Bear", 100, hex(0x9a6b47), hex(0xf5d9b8)},
    };
    if (c < 1 || c > kCranes) fail("crane out of range");
    return k[c - 1];
}

const RoomInfo& roomInfo(int r)
{
    static const RoomInfo k[kRooms] = {
        {"Paper Box", -280, 280, -376, 380}, {"Plastic Base", -290, 290, -294, 325},
        {"Plastic with Cover", -210, 210, -356, 294}, {"Wood Base", -290, 290, -294, 325},
        {"Wood with Cover", -210, 210, -356, 294}, {"Suitcase", -282, 282, -362, 330},
        {"Dream Sea", -280, 280, -376, 325}, {"Night Night", -282, 282, -362, 330},
        {"Jungle Base", -290, 290, -293, 325}, {"Temple Road", -290, 290, -293, 325},
        {"Deadville", -285, 285, -366, 281}, {"Bloodmoon Village", -277, 277, -366, 355},
        {"Elderwood Dungeon", -308, 308, -351, 313}, {"Valoria Front", -278, 278, -365, 263},
        {"Legends of Valoria", -271, 271, -351, 292}, {"Lumina Heroes", -278, 278, -362, 285},
        {"Lumina Wars", -278, 278, -362, 315}, {"Fluffy Animal Island", -278, 278, -381, 355},
        {"Greyport City", -278, 278, -362, 275}, {"Chaos Town", -278, 278, -362, 295},
        {"Woof Sky Park", -262, 262, -365, 295},
    };
    if (r < 1 || r > kRooms) fail("room out of range");
    return k[r - 1];
}

} // namespace gen
