// Timed input for scripted runs: one event per line ("at 130 touch 320 560"), coordinates in design units.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct ScriptEvent {
    enum class Kind { Touch, Down, Move, Up, Key, KeyDown, KeyUp, Accel, Screenshot, Quit };
    uint64_t frame = 0;
    Kind kind = Kind::Quit;
    float x = 0, y = 0, z = 0;
    std::string text;  // key name or screenshot path
    int line = 0;
};

// Parses the whole text; on the first bad line returns nothing and error says "line N: ...".
std::optional<std::vector<ScriptEvent>> parseScript(const std::string& text, std::string& error);

} // namespace desktop
