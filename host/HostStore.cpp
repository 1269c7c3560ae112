// HostStore file format: {"version":1,"leaderboards":{"<board>":{"best":N}},
// "achievements":{"<id>":{"progress":P,"unlockedAt":T}}}. Unknown members are ignored, bad entries skipped.
#include "host/HostStore.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace host {

using engine::FileUtils;
using engine::LogLevel;
using engine::logAt;

namespace {

bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Member names are decimal numbers; anything else is not one of our entries.
bool parseKey(const std::string& text, int& out)
{
    // Ten characters are enough for the largest int, 2147483647; a longer name is turned away
    // before it is converted.
    if (text.empty() || text.size() > 10) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // The end pointer must have reached the terminator, so "12a" is refused, and a number such as
    // 9999999999 fails the range check instead of being cut down by the cast.
    if (*end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Leaves out untouched when the member is missing or not an integer (95.0 counts as a float), so
// the caller's starting value stands.
bool intMember(const nlohmann::json& object, const char* name, int64_t& out)
{
    auto it = object.find(name);
    if (it == object.end() || !it->is_number_integer()) return false;
    out = it->get<int64_t>();
    return true;
}

} // namespace

HostStore::HostStore(std::string path) : _path(std::move(path)) { load(); }

void HostStore::load()
{
    // No file yet (the first start) or an empty one: nothing was recorded, and the first change writes it.
    // Only a file with something in it that cannot be read as ours is moved aside.
    struct stat st;
    if (::stat(_path.c_str(), &st) != 0 || (S_ISREG(st.st_mode) && st.st_size == 0)) return;
    std::string text = FileUtils::getInstance()->getStringFromFile(_path);
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        // Kept for whoever wants to look at it; the next change starts a fresh file.
        std::string aside = _path + ".bad";
        // Tries .bad, then .bad-2, .bad-3 and so on, so files set aside earlier keep their names:
        // with .bad and .bad-2 taken, this one becomes .bad-3.
        for (int n = 2; exists(aside) && n < 1000; ++n) aside = _path + ".bad-" + std::to_string(n);
        FileUtils::getInstance()->renameFile(_path, aside);
        logAt(LogLevel::Error, "HostStore: %s is not a game-services file; moved it to %s", _path.c_str(),
              aside.c_str());
        return;
    }
    // The is_object check matters because it.key() below throws when the iterator walks an array.
    if (auto boards = root.find("leaderboards"); boards != root.end() && boards->is_object()) {
        for (auto it = boards->begin(); it != boards->end(); ++it) {
            int board = 0;
            int64_t best = 0;
            if (!parseKey(it.key(), board) || !it->is_object() || !intMember(*it, "best", best)) continue;
            // Clamped before the cast: a best of 5000000000 loads as 2147483647 rather than
            // wrapping.
            _best[board] = static_cast<int>(std::clamp<int64_t>(best, INT_MIN, INT_MAX));
        }
    }
    if (auto list = root.find("achievements"); list != root.end() && list->is_object()) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            int id = 0;
            int64_t progress = 0, unlockedAt = 0;
            if (!parseKey(it.key(), id) || !it->is_object() || !intMember(*it, "progress", progress)) continue;
            // The result is ignored on purpose: an entry without a time is still loaded, with 0.
            intMember(*it, "unlockedAt", unlockedAt);
            Achievement a;
            a.progress = static_cast<int>(std::clamp<int64_t>(progress, 0, 100));
            // Needs the progress set just above. A time stored beside 60 percent is dropped, since
            // only an unlocked achievement carries one.
            a.unlockedAt = a.unlocked() ? unlockedAt : 0;
            _achievements[id] = a;
        }
    }
}

// Rewrites the whole file from the two maps. A failed write is logged and the maps keep their
// values, so the next change tries to write them all again.
bool HostStore::save() const
{
    nlohmann::json root = nlohmann::json::object();
    root["version"] = 1;
    nlohmann::json boards = nlohmann::json::object();
    for (const auto& [board, best] : _best) boards[std::to_string(board)] = {{"best", best}};
    root["leaderboards"] = boards;
    nlohmann::json list = nlohmann::json::object();
    for (const auto& [id, a] : _achievements)
        list[std::to_string(id)] = {{"progress", a.progress}, {"unlockedAt", a.unlockedAt}};
    root["achievements"] = list;
    if (FileUtils::getInstance()->writeStringToFile(root.dump(2) + "\n", _path)) return true;
    logAt(LogLevel::Error, "HostStore: cannot write %s", _path.c_str());
    return false;
}

// The first score of a board is kept even when it is 0 or negative; an equal score is no change
// and writes nothing.
bool HostStore::submitScore(int board, int score)
{
    auto it = _best.find(board);
    if (it != _best.end() && it->second >= score) return false;
    _best[board] = score;
    save();
    return true;
}

// Answers 0 for an unknown board as well as for a best of 0; hasScore() tells them apart.
int HostStore::bestScore(int board) const
{
    auto it = _best.find(board);
    return it == _best.end() ? 0 : it->second;
}

bool HostStore::updateAchievement(int id, int percent, int64_t now)
{
    auto it = _achievements.find(id);
    int current = it == _achievements.end() ? 0 : it->second.progress;
    int progress = std::clamp(percent, 0, 100);
    // An unknown id counts as 0, so reporting 0 percent for it creates no entry.
    if (progress <= current) return false;
    Achievement& a = _achievements[id];
    a.progress = progress;
    // With 40 stored, a report of 130 is clamped to 100 and stamped with now; later reports stop
    // at the check above, so the first unlock time stays.
    if (a.unlocked() && a.unlockedAt == 0) a.unlockedAt = now;
    save();
    return true;
}

} // namespace host
