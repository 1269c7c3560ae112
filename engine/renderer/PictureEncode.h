// Pictures the engine writes (screen captures) encoded as PNG: the renderer's side of image coding, so the modules
// above it never see the codec.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// PNG bytes of RGBA8 pixels, rows top to bottom and `width` pixels apart, alpha as given. Empty, with the reason in
// why, when they cannot be encoded.
std::vector<uint8_t> encodePicturePNG(const uint8_t* rgba, int width, int height, std::string& why);

} // namespace engine
