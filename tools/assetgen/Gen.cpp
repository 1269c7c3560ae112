// Output folder, atomic writes, the job list and the seeded random source.
#include "Gen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace gen {

namespace {
// Each relative path is joined to this folder, and it is read without a lock, so it has to be
// settled before any thread starts a job.
std::string g_outDir;
std::mutex g_dirMutex;
std::mutex g_writtenMutex;
// Absolute paths, matched as plain text against those the folder walk in pruneStaleFiles yields;
// an entry spelled differently would count as stale.
std::set<std::string> g_written;
const char* const kMarker = ".assetgen-output";
}

const std::string& outDir() { return g_outDir; }
void setOutDir(const std::string& dir) { g_outDir = dir; }

// _Exit ends the process at once, without destructors or exit handlers, so a job's thread can call
// this while others still use the globals above.
void fail(const std::string& what)
{
    std::fprintf(stderr, "assetgen: %s\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// Grows the path character by character and creates the prefix at each slash and at the end:
// "/a/b" makes "/a", then "/a/b". The empty prefix before a leading slash is skipped, and EEXIST
// counts as success.
void makeDirs(const std::string& absDir)
{
    std::lock_guard<std::mutex> lock(g_dirMutex);
    std::string cur;
    for (size_t i = 0; i <= absDir.size(); ++i) {
        if (i == absDir.size() || absDir[i] == '/') {
            if (!cur.empty() && ::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST)
                fail("cannot create folder " + cur + ": " + std::strerror(errno));
        }
        if (i < absDir.size()) cur += absDir[i];
    }
}

std::string fullPath(const std::string& rel) { return g_outDir + "/" + rel; }

// The temporary name is derived from the target alone, so two jobs must not write the same file. A
// path is recorded only after its rename.
static void writeBytes(const std::string& rel, const void* data, size_t size)
{
    std::string path = fullPath(rel);
    makeDirs(path.substr(0, path.rfind('/')));
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) fail("cannot write " + tmp + ": " + std::strerror(errno));
    if (size && std::fwrite(data, 1, size, f) != size) fail("short write on " + tmp);
    // Buffered bytes may reach the disk only here, so a full disk can show up at this point rather
    // than in fwrite.
    if (std::fclose(f) != 0) fail("cannot close " + tmp);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) fail("cannot rename " + tmp);
    std::lock_guard<std::mutex> lock(g_writtenMutex);
    g_written.insert(path);
}

void recordWritten(const std::string& absPath)
{
    std::lock_guard<std::mutex> lock(g_writtenMutex);
    g_written.insert(absPath);
}

bool claimOutputFolder()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir(g_outDir), marker = fs::path(g_outDir) / kMarker;
    bool ours = fs::exists(marker, ec) || !fs::exists(dir, ec) || fs::is_empty(dir, ec);
    makeDirs(g_outDir);
    if (ours) {
        FILE* f = std::fopen(marker.c_str(), "wb");
        if (f) std::fclose(f);
        std::lock_guard<std::mutex> lock(g_writtenMutex);
        // The marker is recorded like any output; otherwise pruning would delete it and the next
        // run would no longer know the folder.
        g_written.insert(marker.string());
    }
    return ours;
}

void pruneStaleFiles(bool folderIsOurs)
{
    namespace fs = std::filesystem;
    if (!folderIsOurs) return;
    std::error_code ec;
    // Collected first and removed afterwards, so the walk never runs over a folder that is
    // changing. The set is read without its lock, so the jobs must have ended.
    std::vector<fs::path> stale;
    for (auto it = fs::recursive_directory_iterator(g_outDir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && !g_written.count(it->path().string())) stale.push_back(it->path());
    for (const auto& p : stale) {
        std::printf("assetgen: removing stale %s\n", p.c_str());
        fs::remove(p, ec);
    }
}

void writeFile(const std::string& rel, const std::string& data) { writeBytes(rel, data.data(), data.size()); }
void writeFile(const std::string& rel, const std::vector<uint8_t>& data) { writeBytes(rel, data.data(), data.size()); }

uint64_t hashName(const std::string& s)
{
    uint64_t h = 1469598103934665603ull;   // FNV-1a
    for (unsigned char c : s) { h ^= c; h *= 1099511628211ull; }
    return h;
}

Rng::Rng(const std::string& name) : _s(hashName(name)) {}

uint64_t Rng::next()
{
    uint64_t z = (_s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The shift keeps the top 53 bits, as many as a double holds exactly; the last factor is 1/2^53.
double Rng::real(double lo, double hi) { return lo + (hi - lo) * double(next() >> 11) * (1.0 / 9007199254740992.0); }

int Rng::integer(int lo, int hi)
{
    // An empty or one-value range draws nothing, so the stream does not advance.
    if (hi <= lo) return lo;
    return lo + int(next() % uint64_t(hi - lo + 1));
}

std::vector<Job>& jobs()
{
    static std::vector<Job> list;
    return list;
}

void addJob(std::string name, int phase, double cost, std::function<void()> run)
{
    jobs().push_back(Job{std::move(name), phase, cost, std::move(run)});
}

} // namespace gen
