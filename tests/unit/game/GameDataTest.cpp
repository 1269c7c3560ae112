// The catalogue: language choice, fonts, grade and mass rules at their edges, the rows other code relies on,
// and the invariants that hold across every table.
#include "GameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <set>
#include <string>

namespace {

// Leaves the language as it found it: pinned to nothing, no device query.
class GameDataTest : public ::testing::Test {
protected:
    // The pinned language and the device query are static state that outlives a test. Some tests
    // install a query that captures their local variables by reference, so leaving it in place
    // would let a later getLang call read variables that no longer exist.
    void TearDown() override
    {
        GameData::useDeviceLanguage();
        GameData::setDeviceLanguageQuery(nullptr);
    }
};

// A machine number outside the catalogue gives an empty list, so the answer is then false.
bool inList(int machine, int toy)
{
    const auto list = GameData::machineToys(machine);
    return std::find(list.begin(), list.end(), toy) != list.end();
}

// Decodes UTF-8 strictly; false on any malformed sequence.
bool decodeUtf8(const std::string& s, std::vector<char32_t>& out)
{
    // The result is rebuilt from empty on each call, so one vector can serve many names. After a
    // false return it holds the characters decoded before the bad one.
    out.clear();
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        // The high bits of the lead byte give the number of continuation bytes, and the remaining
        // bits start the code point. The first syllable of toy 1's Korean name is EB AF B8: EB
        // announces two more bytes and leaves 0x0B, AF makes it 0x2EF, and B8 makes it 0xBBF8.
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // A continuation byte with no lead byte before it ends up here, as does any byte from
            // 0xF8 up.
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            // The length test comes first, so a sequence cut off at the end of the string is
            // rejected without reading past it.
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return true;
}

// The three ranges are the Unicode blocks for whole syllables, for single letters (Jamo) and for
// the compatibility Jamo.
bool isHangul(char32_t c) { return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F); }
// Covers the hiragana and katakana blocks, which include the long vowel mark. Kanji lie outside,
// so a name written only in kanji does not count as kana.
bool isKana(char32_t c) { return c >= 0x3040 && c <= 0x30FF; }

} // namespace

// ---- language and fonts ----

TEST_F(GameDataTest, LanguageCodesMapToIndex)
{
    // Only a two-letter code counts, in either case, alone or followed by a separator such as _ or
    // -. That is why "kor" and "k" fall back to English, and "jp", a country code and not a
    // language code, does too.
    const struct {
        const char* code;
        int index;
    } cases[] = {
        {"ko", 0}, {"ja", 1}, {"en", 2}, {"fr", 2}, {"zh", 2}, {"", 2},
        {"KO", 0}, {"Ja", 1}, {"ko_KR", 0}, {"ja-JP", 1}, {"ko_KR.UTF-8", 0}, {"ja_JP@euc", 1},
        {"kor", 2}, {"k", 2}, {"jp", 2}, {"C", 2}, {"POSIX", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameData::languageIndexForCode(c.code), c.index) << "code \"" << c.code << "\"";
    }
}

TEST_F(GameDataTest, DeviceLanguageIsAskedOnEveryCall)
{
    // Relies on no query being installed yet, which TearDown restores after each test.
    EXPECT_EQ(GameData::getLang(), LANG_ENGLISH) << "no device query counts as English";

    std::string device = "fr";
    int asked = 0;
    // The lambda holds both variables by reference, so changing device alters the next answer
    // without installing a new query. A cached language would fail the checks that follow.
    GameData::setDeviceLanguageQuery([&] {
        ++asked;
        return device;
    });
    EXPECT_EQ(GameData::getLang(), LANG_ENGLISH);
    EXPECT_EQ(GameData::getFont(), "fonts/Teko-Light.ttf");
    device = "ko";
    EXPECT_EQ(GameData::getLang(), LANG_KOREAN);
    device = "ja";
    EXPECT_EQ(GameData::getLang(), LANG_JAPANESE);
    // Three getLang calls and one getFont call have run since the query was installed, so four is
    // the least possible count. More is allowed, since one call may ask more than once.
    EXPECT_GE(asked, 4);
}

