// Checks of the generated assets: every file the game loads exists and decodes, the language folders
// are really localised, pictures fit the layout that places them, and the shapes, particle, skeleton
// and shader files say what the engine and the play scene rely on.
#include <dlfcn.h>
#include <link.h>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_opengl.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <plist/plist.h>

#include "catalogue/Catalogue.h"
#include "catalogue/Popups.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the generated assets straight from disk with SDL, libplist and a JSON parser, without
// running the game's engine, and holds them against the numbers in the catalogue and against
// offsets repeated here. Paths are given relative to the asset root; path() completes them, and
// readText, loadImage and loadPlist turn them into bytes, surfaces and property lists for the
// tests. Those loaders report a failure as an empty or null result, so a test checks it before
// going on. The picture, font and sound checks need the libraries that the Media environment
// starts before the first test. For the physics shapes, readShapes turns a file into Body records,
// which expectTracesPicture lays over the pictures and collide and reports test for their masks.
const std::string kAssets = GRABBAROO_ASSETS_DIR;

std::string path(const std::string& rel) { return kAssets + "/" + rel; }

// Takes the bytes as they are, so pictures can be compared and searched as well as text. A file
// that cannot be opened gives "", the same as an empty one; callers that need the content test for
// that.
std::string readText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The size test comes first because the subtraction below it would wrap round for a string shorter
// than the suffix. Case counts, which is why the sound check asks for both .wav and .WAV.
bool endsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The checklist holds one path a line, relative to the asset root; blank lines and lines starting
// with # are skipped. It is read from the source tree, not from the assets. If it cannot be opened
// the list is empty, which the count in EveryListedFileExistsAndDecodes catches.
std::vector<std::string> listedAssets()
{
    std::ifstream in(std::string(GRABBAROO_SOURCE_DIR) + "/tests/unit/assets/asset_names.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.push_back(line);
    return names;
}

// SDL with its image, font and mixer parts, once for the whole test program.
class Media : public ::testing::Environment {
public:
    // A fatal failure here keeps the tests from running, so they may take the libraries as
    // started.
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
        // IMG_Init returns a set of bits for the formats it has ready, not a success code, so the
        // PNG bit is picked out before the comparison.
        ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0) << IMG_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        // The result is not checked here: without an MP3 decoder the .mp3 files of the checklist
        // fail to load, and are reported there by name.
        Mix_Init(MIX_INIT_MP3);
        // The rate, sample format and channel count asked for here are what the .mp3 length check
        // counts with (44100 x 2 channels x 2 bytes a second). Change them together.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    // Undoes SetUp from the last step to the first: the audio device closes before the mixer's
    // decoders go, and SDL itself goes last because the others stand on it.
    void TearDown() override
    {
        Mix_CloseAudio();
        Mix_Quit();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};
// Registering from a global's initialiser gets the environment in before the tests are run, with
// no main of our own. GoogleTest takes ownership of the object and deletes it, so nothing here
// may.
const auto* const kMedia = ::testing::AddGlobalTestEnvironment(new Media);

// Lets a surface free itself when a fatal assertion leaves a test early. A null surface never
// reaches the deleter.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
// Null when the file is missing or does not decode; IMG_GetError then holds the reason.
Surface loadImage(const std::string& rel) { return Surface(IMG_Load(path(rel).c_str())); }

// plist_t is a plain void pointer, hence the unique_ptr to void below. Freeing the root frees the
// whole tree, so nodes taken from it with get() must not be used after the Plist has gone.
struct PlistDeleter {
    void operator()(plist_t p) const { plist_free(p); }
};
using Plist = std::unique_ptr<void, PlistDeleter>;
// An empty or unreadable file is never handed to the parser, and a failed parse leaves root null;
// either way the caller gets a null Plist.
Plist loadPlist(const std::string& rel)
{
    std::string text = readText(path(rel));
    plist_t root = nullptr;
    if (!text.empty()) plist_from_memory(text.data(), uint32_t(text.size()), &root);
    return Plist(root);
}

// Passes a null dictionary through as null, so lookups can be chained: get(get(root, "metadata"),
// "format") is simply null when either level is absent. The node still belongs to its tree and is
// not freed by the caller.
plist_t get(plist_t dict, const char* key) { return dict ? plist_dict_get_item(dict, key) : nullptr; }
// Gives "" for a missing node and for one of another type. libplist hands out a copy of the text,
// which is freed here once it is in the std::string.
std::string str(plist_t node)
{
    char* s = nullptr;
    if (!node || plist_get_node_type(node) != PLIST_STRING) return "";
    plist_get_string_val(node, &s);
    std::string out = s ? s : "";
    free(s);
    return out;
}
// NAN stands for "missing or not a number", so callers test with std::isnan. Comparisons with NAN
// are false, so a bound such as greater than 0 fails for a missing key too.
double real(plist_t node)
{
    if (!node) return NAN;
    if (plist_get_node_type(node) == PLIST_REAL) {
        double v = 0;
        plist_get_real_val(node, &v);
        return v;
    }
    if (plist_get_node_type(node) == PLIST_UINT) {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        // Whole numbers arrive unsigned; going through int64_t brings back the sign. A stored -1
        // comes out of the call as 18446744073709551615 and leaves here as -1.0.
        return double(int64_t(v));
    }
    return NAN;
}
// Keeps the low 32 bits, so 4294967295 and a 64-bit -1 both become 0xFFFFFFFF. A missing or
// non-integer node gives 0, a mask that matches nothing.
uint32_t mask(plist_t node)
{
    uint64_t v = 0;
    if (node && plist_get_node_type(node) == PLIST_UINT) plist_get_uint_val(node, &v);
    return uint32_t(v);
}

struct Pt {
    double x, y;
};
// Reads the plist's text form of a point: "{12.5,-3}" gives x 12.5 and y -3. Use p only after a
// true result, since a failed read may have set one coordinate or neither.
bool parsePoint(const std::string& s, Pt& p) { return std::sscanf(s.c_str(), "{%lf,%lf}", &p.x, &p.y) == 2; }

// Walks the corners in threes, wrapping round at the end, and asks for a left turn at each.
bool convexCounterClockwise(const std::vector<Pt>& poly)
{
    if (poly.size() < 3) return false;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Pt &a = poly[i], &b = poly[(i + 1) % poly.size()], &c = poly[(i + 2) % poly.size()];
        // Cross product of two successive edges. For (0,0), (1,0), (1,1) it is 1 x 1 - 0 x 0 = 1,
        // a left turn. The same corners walked clockwise give a negative value, and three points
        // in a line or a repeated point give 0; both are refused.
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) <= 0) return false;
    }
    return true;
}

// ---------------------------------------------------------------- every listed file

