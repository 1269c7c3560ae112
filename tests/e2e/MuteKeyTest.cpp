// M mutes and unmutes in any scene, through the same switches the options popup keeps ("BGM" and "SOUND"), and a
// second M gives back what the switches were before, not simply "all on".
#include "RunApp.h"

#include <gtest/gtest.h>

#include <string>

using namespace e2e;

namespace {

// An int key's stored value, "" when the store holds no int of that name.
std::string value(const std::string& data, const std::string& key)
{
    const testsupport::StoreDump store = dumpStore(data);
    return store.type(key) == "int" ? store.value(key) : "";
}

RunResult play(const std::string& dir, const std::string& data, const std::string& script,
               const std::vector<std::string>& extra = {})
{
    writeFile(dir + "/keys.txt", script);
    std::vector<std::string> args = {"--headless", "--seed", "3", "--now", "1700000000", "--data-dir", data,
                                     "--script", dir + "/keys.txt", "--log", dir + "/log.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runApp(args);
}

} // namespace

TEST(MuteKey, MMutesMusicAndEffectsAndTheNextMGivesThemBack)
{
    const std::string dir = freshDir("mute-key");
    const std::string data = dir + "/data";
    // In the lobby, with its music playing: muted, and that is what the store keeps.
    ASSERT_EQ(play(dir, data, "at 140 touch 320 300\nat 260 key m\nat 280 quit\n").exitCode, 0);
    EXPECT_EQ(value(data, "BGM"), "1");
    EXPECT_EQ(value(data, "SOUND"), "1");

    // Muted from the start of a new run: M brings both back and the lobby's music starts again.
    ASSERT_EQ(play(dir, data, "at 140 touch 320 300\nat 260 key m\nat 280 quit\n").exitCode, 0);
    EXPECT_EQ(value(data, "BGM"), "0");
    EXPECT_EQ(value(data, "SOUND"), "0");
    const std::string log = readFile(dir + "/log.txt");
    EXPECT_NE(log.find("BGM : sound/bgm1.mp3", log.rfind("sound: on (M)")), std::string::npos);
}

TEST(MuteKey, AnEffectsSwitchAlreadyOffStaysOffAfterMuteAndUnmute)
{
    const std::string dir = freshDir("mute-key-keeps");
    const std::string data = dir + "/data";
    ASSERT_EQ(play(dir, data, "at 140 touch 320 300\nat 200 key m\nat 230 quit\n", {"--store-set", "SOUND:int=1"})
                  .exitCode, 0);
    EXPECT_EQ(value(data, "BGM"), "1");
    EXPECT_EQ(value(data, "SOUND"), "1");
    ASSERT_EQ(play(dir, data, "at 140 touch 320 300\nat 200 key m\nat 220 key m\nat 240 key m\nat 260 quit\n")
                  .exitCode, 0);
    // Muted at start, M: both on; M: both off; M: both on again.
    EXPECT_EQ(value(data, "BGM"), "0");
    EXPECT_EQ(value(data, "SOUND"), "0");

    const std::string keep = dir + "/keep";
    ASSERT_EQ(play(dir, keep, "at 140 touch 320 300\nat 200 key m\nat 220 key m\nat 240 quit\n",
                   {"--store-set", "SOUND:int=1"})
                  .exitCode, 0);
    EXPECT_EQ(value(keep, "BGM"), "0");
    EXPECT_EQ(value(keep, "SOUND"), "1") << "the player's own effects switch is kept";
}
