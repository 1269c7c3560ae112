// The desktop's stand-in for the platform's game services: best leaderboard scores and achievement progress,
// kept in one JSON file in the data folder and written through (atomically) at every change.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace host {

class HostStore {
public:
    struct Achievement {
        int progress = 0;         // percent, 0..100; only ever rises
        int64_t unlockedAt = 0;   // seconds since the epoch when it reached 100, else 0
        bool unlocked() const { return progress >= 100; }
    };

    // Reads the file when it exists. A file that is not ours is moved aside (never overwritten) and logged.
    explicit HostStore(std::string path);

    // Keeps the best (highest) score of the board; true when it changed.
    bool submitScore(int board, int score);
    // The best score of the board, or nothing when none was ever submitted.
    bool hasScore(int board) const { return _best.count(board) != 0; }
    int bestScore(int board) const;
    // Raises an achievement's progress (clamped to 0..100, never lowered); true when it changed.
    bool updateAchievement(int id, int percent, int64_t now);

    const std::map<int, int>& scores() const { return _best; }
    const std::map<int, Achievement>& achievements() const { return _achievements; }
    const std::string& path() const { return _path; }

    static constexpr const char* kFileName = "gameservices.json";

private:
    void load();
    bool save() const;

    std::string _path;
    std::map<int, int> _best;
    std::map<int, Achievement> _achievements;
};

} // namespace host
