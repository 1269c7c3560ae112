// An atlas page file as the asset generator writes it, read one strip of rows at a time:
//   "GTZ1", width, height, stripRows (little-endian uint32), then strips + 1 lengths (uint32, strips =
//   ceil(height / stripRows)): the bytes of each strip's zlib stream, then of the coverage's; then those streams.
// A strip inflates to width*rows RGBA premultiplied by alpha, rows top to bottom; the coverage to one bit per
// pixel (alpha > 0), (width+7)/8 bytes a row, rows bottom to top. Every stream stands alone, so a reader holds
// one strip at a time and any zlib inflates them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct libdeflate_decompressor;

namespace engine {

class PageFile {
public:
    PageFile() = default;
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;
    ~PageFile() { close(); }

    // The bytes a page's pixels take once inflated (on the GPU too), read from its header alone; 0 when the file
    // is not a page.
    static uint64_t pixelBytes(const std::string& path);

    // False, with nothing left open, when the file is missing or its header and lengths do not add up to it.
    bool open(const std::string& path);
    void close();
    int width() const { return _width; }
    int height() const { return _height; }
    int stripRows() const { return _stripRows; }
    // The first row the next readStrip() gives.
    int nextRow() const { return _nextRow; }

    // Inflates the next strip into `rgba` (resized to hold it): the number of rows it holds, 0 once every strip
    // has been read, -1 when the strip is damaged (the file is then closed).
    int readStrip(std::vector<uint8_t>& rgba);
    // After the last strip: the coverage bits. False when they are damaged.
    bool readCoverage(std::vector<uint8_t>& bits);

private:
    // Reads the next stream, which must inflate to exactly `size` bytes.
    bool inflateNext(uint8_t* out, size_t size);

    std::FILE* _file = nullptr;
    int _width = 0, _height = 0, _stripRows = 0, _nextRow = 0;
    std::vector<uint32_t> _lengths;  // every strip's stream, then the coverage's
    size_t _nextStream = 0;
    std::vector<uint8_t> _compressed;
    libdeflate_decompressor* _inflater = nullptr;  // when the engine is built with libdeflate
};

} // namespace engine
