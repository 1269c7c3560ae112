// The engine's log: printf-style lines with a level, to stderr, an optional file and, in tests, a capture.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The game's debug lines ("RoomIndex : %d") go through log(); engine modules use the levelled form.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logAt(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

namespace Log {
// Appends every line to the file (created if needed); false and one stderr line when it cannot be opened or
// written (a first line, naming the file, is written at once to find out).
bool openFile(const std::string& path);
// True once a line could not be written to the file; the file is then closed and one stderr line says why.
bool fileFailed();
void closeFile();
// Lines below this level are not written to stderr (the file and captures get every line). Warning unless set.
void setStderrLevel(LogLevel level);
LogLevel stderrLevel();
} // namespace Log

// Collects every line logged while it lives; captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(const std::string& text) const;   // some line contains text
    bool hasLine(const std::string& line) const;    // some line equals line
    size_t count(const std::string& line) const;    // lines equal to line
    void clear() { _lines.clear(); }

private:
    friend void emitLine(LogLevel, const std::string&);
    std::vector<std::string> _lines;
};

} // namespace engine
