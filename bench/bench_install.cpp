// What a player downloads and keeps: the installed game (`make install`'s files, staged into a temporary folder),
// the Debian package, and the atlas pages stored against the pixels they hold; and what reading those pages costs
// on one thread against a scene's set-up budget, since every scene reads its pages while it is set up.
// Each figure beside its reference and target, in the rows bench_scenes prints.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Row.h"

#include "engine/renderer/PageFile.h"

namespace fs = std::filesystem;

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

uintmax_t bytesUnder(const fs::path& dir)
{
    uintmax_t total = 0;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(dir, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        if (it->is_regular_file(error)) total += it->file_size(error);
    return total;
}

bool run(const std::string& command)
{
    if (std::system((command + " >/dev/null 2>&1").c_str()) == 0) return true;
    std::fprintf(stderr, "bench_install: %s failed\n", command.c_str());
    return false;
}

using bench::row;

// Milliseconds to inflate every strip and the coverage of these pages, the fastest of three passes.
double inflateMs(const std::vector<fs::path>& pages)
{
    double best = 1e9;
    std::vector<uint8_t> strip, coverage;
    for (int pass = 0; pass < 3; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        for (const fs::path& page : pages) {
            engine::PageFile file;
            if (!file.open(page.string())) return -1;
            while (file.readStrip(strip) > 0) {}
            if (!file.readCoverage(coverage)) return -1;
        }
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

} // namespace

int main()
{
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path pages = build / "assets" / "atlas";
    std::string pattern = (fs::temp_directory_path() / "grabbaroo-install-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path work = pattern;

    std::printf("the install (figure | reference | ratio | target)\n");
    // Staged as a package stages it: the game built for a player, stripped, under /usr.
    const fs::path stage = work / "stage";
    bool ok = run("DESTDIR='" + stage.string() + "' cmake --install '" + build.string() + "' --prefix /usr --strip");
    const double installed = ok ? bytesUnder(stage) / kMiB : 0;
    // Debian's own 2D casual games install in 22 to 31 MiB; frozen-bubble-data is 23.7.
    row("installed (make install)", installed, "MiB", 23.7, "frozen-bubble-data", "<= 60 MiB", ok && installed <= 60);

    ok = run("cpack -G DEB -B '" + (work / "package").string() + "' --config '" + (build / "CPackConfig.cmake").string() +
             "'");
    uintmax_t deb = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(work / "package", error))
        if (entry.path().extension() == ".deb") deb = entry.file_size(error);
    row("package (.deb)", deb / kMiB, "MiB", installed, "installed", "<= 30 MiB", ok && deb > 0 && deb / kMiB <= 30);

    std::vector<fs::path> all;
    uintmax_t stored = 0, pixels = 0;
    for (auto it = fs::recursive_directory_iterator(pages, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->path().extension() != ".gtx") continue;
        all.push_back(it->path());
        stored += it->file_size(error);
        pixels += engine::PageFile::pixelBytes(it->path().string());
    }
    row("atlas pages stored", stored / kMiB, "MiB", pixels / kMiB, "their pixels", "", true);

    // The lobby's largest page, then all of them: one scene reads a few of these within its set-up.
    const double ui = inflateMs({pages / "ui-0.gtx"});
    const double every = inflateMs(all);
    row("inflate the ui page, one thread", ui, "ms", 100, "set-up budget", "", ui >= 0);
    char name[64];
    std::snprintf(name, sizeof name, "inflate all %.0f MiB, one thread", pixels / kMiB);
    row(name, every, "ms", 100, "one set-up's budget", "", every >= 0);

    fs::remove_all(work, error);
    return 0;
}
