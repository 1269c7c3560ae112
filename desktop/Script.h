// Timed input for scripted runs: one event per line ("at 130 touch 320 560"), coordinates in design units.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct ScriptEvent {
    enum class Kind { Touch, Down, Move, Up, Key, KeyDown, KeyUp, Accel, Screenshot, Quit, Background, Foreground,
                      Resize };
    uint64_t frame = 0;
    Kind kind = Kind::Quit;
    float x = 0, y = 0, z = 0;  // a resize: x by y pixels
    std::string text;  // key name, or the screenshot's file name (a plain name, see isPlainFileName)
    int line = 0;
};

// A script longer than this is refused: no hand-written or generated script comes near it.
constexpr size_t kMaxScriptBytes = 4u << 20;

// What a recorded session also carries, each on a line of its own: "seed N", "now EPOCH", "window WxH". The
// command line's own --seed, --now and --window win over them.
struct ScriptSettings {
    std::optional<uint64_t> seed;
    std::optional<int64_t> now;
    int windowWidth = 0, windowHeight = 0;  // 0: not given
};

// A script is data a player sends: its screenshots go only into the data folder's screenshots/ folder, under a
// name of letters, digits, '.', '-' and '_' that does not start with '.' (no folder, no "..", nothing hidden).
bool isPlainFileName(const std::string& name);
constexpr const char* kScriptShotsFolder = "screenshots";
constexpr size_t kMaxShotNameBytes = 128;

// Parses the whole text; when any line is bad returns nothing and error holds one "line N: ..." line per bad
// line (the first 20, then a count of the rest).
std::optional<std::vector<ScriptEvent>> parseScript(const std::string& text, std::string& error,
                                                    ScriptSettings* settings = nullptr);
// Reads and parses the script file: a regular file of at most kMaxScriptBytes. On failure error says why.
std::optional<std::vector<ScriptEvent>> loadScript(const std::string& path, std::string& error,
                                                   ScriptSettings* settings = nullptr);

} // namespace desktop
