#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine {

namespace {
// Lines come from worker threads too (a web page laid out off the frame): one at a time, whole.
std::mutex g_lock;
FILE* g_file = nullptr;
std::string g_filePath;
bool g_fileFailed = false;

// Writes one line to the log file; on the first failure reports it once and stops writing there.
bool writeToFile(const char* level, const std::string& text)
{
    if (!g_file) return false;
    bool ok = std::fprintf(g_file, "%s %s\n", level, text.c_str()) >= 0;
    ok = std::fflush(g_file) == 0 && ok;
    if (ok) return true;
    int err = errno;
    std::fclose(g_file);
    g_file = nullptr;
    g_fileFailed = true;
    std::fprintf(stderr, "E log: cannot write %s: %s; no more lines go there\n", g_filePath.c_str(),
                 std::strerror(err));
    return false;
}

// A player's console shows what went wrong, not the game's running commentary; --verbose lowers this.
LogLevel g_stderrLevel = LogLevel::Warning;
std::vector<LogCapture*> g_captures;

const char* levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
    }
    return "?";
}

std::string formatLine(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string text(static_cast<size_t>(n), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}
} // namespace

void emitLine(LogLevel level, const std::string& text)
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (level >= g_stderrLevel) std::fprintf(stderr, "%s %s\n", levelName(level), text.c_str());
    writeToFile(levelName(level), text);
    for (LogCapture* capture : g_captures) capture->_lines.push_back(text);
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatLine(format, args);
    va_end(args);
    emitLine(LogLevel::Debug, text);
}

void logAt(LogLevel level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatLine(format, args);
    va_end(args);
    emitLine(level, text);
}

namespace Log {
bool openFile(const std::string& path)
{
    closeFile();
    g_fileFailed = false;
    g_file = std::fopen(path.c_str(), "a");
    g_filePath = path;
    if (!g_file) {
        std::fprintf(stderr, "E log: cannot open %s for appending: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    // A file that opens may still refuse every write (a full disk, /dev/full): find out now, not at the end.
    return writeToFile(levelName(LogLevel::Info), "log: appending to " + path);
}

bool fileFailed() { return g_fileFailed; }

void closeFile()
{
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void setStderrLevel(LogLevel level) { g_stderrLevel = level; }
LogLevel stderrLevel() { return g_stderrLevel; }
} // namespace Log

LogCapture::LogCapture()
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_captures.push_back(this);
}

LogCapture::~LogCapture()
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_captures.erase(std::remove(g_captures.begin(), g_captures.end(), this), g_captures.end());
}

bool LogCapture::contains(const std::string& text) const
{
    std::lock_guard<std::mutex> hold(g_lock);
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

bool LogCapture::hasLine(const std::string& line) const { return count(line) > 0; }

size_t LogCapture::count(const std::string& line) const
{
    std::lock_guard<std::mutex> hold(g_lock);
    return static_cast<size_t>(std::count(_lines.begin(), _lines.end(), line));
}

} // namespace engine
