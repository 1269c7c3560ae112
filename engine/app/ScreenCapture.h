// Screen capture: after the current frame is drawn its pixels are saved as a PNG in the writable path.
#pragma once

#include <functional>
#include <string>

namespace engine::utils {

// callback(succeeded, fullPath) runs once, after the frame is drawn; fileName is relative to the writable path
// unless absolute. A name that would leave the writable folder is refused.
// The game's capture holds its scene only: nodes hidden in captures (the host's overlays) and the debug
// overlays are left out.
void captureScreen(const std::function<void(bool, const std::string&)>& callback, const std::string& fileName);
// The same, of everything on screen (the desktop's --screenshot).
void captureWindow(const std::function<void(bool, const std::string&)>& callback, const std::string& fileName);

// Saves RGBA8 pixels (rows top to bottom) as PNG, alpha forced opaque; false and a log line on failure.
bool savePNG(const std::string& path, const unsigned char* rgba, int width, int height);

} // namespace engine::utils