TEST_F(GameDataTest, PinnedLanguageWinsUntilReleased)
{
    GameData::setDeviceLanguageQuery([] { return std::string("ja"); });
    GameData::setLanguage(LANG_KOREAN);
    EXPECT_EQ(GameData::getLang(), LANG_KOREAN);
    GameData::setLanguage(LANG_ENGLISH);
    EXPECT_EQ(GameData::getLang(), LANG_ENGLISH);
    GameData::setLanguage(7);  // not a language: back to the device
    EXPECT_EQ(GameData::getLang(), LANG_JAPANESE);
    // The device language was already back in force after the 7, so a language is pinned again to
    // give useDeviceLanguage something to release.
    GameData::setLanguage(LANG_KOREAN);
    GameData::useDeviceLanguage();
    EXPECT_EQ(GameData::getLang(), LANG_JAPANESE);
}

TEST_F(GameDataTest, FontsFollowTheLanguage)
{
    const std::array<const char*, 3> fonts = {
        "fonts/BusanBada.ttf", "fonts/Spoqa Han Sans JP Regular_subset.ttf", "fonts/Teko-Light.ttf"};
    // The loop index is used both as language and as array position, so the literals must stay in
    // the order Korean, Japanese, English.
    for (int lang = 0; lang < 3; ++lang) {
        GameData::setLanguage(lang);
        EXPECT_EQ(GameData::getFont(), fonts[lang]) << "language " << lang;
        // Unlike getFont, the UI font stays the same in all three languages.
        EXPECT_EQ(GameData::getUIFont(), "fonts/Teko-Light.ttf") << "language " << lang;
    }
}

TEST_F(GameDataTest, LocalisedPicturesComeFromTheLanguageFolder)
{
    // English pictures live in the plain ui folder; only Korean and Japanese have a folder with a
    // suffix.
    const std::array<const char*, 3> paths = {"ui_kr/btn_start.png", "ui_jp/btn_start.png", "ui/btn_start.png"};
    for (int lang = 0; lang < 3; ++lang) {
        GameData::setLanguage(lang);
        EXPECT_EQ(GameData::getUIPath("btn_start.png"), paths[lang]) << "language " << lang;
    }
}

TEST_F(GameDataTest, NamesAndMessagesFollowTheLanguage)
{
    // nameOf and the one-argument label use the language in force at the moment of the call, so no
    // record has to be rebuilt after a switch.
    GameData::setLanguage(LANG_JAPANESE);
    EXPECT_STREQ(GameData::nameOf(*GameData::toy(1)), "ミッキー");
    EXPECT_STREQ(GameData::label(GameData::kMsgVideoCoinBoost), "動画を見てコイン充電2倍速");
    GameData::setLanguage(LANG_KOREAN);
    EXPECT_STREQ(GameData::nameOf(*GameData::crane(6)), "아이스크레인 ");
    GameData::setLanguage(LANG_ENGLISH);
    EXPECT_STREQ(GameData::nameOf(*GameData::room(1)), "Paper Box");
    EXPECT_STREQ(GameData::label(GameData::kMsgFeedbackRequest),
                 "Please let us know what a toy \nyou want to add to this game!");
}

