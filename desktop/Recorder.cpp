/*
 * Turns a running session's input into script lines stamped with the frame it arrived in. open
 * writes the settings first; setFrame must then run before each batch of input, because the
 * callbacks use whatever frame it left. All text goes out through line. finish adds the quit and
 * closes the file, after which further calls write nothing.
 */
#include "desktop/Recorder.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>

#include "engine/base/Log.h"

namespace desktop {

using engine::EventKeyboard;
using engine::EventTouch;

std::unique_ptr<Recorder> Recorder::open(const std::string& path, uint64_t seed, int64_t now, int width, int height,
                                         std::string& error)
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = "--record: cannot write " + path + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    // From here the Recorder owns the file, and its destructor closes it if finish is not reached.
    std::unique_ptr<Recorder> r(new Recorder(f));
    std::time_t t = static_cast<std::time_t>(now);
    char when[32] = "";
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", std::gmtime(&t));
    r->line("# grabbaroo session started %s; replay with: grabbaroo --headless --script FILE", when);
    r->line("seed %llu", static_cast<unsigned long long>(seed));
    r->line("now %lld", static_cast<long long>(now));
    r->line("window %dx%d", width, height);
    return r;
}

Recorder::~Recorder()
{
    if (_file) std::fclose(_file);
}

void Recorder::line(const char* format, ...)
{
    if (!_file) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(_file, format, args);
    va_end(args);
    std::fputc('\n', _file);
    // Written through, so a session that crashes still leaves its input up to the crash.
    std::fflush(_file);
}

void Recorder::finish(uint64_t lastFrame)
{
    if (!_file) return;
    line("at %llu quit", static_cast<unsigned long long>(lastFrame));
    // fclose gives up the stream even when it fails, so the pointer is cleared either way; a
    // second finish or the destructor then does nothing.
    if (std::fclose(_file) != 0) engine::logAt(engine::LogLevel::Error, "record: could not finish the file");
    _file = nullptr;
}

// Moves and ups count only between a down and its end. After a down at frame 10 and a cancel at
// 12, an up at 13 writes nothing.
void Recorder::onTouch(EventTouch::EventCode code, int /*id*/, const engine::Vec2& p)
{
    const auto frame = static_cast<unsigned long long>(_frame);
    // %.9g gives a float back bit for bit, so the replayed touch lands exactly where this one did.
    switch (code) {
    case EventTouch::EventCode::BEGAN:
        _touching = true;
        line("at %llu down %.9g %.9g", frame, p.x, p.y);
        break;
    case EventTouch::EventCode::MOVED:
        if (_touching) line("at %llu move %.9g %.9g", frame, p.x, p.y);
        break;
    case EventTouch::EventCode::ENDED:
        if (_touching) line("at %llu up %.9g %.9g", frame, p.x, p.y);
        _touching = false;
        break;
    case EventTouch::EventCode::CANCELLED:
        // A script has no cancel; the touch's next began ends it the same way a cancel would.
        if (_touching) line("# at %llu the touch was cancelled", frame);
        _touching = false;
        break;
    }
}

void Recorder::onKey(EventKeyboard::KeyCode code, bool pressed)
{
    const char* name = keyName(code);
    if (!name) return;
    line("at %llu %s %s", static_cast<unsigned long long>(_frame), pressed ? "keydown" : "keyup", name);
}

// The reading's timestamp is left out: the replay stamps its own from the clock.
void Recorder::onAcceleration(const engine::Acceleration& acc)
{
    line("at %llu accel %.9g %.9g %.9g", static_cast<unsigned long long>(_frame), acc.x, acc.y, acc.z);
}

// The frame count stands still in the background: if a window event sends the app away after 40
// frames, both that line and the return read "at 41".
void Recorder::lifecycle(bool background)
{
    line("at %llu %s", static_cast<unsigned long long>(_frame), background ? "background" : "foreground");
}

// Each name must be one that keyFor in Runner.cpp turns back into the same code; an unknown name
// becomes KEY_NONE there.
const char* Recorder::keyName(EventKeyboard::KeyCode code)
{
    using K = EventKeyboard::KeyCode;
    switch (code) {
    case K::KEY_BACK: return "back";
    case K::KEY_LEFT_ARROW: return "left";
    case K::KEY_RIGHT_ARROW: return "right";
    case K::KEY_DOWN_ARROW: return "down";
    case K::KEY_UP_ARROW: return "up";
    case K::KEY_SPACE: return "space";
    case K::KEY_F1: return "f1";
    case K::KEY_F3: return "f3";
    case K::KEY_M: return "m";
    default: return nullptr;
    }
}

} // namespace desktop
