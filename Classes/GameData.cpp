// Machines, cranes, rooms and messages, the machines' toy lists, and the language, font, grade and mass rules.
// (The toy table lives in GameDataToys.cpp.)
#include "GameData.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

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

#define MACHINE_TITLE(m) {MACHINE##m##_KO, MACHINE##m##_JA, MACHINE##m##_EN}
#define BONUS_ROOM_TITLE(m) {"특전 - " MACHINE##m##_KO, MACHINE##m##_JA, MACHINE##m##_EN}

const stMachineData g_MachineData[11] = {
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

const stCraneData2 g_CraneData[10] = {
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

const stRoomData g_RoomData[21] = {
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

#define NO_MESSAGE "", "", ""
#define TEN_NO_MESSAGES NO_MESSAGE, NO_MESSAGE, NO_MESSAGE, NO_MESSAGE, NO_MESSAGE, \
                        NO_MESSAGE, NO_MESSAGE, NO_MESSAGE, NO_MESSAGE, NO_MESSAGE

// 50 messages of three languages; only the video offer (0) and the feedback request (2) are written yet.
const char* const g_LabelData[150] = {
    // 0: the rewarded-video offer of the faster coin refill
    "동영상 보고 2배 빠르게 코인 충전 하기",
    "動画を見てコイン充電2倍速",
    "Watch a video Ad and decrease\nthe speed of time for collecting coins by 50%.",
    // 1
    NO_MESSAGE,
    // 2: the feedback request
    "grabbaroo에 추가 되길\n원하는 인형을 적어주세요!\n업데이트에 참고 하겠습니다.",
    "追加を希望するコンテンツを\n書いていただければ\nアップデートの時、参考にします。",
    "Please let us know what a toy \nyou want to add to this game!",
    // 3..49
    NO_MESSAGE, NO_MESSAGE, NO_MESSAGE, NO_MESSAGE, NO_MESSAGE, NO_MESSAGE, NO_MESSAGE,
    TEN_NO_MESSAGES, TEN_NO_MESSAGES, TEN_NO_MESSAGES, TEN_NO_MESSAGES,
};

// ---- toy lists ----

namespace {

struct ToyRun {
    int first, last;
};

std::vector<int> expand(std::initializer_list<ToyRun> runs)
{
    std::vector<int> toys;
    for (const ToyRun& run : runs) {
        for (int t = run.first; t <= run.last; ++t) {
            toys.push_back(t);
        }
    }
    return toys;
}

// Built on first use: the order of each list is the order of the machine's toy viewer.
const std::vector<int>& toyList(int machine)
{
    static const std::vector<int> lists[GameData::kMachineCount] = {
        expand({{1, 29}}),
        expand({{10, 10}, {12, 19}, {21, 26}, {30, 36}, {20, 20}, {27, 29}, {37, 39}}),
        expand({{41, 47}, {53, 57}, {40, 40}, {48, 52}}),
        expand({{41, 47}, {58, 63}, {68, 70}, {72, 72}, {74, 74}, {48, 50}, {64, 67}, {71, 71}, {73, 73}}),
        expand({{41, 47}, {58, 63}, {68, 70}, {72, 72}, {74, 80}, {96, 111}, {48, 50}, {64, 65}, {67, 67},
                {71, 71}, {73, 73}, {81, 95}}),
        expand({{122, 125}, {112, 121}}),
        expand({{126, 135}, {112, 121}, {136, 136}}),
        expand({{137, 184}}),
        expand({{188, 216}, {220, 229}}),
        expand({{185, 219}}),
        expand({{230, 237}}),
    };
    return lists[machine - 1];
}

// ---- language ----

struct LanguageState {
    int pinned = -1;
    std::function<std::string()> query;
};

LanguageState& languageState()
{
    static LanguageState state;
    return state;
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

int GameData::languageIndexForCode(std::string_view code)
{
    // Only the primary subtag counts: "ko", "ko_KR" and "ko-KR.UTF-8" are all Korean.
    const size_t end = code.find_first_of("_-.@");
    const std::string_view primary = code.substr(0, end);
    if (primary.size() != 2) {
        return LANG_ENGLISH;
    }
    const char a = lower(primary[0]);
    const char b = lower(primary[1]);
    if (a == 'k' && b == 'o') {
        return LANG_KOREAN;
    }
    if (a == 'j' && b == 'a') {
        return LANG_JAPANESE;
    }
    return LANG_ENGLISH;
}

int GameData::getLang()
{
    LanguageState& state = languageState();
    if (state.pinned >= 0) {
        return state.pinned;
    }
    if (!state.query) {
        return LANG_ENGLISH;
    }
    return languageIndexForCode(state.query());
}

void GameData::setDeviceLanguageQuery(std::function<std::string()> query)
{
    languageState().query = std::move(query);
}

void GameData::setLanguage(int index)
{
    languageState().pinned = (index >= LANG_KOREAN && index <= LANG_ENGLISH) ? index : -1;
}

// ---- fonts ----

std::string GameData::getUIPath(const std::string& name)
{
    switch (getLang()) {
    case LANG_KOREAN:
        return "ui_kr/" + name;
    case LANG_JAPANESE:
        return "ui_jp/" + name;
    default:
        return "ui/" + name;
    }
}

std::string GameData::getFont()
{
    switch (getLang()) {
    case LANG_KOREAN:
        return "fonts/BusanBada.ttf";
    case LANG_JAPANESE:
        return "fonts/Spoqa Han Sans JP Regular_subset.ttf";
    default:
        return "fonts/Teko-Light.ttf";
    }
}

std::string GameData::getUIFont()
{
    return "fonts/Teko-Light.ttf";
}

// ---- grade and masses ----

int GameData::ToyGrade(int cubeValue)
{
    if (cubeValue <= 30) {
        return 1;
    }
    if (cubeValue <= 45) {
        return 2;
    }
    if (cubeValue <= 100) {
        return 3;
    }
    if (cubeValue <= 150) {
        return 4;
    }
    return 5;
}

float GameData::ToyMass(int cubeValue)
{
    // 64-bit so an absurd value cannot overflow; C++ division already truncates toward zero.
    const int64_t sum = 6 * static_cast<int64_t>(cubeValue) + 60;
    return static_cast<float>(sum / 2);
}

float GameData::CraneLvMass(int level, float base)
{
    return static_cast<float>(static_cast<double>(base) * 0.3 * (static_cast<double>(level) - 1.0));
}

int GameData::CraneFailMass(int failCount, float base)
{
    const double n = failCount;
    const double mass = static_cast<double>(base) * (n * 0.1 + 1.0) + 3.0 * n;
    // Converting a value outside int is undefined; such masses saturate instead.
    if (std::isnan(mass)) {
        return 0;
    }
    if (mass >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (mass <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(mass);
}

// ---- rows by number ----

const stToyData* GameData::toy(int number)
{
    return (number >= 1 && number <= kToyCount) ? &g_ToyData[number - 1] : nullptr;
}

const stMachineData* GameData::machine(int number)
{
    return (number >= 1 && number <= kMachineCount) ? &g_MachineData[number - 1] : nullptr;
}

const stCraneData2* GameData::crane(int number)
{
    return (number >= 1 && number <= kCraneCount) ? &g_CraneData[number - 1] : nullptr;
}

const stRoomData* GameData::room(int number)
{
    return (number >= 1 && number <= kRoomCount) ? &g_RoomData[number - 1] : nullptr;
}

std::span<const int> GameData::machineToys(int machine)
{
    if (machine < 1 || machine > kMachineCount) {
        return {};
    }
    return toyList(machine);
}

const char* GameData::label(int message)
{
    return label(message, getLang());
}

const char* GameData::label(int message, int lang)
{
    if (message < 0 || message >= kLabelCount / 3 || lang < LANG_KOREAN || lang > LANG_ENGLISH) {
        return "";
    }
    return g_LabelData[3 * message + lang];
}
