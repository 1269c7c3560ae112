// A picture on the GPU, with its size in pixels and one bit per pixel (covered or not) for hit tests. Pictures
// from files keep no other CPU copy: after a context loss they are read from their file again.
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
    // Pixels per design unit: 1 for most pictures. A picture drawn denser (its PNG carries a "grabbaroo-density"
    // text chunk) keeps its size on screen and stays sharp where it is shown scaled up.
    float getDensity() const { return _density; }
    Size getContentSize() const { return Size(static_cast<float>(_width) / _density, static_cast<float>(_height) / _density); }
    unsigned getName() const { return _glName; }
    const std::string& getPath() const { return _path; }
    // Whether the pixel at (x, y), counted from the bottom-left, has any alpha; false outside the picture.
    bool isCoveredAt(int x, int y) const;
    void setAntiAliased(bool on);

    // Uploads again after the GL context was recreated: from the file, or from the copy a picture made in
    // memory keeps.
    void reload();
    // Every live texture (labels and generated pictures too, not only the cache's) uploads again.
    static void reloadAll();

private:
    Texture2D();
    ~Texture2D() override;
    // Premultiplies straight RGBA rows (top to bottom, `pitch` bytes apart) in place and fills the coverage mask.
    void premultiplyAndMask(uint8_t* rows, int pitch);
    bool upload(const uint8_t* premultiplied, int pitch);
    // keepCopy: the picture cannot be read again (it did not come from a file), so reload() needs the pixels.
    static Texture2D* fromEncoded(const std::vector<uint8_t>& encoded, const std::string& name, bool keepCopy);

    int _width = 0;
    int _height = 0;
    float _density = 1.0f;
    unsigned _glName = 0;
    std::string _path;
    bool _fromFile = false;
    std::vector<uint8_t> _coverage;       // one bit per pixel, rows bottom to top
    std::vector<uint8_t> _premultiplied;  // pictures made in memory only, for reload(); rows top to bottom
};

} // namespace engine