TEST_F(GameDataTest, MessageTableIsCompleteAndBounded)
{
    for (int i = 0; i < GameData::kLabelCount; ++i) {
        // Asserted and not merely expected, because the string comparisons below read through
        // these pointers.
        ASSERT_NE(g_LabelData[i], nullptr) << "entry " << i;
    }
    EXPECT_STREQ(g_LabelData[0], "동영상 보고 2배 빠르게 코인 충전 하기");
    EXPECT_STREQ(g_LabelData[2], "Watch a video Ad and decrease\nthe speed of time for collecting coins by 50%.");
    EXPECT_STREQ(g_LabelData[6], "grabbaroo에 추가 되길\n원하는 인형을 적어주세요!\n업데이트에 참고 하겠습니다.");
    EXPECT_STREQ(g_LabelData[7], "追加を希望するコンテンツを\n書いていただければ\nアップデートの時、参考にします。");
    // The table is flat, with three languages per message, so an entry is found at message * 3 +
    // language: message 2 in English is 2 * 3 + 2 = 8.
    EXPECT_STREQ(GameData::label(2, LANG_ENGLISH), g_LabelData[8]);
    EXPECT_STREQ(GameData::label(-1, LANG_ENGLISH), "");
    EXPECT_STREQ(GameData::label(50, LANG_KOREAN), "");
    // Language 3 needs its own check. Put into the index formula, it would give entry 3, which is
    // a valid entry but belongs to the next message.
    EXPECT_STREQ(GameData::label(0, 3), "");
}

// ---- grade and masses ----

TEST_F(GameDataTest, GradeBoundaries)
{
    // Each band is tested on both sides of its limit: 30 and 31, 45 and 46, 100 and 101, 150 and
    // 151. The lowest and highest grades are open ended, so negative values give 1 and INT_MAX
    // gives 5.
    const std::array<std::pair<int, int>, 12> cases = {{
        {-5, 1}, {0, 1}, {30, 1}, {31, 2}, {45, 2}, {46, 3}, {100, 3}, {101, 4}, {150, 4}, {151, 5}, {170, 5},
        {INT_MAX, 5},
    }};
    for (const auto& [value, grade] : cases) {
        EXPECT_EQ(GameData::ToyGrade(value), grade) << "cube value " << value;
    }
}

TEST_F(GameDataTest, GradeSpreadOverTheCatalogue)
{
    // Six slots let the grade serve directly as the index; slot 0 stays empty.
    std::array<int, 6> real{}, all{};
    for (int t = 1; t <= GameData::kToyCount; ++t) {
        const int grade = GameData::ToyGrade(GameData::toy(t)->cubeValue);
        // The two assertions must come before the counting, since a grade outside 1 to 5 could
        // write past the array.
        ASSERT_GE(grade, 1);
        ASSERT_LE(grade, 5);
        ++all[grade];
        if (t <= GameData::kRealToyCount) {
            ++real[grade];
        }
    }
    // The 63 placeholders (value 30) all land in grade 1.
    EXPECT_EQ(real, (std::array<int, 6>{0, 74, 75, 43, 33, 12}));
    // The real toys add up to 74 + 75 + 43 + 33 + 12 = 237. Only grade 1 grows in the full count,
    // from 74 to 137, and the total becomes 300.
    EXPECT_EQ(all, (std::array<int, 6>{0, 137, 75, 43, 33, 12}));
}

TEST_F(GameDataTest, ToyMass)
{
    // The mass is three times the value plus 30, so 35 gives 105 + 30 = 135. It is not held at
    // zero: -11 gives -3.
    const std::array<std::pair<int, float>, 7> cases = {{
        {30, 120.0f}, {35, 135.0f}, {1, 33.0f}, {-11, -3.0f}, {0, 30.0f}, {-10, 0.0f}, {170, 540.0f},
    }};
    for (const auto& [value, mass] : cases) {
        EXPECT_EQ(GameData::ToyMass(value), mass) << "cube value " << value;
    }
    // No overflow at the extremes: 3 v + 30 exactly, then rounded to float.
    EXPECT_EQ(GameData::ToyMass(INT_MAX), static_cast<float>(3.0 * INT_MAX + 30));
    // Three times INT_MIN does not fit in an int, so the expected value is computed in double and
    // only then narrowed to float.
    EXPECT_EQ(GameData::ToyMass(INT_MIN), static_cast<float>(3.0 * INT_MIN + 30));
}