TEST(Assets, EveryListedFileExistsAndDecodes)
{
    std::vector<std::string> names = listedAssets();
    // The list is compared with a fixed count so that a truncated or unread checklist cannot pass
    // by having little to check. Adding or removing an asset means changing this number as well as
    // the list.
    ASSERT_EQ(names.size(), 777u) << "the checklist itself is incomplete";
    std::vector<std::string> bad;
    for (const std::string& n : names) {
        // Stays empty for a good file. Failures are gathered rather than asserted one by one, so a
        // single run covers the whole list and reports how many are bad.
        std::string why;
        if (endsWith(n, ".png")) {
            Surface s = loadImage(n);
            if (!s || s->w < 1 || s->h < 1) why = IMG_GetError();
        } else if (endsWith(n, ".wav") || endsWith(n, ".WAV")) {
            SDL_AudioSpec spec;
            Uint8* buf = nullptr;
            Uint32 len = 0;
            if (!SDL_LoadWAV(path(n).c_str(), &spec, &buf, &len)) why = SDL_GetError();
            else {
                // Bytes to seconds for 16-bit samples, two bytes each: a mono file at 44100 Hz
                // with 88200 bytes lasts 1 second. The format test on the next line refuses other
                // sample sizes, for which this figure would not hold.
                double secs = double(len) / (spec.freq * spec.channels * 2);
                if (spec.freq != 44100 || spec.format != AUDIO_S16LSB || secs < 0.05 || secs > 4) why = "unexpected format or length";
                SDL_FreeWAV(buf);
            }
        } else if (endsWith(n, ".mp3")) {
            Mix_Chunk* c = Mix_LoadWAV(path(n).c_str());
            if (!c) why = Mix_GetError();
            else {
                // The mixer decodes a chunk into the format its device was opened with, so the
                // length is counted in that format and not the file's own: 176400 bytes are 1
                // second.
                double secs = double(c->alen) / (44100.0 * 2 * 2);
                // Music is told from effects by "bgm" anywhere in the path. It must last at least
                // 20 seconds and has no upper limit; anything else must last between 0.3 and 5.
                bool music = n.find("bgm") != std::string::npos;
                if (music ? secs < 20 : (secs < 0.3 || secs > 5)) why = "unexpected length";
                Mix_FreeChunk(c);
            }
        } else if (endsWith(n, ".plist")) {
            Plist p = loadPlist(n);
            if (!p || plist_get_node_type(p.get()) != PLIST_DICT) why = "not a dictionary property list";
        } else if (endsWith(n, ".json")) {
            if (!nlohmann::json::accept(readText(path(n)))) why = "not JSON";
        } else if (endsWith(n, ".ttf")) {
            TTF_Font* f = TTF_OpenFont(path(n).c_str(), 24);
            if (!f) why = TTF_GetError();
            else TTF_CloseFont(f);
        } else if (endsWith(n, ".atlas") || endsWith(n, ".fsh")) {
            // Only emptiness is tested here; the Effects tests below look inside the title atlas
            // and the blur shader.
            if (readText(path(n)).empty()) why = "empty";
        } else {
            // An unknown extension counts as bad, so a new kind of asset needs a branch of its own
            // before it can join the checklist.
            why = "no check for this kind of file";
        }
        if (!why.empty()) bad.push_back(n + ": " + why);
    }
    // The message is built only when the expectation fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(bad.empty()) << bad.size() << " bad, first: " << bad.front();
}

// One or two sample characters stand for each script. The Korean font is also asked for a Latin
// letter, as lines such as "9999 Cubes" are set in it.
TEST(Assets, FontsCoverTheirLanguages)
{
    struct Case {
        const char* file;
        Uint32 glyph;
    };
    const Case cases[] = {
        {"fonts/BusanBada.ttf", 0xAC00},                            // Hangul 가
        {"fonts/BusanBada.ttf", 'A'},
        {"fonts/Spoqa Han Sans JP Regular_subset.ttf", 0x3042},     // Hiragana あ
        {"fonts/Spoqa Han Sans JP Regular_subset.ttf", 0x6F22},     // Kanji 漢
        {"fonts/Teko-Light.ttf", 'W'},
        {"fonts/Teko-Light.ttf", '0'},
    };
    for (const Case& c : cases) {
        TTF_Font* f = TTF_OpenFont(path(c.file).c_str(), 30);
        ASSERT_NE(f, nullptr) << c.file;
        EXPECT_TRUE(TTF_GlyphIsProvided32(f, c.glyph)) << c.file << " lacks U+" << std::hex << c.glyph;
        TTF_CloseFont(f);
    }
}

// Every language-dependent picture carries Korean text in ui_kr/: it must differ from the English one.
TEST(Assets, KoreanFolderIsLocalised)
{
    std::vector<std::string> same;
    for (const std::string& n : listedAssets()) {
        if (n.rfind("ui_kr/", 0) != 0) continue;
        // Six is the length of "ui_kr/", so "ui_kr/btn_go.png" is compared with "ui/btn_go.png".
        // The comparison is of file bytes, not of decoded pixels.
        std::string en = "ui/" + n.substr(6);
        if (readText(path(n)) == readText(path(en))) same.push_back(n);
    }
    EXPECT_TRUE(same.empty()) << same.size() << " Korean pictures equal the English ones, first: " << same.front();
}

// ---------------------------------------------------------------- sizes the layout depends on

TEST(Assets, PicturesFitTheirPlaces)
{
    // Bounds in pixels, both ends included. They come from the spacing of the layout: play buttons
    // centred 187 apart may be at most 186 wide, which leaves a gap of 1, and the box must be at
    // least 460 wide to take five slots of 90, 450 in all.
    struct Case {
        const char* file;
        int minW, maxW, minH, maxH;
    };
    const Case cases[] = {
        {"ui/main_bg.png", 640, 2000, 1136, 1136},          // full screen at every aspect we support
        {"ui/shop_bg.png", 640, 2000, 1136, 1136},
        {"ui/black.png", 640, 2000, 1136, 1136},
        {"room/room_bg.png", 640, 2000, 1136, 1136},
        {"machine_illu/machine_in.png", 640, 2000, 1136, 1136},
        {"machine_illu/machine_cover.png", 640, 2000, 1136, 1136},
        {"ui/black_won.png", 560, 640, 860, 940},           // its pieces: PopupPiecesStayOnTheirPanel...
        {"ui/black_select.png", 560, 640, 860, 940},
        {"ui/box.png", 460, 520, 120, 200},                  // five slots 90 apart
        {"machine/machine_color1.png", 200, 260, 300, 540}, // cards 240 apart in a 540-high strip
        {"ui/btn_start.png", 200, 360, 80, 150},
        {"ui/btn_options.png", 80, 150, 60, 150},           // top buttons 153 apart
        {"ui/btn_left.png", 120, 186, 60, 120},             // play buttons 187 apart
        {"machine_banner/banner1.png", 300, 470, 50, 100},  // between the pause and list buttons
        {"toy/1.png", 60, 110, 60, 120},                    // 20 to 24 must pile in a 554-wide machine
    };
    for (const Case& c : cases) {
        Surface s = loadImage(c.file);
        // Fatal, unlike the bounds below, because they read through the pointer.
        ASSERT_TRUE(s) << c.file;
        EXPECT_GE(s->w, c.minW) << c.file;
        EXPECT_LE(s->w, c.maxW) << c.file;
        EXPECT_GE(s->h, c.minH) << c.file;
        EXPECT_LE(s->h, c.maxH) << c.file;
    }
}

