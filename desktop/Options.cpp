/*
 * Turns command-line arguments into an Options value, driven by one table that also produces the
 * help text. parseOptions looks each argument up in the table, takes the following argument as its
 * value if the row names a placeholder, and passes it to the row's apply function. The first
 * refusal ends parsing with a message in error and no Options at all, so an apply function may
 * write a field before it has checked it. Rules that involve several options, and defaults built
 * from other options, wait until all arguments have been read.
 */
#include "desktop/Options.h"

#include "engine/ui/HttpFetch.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace desktop {

namespace {
// 2099-12-31 23:59:59 UTC: far enough for any test of the clock, well inside what the clock can count.
constexpr int64_t kMaxNow = 4102444799;

bool parseUnsigned(const std::string& text, uint64_t& out)
{
    // strtoull accepts a minus sign and wraps the result, turning "-1" into the largest 64-bit
    // value, so a leading sign is refused before it runs.
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    // strtoull reports overflow only through errno and never resets it, so an old error would make
    // a good number fail.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // Text left over means it was not all a number: "12x" stops at the x, and "abc" stops at its
    // first letter.
    if (errno || *end) return false;
    out = v;
    return true;
}

bool parseSigned(const std::string& text, int64_t& out)
{
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno || *end) return false;
    out = v;
    return true;
}