TEST_F(GameDataTest, CraneLevelMass)
{
    // The added mass is base * 0.3 * (level - 1). Level 1 adds nothing, level 5 on a base of 120
    // adds 144, and level 0 goes negative. The expected values are worked out in double and
    // narrowed once, because they are compared for exact equality.
    const struct {
        int level;
        float base;
        float mass;
    } cases[] = {
        {1, 60.0f, 0.0f},
        {2, 100.0f, static_cast<float>(100.0 * 0.3 * 1)},
        {5, 120.0f, static_cast<float>(120.0 * 0.3 * 4)},
        {3, 12.5f, static_cast<float>(12.5 * 0.3 * 2)},
        {0, 80.0f, static_cast<float>(80.0 * 0.3 * -1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameData::CraneLvMass(c.level, c.base), c.mass) << "level " << c.level << " base " << c.base;
    }
    // The rows above repeat the formula, so this one compares with a plain number, within a
    // tolerance because 0.3 has no exact binary form.
    EXPECT_NEAR(GameData::CraneLvMass(2, 100.0f), 30.0f, 1e-5f);
    // The subtraction of 1 has to happen in double; INT_MIN - 1 would overflow an int.
    EXPECT_EQ(GameData::CraneLvMass(INT_MIN, 1.0f), static_cast<float>(0.3 * (static_cast<double>(INT_MIN) - 1)));
}

TEST_F(GameDataTest, CraneFailMassTruncatesTowardZero)
{
    // Each failure raises the base by a tenth and adds a flat 3, and the sum is then cut to an
    // integer. With a base of 0 only the flat part is left, so four failures give 12.
    const struct {
        int fails;
        float base;
        int mass;
    } cases[] = {
        {0, 12.9f, 12},    // no failures: the integer part of the base
        {2, 10.0f, 18},    // 10 * 1.2 + 6
        {1, 9.5f, 13},     // 10.45 + 3 = 13.45
        {0, -12.9f, -12},  // toward zero, not down
        {4, 0.0f, 12},
        {10, 50.0f, 130},  // 50 * 2.0 + 30
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameData::CraneFailMass(c.fails, c.base), c.mass) << "fails " << c.fails << " base " << c.base;
    }
    // Converting a float that is out of range to int is undefined in C++, so the result must be
    // held at the int limits before the conversion.
    EXPECT_EQ(GameData::CraneFailMass(INT_MAX, 1e30f), INT_MAX);
    EXPECT_EQ(GameData::CraneFailMass(INT_MAX, -1e30f), INT_MIN);
}

// ---- rows other code relies on ----

TEST_F(GameDataTest, QuotedToyRows)
{
    // A null Korean name means that the Korean and Japanese names of that row are not compared.
    // The empty strings of toys 238 and 300 are real expectations: placeholder rows have no
    // Japanese or English name.
    const struct {
        int toy;
        const char* ko;
        const char* ja;
        const char* en;
        int cubes;
        int kind;
    } rows[] = {
        {1, "미키", "ミッキー", "Micky", 30, 1},
        {4, "루시", "ルーシー", "Lucy", 100, 2},
        {22, "미식축구", "アメリカンフットボール ", "Football Player", 34, 1},
        {91, "지크", "ジーク", "Zeke", 170, 2},
        {230, "코기", "コーギー", "Corgi", 22, 2},
        {235, "풍선", "風船", "Balloon", 4, 1},
        {237, nullptr, nullptr, "Eagle", 12, 1},
        {238, "미키", "", "", 30, 1},
        {300, "미키", "", "", 30, 1},
    };
    for (const auto& r : rows) {
        const stToyData* toy = GameData::toy(r.toy);
        // A missing row ends the test here, before the pointer is read.
        ASSERT_NE(toy, nullptr) << "toy " << r.toy;
        if (r.ko) {  // a row quoted in full
            EXPECT_STREQ(toy->name[LANG_KOREAN], r.ko) << "toy " << r.toy;
            EXPECT_STREQ(toy->name[LANG_JAPANESE], r.ja) << "toy " << r.toy;
        }
        EXPECT_STREQ(toy->name[LANG_ENGLISH], r.en) << "toy " << r.toy;
        EXPECT_EQ(toy->cubeValue, r.cubes) << "toy " << r.toy;
        EXPECT_EQ(toy->kind, r.kind) << "toy " << r.toy;
    }
    EXPECT_EQ(GameData::toy(0), nullptr);
    EXPECT_EQ(GameData::toy(301), nullptr);
    EXPECT_EQ(GameData::toy(-1), nullptr);
    // Numbers start at 1 and table positions at 0. The returned pointer leads into the table
    // itself and is not a copy, so the addresses can be compared.
    EXPECT_EQ(GameData::toy(1), &g_ToyData[0]);
    EXPECT_EQ(GameData::toy(300), &g_ToyData[299]);
}

