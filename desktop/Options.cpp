#include "desktop/Options.h"

#include "engine/ui/HttpFetch.h"

#include <cerrno>
#include <cstdlib>

namespace desktop {

namespace {
// 2099-12-31 23:59:59 UTC: far enough for any test of the clock, well inside what the clock can count.
constexpr int64_t kMaxNow = 4102444799;

bool parseUnsigned(const std::string& text, uint64_t& out)
{
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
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
    if (x == std::string::npos || !parseUnsigned(text.substr(0, x), a) || !parseUnsigned(text.substr(x + 1), b)) return false;
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}
} // namespace

const char* usage()
{
    return "usage: grabbaroo [options]\n"
           "  --headless               no window: offscreen GL surface, audio to a dummy device\n"
           "  --window WxH             window (or headless surface) size in pixels\n"
           "  --frames N               quit after N frames\n"
           "  --script FILE            timed input (see README)\n"
           "  --screenshot FRAME:PATH  capture the screen after that frame is drawn (repeatable)\n"
           "  --data-dir DIR           where the store and written files live (default ~/.local/share/grabbaroo)\n"
           "  --dump-store             print every key of the store, sorted, and exit\n"
           "  --check-store            check the store against the collection rules, print each violation, exit 1 if any\n"
           "  --store-set KEY:TYPE=VALUE  write a value before start (TYPE int, float, double, bool, string); repeatable\n"
           "  --bot N                  play N grabs automatically, print the catch count and quit\n"
           "  --log PATH               append every log line to PATH\n"
           "  --verbose                info and debug lines on the console too (default: warnings and errors)\n"
           "  --record FILE            write this session's input as a script that --script replays\n"
           "  --cloud-dir DIR          the folder the cloud copy goes to (default DATA-DIR/cloud)\n"
           "  --lang ko|ja|en          device language (default from LANG / LC_ALL)\n"
           "  --seed N                 seed of the random source\n"
           "  --now EPOCH              wall-clock start in seconds since the epoch; advances with the frames\n"
           "  --host-ads available|unavailable  what the desktop host answers when asked for a video\n"
           "  --news-url URL           the news page for this run (https; plain http only on 127.0.0.1, for tests)\n"
           "  --render-all             headless: rasterise every frame, not only captured ones\n"
           "  --frame-stats FILE       write one line per frame: phase times, draw calls, binds, rows, memory\n"
           "  --demo                   show the engine demo scene instead of the game\n"
           "  --help                   this text\n";
}

std::string defaultDataDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/grabbaroo";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/grabbaroo";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error)
{
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + ": needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--render-all") o.renderAll = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--dump-store") o.dumpStore = true;
        else if (a == "--check-store") o.checkStore = true;
        else if (a == "--demo") o.demo = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, o.windowWidth, o.windowHeight)) { error = "--window: expected WxH in pixels (64..16384), got '" + v + "'"; return std::nullopt; }
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!parseUnsigned(v, o.frames) || o.frames == 0) { error = "--frames: expected a positive number, got '" + v + "'"; return std::nullopt; }
        } else if (a == "--script") {
            if (!value(o.scriptPath)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            size_t colon = v.find(':');
            Screenshot s;
            if (colon == std::string::npos || !parseUnsigned(v.substr(0, colon), s.frame) || s.frame == 0 || colon + 1 >= v.size()) {
                error = "--screenshot: expected FRAME:PATH with FRAME >= 1, got '" + v + "'";
                return std::nullopt;
            }
            s.path = v.substr(colon + 1);
            o.screenshots.push_back(s);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) { error = "--data-dir: the folder name is empty"; return std::nullopt; }
        } else if (a == "--store-set") {
            if (!value(v)) return std::nullopt;
            size_t colon = v.find(':'), eq = v.find('=', colon == std::string::npos ? 0 : colon);
            if (colon == std::string::npos || eq == std::string::npos || colon == 0) {
                error = "--store-set: expected KEY:TYPE=VALUE, got '" + v + "'";
                return std::nullopt;
            }
            StoreSetting s{v.substr(0, colon), v.substr(colon + 1, eq - colon - 1), v.substr(eq + 1)};
            // --dump-store prints key<TAB>type<TAB>value lines: neither a key nor a value may break them.
            if (s.key.find_first_of("\t\n\r") != std::string::npos) {
                error = "--store-set: the key must not contain a tab or a line break";
                return std::nullopt;
            }
            if (s.value.find_first_of("\n\r") != std::string::npos) {
                error = "--store-set: the value must not contain a line break";
                return std::nullopt;
            }
            if (s.type != "int" && s.type != "float" && s.type != "double" && s.type != "bool" && s.type != "string") {
                error = "--store-set: TYPE must be int, float, double, bool or string, got '" + s.type + "'";
                return std::nullopt;
            }
            if (s.type == "bool" && s.value != "true" && s.value != "false" && s.value != "0" && s.value != "1") {
                error = "--store-set: a bool is true, false, 1 or 0, got '" + s.value + "'";
                return std::nullopt;
            }
            if (s.type == "int" || s.type == "float" || s.type == "double") {
                char* end = nullptr;
                errno = 0;
                if (s.type == "int") std::strtoll(s.value.c_str(), &end, 10);
                else std::strtod(s.value.c_str(), &end);
                if (s.value.empty() || errno || *end) { error = "--store-set: '" + s.value + "' is not a valid " + s.type; return std::nullopt; }
            }
            o.storeSets.push_back(s);
        } else if (a == "--bot") {
            if (!value(v)) return std::nullopt;
            uint64_t n = 0;
            if (!parseUnsigned(v, n) || n == 0 || n > 1000000) { error = "--bot: expected a number of grabs (1..1000000), got '" + v + "'"; return std::nullopt; }
            o.botGrabs = static_cast<int>(n);
        } else if (a == "--frame-stats") {
            if (!value(o.frameStatsPath)) return std::nullopt;
            if (o.frameStatsPath.empty()) { error = "--frame-stats: the file name is empty"; return std::nullopt; }
        } else if (a == "--log") {
            if (!value(o.logPath)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.recordPath)) return std::nullopt;
            if (o.recordPath.empty()) { error = "--record: the file name is empty"; return std::nullopt; }
        } else if (a == "--cloud-dir") {
            if (!value(o.cloudDir)) return std::nullopt;
            if (o.cloudDir.empty()) { error = "--cloud-dir: the folder name is empty"; return std::nullopt; }
        } else if (a == "--lang") {
            if (!value(o.lang)) return std::nullopt;
            if (o.lang != "ko" && o.lang != "ja" && o.lang != "en") { error = "--lang: expected ko, ja or en, got '" + o.lang + "'"; return std::nullopt; }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            uint64_t n = 0;
            if (!parseUnsigned(v, n)) { error = "--seed: expected a non-negative number, got '" + v + "'"; return std::nullopt; }
            o.seed = n;
        } else if (a == "--now") {
            if (!value(v)) return std::nullopt;
            int64_t n = 0;
            if (!parseSigned(v, n) || n < 0 || n > kMaxNow) {
                error = "--now: expected seconds since the epoch from 0 to " + std::to_string(kMaxNow) + " (the end of 2099), got '" + v + "'";
                return std::nullopt;
            }
            o.now = n;
        } else if (a == "--host-ads") {
            if (!value(o.hostAds)) return std::nullopt;
            if (o.hostAds != "available" && o.hostAds != "unavailable") { error = "--host-ads: expected available or unavailable, got '" + o.hostAds + "'"; return std::nullopt; }
        } else if (a == "--news-url") {
            if (!value(o.newsURL)) return std::nullopt;
            engine::FetchLimits loopback;
            loopback.allowLoopbackHttp = true;
            if (!engine::isFetchableURL(o.newsURL, loopback)) { error = "--news-url: expected an https address (or http on 127.0.0.1), got '" + o.newsURL + "'"; return std::nullopt; }
        } else {
            error = a + ": unknown option (see --help)";
            return std::nullopt;
        }
    }
    if (o.renderAll && !o.headless) { error = "--render-all: only with --headless"; return std::nullopt; }
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    if (o.cloudDir.empty()) o.cloudDir = o.dataDir + "/cloud";
    return o;
}

} // namespace desktop