bool parseSize(const std::string& text, int& w, int& h)
{
    size_t x = text.find('x');
    uint64_t a = 0, b = 0;
    // Splitting at the first x leaves "20x30" as the height of "10x20x30", which parseUnsigned
    // then refuses.
    if (x == std::string::npos || !parseUnsigned(text.substr(0, x), a) || !parseUnsigned(text.substr(x + 1), b))
        return false;
    // Checked while still 64-bit, so the casts to int below cannot lose anything. w and h keep
    // their old values on every refusal.
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// What one option does with its value (empty for a switch); false with error set refuses the command line.
using Apply = bool (*)(Options& o, const std::string& value, std::string& error);

struct OptionRow {
    const char* name;
    const char* alias;  // a second spelling, or null
    // This also decides the parsing: with a placeholder parseOptions consumes the next argument,
    // with null it passes an empty value.
    const char* arg;    // the value's placeholder in the help, or null for a switch
    const char* help;
    Apply apply;
};

// The constant false lets a row write `check || fail(...)` and return the outcome in one
// expression.
bool fail(std::string& error, std::string message)
{
    error = std::move(message);
    return false;
}

bool parseScreenshot(Options& o, const std::string& v, std::string& error)
{
    // Only the first colon separates, so the path may hold more: "120:out/a:b.png" gives frame 120
    // and path "out/a:b.png".
    size_t colon = v.find(':');
    Screenshot s;
    if (colon == std::string::npos || !parseUnsigned(v.substr(0, colon), s.frame) || s.frame == 0
        || colon + 1 >= v.size())
        return fail(error, "--screenshot: expected FRAME:PATH with FRAME >= 1, got '" + v + "'");
    s.path = v.substr(colon + 1);
    o.screenshots.push_back(s);
    return true;
}

bool parseStoreSet(Options& o, const std::string& v, std::string& error)
{
    // The equals sign is looked for after the first colon, so a key may contain '=' but not ':',
    // while a value may contain both. "coins:int=5" splits into coins, int and 5.
    size_t colon = v.find(':'), eq = v.find('=', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || eq == std::string::npos || colon == 0)
        return fail(error, "--store-set: expected KEY:TYPE=VALUE, got '" + v + "'");
    StoreSetting s{v.substr(0, colon), v.substr(colon + 1, eq - colon - 1), v.substr(eq + 1)};
    // --dump-store prints key<TAB>type<TAB>value lines: neither a key nor a value may break them.
    if (s.key.find_first_of("\t\n\r") != std::string::npos)
        return fail(error, "--store-set: the key must not contain a tab or a line break");
    // A tab is allowed here, unlike in the key, because the value is the last column of a dumped
    // line.
    if (s.value.find_first_of("\n\r") != std::string::npos)
        return fail(error, "--store-set: the value must not contain a line break");
    if (s.type != "int" && s.type != "float" && s.type != "double" && s.type != "bool" && s.type != "string")
        return fail(error, "--store-set: TYPE must be int, float, double, bool or string, got '" + s.type + "'");
    if (s.type == "bool" && s.value != "true" && s.value != "false" && s.value != "0" && s.value != "1")
        return fail(error, "--store-set: a bool is true, false, 1 or 0, got '" + s.value + "'");
    // The conversion is only a trial: its result is dropped and the setting keeps the value as
    // text.
    if (s.type == "int" || s.type == "float" || s.type == "double") {
        char* end = nullptr;
        errno = 0;
        if (s.type == "int") std::strtoll(s.value.c_str(), &end, 10);
        else std::strtod(s.value.c_str(), &end);
        // An empty value needs its own test, since the conversion then stops at the terminating
        // zero just as it does after a complete number. errno catches numbers out of range, such
        // as 1e999 for a double.
        if (s.value.empty() || errno || *end)
            return fail(error, "--store-set: '" + s.value + "' is not a valid " + s.type);
    }
    o.storeSets.push_back(s);
    return true;
}

// A value that names a file or folder may be any text but the empty one.
template <std::string Options::*Field>
bool nonEmpty(Options& o, const std::string& v, std::string& error, const char* option, const char* what)
{
    if (v.empty()) return fail(error, std::string(option) + ": the " + what + " name is empty");
    // Field is a pointer to a member fixed at compile time, so one body serves each option that
    // stores a required name.
    o.*Field = v;
    return true;
}

// One row an option, in the order --help lists them.
const OptionRow kOptions[] = {
    {"--headless", nullptr, nullptr, "no window: offscreen GL surface, audio to a dummy device",
     [](Options& o, const std::string&, std::string&) { return o.headless = true; }},
    {"--window", nullptr, "WxH", "window (or headless surface) size in pixels",
     [](Options& o, const std::string& v, std::string& error) {
         return parseSize(v, o.windowWidth, o.windowHeight)
             || fail(error, "--window: expected WxH in pixels (64..16384), got '" + v + "'");
     }},
    {"--frames", nullptr, "N", "quit after N frames",
     [](Options& o, const std::string& v, std::string& error) {
         // Zero is refused along with malformed text, as a limit of no frames is not a usable
         // request.
         return (parseUnsigned(v, o.frames) && o.frames != 0)
             || fail(error, "--frames: expected a positive number, got '" + v + "'");
     }},
    {"--script", nullptr, "FILE", "timed input (see README)",
     [](Options& o, const std::string& v, std::string&) {
         o.scriptPath = v;
         return true;
     }},
    {"--screenshot", nullptr, "FRAME:PATH", "capture the screen after that frame is drawn (repeatable)",
     parseScreenshot},
    {"--data-dir", nullptr, "DIR", "where the store and written files live (default ~/.local/share/grabbaroo)",
     [](Options& o, const std::string& v, std::string& error) {
         return nonEmpty<&Options::dataDir>(o, v, error, "--data-dir", "folder");
     }},
    {"--dump-store", nullptr, nullptr, "print every key of the store, sorted, and exit",
     [](Options& o, const std::string&, std::string&) { return o.dumpStore = true; }},
    {"--check-store", nullptr, nullptr,
     "check the store against the collection rules, print each violation, exit 1 if any",
     [](Options& o, const std::string&, std::string&) { return o.checkStore = true; }},
    {"--store-set", nullptr, "KEY:TYPE=VALUE",
     "write a value before start (TYPE int, float, double, bool, string); repeatable", parseStoreSet},
    {"--bot", nullptr, "N", "play N grabs automatically, print the catch count and quit",
     [](Options& o, const std::string& v, std::string& error) {
         // Parsed into a 64-bit local because botGrabs is assigned through a cast to int; the
         // upper bound of 1000000 keeps that cast exact.
         uint64_t n = 0;
         if (!parseUnsigned(v, n) || n == 0 || n > 1000000)
             return fail(error, "--bot: expected a number of grabs (1..1000000), got '" + v + "'");
         o.botGrabs = static_cast<int>(n);
         return true;
     }},
    {"--log", nullptr, "PATH", "append every log line to PATH",
     [](Options& o, const std::string& v, std::string&) {
         o.logPath = v;
         return true;
     }},
    {"--verbose", nullptr, nullptr, "info and debug lines on the console too (default: warnings and errors)",
     [](Options& o, const std::string&, std::string&) { return o.verbose = true; }},
    {"--record", nullptr, "FILE", "write this session's input as a script that --script replays",
     [](Options& o, const std::string& v, std::string& error) {
         return nonEmpty<&Options::recordPath>(o, v, error, "--record", "file");
     }},
    {"--cloud-dir", nullptr, "DIR", "the folder the cloud copy goes to (default DATA-DIR/cloud)",
     [](Options& o, const std::string& v, std::string& error) {
         return nonEmpty<&Options::cloudDir>(o, v, error, "--cloud-dir", "folder");
     }},
    {"--lang", nullptr, "ko|ja|en", "device language (default from LANG / LC_ALL)",
     [](Options& o, const std::string& v, std::string& error) {
         o.lang = v;
         return v == "ko" || v == "ja" || v == "en" || fail(error, "--lang: expected ko, ja or en, got '" + v + "'");
     }},
    {"--seed", nullptr, "N", "seed of the random source",
     [](Options& o, const std::string& v, std::string& error) {
         uint64_t n = 0;
         // Zero is a valid seed, unlike the counts above.
         if (!parseUnsigned(v, n)) return fail(error, "--seed: expected a non-negative number, got '" + v + "'");
         o.seed = n;
         return true;
     }},
    {"--now", nullptr, "EPOCH", "wall-clock start in seconds since the epoch; advances with the frames",
     [](Options& o, const std::string& v, std::string& error) {
         int64_t n = 0;
         // Both ends are inclusive: 4102444799 passes and 4102444800 is refused.
         if (!parseSigned(v, n) || n < 0 || n > kMaxNow)
             return fail(error, "--now: expected seconds since the epoch from 0 to " + std::to_string(kMaxNow)
                                    + " (the end of 2099), got '" + v + "'");
         o.now = n;
         return true;
     }},
    {"--host-ads", nullptr, "available|unavailable", "what the desktop host answers when asked for a video",
     [](Options& o, const std::string& v, std::string& error) {
         o.hostAds = v;
         return v == "available" || v == "unavailable"
             || fail(error, "--host-ads: expected available or unavailable, got '" + v + "'");
     }},
    {"--news-url", nullptr, "URL", "the news page for this run (https; plain http only on 127.0.0.1, for tests)",
     [](Options& o, const std::string& v, std::string& error) {
         o.newsURL = v;
         // The looser limits apply to this check alone; fetching with this address later needs its
         // own FetchLimits.
         engine::FetchLimits loopback;
         loopback.allowLoopbackHttp = true;
         return engine::isFetchableURL(v, loopback)
             || fail(error, "--news-url: expected an https address (or http on 127.0.0.1), got '" + v + "'");
     }},
    {"--render-all", nullptr, nullptr, "headless: rasterise every frame, not only captured ones",
     [](Options& o, const std::string&, std::string&) { return o.renderAll = true; }},
    {"--frame-stats", nullptr, "FILE", "write one line per frame: phase times, draw calls, binds, rows, memory",
     [](Options& o, const std::string& v, std::string& error) {
         return nonEmpty<&Options::frameStatsPath>(o, v, error, "--frame-stats", "file");
     }},
    {"--demo", nullptr, nullptr, "show the engine demo scene instead of the game",
     [](Options& o, const std::string&, std::string&) { return o.demo = true; }},
    {"--test-fail-commits", nullptr, "FROM:COUNT",
     "for tests: the store's commits FROM .. FROM+COUNT-1 fail as on a full disk",
     [](Options& o, const std::string& v, std::string& error) {
         size_t colon = v.find(':');
         // FROM counts from 1, while a COUNT of 0 is accepted. "3:2" stands for commits 3 and 4.
         return (colon != std::string::npos && parseUnsigned(v.substr(0, colon), o.failCommitsFrom)
                 && parseUnsigned(v.substr(colon + 1), o.failCommitsCount) && o.failCommitsFrom != 0)
             || fail(error, "--test-fail-commits: expected FROM:COUNT with FROM from 1, got '" + v + "'");
     }},
    {"--test-kill-at-commit", nullptr, "N[:before]",
     "for tests: the process kills itself just after (or before) commit N",
     [](Options& o, const std::string& v, std::string& error) {
         const std::string tail = ":before";
         // The length must exceed the suffix, so a digit or other text has to come before it.
         // "5:before" has 8 characters against 7, which leaves "5" as the number; a bare ":before"
         // is not stripped and then fails to parse.
         o.killBeforeCommit = v.size() > tail.size() && v.compare(v.size() - tail.size(), tail.size(), tail) == 0;
         const std::string number = o.killBeforeCommit ? v.substr(0, v.size() - tail.size()) : v;
         return (parseUnsigned(number, o.killAtCommit) && o.killAtCommit != 0)
             || fail(error, "--test-kill-at-commit: expected N or N:before with N from 1, got '" + v + "'");
     }},
    {"--help", "-h", nullptr, "this text", [](Options& o, const std::string&, std::string&) { return o.help = true; }},
};

// Names must match in full, so "--frames=10" is unknown; the value has to be a separate argument.
// Returns null when no row matches.
const OptionRow* findOption(const std::string& name)
{
    for (const OptionRow& row : kOptions)
        if (name == row.name || (row.alias && name == row.alias)) return &row;
    return nullptr;
}
} // namespace