TEST_F(GameDataTest, QuotedCraneMachineAndRoomValues)
{
    EXPECT_STREQ(GameData::crane(1)->name[LANG_KOREAN], "grabbaroo 크레인");
    EXPECT_STREQ(GameData::crane(2)->name[LANG_JAPANESE], "メカンクレーン");
    EXPECT_STREQ(GameData::crane(10)->name[LANG_ENGLISH], "Brown Bear");
    EXPECT_EQ(GameData::crane(9)->power, 120);
    EXPECT_EQ(GameData::crane(5)->power, 40);
    EXPECT_EQ(GameData::crane(0), nullptr);
    EXPECT_EQ(GameData::crane(11), nullptr);

    const stMachineData* m2 = GameData::machine(2);
    EXPECT_EQ(m2->unlockPrice, 10000);
    // The colours are copied into std::array so that one check compares all three channels and
    // prints them when it fails.
    EXPECT_EQ((std::array<int, 3>{m2->colorB[0], m2->colorB[1], m2->colorB[2]}), (std::array<int, 3>{37, 37, 37}));
    const stMachineData* m11 = GameData::machine(11);
    EXPECT_EQ((std::array<int, 3>{m11->colorA[0], m11->colorA[1], m11->colorA[2]}),
              (std::array<int, 3>{225, 45, 126}));
    EXPECT_EQ(m11->startToyCount, 24);
    EXPECT_EQ(m11->restockLevel, 10);
    EXPECT_EQ(m11->missionCount, 16);
    EXPECT_EQ(GameData::machine(7)->restockLevel, 5);
    EXPECT_EQ(GameData::machine(0), nullptr);
    EXPECT_EQ(GameData::machine(12), nullptr);

    const stRoomData* r1 = GameData::room(1);
    EXPECT_STREQ(r1->name[LANG_JAPANESE], "紙箱");
    // Exact comparison of floats is fine here, as whole numbers of this size are stored without
    // rounding.
    EXPECT_EQ((std::array<float, 4>{r1->xMin, r1->xMax, r1->yMin, r1->yMax}),
              (std::array<float, 4>{-280, 280, -376, 380}));
    EXPECT_EQ(GameData::room(3)->price, 500);
    EXPECT_EQ(GameData::room(8)->price, 30000);
    // Nine nines still leave room in an int for the room number that the shop order adds:
    // 999999999 + 19 is below 2147483647.
    EXPECT_EQ(GameData::room(19)->price, 999999999);
    EXPECT_EQ(GameData::room(13)->xMax, 308.0f);
    EXPECT_EQ(GameData::room(0), nullptr);
    EXPECT_EQ(GameData::room(22), nullptr);
}