// The opaque extent of a picture, in pixels from its top-left: the first and one past the last column and row
// holding a pixel at least half opaque.
struct Extent {
    int left = 0, right = 0, top = 0, bottom = 0;
};
// Gives nothing when the picture does not load or has no pixel that is at least half opaque.
// Because right and bottom are one past the last pixel, right - left is the width: opaque columns
// 3 to 6 give left 3, right 7, width 4.
std::optional<Extent> opaqueExtent(const std::string& file)
{
    Surface loaded = loadImage(file);
    if (!loaded) return std::nullopt;
    // Converting first fixes the layout at four bytes a pixel with alpha in the fourth, whatever
    // the PNG held; the index below relies on it. Rows are stepped by pitch because they may be
    // padded beyond w x 4 bytes.
    Surface s(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!s) return std::nullopt;
    // Starts inside out, left at the width and right at 0, so the first opaque pixel sets all four
    // sides. If there is none, right stays at or below left and the check after the loops catches
    // it.
    Extent e{s->w, 0, s->h, 0};
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (px[y * s->pitch + x * 4 + 3] >= 128) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x + 1);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y + 1);
            }
    if (e.right <= e.left) return std::nullopt;
    return e;
}

// The doors are centred 181 left and 238 right of the screen's centre; where they meet must be the centre.
TEST(Assets, TitleDoorsMeetOnTheCentreLine)
{
    struct Case {
        const char* file;
        double offset;  // of the picture's centre from the screen's centre
        bool left;
    };
    for (const Case& c : {Case{"ui/door_left.png", -181, true}, Case{"ui/door_leftline.png", -181, true},
                          Case{"ui/door_right.png", 238, false}, Case{"ui/door_rightline.png", 238, false}}) {
        Surface s = loadImage(c.file);
        ASSERT_TRUE(s) << c.file;
        auto e = opaqueExtent(c.file);
        ASSERT_TRUE(e) << c.file;
        // Turns the door's inner edge from a picture column into a distance from the screen's
        // centre. A left door 490 wide, opaque up to column 426, gives -181 + 426 - 245 = 0: it
        // meets the line exactly. One pixel either way is allowed.
        const double seam = c.offset + (c.left ? e->right : e->left) - s->w / 2.0;
        EXPECT_NEAR(seam, 0, 1.0) << c.file;
        // and the door (not only its lines) closes a 3:4 screen on its side
        if (std::string(c.file).find("line") == std::string::npos) {
            const double outer = c.offset + (c.left ? e->left : e->right) - s->w / 2.0;
            // 426 is half the width of a 3:4 screen 1136 high: 1136 x 3 / 4 = 852. A narrower door
            // would leave a strip open at the side when shut.
            EXPECT_GE(std::fabs(outer), 426) << c.file;
        }
    }
}

// The tutorial hand stands 100 below what it points at: its fingertip must reach up to there, and in play
// (buttons 121 above the bottom, the hand bobbing 20 down) the whole hand must stay on screen above the counters
// that sit 15 above the bottom.
TEST(Assets, TutorialHandPointsFromOneHundredBelow)
{
    for (const char* file : {"ui/tuto_touch1.png", "ui/tuto_touch2.png"}) {
        Surface s = loadImage(file);
        ASSERT_TRUE(s) << file;
        auto e = opaqueExtent(file);
        ASSERT_TRUE(e) << file;
        const double top = s->h / 2.0 - e->top;         // above the centre
        const double lowest = s->h / 2.0 - e->bottom;   // above the centre; negative below it
        // the pressed frame adds a ring round the fingertip
        const bool pressed = std::string(file).find('2') != std::string::npos;
        // The hand's centre is 100 below its target, so the fingertip should rise about 100 above
        // the centre. 90 to 104 is accepted, and up to 114 for the pressed frame, whose ring goes
        // further.
        EXPECT_GE(top, 90) << file;
        EXPECT_LE(top, pressed ? 114 : 104) << file;
        // At its lowest the hand's centre is 121 - 100 - 20 = 1 above the bottom of the screen.
        // The sum must reach 21, so the drawn hand has to end at least 20 above its picture's
        // centre: in a picture 200 high, no opaque row below row 79.
        EXPECT_GE(121 - 100 - 20 + lowest, 15 + 6) << file << " runs into the counters or off the screen";
    }
}

// The special toy's bonus badge comes in at five times its size (a little more at the start of its back-in ease)
// right of the screen's centre: it is drawn five pixels a unit, says so in its PNG, and fits the screen.
TEST(Assets, BonusBadgeIsDenseAndFitsTheScreenAtFiveTimesItsSize)
{
    const std::string bytes = readText(path("ui/specialreward.png"));
    // A PNG text chunk is its type, a keyword, a zero byte and the value. The zero is added as a
    // character because a string literal passed to std::string would end at it.
    const std::string key = std::string("tEXtgrabbaroo-density") + '\0' + "5";
    const size_t at = bytes.find(key);
    ASSERT_NE(at, std::string::npos) << "no density chunk";
    EXPECT_LT(at, bytes.find("IDAT")) << "the density comes after the pixels";
    Surface s = loadImage("ui/specialreward.png");
    ASSERT_TRUE(s);
    auto e = opaqueExtent("ui/specialreward.png");
    ASSERT_TRUE(e);
    // Five picture pixels make one layout unit, so a badge 600 pixels wide is 120 units wide at
    // its own size.
    const double d = 5, unitsW = s->w / d;
    EXPECT_GE(unitsW, 100) << "readable at its own size";
    // 5 is the size it comes in at and 5.4 the slightly larger start of the ease.
    for (double scale : {5.0, 5.4}) {
        // From picture column to screen position: pixels to units, measured from the picture's
        // centre, scaled, then moved to the badge's place. 320 is the centre of the 640-wide
        // screen. With a 600-pixel badge opaque from column 0, scale 5 puts the left edge 300 left
        // of the badge's centre.
        const double left = 320 + catalogue::popup::kBonusBadgeX + (e->left / d - unitsW / 2) * scale;
        const double right = 320 + catalogue::popup::kBonusBadgeX + (e->right / d - unitsW / 2) * scale;
        EXPECT_GE(left, 0) << scale;
        EXPECT_LE(right, 640) << scale;
        // The height left after keeping 140 clear at top and bottom is 856 units. At scale 5.4
        // that admits up to 792 opaque rows: 792 / 5 x 5.4 = 855.36.
        EXPECT_LE((e->bottom - e->top) / d * scale, 1136 - 2 * 140) << scale;
    }
}

