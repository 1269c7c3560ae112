// The generator's frame: the output folder, the job list every asset family adds to, a seeded random
// source per job, and atomic file writes. Jobs run on a pool of threads, so each one touches only its
// own files and its own random stream; that keeps the output byte-identical from run to run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen {

// Where files go; set once by main before any job runs.
const std::string& outDir();
void setOutDir(const std::string& dir);

// Writes `data` to outDir()/rel through a temporary file and a rename, creating folders as needed.
// Failure is fatal for the run: a half-written asset set must not get a fresh stamp.
void writeFile(const std::string& rel, const std::string& data);
void writeFile(const std::string& rel, const std::vector<uint8_t>& data);
std::string fullPath(const std::string& rel);
// Removes files under the output folder that this run did not write (files of older generator versions).
// Only in a folder this tool made: it carries a marker file, so a mistaken -o never loses anything.
void pruneStaleFiles(bool folderIsOurs);
bool claimOutputFolder();   // true when the folder is new, empty or already marked as ours
void recordWritten(const std::string& absPath);   // for files finished outside writeFile (MP3s)
void makeDirs(const std::string& absDir);
[[noreturn]] void fail(const std::string& what);

// Deterministic random numbers (splitmix64); seeded from a name so a job's stream does not depend on
// which thread runs it or in which order.
class Rng {
public:
    explicit Rng(uint64_t seed) : _s(seed) {}
    explicit Rng(const std::string& name);
    uint64_t next();
    double real(double lo, double hi);          // [lo, hi)
    int integer(int lo, int hi);                // [lo, hi]
    bool chance(double p) { return real(0, 1) < p; }
    template <class T> const T& pick(const std::vector<T>& v) { return v[size_t(integer(0, int(v.size()) - 1))]; }

private:
    uint64_t _s;
};
uint64_t hashName(const std::string& s);

// Jobs run in phases: phase 0 may publish results (the toys' pictures and outlines) that later phases read.
struct Job {
    std::string name;
    int phase = 1;
    double cost = 1.0;   // rough relative run time, so the long jobs start first
    std::function<void()> run;
};
std::vector<Job>& jobs();
void addJob(std::string name, int phase, double cost, std::function<void()> run);

// Each asset family registers its jobs here; main calls them all before running.
void registerToys();
void registerUi();
void registerMachines();
void registerCranes();
void registerRooms();
void registerEffects();
void registerAudio();
void registerFonts();
void registerShapes();
void registerIcons();   // the desktop menu's icon, not loaded by the game

// Contact sheets read the written pictures back; run after every job.
void writeContactSheets(const std::string& path);

} // namespace gen