TEST_F(GameDataTest, BonusRoomsAreNamedAfterTheirMachine)
{
    for (int m = 1; m <= GameData::kMachineCount; ++m) {
        const stMachineData* machine = GameData::machine(m);
        // Each machine is tied to its bonus room only by this fixed offset between their numbers,
        // so inserting or moving a row in either table breaks the pairing.
        const stRoomData* room = GameData::room(m + GameData::kBonusRoomOffset);
        // Only the Korean name carries a prefix; the Japanese and English names must equal the
        // machine's own.
        EXPECT_EQ(std::string(room->name[LANG_KOREAN]), std::string("특전 - ") + machine->name[LANG_KOREAN])
            << "machine " << m;
        EXPECT_STREQ(room->name[LANG_JAPANESE], machine->name[LANG_JAPANESE]) << "machine " << m;
        EXPECT_STREQ(room->name[LANG_ENGLISH], machine->name[LANG_ENGLISH]) << "machine " << m;
        EXPECT_GE(room->price, 99999999) << "a bonus room is never sold";
    }
    // A set drops repeated titles, so two machines with the same English name would leave fewer
    // than eleven entries.
    std::set<std::string> titles;
    for (const stMachineData& machine : g_MachineData) {
        titles.insert(machine.name[LANG_ENGLISH]);
    }
    EXPECT_EQ(titles.size(), 11u) << "every machine is a world of its own";
}

// ---- machine toy lists ----

TEST_F(GameDataTest, MachineListSizesAndOrder)
{
    // The sizes add up to 331, more than the 237 real toys, because a toy may be listed by several
    // machines.
    const std::array<size_t, 11> sizes = {29, 29, 18, 27, 63, 14, 21, 48, 39, 35, 8};
    for (int m = 1; m <= GameData::kMachineCount; ++m) {
        EXPECT_EQ(GameData::machineToys(m).size(), sizes[m - 1]) << "machine " << m;
    }
    // The viewer order is not numeric: each of these lists starts or ends away from its smallest number.
    EXPECT_EQ(GameData::machineToys(2).front(), 10);
    EXPECT_EQ(GameData::machineToys(2)[1], 12);
    EXPECT_EQ(GameData::machineToys(2).back(), 39);
    EXPECT_EQ(GameData::machineToys(3)[12], 40);
    EXPECT_EQ(GameData::machineToys(5).back(), 95);
    EXPECT_EQ(GameData::machineToys(6).front(), 122);
    EXPECT_EQ(GameData::machineToys(7).back(), 136);
    // A machine number on either side of the valid range gives an empty list, so callers can loop
    // over the result without a check.
    EXPECT_TRUE(GameData::machineToys(0).empty());
    EXPECT_TRUE(GameData::machineToys(12).empty());
}

TEST_F(GameDataTest, MachineListMembership)
{
    for (int m = 1; m <= GameData::kMachineCount; ++m) {
        // Comparing with m == 1 checks both directions at once: machine 1 must list the toy and
        // the other machines must not.
        EXPECT_EQ(inList(m, 11), m == 1) << "toy 11, machine " << m;
    }
    EXPECT_TRUE(inList(4, 66));
    EXPECT_FALSE(inList(5, 66));
    // These seven toys are shared by three machines, so a toy number alone does not tell which
    // machine it came from.
    for (int t = 41; t <= 47; ++t) {
        EXPECT_TRUE(inList(3, t) && inList(4, t) && inList(5, t)) << "toy " << t;
    }
}

TEST_F(GameDataTest, ListsHoldEveryRealToyAndNoPlaceholder)
{
    std::set<int> covered;
    for (int m = 1; m <= GameData::kMachineCount; ++m) {
        const auto list = GameData::machineToys(m);
        // Duplicates are looked for within one list only; the same toy on two machines is allowed.
        std::set<int> unique(list.begin(), list.end());
        EXPECT_EQ(unique.size(), list.size()) << "machine " << m << " lists a toy twice";
        for (int t : list) {
            EXPECT_GE(t, 1) << "machine " << m;
            EXPECT_LE(t, GameData::kRealToyCount) << "machine " << m;
        }
        covered.insert(unique.begin(), unique.end());
    }
    // Counting is enough: the loop has checked that each number lies between 1 and kRealToyCount,
    // so that many distinct numbers leave none out.
    EXPECT_EQ(covered.size(), static_cast<size_t>(GameData::kRealToyCount));
}