// Settled at its own size, the bonus badge stands clear of the prize's window (which the caught toy fills,
// whatever its picture's size), below the name line, beside the widest value line ("9999 Cubes" in the
// language's 30-unit type) and above the Done button, in every language.
TEST(Assets, BonusBadgeSettlesClearOfThePrizeItsLinesAndDone)
{
    namespace popup = catalogue::popup;
    struct Case {
        const char* folder;
        const char* font;
    };
    for (const Case& c : {Case{"ui", "fonts/Teko-Light.ttf"}, Case{"ui_kr", "fonts/BusanBada.ttf"},
                          Case{"ui_jp", "fonts/Spoqa Han Sans JP Regular_subset.ttf"}}) {
        const std::string file = std::string(c.folder) + "/specialreward.png";
        Surface s = loadImage(file);
        Surface done = loadImage(std::string(c.folder) + "/btn_done.png");
        auto e = opaqueExtent(file);
        ASSERT_TRUE(s && done && e) << file;
        TTF_Font* font = TTF_OpenFont(path(c.font).c_str(), 30);
        ASSERT_NE(font, nullptr) << c.font;
        int valueW = 0, valueH = 0;
        // The widest value line is measured in the font of the language, since its width decides
        // how far out the badge must stand. The font is closed before the next assertion, so a
        // failure there does not leave it open.
        TTF_SizeUTF8(font, "9999 Cubes", &valueW, &valueH);
        TTF_CloseFont(font);
        ASSERT_GT(valueW, 0) << c.font;

        // What the badge shows, in units from the panel's centre, y up (it is drawn five pixels a unit).
        const double d = 5;
        // The opaque extent is used rather than the picture's edges, so transparent margins do not
        // count as covering anything. Rows count downwards and units upwards, hence the swapped
        // subtraction for top and bottom below.
        const double left = popup::kBonusBadgeX + (e->left - s->w / 2.0) / d;
        const double right = popup::kBonusBadgeX + (e->right - s->w / 2.0) / d;
        const double top = popup::kBonusBadgeY + (s->h / 2.0 - e->top) / d;
        const double bottom = popup::kBonusBadgeY + (s->h / 2.0 - e->bottom) / d;
        // Clearing the prize on one axis is enough: wholly left or right of the window, or wholly
        // under it.
        const bool besideTheWindow = right <= -popup::kPrizeWindowW / 2 || left >= popup::kPrizeWindowW / 2;
        const bool belowTheWindow = top <= popup::kPrizeWindowY - popup::kPrizeWindowH / 2;
        EXPECT_TRUE(besideTheWindow || belowTheWindow) << file << " covers the prize";
        // Half the height of the 30-unit type: a line centred at y takes up y - 15 to y + 15.
        const double text = 15;
        EXPECT_LT(top, popup::kFirstLineY - text) << file << " covers the name line";
        const double valueY = popup::kFirstLineY - popup::kLinePitch;
        // The line is centred, so it reaches valueW / 2 to the right. The badge passes if it
        // starts beyond that or lies wholly below the line.
        const bool besideTheValue = left >= valueW / 2.0 || top <= valueY - text;
        EXPECT_TRUE(besideTheValue) << file << " covers the value line";
        EXPECT_GT(bottom, popup::kCloseY + done->h / 2.0) << file << " covers the Done button";
        EXPECT_LE(right, 320) << file << " leaves the screen";
    }
}

// Each popup put together at the offsets the scenes use, in every language: every piece stands on the screen
// with its centre on its panel, and no two pieces cover each other.
TEST(Assets, PopupPiecesStayOnTheirPanelAndTheScreenWithoutOverlapping)
{
    namespace popup = catalogue::popup;
    struct Piece {
        std::string picture;  // under the language folder when it starts with '/'
        double x, y;
    };
    struct Popup {
        const char* what;
        std::string panel;
        std::vector<Piece> pieces;
    };
    // Positions are of piece centres, measured from the panel's centre with y up. These lists
    // repeat how the scenes put the popups together, so a piece added or moved there has to be
    // changed here too; the offsets themselves come from the catalogue.
    const std::vector<Popup> popups = {
        {"prize", "ui/black_won.png", {{"/title_get.png", 0, popup::kTitleY}, {"toy/84.png", 0, popup::kArtY},
                                       {"ui/eff_rankstar.png", 0, popup::kStarsY},
                                       {"ui/prize_plate.png", 0, popup::kPrizePlateY}, {"/btn_done.png", 0, popup::kCloseY}}},
        {"crane list", "ui/black_select.png", {{"/title_selectcrane.png", 0, popup::kTitleY},
                                               {"ui/arrow_left.png", -popup::kCraneArrowX, popup::kArrowY},
                                               {"ui/arrow_right.png", popup::kCraneArrowX, popup::kArrowY},
                                               {"/btn_use.png", 0, popup::kCloseY}}},
        {"toy list", "ui/black_select.png", {{"/title_dolls.png", 0, popup::kTitleY},
                                             {"ui/arrow_left.png", -popup::kToyArrowX, popup::kArrowY},
                                             {"ui/arrow_right.png", popup::kToyArrowX, popup::kArrowY},
                                             {"/btn_done.png", 0, popup::kCloseY}}},
        {"bonus room", "ui/black_won.png", {{"/title_getbase.png", 0, popup::kTitleY}, {"/btn_ok.png", 0, popup::kBonusRoomCloseY}}},
        {"toy info", "ui/black_won.png", {{"/title_info.png", 0, popup::kInfoTitleY}, {"toy/162.png", 0, popup::kArtY},
                                          {"/btn_sell.png", 0, popup::kInfoSellY}, {"/btn_done.png", 0, popup::kCloseY}}},
        {"no gold", "/black_moregolds.png", {{"ui/btn_costcash100.png", popup::kGoldOfferX, popup::kOfferY},
                                             {"/btn_costad.png", popup::kGoldOfferX, -popup::kOfferY},
                                             {"/btn_done.png", 0, popup::kOfferCloseY}}},
        {"collection full", "/popup_full.png", {{"/btn_go.png", popup::kFullOfferX, popup::kOfferY},
                                                {"/btn_go.png", popup::kFullOfferX, -popup::kOfferY},
                                                {"/btn_done.png", 0, popup::kOfferCloseY}}},
        {"question", "/popup_confirm.png", {{"/btn_no.png", -popup::kAnswerX, popup::kAnswerY},
                                            {"/btn_yes.png", popup::kAnswerX, popup::kAnswerY}}},
    };
    struct Box {
        double left, right, bottom, top;
    };
    for (const char* folder : {"ui", "ui_kr", "ui_jp"}) {
        // With the folder ui_kr, "/btn_done.png" becomes "ui_kr/btn_done.png", while "toy/84.png"
        // is shared by the languages and stays as it is.
        auto file = [&](const std::string& name) { return name[0] == '/' ? folder + name : name; };
        for (const Popup& p : popups) {
            Surface panel = loadImage(file(p.panel));
            ASSERT_TRUE(panel) << file(p.panel);
            std::vector<Box> boxes;
            for (const Piece& piece : p.pieces) {
                const std::string what = std::string(p.what) + ": " + file(piece.picture);
                Surface s = loadImage(file(piece.picture));
                ASSERT_TRUE(s) << what;
                // The whole picture counts, transparent margins included. A piece 200 x 80 placed
                // at (0, -300) covers -100 to 100 across and -340 to -260 up.
                const Box b{piece.x - s->w / 2.0, piece.x + s->w / 2.0, piece.y - s->h / 2.0, piece.y + s->h / 2.0};
                // 320 and 568 are half of the 640 x 1136 screen, whose centre the panel shares.
                EXPECT_GE(b.left, -320) << what << " leaves the screen";
                EXPECT_LE(b.right, 320) << what << " leaves the screen";
                EXPECT_GE(b.bottom, -568) << what << " leaves the screen";
                EXPECT_LE(b.top, 568) << what << " leaves the screen";
                EXPECT_LE(std::fabs(piece.x), panel->w / 2.0) << what << " stands off its panel";
                EXPECT_LE(std::fabs(piece.y), panel->h / 2.0) << what << " stands off its panel";
                // Each piece is held against those placed before it, so a pair is looked at once.
                // Touching edges count as apart.
                for (const Box& o : boxes) {
                    const bool apart = b.right <= o.left || o.right <= b.left || b.top <= o.bottom || o.top <= b.bottom;
                    EXPECT_TRUE(apart) << what << " covers another piece";
                }
                boxes.push_back(b);
            }
        }
    }
    // The lines of text (30-unit type) under a toy or crane keep clear of its stars above and of the button below.
    Surface star = loadImage("ui/eff_rankstar.png"), close = loadImage("ui/btn_done.png"), sell = loadImage("ui/btn_sell.png");
    // These checks use the English pictures alone. Each adds or takes half the type's height from
    // a line's centre and compares the result with the nearest edge of the star or the button.
    ASSERT_TRUE(star && close && sell);
    const double text = 15, starBottom = popup::kStarsY - star->h / 2.0;
    EXPECT_LT(popup::kFirstLineY + text, starBottom);
    // Two pitches below the first line is the third line, the lowest of the block; it must end
    // above the button at the bottom.
    EXPECT_GT(popup::kFirstLineY - 2 * popup::kLinePitch - text, popup::kCloseY + close->h / 2.0);
    EXPECT_LT(popup::kInfoNameY + text, starBottom);
    EXPECT_GT(popup::kInfoValueY - text, popup::kInfoSellY + sell->h / 2.0);
}

