// --record: writes the session's input as a script that --script replays. Every touch, key and accelerometer
// reading the engine is handed goes down with the frame it arrived in, after the seed, start time and window
// size the session ran with, so a player's bug report is one small text file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/events/EventDispatcher.h"

namespace desktop {

class Recorder : public engine::InputObserver {
public:
    // Creates the file and writes the settings; null with `error` set when it cannot be written.
    static std::unique_ptr<Recorder> open(const std::string& path, uint64_t seed, int64_t now, int width, int height,
                                          std::string& error);
    ~Recorder() override;

    // The frame that the input arriving from now on belongs to.
    void setFrame(uint64_t frame) { _frame = frame; }
    // Ends the script with a quit at the last frame that ran, and closes the file.
    void finish(uint64_t lastFrame);

    void onTouch(engine::EventTouch::EventCode code, int id, const engine::Vec2& location) override;
    void onKey(engine::EventKeyboard::KeyCode code, bool pressed) override;
    void onAcceleration(const engine::Acceleration& acc) override;
    // The app went to the background (minimised) or came back.
    void lifecycle(bool background);

    // The script's name of a key, or null for keys a script cannot press.
    static const char* keyName(engine::EventKeyboard::KeyCode code);

private:
    explicit Recorder(FILE* file) : _file(file) {}
    void line(const char* format, ...) __attribute__((format(printf, 2, 3)));

    FILE* _file = nullptr;
    uint64_t _frame = 1;
    bool _touching = false;
};

} // namespace desktop
