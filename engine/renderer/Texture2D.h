// A picture on the GPU, with its size in pixels and a CPU copy of its alpha for opaque-pixel hit tests.
// Without a GL context (unit tests) the GPU part is skipped and everything else still works.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D : public Ref {
public:
    // RGBA8 pixels, straight (not premultiplied) alpha, rows top to bottom.
    static Texture2D* createWithRGBA(const uint8_t* pixels, int width, int height, const std::string& name = "");
    // Null and one log line when the file cannot be read or decoded.
    static Texture2D* createWithFile(const std::string& fullPath);
    static Texture2D* createWithImageData(const std::vector<uint8_t>& encoded, const std::string& name);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    unsigned getName() const { return _glName; }
    const std::string& getPath() const { return _path; }
    // Alpha of the pixel at (x, y) counted from the bottom-left; 0 outside the picture.
    uint8_t alphaAt(int x, int y) const;
    void setAntiAliased(bool on);

    // Re-uploads from the CPU copy after the GL context was recreated.
    void reload();
    // Every live texture (labels and generated pictures too, not only the cache's) uploads again.
    static void reloadAll();

private:
    Texture2D();
    ~Texture2D() override;
    bool upload();

    int _width = 0;
    int _height = 0;
    unsigned _glName = 0;
    std::string _path;
    std::vector<uint8_t> _alpha;      // rows bottom to top
    std::vector<uint8_t> _premultiplied;  // kept for reload(); rows top to bottom
};

} // namespace engine
