// The game's view of the catalogue (toys, machines, cranes and rooms, from catalogue/), its messages in Korean,
// Japanese and English, the device-language index, the fonts, the toy grade and the mass rules the play scene
// builds on. The tables are constant-initialised global arrays: usable before main() and never written.
#pragma once

#include "catalogue/Catalogue.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

// Every localised name is three UTF-8 strings picked by the language index.
enum GameLanguage {
    LANG_KOREAN = catalogue::kKorean,
    LANG_JAPANESE = catalogue::kJapanese,
    LANG_ENGLISH = catalogue::kEnglish,  // English and every other device language
};

// The catalogue's rows under the names the game has always used for them.
using stToyData = catalogue::Toy;
using stMachineData = catalogue::Machine;
using stCraneData2 = catalogue::Crane;
using stRoomData = catalogue::Room;

// Row n - 1 describes item n (items are numbered from 1 everywhere).
inline constexpr const stToyData (&g_ToyData)[catalogue::kToySlots] = catalogue::toys;
inline constexpr const stMachineData (&g_MachineData)[catalogue::kMachines] = catalogue::machines;
inline constexpr const stCraneData2 (&g_CraneData)[catalogue::kCranes] = catalogue::cranes;
inline constexpr const stRoomData (&g_RoomData)[catalogue::kRooms] = catalogue::rooms;

// Message k in language l is entry 3k + l; entries without a message are "" (never null).
extern const char* const g_LabelData[150];

class GameData {
public:
    static constexpr int kToyCount = catalogue::kToySlots;
    static constexpr int kRealToyCount = catalogue::kRealToys;
    static constexpr int kMachineCount = catalogue::kMachines;
    static constexpr int kCraneCount = catalogue::kCranes;
    static constexpr int kRoomCount = catalogue::kRooms;
    static constexpr int kLabelCount = 150;
    static constexpr int kBonusRoomOffset = catalogue::kBonusRoomOffset;

    // Message numbers the game shows (entry 3k + language).
    static constexpr int kMsgVideoCoinBoost = 0;   // the faster-refill video offer (entries 0..2)
    static constexpr int kMsgFeedbackRequest = 2;  // the review popup's request (entries 6..8)

    // The current language index: a pinned index if one is set, else the device language asked on every call.
    static int getLang();
    // The entry of a table in Korean, Japanese and English for the current language.
    template <class Text> static const Text& inLanguage(const Text (&byLanguage)[3])
    {
        const int lang = getLang();
        return byLanguage[lang >= 0 && lang <= 2 ? lang : LANG_ENGLISH];
    }
    // "ko" -> 0, "ja" -> 1, anything else -> 2. Case-insensitive; a region suffix ("ko_KR", "ja-JP") is ignored.
    static int languageIndexForCode(std::string_view code);
    // Where getLang() asks for the device's two-letter language code; the application wires the engine's query.
    // With none set the device counts as English.
    static void setDeviceLanguageQuery(std::function<std::string()> query);
    // Pins the language index (0..2) regardless of the device; any other value returns to the device language.
    static void setLanguage(int index);
    static void useDeviceLanguage() { setLanguage(-1); }

    // Font for localised text: BusanBada (Korean), Spoqa Han Sans JP (Japanese), Teko-Light otherwise.
    static std::string getFont();
    // Font for counters and fixed labels: always Teko-Light.
    static std::string getUIFont();
    // A language-dependent picture: "ui_kr/" (Korean), "ui_jp/" (Japanese) or "ui/" (every other language) + name.
    static std::string getUIPath(const std::string& name);

    // Grade 1..5 from a toy's cube value: <=30, 31..45, 46..100, 101..150, >150.
    static int ToyGrade(int cubeValue);
    // (6 v + 60) / 2, integer division truncating toward zero.
    static float ToyMass(int cubeValue);
    // p * 0.3 * (level - 1) in double precision.
    static float CraneLvMass(int level, float base);
    // m * (n * 0.1 + 1.0) + 3 n in double precision, truncated toward zero.
    static int CraneFailMass(int failCount, float base);

    // Rows by number; null outside the numbering (toys 1..300, machines 1..11, cranes 1..10, rooms 1..21).
    static const stToyData* toy(int number);
    static const stMachineData* machine(int number);
    static const stCraneData2* crane(int number);
    static const stRoomData* room(int number);

    // The toy numbers of machine 1..11 in the order of its toy viewer; empty outside 1..11.
    static std::span<const int> machineToys(int machine);

    // Message k in the current language, or in a given language; "" when out of range.
    static const char* label(int message);
    static const char* label(int message, int lang);

    // A row's name in the current language (any row with name[3]).
    template <class Row>
    static const char* nameOf(const Row& row) { return row.name[getLang()]; }
};