// The returned pointer stays valid after the call because the string behind it is static.
const char* usage()
{
    // Built once from the table, so a new option cannot be left out of --help.
    static const std::string text = [] {
        std::string t = "usage: grabbaroo [options]\n";
        for (const OptionRow& row : kOptions) {
            std::string left = std::string(row.name) + (row.arg ? std::string(" ") + row.arg : "");
            // Pads short entries so that the help texts line up: "--headless" has 10 characters
            // and gets 15 spaces, making 25. From 23 characters on, two spaces follow and the help
            // text may start further right.
            t += "  " + left + std::string(left.size() < 23 ? 25 - left.size() : 2, ' ') + row.help + "\n";
        }
        return t;
    }();
    return text.c_str();
}

std::string defaultDataDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts; a relative or empty XDG_DATA_HOME falls through to HOME.
    if (xdg && *xdg == '/') return std::string(xdg) + "/grabbaroo";
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the folder ends up below the current directory, as
    // "./.local/share/grabbaroo".
    return std::string(home && *home ? home : ".") + "/.local/share/grabbaroo";
}

// Reads the arguments from left to right, so when an option that sets a single field is repeated
// the last one wins, while --screenshot and --store-set add up. args must hold the options alone,
// as a program name in front would be refused as unknown. error is written only on a refusal, not
// cleared on success.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error)
{
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const OptionRow* row = findOption(args[i]);
        if (!row) {
            error = args[i] + ": unknown option (see --help)";
            return std::nullopt;
        }
        std::string value;
        if (row->arg) {
            if (i + 1 >= args.size()) {
                error = args[i] + ": needs a value";
                return std::nullopt;
            }
            // Advancing i here keeps the loop from looking the value up as an option of its own.
            value = args[++i];
        }
        if (!row->apply(o, value, error)) return std::nullopt;
    }
    // Tested after the loop so that the two switches may come in either order.
    if (o.renderAll && !o.headless) {
        error = "--render-all: only with --headless";
        return std::nullopt;
    }
    // Empty can only mean that the option was not given, because nonEmpty refuses an empty name.
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    // Must follow the line above, as it builds on the final data folder: "--data-dir /tmp/g" alone
    // puts the cloud copy in /tmp/g/cloud.
    if (o.cloudDir.empty()) o.cloudDir = o.dataDir + "/cloud";
    return o;
}

} // namespace desktop
