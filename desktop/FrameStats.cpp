/*
 * Appends one tab-separated row per frame to a file, joining the director's timings, the
 * renderer's counters, the store's row count and this process's memory from /proc. A successful
 * open writes the column names and takes the starting row count; each record then writes the
 * difference since the previous call. Without an open file record does nothing.
 */
#include "desktop/FrameStats.h"

#include <cxxabi.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "engine/app/Director.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"

namespace desktop {

namespace {
double statusFieldMB(const char* field)
{
    // The kernel writes these fields in kB, as in "VmHWM:  204800 kB". strtod skips the blanks and
    // stops before the unit, so that line gives 204800 / 1024 = 200 MB.
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double mb = 0;
    size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, n) == 0) {
            mb = std::strtod(line + n, nullptr) / 1024.0;
            break;
        }
    }
    std::fclose(f);
    return mb;
}
} // namespace

double residentMB()
{
    // statm is one short line: far cheaper than status, so it can be read every frame.
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    int n = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    if (n != 2) return 0;
    // The second statm field counts pages, not bytes: 25600 pages of 4096 bytes make 100 MB.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakResidentMB() { return statusFieldMB("VmHWM:"); }

std::string runningSceneName()
{
    // The game's layer is a child of the scene, or of a plain node the scene holds it in.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return "-";
    std::vector<engine::Node*> nodes(scene->getChildren().begin(), scene->getChildren().end());
    // A breadth-first walk whose queue grows inside the loop. It goes by index because push_back
    // may move the vector's storage, and the cap of 64 nodes bounds the cost on a large scene.
    for (size_t i = 0; i < nodes.size() && i < 64; ++i) {
        engine::Node* node = nodes[i];
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
        std::string out = status == 0 && name ? name : typeid(*node).name();
        // The demangler allocates its result with malloc; free accepts the null it returns on
        // failure.
        std::free(name);
        if (out.rfind("engine::", 0) != 0) return out;
        for (engine::Node* child : node->getChildren()) nodes.push_back(child);
    }
    return "-";
}

const char* FrameStatsWriter::header()
{
    // The order must match what record prints: four leading columns, eight phase times from t.ms,
    // then the total, counters and memory.
    return "frame\tscene\tswitched\trequested\tinput_ms\tswitch_ms\tticks_ms\tactions_ms\tphysics_ms\tvisit_ms\t"
           "batch_ms\tgl_ms\ttotal_ms\tdraw_calls\ttexture_binds\tquads\trows_written\trss_mb";
}

bool FrameStatsWriter::open(const std::string& path)
{
    _file = std::fopen(path.c_str(), "w");
    if (!_file) {
        std::fprintf(stderr, "grabbaroo: --frame-stats: cannot write %s\n", path.c_str());
        return false;
    }
    std::fprintf(_file, "%s\n", header());
    // Rows written before this point would otherwise be charged to the first frame.
    _rowsBefore = engine::UserDefault::rowsWritten();
    return true;
}

FrameStatsWriter::~FrameStatsWriter()
{
    if (_file) std::fclose(_file);
}

void FrameStatsWriter::record(uint64_t frame)
{
    if (!_file) return;
    engine::Director* director = engine::Director::getInstance();
    const engine::FrameTimes& t = director->getLastFrameTimes();
    const engine::Renderer::Stats& r = director->getRenderer()->getStats();
    uint64_t rows = engine::UserDefault::rowsWritten();
    std::fprintf(_file, "%llu\t%s\t%d\t%d", static_cast<unsigned long long>(frame), runningSceneName().c_str(),
                 t.sceneSwitched ? 1 : 0, t.sceneRequested ? 1 : 0);
    for (double ms : t.ms) std::fprintf(_file, "\t%.3f", ms);
    std::fprintf(_file, "\t%.3f\t%u\t%u\t%u\t%llu\t%.1f\n", t.total(), r.drawCalls, r.textureBinds, r.draws,
                 static_cast<unsigned long long>(rows - _rowsBefore), residentMB());
    _rowsBefore = rows;
}

} // namespace desktop
