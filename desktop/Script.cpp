#include "desktop/Script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace desktop {

namespace {
bool number(const std::string& s, float& out)
{
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno || *end || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

bool isKeyName(const std::string& k)
{
    return k == "back" || k == "left" || k == "right" || k == "down" || k == "up" || k == "space" || k == "f1" || k == "f3";
}
} // namespace

std::optional<std::vector<ScriptEvent>> parseScript(const std::string& text, std::string& error)
{
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        if (w[0] != "at" || w.size() < 3) return fail("expected 'at FRAME EVENT ...'");
        char* end = nullptr;
        errno = 0;
        unsigned long long frame = std::strtoull(w[1].c_str(), &end, 10);
        if (errno || *end || w[1][0] == '-' || frame == 0) return fail("frame must be a number >= 1, got '" + w[1] + "'");
        ScriptEvent e;
        e.frame = frame;
        e.line = lineNo;
        const std::string& verb = w[2];
        size_t args = w.size() - 3;
        if (verb == "touch" || verb == "down" || verb == "move" || verb == "up") {
            if (args != 2 || !number(w[3], e.x) || !number(w[4], e.y)) return fail(verb + " needs two coordinates");
            e.kind = verb == "touch" ? ScriptEvent::Kind::Touch
                     : verb == "down" ? ScriptEvent::Kind::Down
                     : verb == "move" ? ScriptEvent::Kind::Move
                                      : ScriptEvent::Kind::Up;
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            if (args != 1 || !isKeyName(w[3])) return fail(verb + " needs one key name: back left right down up space f1 f3");
            e.kind = verb == "key" ? ScriptEvent::Kind::Key
                     : verb == "keydown" ? ScriptEvent::Kind::KeyDown
                                         : ScriptEvent::Kind::KeyUp;
            e.text = w[3];
        } else if (verb == "accel") {
            if (args != 3 || !number(w[3], e.x) || !number(w[4], e.y) || !number(w[5], e.z)) return fail("accel needs x y z");
            e.kind = ScriptEvent::Kind::Accel;
        } else if (verb == "screenshot") {
            if (args != 1) return fail("screenshot needs one path");
            e.kind = ScriptEvent::Kind::Screenshot;
            e.text = w[3];
        } else if (verb == "quit") {
            if (args != 0) return fail("quit takes no arguments");
            e.kind = ScriptEvent::Kind::Quit;
        } else {
            return fail("unknown event '" + verb + "'");
        }
        events.push_back(e);
    }
    std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return events;
}

} // namespace desktop
