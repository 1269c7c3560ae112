/*
 * Turns script text into timed events plus optional settings, or into messages naming the bad
 * lines. loadScript reads the file within a size limit and hands the text to parseScript, which
 * splits it into words line by line. Setting lines go to parseSetting; event lines look up their
 * verb in kVerbs, whose argument kind tells readArguments which words to expect. No state is kept
 * between calls: results travel through the return value, the error string and the caller's
 * settings.
 */
#include "desktop/Script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace desktop {

namespace {
// The whole word must be a number: in "12px" strtod stops at 'p', so the word fails. strtod also
// reads "inf" and "nan", which the finite test turns away. out is written only on success.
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
    return k == "back" || k == "left" || k == "right" || k == "down" || k == "up" || k == "space" || k == "f1" ||
           k == "f3" || k == "f11" || k == "m";
}

// "seed N", "now EPOCH" or "window WxH"; false with the reason.
bool parseSetting(const std::vector<std::string>& w, ScriptSettings& out, std::string& why)
{
    // w[0] must be one of the three setting words, as both callers ensure; another word would be
    // read as a window. out changes only when the value passes, and a repeated setting overwrites
    // the earlier one.
    if (w.size() != 2) {
        why = w[0] + " needs one value";
        return false;
    }
    const std::string& v = w[1];
    char* end = nullptr;
    errno = 0;
    if (w[0] == "seed") {
        unsigned long long n = std::strtoull(v.c_str(), &end, 10);
        // strtoull takes a minus sign and wraps, so "-1" would become the largest number; the sign
        // needs its own test.
        if (errno || *end || v[0] == '-') return why = "seed must be a non-negative number, got '" + v + "'", false;
        out.seed = n;
    } else if (w[0] == "now") {
        long long n = std::strtoll(v.c_str(), &end, 10);
        if (errno || *end || n < 0) return why = "now must be seconds since the epoch, got '" + v + "'", false;
        out.now = n;
    } else {
        long width = std::strtol(v.c_str(), &end, 10);
        // In "800x600" the first strtol stops at 'x' and the second reads 600 after it, leaving
        // end at the terminator. Without an 'x' the height is 0 and fails the lower bound below.
        long height = *end == 'x' ? std::strtol(end + 1, &end, 10) : 0;
        if (errno || *end || width < 64 || height < 64 || width > 16384 || height > 16384)
            return why = "window must be WxH in pixels (64..16384), got '" + v + "'", false;
        out.windowWidth = static_cast<int>(width);
        out.windowHeight = static_cast<int>(height);
    }
    return true;
}

// What follows a verb: a point, a key name, an accelerometer reading, a screenshot's name, a window size, or
// nothing.
enum class Arguments { Point, KeyName, Reading, ShotName, Size, None };

struct Verb {
    const char* name;
    ScriptEvent::Kind kind;
    Arguments arguments;
};

// A new event word needs a row here; a new shape of arguments also needs a case in readArguments.
// "down" and "up" are key names too, without a clash, since the verb is the third word of a line
// and the key name the fourth.
const Verb kVerbs[] = {
    {"touch", ScriptEvent::Kind::Touch, Arguments::Point},
    {"down", ScriptEvent::Kind::Down, Arguments::Point},
    {"move", ScriptEvent::Kind::Move, Arguments::Point},
    {"up", ScriptEvent::Kind::Up, Arguments::Point},
    {"key", ScriptEvent::Kind::Key, Arguments::KeyName},
    {"keydown", ScriptEvent::Kind::KeyDown, Arguments::KeyName},
    {"keyup", ScriptEvent::Kind::KeyUp, Arguments::KeyName},
    {"accel", ScriptEvent::Kind::Accel, Arguments::Reading},
    {"screenshot", ScriptEvent::Kind::Screenshot, Arguments::ShotName},
    {"quit", ScriptEvent::Kind::Quit, Arguments::None},
    {"background", ScriptEvent::Kind::Background, Arguments::None},
    {"foreground", ScriptEvent::Kind::Foreground, Arguments::None},
    {"resize", ScriptEvent::Kind::Resize, Arguments::Size},
};

const Verb* findVerb(const std::string& name)
{
    for (const Verb& v : kVerbs)
        if (name == v.name) return &v;
    return nullptr;
}

