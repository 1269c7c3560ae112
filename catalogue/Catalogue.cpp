// The machines, cranes and rooms, and which toys each machine holds.
#include "catalogue/Catalogue.h"

#include <array>

namespace catalogue {

// Each machine is a world of its own; its bonus room carries the same title.
#define MACHINE1_KO "데드빌"
#define MACHINE1_JA "デッドヴィル"
#define MACHINE1_EN "Deadville"
#define MACHINE2_KO "블러드문 빌리지"
#define MACHINE2_JA "ブラッドムーン村"
#define MACHINE2_EN "Bloodmoon Village"
#define MACHINE3_KO "엘더우드 던전"
#define MACHINE3_JA "エルダーウッド・ダンジョン"
#define MACHINE3_EN "Elderwood Dungeon"
#define MACHINE4_KO "발로리아 전선"
#define MACHINE4_JA "ヴァロリア戦線"
#define MACHINE4_EN "Valoria Front"
#define MACHINE5_KO "발로리아 전설"
#define MACHINE5_JA "ヴァロリア伝説"
#define MACHINE5_EN "Legends of Valoria"
#define MACHINE6_KO "루미나 영웅전"
#define MACHINE6_JA "ルミナ英雄伝"
#define MACHINE6_EN "Lumina Heroes"
#define MACHINE7_KO "루미나 대전쟁"
#define MACHINE7_JA "ルミナ大戦"
#define MACHINE7_EN "Lumina Wars"
#define MACHINE8_KO "복슬복슬 동물섬"
#define MACHINE8_JA "もふもふアニマル島"
#define MACHINE8_EN "Fluffy Animal Island"
#define MACHINE9_KO "그레이포트 시티"
#define MACHINE9_JA "グレイポート・シティ"
#define MACHINE9_EN "Greyport City"
#define MACHINE10_KO "카오스 타운"
#define MACHINE10_JA "カオスタウン"
#define MACHINE10_EN "Chaos Town"
#define MACHINE11_KO "멍멍 하늘공원"
#define MACHINE11_JA "わんわんスカイパーク"
#define MACHINE11_EN "Woof Sky Park"

// Pastes the digit m into the three macro names, giving a braced initializer in Korean, Japanese,
// English order, the order of Language. The argument must be a literal number: ## pastes the
// tokens as written, so a named constant would not be replaced by its value.
#define MACHINE_TITLE(m) {MACHINE##m##_KO, MACHINE##m##_JA, MACHINE##m##_EN}
// The Korean prefix is joined to the title by adjacent string literal concatenation, which works
// only because the titles are macros that expand to literals, not const char* variables.
#define BONUS_ROOM_TITLE(m) {"특전 - " MACHINE##m##_KO, MACHINE##m##_JA, MACHINE##m##_EN}

// Rows are matched to machine numbers by position alone, so a reordered row must move together
// with its run list and its bonus room. A missing row would still compile and leave a zeroed entry
// with null names.
constinit const Machine machines[kMachines] = {
    // name, unlockPrice, colorA, colorB, startToyCount, restockLevel, missionCount
    {MACHINE_TITLE(1), 0, {220, 0, 0}, {255, 255, 255}, 20, 8, 13},
    {MACHINE_TITLE(2), 10000, {110, 42, 98}, {37, 37, 37}, 20, 8, 12},
    {MACHINE_TITLE(3), 2000, {220, 0, 0}, {255, 255, 255}, 20, 8, 12},
    {MACHINE_TITLE(4), 5000, {57, 16, 0}, {255, 255, 255}, 18, 8, 12},
    {MACHINE_TITLE(5), 30000, {57, 16, 0}, {255, 255, 255}, 16, 8, 12},
    {MACHINE_TITLE(6), 3000, {110, 37, 110}, {255, 255, 255}, 18, 8, 8},
    {MACHINE_TITLE(7), 20000, {0, 73, 220}, {255, 255, 255}, 10, 5, 10},
    {MACHINE_TITLE(8), 1000, {112, 58, 19}, {255, 255, 255}, 20, 8, 10},
    {MACHINE_TITLE(9), 200, {83, 92, 92}, {202, 202, 202}, 16, 8, 10},
    {MACHINE_TITLE(10), 15000, {0, 73, 220}, {255, 255, 255}, 16, 8, 10},
    {MACHINE_TITLE(11), 0, {225, 45, 126}, {255, 255, 255}, 24, 10, 16},
};

// Crane n is row n - 1, so the weakest grip, 40, belongs to crane 5 and the strongest, 120, to
// crane 9.
constinit const Crane cranes[kCranes] = {
    // Korean, Japanese, English; power
    {{"grabbaroo 크레인", "grabbaroo", "grabbaroo"}, 60},
    {{"메카 크레인", "メカンクレーン", "Mecha"}, 90},
    {{"냥 크레인", "猫のクレーン", "Orange Cat"}, 80},
    {{"닌자 크레인", "忍者クレーン", "Ninja"}, 100},
    {{"로보 크레인", "ロボクレーン", "Robo"}, 40},
    {{"아이스크레인 ", "アイスクレーン", "Icecrane"}, 90},
    {{"grabbaroo UFO", "grabbaroo UFO", "grabbaroo UFO"}, 70},
    {{"열기구 크레인", "ブルーンクレーン", "Air Balloon"}, 80},
    {{"햄버거 크레인", "ハンブルグクレーン", "Cheese Burger"}, 120},
    {{"곰돌이 크레인", "くまクレーン", "Brown Bear"}, 100},
};

// A price no player can pay: the room is earned, never bought.
static constexpr int kNeverSold = 99999999;

// The bonus rows must stay last and in machine order, because room m + kBonusRoomOffset is found
// by position: machine 1's room is 11, at index 10.
constinit const Room rooms[kRooms] = {
    // name, xMin, xMax, yMin, yMax, price
    {{"데저트 박스", "紙箱", "Paper Box"}, -280, 280, -376, 380, 0},
    {{"일반 진열대", "一般の棚", "Plastic Base"}, -290, 290, -294, 325, 0},
    {{"일반 진열장", "一般ショーケース", "Plastic with Cover"}, -210, 210, -356, 294, 500},
    {{"우드 진열대", "ウッドの棚", "Wood Base"}, -290, 290, -294, 325, 1000},
    {{"우드 진열장", "ウッドショーケース", "Wood with Cover"}, -210, 210, -356, 294, 3000},
    {{"유러피안 케이스", "ヨーロピアンケース", "Suitcase"}, -282, 282, -362, 330, 5000},
    {{"꿈의바다 박스", "夢の海", "Dream Sea"}, -280, 280, -376, 325, 10000},
    {{"나잇나잇 케이스", "お休み", "Night Night"}, -282, 282, -362, 330, 30000},
    {{"정글 베이스", "ジャングルベース", "Jungle Base"}, -290, 290, -293, 325, 0},
    {{"템플 로드", "テンプルロード", "Temple Road"}, -290, 290, -293, 325, 0},
    {BONUS_ROOM_TITLE(1), -285, 285, -366, 281, kNeverSold},
    {BONUS_ROOM_TITLE(2), -277, 277, -366, 355, kNeverSold},
    {BONUS_ROOM_TITLE(3), -308, 308, -351, 313, kNeverSold},
    {BONUS_ROOM_TITLE(4), -278, 278, -365, 263, kNeverSold},
    {BONUS_ROOM_TITLE(5), -271, 271, -351, 292, kNeverSold},
    {BONUS_ROOM_TITLE(6), -278, 278, -362, 285, kNeverSold},
    {BONUS_ROOM_TITLE(7), -278, 278, -362, 315, kNeverSold},
    {BONUS_ROOM_TITLE(8), -278, 278, -381, 355, kNeverSold},
    {BONUS_ROOM_TITLE(9), -278, 278, -362, 275, 999999999},
    {BONUS_ROOM_TITLE(10), -278, 278, -362, 295, kNeverSold},
    {BONUS_ROOM_TITLE(11), -262, 262, -365, 295, kNeverSold},
};

// ---- toy lists ----

namespace {

// A list is written as runs of consecutive toy numbers, first..last, in the order of the machine's toy viewer.
struct ToyRun {
    // Both ends are inclusive, so {10, 10} is a single toy.
    int first, last;
};

constexpr ToyRun kRuns1[] = {{1, 29}};
// The order of the runs is kept in the list, so toy 20 comes after 36 here. The runs hold 1 + 8 +
// 6 + 7 + 1 + 3 + 3 = 29 toys.
constexpr ToyRun kRuns2[] = {{10, 10}, {12, 19}, {21, 26}, {30, 36}, {20, 20}, {27, 29}, {37, 39}};
constexpr ToyRun kRuns3[] = {{41, 47}, {53, 57}, {40, 40}, {48, 52}};
constexpr ToyRun kRuns4[] = {{41, 47}, {58, 63}, {68, 70}, {72, 72}, {74, 74}, {48, 50}, {64, 67}, {71, 71}, {73, 73}};
constexpr ToyRun kRuns5[] = {{41, 47}, {58, 63}, {68, 70}, {72, 72}, {74, 80}, {96, 111}, {48, 50}, {64, 65},
                             {67, 67}, {71, 71}, {73, 73}, {81, 95}};
constexpr ToyRun kRuns6[] = {{122, 125}, {112, 121}};
// Machines may share toys: 112..121 is also in machine 6's list.
constexpr ToyRun kRuns7[] = {{126, 135}, {112, 121}, {136, 136}};
constexpr ToyRun kRuns8[] = {{137, 184}};
constexpr ToyRun kRuns9[] = {{188, 216}, {220, 229}};
constexpr ToyRun kRuns10[] = {{185, 219}};
// Only 8 toys, fewer than the machine's startToyCount of 24, so that count is not bounded by the
// length of the list.
constexpr ToyRun kRuns11[] = {{230, 237}};

// Takes the run array by reference as a template argument, so its length may differ per machine
// and its contents stay usable in constant expressions. An ordinary function parameter could not
// set the size of the returned array.
template <const auto& Runs>
constexpr auto expand()
{
    // The first pass only adds up the run lengths, since std::array needs its size before it can
    // be filled. For kRuns6 this gives 4 + 10 = 14.
    constexpr int count = [] {
        int n = 0;
        for (const ToyRun& run : Runs) n += run.last - run.first + 1;
        return n;
    }();
    std::array<int, count> toys{};
    int i = 0;
    // The second pass writes exactly count numbers as long as no run has last below first. Since
    // the lists are constexpr, a write past the end stops the build instead of corrupting memory.
    for (const ToyRun& run : Runs)
        for (int t = run.first; t <= run.last; ++t) toys[i++] = t;
    return toys;
}

// The arrays need static storage because the spans in machineToys point into them.
constexpr auto kList1 = expand<kRuns1>();
constexpr auto kList2 = expand<kRuns2>();
constexpr auto kList3 = expand<kRuns3>();
constexpr auto kList4 = expand<kRuns4>();
constexpr auto kList5 = expand<kRuns5>();
constexpr auto kList6 = expand<kRuns6>();
constexpr auto kList7 = expand<kRuns7>();
constexpr auto kList8 = expand<kRuns8>();
constexpr auto kList9 = expand<kRuns9>();
constexpr auto kList10 = expand<kRuns10>();
constexpr auto kList11 = expand<kRuns11>();

} // namespace

// Each span only views its list and carries that list's own length, which lets lists of 8 to 63
// toys share one table. The order must follow the machine numbers, and an omitted entry would
// become an empty span, breaking the promise that every list is non-empty.
constinit const std::span<const int> machineToys[kMachines] = {
    kList1, kList2, kList3, kList4, kList5, kList6, kList7, kList8, kList9, kList10, kList11,
};

} // namespace catalogue
