// --frame-stats FILE: one line per frame with its phase times, draw calls, texture binds, store rows written and
// resident memory, so a hitch in anyone's run can be found and named.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace desktop {

class FrameStatsWriter {
public:
    // False (with a message on stderr) when the file cannot be written.
    bool open(const std::string& path);
    ~FrameStatsWriter();
    // After each frame: the director's and renderer's figures of the frame just run.
    void record(uint64_t frame);

    // The header line, the names of the columns in order.
    static const char* header();

private:
    FILE* _file = nullptr;
    uint64_t _rowsBefore = 0;
};

// Resident memory of this process now and at its peak, in megabytes (0 when /proc cannot tell).
double residentMB();
double peakResidentMB();
// The name of the running scene's game class (the first child of the scene), or "-".
std::string runningSceneName();

} // namespace desktop