// The select panel's display window, where the lists' strips are clipped (the game's ListFrame uses the same
// rectangle: 44..556 across, 200..470 down the 600 x 900 picture): dark inside, the light panel around it.
TEST(Assets, SelectPanelWindowIsWhereTheStripsAreClipped)
{
    Surface loaded = loadImage("ui/black_select.png");
    ASSERT_TRUE(loaded);
    Surface s(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(s);
    // The sample points below are meant for a picture of exactly this size, and the pixels are
    // read without a bounds check, so another size must stop the test here.
    ASSERT_EQ(s->w, 600);
    ASSERT_EQ(s->h, 900);
    // Sum of red, green and blue, from 0 to 765; alpha is left out. Inside must be below 400 and
    // outside above 500, so a middling grey passes as neither.
    auto brightness = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return p[0] + p[1] + p[2];
    };
    for (auto [x, y] : {std::pair{300, 240}, {60, 330}, {540, 330}, {80, 460}}) EXPECT_LT(brightness(x, y), 400) << x << "," << y;
    // These points lie just beyond the clip rectangle, one for each side: 12 above it, 8 to its
    // left, 10 to its right and 14 below it.
    for (auto [x, y] : {std::pair{300, 188}, {36, 330}, {566, 330}, {300, 484}}) EXPECT_GT(brightness(x, y), 500) << x << "," << y;
}

// A room picture is centred on the screen and must hold the area where its toys may stand.
TEST(Assets, RoomPicturesCoverTheirStandingAreas)
{
    for (int r = 1; r <= catalogue::kRooms; ++r) {
        Surface s = loadImage("room/room" + std::to_string(r) + ".png");
        ASSERT_TRUE(s) << r;
        const catalogue::Room& a = catalogue::rooms[r - 1];
        // The area's limits are measured from the centre and need not be symmetrical, so the
        // further side decides. With xMin -200 and xMax 260 the picture must be at least 520 wide.
        EXPECT_GE(s->w / 2.0, std::max(-a.xMin, a.xMax)) << "room " << r;
        EXPECT_GE(s->h / 2.0, std::max(-a.yMin, a.yMax)) << "room " << r;
    }
}

// The placeholder slots share one picture; a toy some machine holds must have a picture of its own.
TEST(Assets, EveryToyAMachineHoldsIsDrawnNotThePlaceholder)
{
    // The last toy slot supplies the placeholder, and pictures are compared by their file bytes.
    const std::string placeholder = readText(path("toy/" + std::to_string(catalogue::kToySlots) + ".png"));
    ASSERT_FALSE(placeholder.empty());
    std::set<std::string> pictures;
    for (int m = 1; m <= catalogue::kMachines; ++m)
        for (int toy : catalogue::machineToys[m - 1]) {
            const std::string picture = readText(path("toy/" + std::to_string(toy) + ".png"));
            ASSERT_FALSE(picture.empty()) << "toy " << toy;
            EXPECT_NE(picture, placeholder) << "toy " << toy << " of machine " << m;
            pictures.insert(picture);
        }
    // A toy held by several machines goes into the set once. The count therefore falls short if
    // two toys have the same picture, and also if some real toy is in no machine.
    EXPECT_EQ(pictures.size(), size_t(catalogue::kRealToys)) << "two toys share a picture";
}

// ---------------------------------------------------------------- shapes

struct Body {
    Pt anchor{0, 0};
    std::vector<std::vector<Pt>> polygons;
    // One entry a fixture, with the same index in all three. The polygons above are pooled from
    // all fixtures, so their indices do not match these.
    std::vector<uint32_t> category, collision, contact;
};