// ---- invariants across the tables ----

TEST_F(GameDataTest, EveryRealNameIsPresentValidAndInItsScript)
{
    std::vector<char32_t> cps;
    // Taking a reference to an array of exactly three pointers makes a table with another number
    // of languages fail to compile. A failed ASSERT leaves only this lambda, so the loops below go
    // on to the next row.
    auto check = [&](const char* const (&names)[3], const std::string& what) {
        for (int lang = 0; lang < 3; ++lang) {
            ASSERT_NE(names[lang], nullptr) << what;
            EXPECT_GT(std::strlen(names[lang]), 0u) << what << " language " << lang;
            ASSERT_TRUE(decodeUtf8(names[lang], cps)) << what << " language " << lang;
            for (char32_t c : cps) {
                // The script checks only forbid foreign letters and do not demand native ones,
                // since a valid Korean name may contain Latin letters and a Japanese one may be
                // all kanji.
                EXPECT_FALSE(lang != LANG_KOREAN && isHangul(c)) << what << " language " << lang << " has Hangul";
                EXPECT_FALSE(lang != LANG_JAPANESE && isKana(c)) << what << " language " << lang << " has kana";
            }
        }
    };
    // Stops at the real toys, because the empty placeholder names would fail the length check.
    for (int t = 1; t <= GameData::kRealToyCount; ++t) {
        check(GameData::toy(t)->name, "toy " + std::to_string(t));
    }
    for (int m = 1; m <= GameData::kMachineCount; ++m) {
        check(GameData::machine(m)->name, "machine " + std::to_string(m));
    }
    for (int c = 1; c <= GameData::kCraneCount; ++c) {
        check(GameData::crane(c)->name, "crane " + std::to_string(c));
    }
    for (int r = 1; r <= GameData::kRoomCount; ++r) {
        check(GameData::room(r)->name, "room " + std::to_string(r));
    }
}

TEST_F(GameDataTest, RowValuesAreInRange)
{
    // Unlike the name check, this covers the placeholders too, so they also need a positive value
    // and a valid kind.
    for (int t = 1; t <= GameData::kToyCount; ++t) {
        const stToyData* toy = GameData::toy(t);
        EXPECT_GT(toy->cubeValue, 0) << "toy " << t;
        EXPECT_TRUE(toy->kind == 1 || toy->kind == 2) << "toy " << t;
    }
    for (int m = 1; m <= GameData::kMachineCount; ++m) {
        const stMachineData* machine = GameData::machine(m);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(machine->colorA[i] >= 0 && machine->colorA[i] <= 255) << "machine " << m;
            EXPECT_TRUE(machine->colorB[i] >= 0 && machine->colorB[i] <= 255) << "machine " << m;
        }
        // A restock must leave room to refill, and the mission must be reachable.
        EXPECT_LT(machine->restockLevel, machine->startToyCount) << "machine " << m;
        EXPECT_GT(machine->missionCount, 0) << "machine " << m;
        // Zero is allowed, unlike for the mission count, so a machine may cost nothing to unlock.
        EXPECT_GE(machine->unlockPrice, 0) << "machine " << m;
    }
    for (int r = 1; r <= GameData::kRoomCount; ++r) {
        const stRoomData* room = GameData::room(r);
        // The comparison is strict, so each room has an area larger than zero.
        EXPECT_LT(room->xMin, room->xMax) << "room " << r;
        EXPECT_LT(room->yMin, room->yMax) << "room " << r;
        // Comparing two booleans tests both directions: the four listed rooms must be free and
        // every other room must have a price.
        EXPECT_EQ(room->price == 0, r == 1 || r == 2 || r == 9 || r == 10) << "room " << r;
    }
}