// Reads the words after the verb into the event; false with the reason.
bool readArguments(const Verb& verb, const std::vector<std::string>& a, ScriptEvent& e, std::string& why)
{
    const std::string name = verb.name;
    switch (verb.arguments) {
    case Arguments::Point:
        if (a.size() == 2 && number(a[0], e.x) && number(a[1], e.y)) return true;
        why = name + " needs two coordinates";
        return false;
    case Arguments::KeyName:
        if (a.size() == 1 && isKeyName(a[0])) {
            e.text = a[0];
            return true;
        }
        why = name + " needs one key name: back left right down up space f1 f3 f11 m";
        return false;
    case Arguments::Reading:
        if (a.size() == 3 && number(a[0], e.x) && number(a[1], e.y) && number(a[2], e.z)) return true;
        why = name + " needs x y z";
        return false;
    case Arguments::ShotName:
        if (a.size() != 1) {
            why = name + " needs one file name";
            return false;
        }
        if (!isPlainFileName(a[0])) {
            why = name + " '" + a[0] + "' is not a plain file name (letters, digits, '.', '-', '_'); a script's "
                + "screenshots go into the data folder's " + kScriptShotsFolder + "/";
            return false;
        }
        e.text = a[0];
        return true;
    case Arguments::Size: {
        // The same WxH rule as a recorded session's window.
        ScriptSettings size;
        // The reason that parseSetting gives speaks of a window, so it is replaced below by one
        // that names the verb. Sizes up to 16384 fit a float exactly.
        if (a.size() == 1 && parseSetting({"window", a[0]}, size, why)) {
            e.x = static_cast<float>(size.windowWidth);
            e.y = static_cast<float>(size.windowHeight);
            return true;
        }
        why = name + " needs WxH in pixels (64..16384)";
        return false;
    }
    case Arguments::None:
        if (a.empty()) return true;
        why = name + " takes no arguments";
        return false;
    }
    return false;
}
} // namespace

bool isPlainFileName(const std::string& name)
{
    // An empty name needs its own test, since all_of is true for an empty range.
    if (name.empty() || name.size() > kMaxShotNameBytes || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == '_';
    });
}

std::optional<std::vector<ScriptEvent>> parseScript(const std::string& text, std::string& error,
                                                    ScriptSettings* settings)
{
    ScriptSettings ignored;
    std::vector<ScriptEvent> events;
    std::vector<std::string> bad;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a '#', find gives npos and substr keeps the whole line. Splitting on white space
        // also drops the '\r' of a CRLF file.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        // A bad line is noted and reading goes on, so one run can report several. lineNo counts
        // blank and comment lines too, so it matches the file.
        auto fail = [&](const std::string& why) { bad.push_back("line " + std::to_string(lineNo) + ": " + why); };
        if (w[0] == "seed" || w[0] == "now" || w[0] == "window") {
            std::string why;
            if (!parseSetting(w, settings ? *settings : ignored, why)) fail(why);
            continue;
        }
        if (w[0] != "at" || w.size() < 3) {
            fail("expected 'at FRAME EVENT ...'");
            continue;
        }
        char* end = nullptr;
        errno = 0;
        unsigned long long frame = std::strtoull(w[1].c_str(), &end, 10);
        if (errno || *end || w[1][0] == '-' || frame == 0) {
            fail("frame must be a number >= 1, got '" + w[1] + "'");
            continue;
        }
        ScriptEvent e;
        e.frame = frame;
        e.line = lineNo;
        const Verb* verb = findVerb(w[2]);
        if (!verb) {
            fail("unknown event '" + w[2] + "'");
            continue;
        }
        e.kind = verb->kind;
        std::string why;
        if (!readArguments(*verb, std::vector<std::string>(w.begin() + 3, w.end()), e, why)) {
            fail(why);
            continue;
        }
        events.push_back(e);
    }
    if (!bad.empty()) {
        constexpr size_t kShown = 20;
        error.clear();
        // With 25 bad lines, error holds the first 20, then "... and 5 more bad lines".
        for (size_t i = 0; i < bad.size() && i < kShown; ++i) error += (i ? "\n" : "") + bad[i];
        if (bad.size() > kShown) error += "\n... and " + std::to_string(bad.size() - kShown) + " more bad lines";
        return std::nullopt;
    }
    // Lines may name frames in any order. The sort must be stable so that events of one frame keep
    // their order in the text: a "down" written before an "up" at frame 5 stays before it. Text
    // without events gives an empty list, not a failure.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return events;
}

std::optional<std::vector<ScriptEvent>> loadScript(const std::string& path, std::string& error,
                                                   ScriptSettings* settings)
{
    error.clear();
    // Non-blocking, so a FIFO named by mistake is refused below instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read: " + std::string(std::strerror(errno));
        return std::nullopt;
    }
    struct stat st;
    std::string text;
    // fstat asks about the opened descriptor, so the checks and the reads concern the same file
    // even if the path is replaced meanwhile.
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) error = "cannot read: " + std::string(std::strerror(errno));
    else if (!S_ISREG(st.st_mode)) error = "not a regular file";
    else if (static_cast<uint64_t>(st.st_size) > kMaxScriptBytes)
        error = "larger than " + std::to_string(kMaxScriptBytes) + " bytes";
    ok = ok && error.empty();
    char buf[65536];
    // read may return fewer bytes than asked for, so the loop runs until 0 marks the end. The size
    // is tested before each append, so text stays within kMaxScriptBytes. Failures leave through
    // ok, so that the descriptor is closed in one place.
    while (ok) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot read: " + std::string(std::strerror(errno));
            ok = false;
        } else if (text.size() + static_cast<size_t>(n) > kMaxScriptBytes) {
            error = "larger than " + std::to_string(kMaxScriptBytes) + " bytes";  // it grew while read
            ok = false;
        } else {
            text.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return parseScript(text, error, settings);
}

} // namespace desktop
