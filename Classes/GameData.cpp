// The messages, and the language, font, grade and mass rules. (Toys, machines, cranes and rooms are the
// catalogue's.)
#include "GameData.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

// Answers questions about language, localised text, fonts, toy grades, masses and catalogue rows
// from constant tables. The mutable state is one language record with a pinned index and a device
// query. getLang() reads it afresh on each call, and the picture path, the localised font and the
// message lookup go through getLang(), so a change shows in the next lookup. Toys, machines,
// cranes and rooms are numbered from 1 but messages from 0, and a number out of range gives null,
// an empty span or "" instead of an out-of-bounds read.
#define NO_MESSAGE "", "", ""
// Messages 3..49 are seven single triples and four blocks of ten: 9 + 21 + 120 entries fill the
// 150. One triple too few would still compile and leave null pointers at the end instead of "".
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

namespace {

// ---- language ----

struct LanguageState {
    // -1 means nothing is pinned; 0 is a real language, so the test is >= 0.
    int pinned = -1;
    std::function<std::string()> query;
};

// A function-local static is built on first use, so a call during another file's static
// initialisation finds it ready.
LanguageState& languageState()
{
    static LanguageState state;
    return state;
}

// ASCII letters only and independent of the C locale; other bytes pass through unchanged.
char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

int GameData::languageIndexForCode(std::string_view code)
{
    // Only the primary subtag counts: "ko", "ko_KR" and "ko-KR.UTF-8" are all Korean.
    const size_t end = code.find_first_of("_-.@");
    // Without a separator end is npos and substr() takes the whole code. An empty code gives an
    // empty subtag and so English.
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
    // setLanguage(7) and setLanguage(-1) both remove the pin.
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
    // The first limit that holds decides, so 31 fails the first test and gets grade 2; zero and
    // negative values get grade 1.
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
    // The sum is even for every int, so halving loses nothing: 25 gives 210 / 2 = 105.
    return static_cast<float>(sum / 2);
}

float GameData::CraneLvMass(int level, float base)
{
    // Level 1 adds nothing; level 3 on a base of 10 adds about 6. Level 0 would give a negative
    // mass.
    return static_cast<float>(static_cast<double>(base) * 0.3 * (static_cast<double>(level) - 1.0));
}

int GameData::CraneFailMass(int failCount, float base)
{
    const double n = failCount;
    // Five failures on a base of 10 give 10 * 1.5 + 15 = 30.
    const double mass = static_cast<double>(base) * (n * 0.1 + 1.0) + 3.0 * n;
    // Converting a value outside int is undefined; such masses saturate instead.
    if (std::isnan(mass)) {
        // NaN fails both range comparisons below, so without its own test it would reach the cast.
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
    return catalogue::machineToys[machine - 1];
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
    // Message 2 in Japanese is entry 3 * 2 + 1 = 7.
    return g_LabelData[3 * message + lang];
}