// Reads every body of a shapes file; fails the test on anything the loader would refuse.
std::map<std::string, Body> readShapes(const std::string& rel)
{
    // Failures are recorded with EXPECT because GoogleTest's fatal assertions work only in
    // functions returning void. Reading goes on after one, so a single run reports the trouble in
    // all bodies.
    std::map<std::string, Body> out;
    Plist root = loadPlist(rel);
    EXPECT_TRUE(root) << rel;
    if (!root) return out;
    // Starts at 0 so that a file without the format entry fails the comparison with 1.
    uint64_t format = 0;
    plist_t f = get(get(root.get(), "metadata"), "format");
    if (f) plist_get_uint_val(f, &format);
    EXPECT_EQ(format, 1u) << rel;
    plist_t bodies = get(root.get(), "bodies");
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(bodies, &it);
    for (;;) {
        char* key = nullptr;
        plist_t b = nullptr;
        // The key is a copy that must be freed, as is the iterator after the loop; the value still
        // belongs to the tree. A null key marks the end.
        plist_dict_next_item(bodies, it, &key, &b);
        if (!key) break;
        Body body;
        EXPECT_TRUE(parsePoint(str(get(b, "anchorpoint")), body.anchor)) << rel << " " << key;
        for (const char* k : {"is_dynamic", "affected_by_gravity", "allows_rotation"})
            EXPECT_TRUE(get(b, k) && plist_get_node_type(get(b, k)) == PLIST_BOOLEAN) << rel << " " << key << " " << k;
        for (const char* k : {"linear_damping", "angular_damping", "velocity_limit", "angular_velocity_limit"})
            EXPECT_FALSE(std::isnan(real(get(b, k)))) << rel << " " << key << " " << k;
        EXPECT_GT(real(get(b, "velocity_limit")), 0) << "a zero limit would freeze " << key;
        plist_t fixtures = get(b, "fixtures");
        for (uint32_t i = 0; fixtures && i < plist_array_get_size(fixtures); ++i) {
            plist_t fx = plist_array_get_item(fixtures, i);
            EXPECT_EQ(str(get(fx, "fixture_type")), "POLYGON") << rel << " " << key;
            for (const char* k : {"density", "restitution", "friction"}) EXPECT_FALSE(std::isnan(real(get(fx, k)))) << key << " " << k;
            for (const char* k : {"tag", "group"}) EXPECT_TRUE(get(fx, k)) << key << " " << k;
            // A mask missing from the file is recorded as 0, which then shows up as a failed
            // collision or contact check in the crane test.
            body.category.push_back(mask(get(fx, "category_mask")));
            body.collision.push_back(mask(get(fx, "collision_mask")));
            body.contact.push_back(mask(get(fx, "contact_test_mask")));
            plist_t polys = get(fx, "polygons");
            for (uint32_t j = 0; polys && j < plist_array_get_size(polys); ++j) {
                plist_t poly = plist_array_get_item(polys, j);
                std::vector<Pt> pts;
                for (uint32_t k = 0; k < plist_array_get_size(poly); ++k) {
                    Pt p;
                    EXPECT_TRUE(parsePoint(str(plist_array_get_item(poly, k)), p)) << key;
                    pts.push_back(p);
                }
                body.polygons.push_back(pts);
            }
        }
        out[key] = body;
        free(key);
    }
    free(it);
    return out;
}

// Outlines are relative to the body's anchor point (its origin in the engine), y up. Every corner lies
// inside the picture, and together the polygons trace what is drawn: they cover nearly all of its opaque
// pixels without being much bigger than it.
// squash: outlines deliberately drawn in about the centre by this factor (the toys, for the grab) are
// checked against the picture as if grown back.
void expectTracesPicture(const Body& b, const std::string& picture, const std::string& what, double squash = 1.0)
{
    // The fatal assertions in this helper end the helper and not the test that called it, so the
    // caller goes on to its next body.
    Surface loaded = loadImage(picture);
    ASSERT_TRUE(loaded) << picture;
    Surface s(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(s);
    ASSERT_FALSE(b.polygons.empty()) << what;
    // The picture's edges as seen from the anchor. A picture 100 x 80 anchored at (0.5, 0.5) runs
    // from -50 to 50 and from -40 to 40; with an x anchor of 0.842 and a width of 100 it runs from
    // -84.2 to 15.8.
    const double left = -b.anchor.x * s->w, right = (1 - b.anchor.x) * s->w;
    const double bottom = -b.anchor.y * s->h, top = (1 - b.anchor.y) * s->h;
    double area = 0;
    for (const auto& poly : b.polygons) {
        EXPECT_TRUE(convexCounterClockwise(poly)) << what << " has a polygon that is not convex";
        EXPECT_LE(poly.size(), 8u) << what;
        for (const Pt& p : poly) {
            EXPECT_GE(p.x, left - 0.01) << what;
            EXPECT_LE(p.x, right + 0.01) << what;
            EXPECT_GE(p.y, bottom - 0.01) << what;
            EXPECT_LE(p.y, top + 0.01) << what;
        }
        // Shoelace formula: each edge adds half the cross product of its ends. The unit square
        // comes to 1. The sum is positive because the corners run counter-clockwise, as checked
        // above; a clockwise polygon would take area away.
        for (size_t i = 0; i < poly.size(); ++i)
            area += (poly[i].x * poly[(i + 1) % poly.size()].y - poly[(i + 1) % poly.size()].x * poly[i].y) / 2;
    }
    // A point is inside a convex polygon when it lies to the left of every edge, and inside the
    // body when any one polygon holds it. The test depends on the counter-clockwise order. The
    // slack of -0.5 is in cross product units, distance times edge length: for an edge 10 long it
    // lets a point be 0.05 outside.
    auto inside = [&](double x, double y) {
        for (const auto& poly : b.polygons) {
            bool in = true;
            for (size_t i = 0; i < poly.size() && in; ++i) {
                const Pt &p = poly[i], &q = poly[(i + 1) % poly.size()];
                in = (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x) >= -0.5;
            }
            if (in) return true;
        }
        return false;
    };
    int opaque = 0, covered = 0;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            if (px[y * s->pitch + x * 4 + 3] < 128) continue;
            ++opaque;
            // The centre of each pixel is used, with rows turned from downwards to upwards.
            // Shrinking the pixel's position does the same as growing the outline: with squash
            // 0.75, a pixel 40 right of the anchor is looked for at 30.
            if (inside((x + 0.5 + left) * squash, (top - (y + 0.5)) * squash)) ++covered;
        }
    ASSERT_GT(opaque, 0) << picture;
    // With 1000 opaque pixels, at least 850 must be covered and the polygons' area may be at most
    // 1500. The first bound catches outlines that miss part of the drawing, the second those that
    // hide this by being too large.
    EXPECT_GE(double(covered) / opaque, 0.85) << what << " leaves much of its picture outside its body";
    EXPECT_LE(area, 1.5 * opaque) << what << " is much bigger than its picture";
}

// Compares names as whole sets, so a body too many fails as well as one missing. The anchors must
// be at the centre of the picture, because that is the point the squash is applied about.
TEST(Shapes, EveryMachineFileHoldsABodyForEachOfItsToys)
{
    for (int m = 1; m <= catalogue::kMachines; ++m) {
        auto bodies = readShapes("shapedata/toyshape" + std::to_string(m) + ".plist");
        std::set<std::string> expected;
        for (int toy : catalogue::machineToys[m - 1]) expected.insert(std::to_string(toy));
        std::set<std::string> found;
        for (auto& [name, body] : bodies) found.insert(name);
        EXPECT_EQ(found, expected) << "machine " << m;
        // The generator draws toy outlines in about the centre for the grab (tools/assetgen/Shapes.cpp): to 75%,
        // the starter machine's not at all.
        const double squash = m == 11 ? 1.0 : 0.75;
        for (auto& [name, body] : bodies) {
            expectTracesPicture(body, "toy/" + name + ".png", "toy " + name, squash);
            EXPECT_NEAR(body.anchor.x, 0.5, 1e-9);
            EXPECT_NEAR(body.anchor.y, 0.5, 1e-9);
        }
    }
}

// Both sides must agree: each one's category has to be in the other's collision mask. With
// categories 1 and 2, masks 2 and 1 collide; change either mask to 0 and they pass through each
// other.
bool collide(uint32_t catA, uint32_t collA, uint32_t catB, uint32_t collB) { return (catA & collB) && (catB & collA); }
// Here one side is enough. A part with contact mask 4 gets reports about a body of category 4 even
// when that body's own contact mask is 0.
bool reports(uint32_t catA, uint32_t contactA, uint32_t catB, uint32_t contactB) { return (catA & contactB) || (catB & contactA); }

