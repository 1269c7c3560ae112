/*
 * Gives the fuzz targets a scratch folder, an engine that can be started and stopped for each
 * input, and a loader for store rows. startEngine and stopEngine work as a pair around frames,
 * sharing the one view held in g_view. File helpers abort when the folder or file can't be made,
 * so a broken setup doesn't pass for a clean run.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/storage/UserDefault.h"

namespace fuzz {

namespace {
engine::GLView* g_view = nullptr;
}

const std::string& scratchDir(const char* name)
{
    // Kept for the life of the process: the first call's name decides the folder, and later calls
    // get the same one back.
    static std::string dir;
    if (dir.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string("grabbaroo-fuzz-") + name + "-XXXXXX")).string();
        // mkdtemp writes the unique suffix over the X's in place, so pattern then holds the real
        // path.
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
    }
    return dir;
}

void clearScratch(const std::string& dir)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

void writeBytes(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

std::string assetsDir()
{
    const char* env = std::getenv("GRABBAROO_ASSETS");
    return env && *env ? env : GRABBAROO_ASSETS_DIR;
}

void startEngine(const std::string& writable)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetsRoot(assetsDir());
    files->setWritablePath(writable);
    // A fixed time and seed let the same input replay the same way.
    engine::Clock::setVirtual(1700000000.0);
    engine::Random::seed(7);
    g_view = engine::GLView::createNull();
    engine::Director::getInstance()->setOpenGLView(g_view);
}

void stopEngine()
{
    engine::Director::destroyInstance();
    engine::AutoreleasePool::getInstance().drain();
    // The view goes last, after the director that was given it and the objects still waiting in
    // the pool.
    delete g_view;
    g_view = nullptr;
}

void frames(int n)
{
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop();
}

namespace {
void putRow(engine::UserDefault* store, const std::string& line)
{
    // For "Gold", tab, "int", tab, "400", a is 4 and b is 8. Only the first two tabs split, so a
    // value may hold more of them.
    size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos) return;
    std::string key = line.substr(0, a), type = line.substr(a + 1, b - a - 1), value = line.substr(b + 1);
    const char* k = key.c_str();
    if (type == "int") store->setInteger64ForKey(k, std::strtoll(value.c_str(), nullptr, 10));
    else if (type == "float") store->setFloatForKey(k, std::strtof(value.c_str(), nullptr));
    else if (type == "double") store->setDoubleForKey(k, std::strtod(value.c_str(), nullptr));
    else if (type == "bool") store->setBoolForKey(k, value == "true" || value == "1");
    else store->setStringForKey(k, value);
}
} // namespace

void putStoreRows(const uint8_t* data, size_t size)
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::UserDefault::Batch batch;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // A last line without a newline still counts; start then passes the end and the loop
        // stops.
        if (end == std::string::npos) end = text.size();
        putRow(store, text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace fuzz