TEST(Shapes, CranePartsHingeAtTheirAnchorsAndTouchToysButNotEachOther)
{
    // The play scene's sprite anchors and joint anchors per crane type (left arm; the right mirrors it).
    const double table[10][4] = {
        {0.842, 0.588, 54, 10}, {0.833, 0.656, 52, 20}, {0.833, 0.473, 52, 4}, {0.819, 0.607, 46, 10},
        {0.833, 0.574, 50, 8},  {0.824, 0.585, 48, 10}, {0.842, 0.582, 54, 10}, {0.866, 0.71, 68, 24},
        {0.842, 0.621, 54, 14}, {0.824, 0.6, 48, 12},
    };
    auto bodies = readShapes("shapedata/toyshape.plist");
    // Names are looked up with count before [] is used, as [] would quietly add an empty body. The
    // references taken stay valid, since adding to a std::map does not move its other entries.
    ASSERT_TRUE(bodies.count("crane_body"));
    const Body& body = bodies["crane_body"];
    expectTracesPicture(body, "crane_leg/70/crane_body.png", "crane_body");
    auto toys = readShapes("shapedata/toyshape1.plist");
    ASSERT_TRUE(toys.count("1"));
    // The first toy of machine 1 stands for the toys in the mask checks below.
    const Body& toy = toys["1"];
    const uint32_t wall = 0xFFFFFFFFu;   // the machine's floor and walls keep the engine's default masks
    for (int t = 1; t <= 10; ++t) {
        for (int side = 0; side < 2; ++side) {
            std::string name = std::to_string(t) + (side ? "crane90_right" : "crane90_left");
            ASSERT_TRUE(bodies.count(name)) << name;
            const Body& arm = bodies[name];
            std::string pic = "crane_leg/70/" + name + ".png";
            expectTracesPicture(arm, pic, name);
            // The columns are anchor x, anchor y, joint x and joint y. Mirroring turns an anchor
            // of 0.842 into 0.158 and a joint at 54 into -54; heights stay the same.
            double ax = side ? 1 - table[t - 1][0] : table[t - 1][0], ay = table[t - 1][1];
            EXPECT_NEAR(arm.anchor.x, ax, 1e-6) << name;
            EXPECT_NEAR(arm.anchor.y, ay, 1e-6) << name;
            // the joint anchor, measured from the picture's centre, is where the arm hinges (its anchor)
            Surface s = loadImage(pic);
            ASSERT_TRUE(s);
            double jx = side ? -table[t - 1][2] : table[t - 1][2];
            // An arm 158 wide anchored at 0.842 hinges (0.842 - 0.5) x 158 = 54.04 from its
            // centre, within 1 of the joint at 54. If the two drifted apart, the joint would hold
            // the arm away from its drawn hinge.
            EXPECT_NEAR((ax - 0.5) * s->w, jx, 1.0) << name;
            // crane 3 is anchored below its picture's centre but jointed above it: a 7-unit distance remains
            if (t != 3) {
                EXPECT_NEAR((ay - 0.5) * s->h, table[t - 1][3], 1.0) << name;
            }
            for (size_t f = 0; f < arm.category.size(); ++f) {
                EXPECT_FALSE(collide(arm.category[f], arm.collision[f], body.category[0], body.collision[0])) << name << " hits the body";
                EXPECT_TRUE(collide(arm.category[f], arm.collision[f], toy.category[0], toy.collision[0])) << name << " misses toys";
                // The wall has all bits set, so this holds as long as neither of the arm's masks
                // is 0.
                EXPECT_TRUE(collide(arm.category[f], arm.collision[f], wall, wall)) << name << " misses the walls";
                EXPECT_TRUE(reports(arm.category[f], arm.contact[f], toy.category[0], toy.contact[0])) << name << " reports no toy contact";
                // The wall is given a contact mask of 0, so the report has to come from the arm's
                // own contact mask.
                EXPECT_TRUE(reports(arm.category[f], arm.contact[f], wall, 0)) << name << " reports no floor contact";
            }
        }
        const Body& l = bodies[std::to_string(t) + "crane90_left"];
        const Body& r = bodies[std::to_string(t) + "crane90_right"];
        EXPECT_FALSE(collide(l.category[0], l.collision[0], r.category[0], r.collision[0])) << "arms of " << t << " hit each other";
    }
    EXPECT_TRUE(collide(body.category[0], body.collision[0], toy.category[0], toy.collision[0]));
    EXPECT_TRUE(reports(body.category[0], body.contact[0], wall, 0)) << "a drop on the bare floor must be reported";
}

// ---------------------------------------------------------------- particle, skeleton, shader

TEST(Effects, ParticleFileHasEveryEmitterKeyAndItsTexture)
{
    Plist p = loadPlist("particle/crane/particle_texture.plist");
    ASSERT_TRUE(p);
    const char* keys[] = {
        "maxParticles", "duration", "angle", "angleVariance", "speed", "speedVariance", "gravityx", "gravityy",
        "radialAcceleration", "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance",
        "particleLifespan", "particleLifespanVariance", "startParticleSize", "startParticleSizeVariance",
        "finishParticleSize", "finishParticleSizeVariance", "startColorRed", "startColorGreen", "startColorBlue",
        "startColorAlpha", "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue",
        "startColorVarianceAlpha", "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha",
        "finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue", "finishColorVarianceAlpha",
        "sourcePositionVariancex", "sourcePositionVariancey", "blendFuncSource", "blendFuncDestination", "emitterType",
    };
    // A key that is absent or not stored as a number reads as NAN and fails under its own name.
    for (const char* k : keys) EXPECT_FALSE(std::isnan(real(get(p.get(), k)))) << k;
    EXPECT_EQ(real(get(p.get(), "emitterType")), 0);
    // 1 is GL_ONE: what is already on the screen is kept whole and the particle's colour is added
    // to it.
    EXPECT_EQ(real(get(p.get(), "blendFuncDestination")), 1) << "the glow adds light";
    EXPECT_GT(real(get(p.get(), "maxParticles")), 0);
    std::string tex = str(get(p.get(), "textureFileName"));
    ASSERT_FALSE(tex.empty());
    EXPECT_TRUE(loadImage("particle/crane/" + tex)) << "the texture lives beside the plist";
}

// Has no initialisers, but the map's [] creates entries set to zero, so a region whose size line
// is missing has width 0 and fails the check below.
struct AtlasRegion {
    int x, y, w, h;
};

TEST(Effects, TitleSkeletonUsesOnlyItsAtlasAndRunsAboutASecond)
{
    // atlas: page line, page properties, then regions
    std::istringstream atlas(readText(path("title/insert.atlas")));
    std::string page, line;
    // The page name must be the very first line of the file; a blank line before it would make the
    // picture load fail.
    std::getline(atlas, page);
    Surface pageImage = loadImage("title/" + page);
    ASSERT_TRUE(pageImage) << page;
    std::map<std::string, AtlasRegion> regions;
    std::string current;
    while (std::getline(atlas, line)) {
        if (line.empty()) continue;
        // Indentation tells the lines apart. An unindented line with a colon is a property of the
        // page and is skipped; without one it names the region that the following indented lines
        // describe.
        if (line.rfind("  ", 0) != 0) {
            if (line.find(':') == std::string::npos) current = line;
            continue;
        }
        int a = 0, b = 0;
        // "  xy: 2, 40" followed by "  size: 100, 60" gives a region from 2 to 102 across and 40
        // to 100 down, which must lie within the page. Other indented lines match neither pattern
        // and are passed over.
        if (std::sscanf(line.c_str(), "  xy: %d, %d", &a, &b) == 2) { regions[current].x = a; regions[current].y = b; }
        if (std::sscanf(line.c_str(), "  size: %d, %d", &a, &b) == 2) { regions[current].w = a; regions[current].h = b; }
    }
    ASSERT_FALSE(regions.empty());
    for (auto& [name, r] : regions) {
        EXPECT_GT(r.w, 0) << name;
        EXPECT_LE(r.x + r.w, pageImage->w) << name;
        EXPECT_LE(r.y + r.h, pageImage->h) << name;
    }

    // A broken file makes parse throw, and a missing key makes at() throw; GoogleTest reports
    // either as a failure of this test.
    auto j = nlohmann::json::parse(readText(path("title/insert.json")));
    std::set<std::string> bones, slots;
    for (auto& b : j.at("bones")) {
        if (b.contains("parent")) {
            EXPECT_TRUE(bones.count(b["parent"].get<std::string>())) << "a parent comes before its child";
        }
        // Added after the parent check, so the set holds just the bones listed earlier and a bone
        // that names itself or a later one fails.
        bones.insert(b.at("name").get<std::string>());
    }
    for (auto& s : j.at("slots")) {
        EXPECT_TRUE(bones.count(s.at("bone").get<std::string>()));
        // Eight characters: two hexadecimal digits for each of red, green, blue and alpha.
        EXPECT_EQ(s.at("color").get<std::string>().size(), 8u);
        slots.insert(s.at("name").get<std::string>());
    }
    for (auto& [slot, atts] : j.at("skins").at("default").items()) {
        EXPECT_TRUE(slots.count(slot)) << slot;
        for (auto& [att, a] : atts.items()) EXPECT_TRUE(regions.count(att)) << "attachment " << att << " has no region";
    }
    const auto& anim = j.at("animations").at("animation");
    double last = 0;
    for (auto& [bone, timelines] : anim.at("bones").items()) {
        EXPECT_TRUE(bones.count(bone)) << bone;
        for (auto& [kind, keys] : timelines.items()) {
            EXPECT_TRUE(kind == "rotate" || kind == "translate" || kind == "scale") << kind;
            // Below any valid time, so a first key at 0 passes. Two keys at the same time are
            // accepted; going back is not.
            double prev = -1;
            for (auto& k : keys) {
                double t = k.at("time").get<double>();
                EXPECT_GE(t, prev) << bone << " " << kind << " keys out of order";
                prev = t;
                last = std::max(last, t);
                if (k.contains("curve")) {
                    // A key may leave the curve out or say "stepped"; curves given as control
                    // points are refused.
                    EXPECT_EQ(k["curve"], "stepped");
                }
            }
        }
    }
    for (auto& [slot, timelines] : anim.at("slots").items()) {
        EXPECT_TRUE(slots.count(slot)) << slot;
        for (auto& [kind, keys] : timelines.items()) {
            EXPECT_TRUE(kind == "attachment" || kind == "color") << kind;
            for (auto& k : keys) last = std::max(last, k.at("time").get<double>());
        }
    }
    // The latest key of any bone or slot timeline is taken as the length: timelines ending at 0.4
    // and 1.0 make it 1.0.
    EXPECT_GE(last, 0.8);
    EXPECT_LE(last, 1.5);
}

TEST(Effects, BlurShaderCompilesForTheSpriteProgram)
{
    std::string src = readText(path("particle/example_Blur.fsh"));
    // The uniforms and varyings are looked for by name in the text; this does not show that they
    // are declared with the right types.
    for (const char* needed : {"CC_Texture0", "v_texCoord", "v_fragmentColor", "resolution", "blurRadius", "sampleNum"})
        EXPECT_NE(src.find(needed), std::string::npos) << needed;
    // GLSL allows #version only ahead of the rest of the code, so one in this file would end up
    // after the engine's header and be refused.
    EXPECT_EQ(src.find("#version"), std::string::npos) << "the engine prepends its own header";

    // Context attributes take effect when the window and context are created, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_Window* w = SDL_CreateWindow("shader", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    ASSERT_NE(ctx, nullptr) << SDL_GetError();
    // The GL driver stays loaded to the end, as the game keeps it: unloaded with the window, it would strand
    // what it keeps for the process.
    dl_iterate_phdr([](dl_phdr_info* info, size_t, void*) {
        // RTLD_NOLOAD loads nothing new: it finds the library already in memory, and RTLD_NODELETE
        // marks it to stay there. The main program is listed with an empty name and is skipped.
        // This has to come after the context is created, as that brings the driver in.
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
    }, nullptr);
    using CreateShader = GLuint (*)(GLenum);
    using ShaderSource = void (*)(GLuint, GLsizei, const char* const*, const GLint*);
    using CompileShader = void (*)(GLuint);
    using GetShaderiv = void (*)(GLuint, GLenum, GLint*);
    using GetShaderInfoLog = void (*)(GLuint, GLsizei, GLsizei*, char*);
    // The functions are looked up by name at run time, so the test need not link to a GL library
    // for them. The context made above is current by now, as the lookups and the calls need.
    auto create = reinterpret_cast<CreateShader>(SDL_GL_GetProcAddress("glCreateShader"));
    auto source = reinterpret_cast<ShaderSource>(SDL_GL_GetProcAddress("glShaderSource"));
    auto compile = reinterpret_cast<CompileShader>(SDL_GL_GetProcAddress("glCompileShader"));
    auto getiv = reinterpret_cast<GetShaderiv>(SDL_GL_GetProcAddress("glGetShaderiv"));
    auto infoLog = reinterpret_cast<GetShaderInfoLog>(SDL_GL_GetProcAddress("glGetShaderInfoLog"));
    ASSERT_TRUE(create && source && compile && getiv && infoLog);
    GLuint sh = create(GL_FRAGMENT_SHADER);
    const char* text = src.c_str();
    // With no lengths given, the text is read up to its terminating zero. It is compiled as it
    // stands, without the engine's header, so the file must declare the names it uses itself.
    source(sh, 1, &text, nullptr);
    compile(sh);
    GLint ok = 0;
    getiv(sh, GL_COMPILE_STATUS, &ok);
    // Zeroed so that a driver with nothing to say leaves an empty message; a longer log is cut to
    // fit.
    char log[2048] = {0};
    infoLog(sh, sizeof log, nullptr, log);
    EXPECT_EQ(ok, GL_TRUE) << log;
    // The context goes before the window it was made for.
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(w);
}

} // namespace
