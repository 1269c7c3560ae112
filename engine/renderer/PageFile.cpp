/*
 * Reads an atlas page whose pixels are stored as a row of separate zlib streams. open() checks the
 * header and the table of stream lengths against the file's real size and leaves the file position
 * at the first stream. From there readStrip() and readCoverage() both go through inflateNext(),
 * which takes the streams strictly in file order. A stream that fails to read or inflate closes
 * the file, and later reads then report failure until the next open().
 */
#include "engine/renderer/PageFile.h"

#include <zlib.h>
#ifdef ENGINE_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int kMaxSide = 16384;

// The top byte is widened before its shift, because an int shifted by 24 could reach the sign bit.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
} // namespace

// The product is taken in 64 bits: a 1024x512 page gives 1024 * 512 * 4 = 2097152.
uint64_t PageFile::pixelBytes(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    uint8_t header[12];
    const bool ok = std::fread(header, 1, sizeof header, f) == sizeof header && std::memcmp(header, "GTZ1", 4) == 0;
    std::fclose(f);
    return ok ? uint64_t{le32(&header[4])} * le32(&header[8]) * 4 : 0;
}

bool PageFile::open(const std::string& path)
{
    close();
    _file = std::fopen(path.c_str(), "rb");
    if (!_file) return false;
    uint8_t header[16];
    bool ok = std::fread(header, 1, sizeof header, _file) == sizeof header && std::memcmp(header, "GTZ1", 4) == 0;
    const uint32_t w = ok ? le32(&header[4]) : 0, h = ok ? le32(&header[8]) : 0, strip = ok ? le32(&header[12]) : 0;
    ok = ok && w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && strip > 0 && strip <= h;
    if (ok) {
        // Rounds up, so a short last strip counts: 1000 rows in strips of 256 make (1000 + 255) /
        // 256 = 4 strips.
        const size_t strips = (h + strip - 1) / strip;
        std::vector<uint8_t> table((strips + 1) * 4);
        ok = std::fread(table.data(), 1, table.size(), _file) == table.size();
        // Each stream no longer than zlib makes the worst case of what it holds, and all of them exactly the
        // rest of the file: a damaged length is found before anything is allocated for it.
        uint64_t total = sizeof header + table.size();
        for (size_t i = 0; ok && i <= strips; ++i) {
            // The last strip holds what is left, here 1000 - 3 * 256 = 232 rows. The entry after
            // the strips is the coverage's.
            const uint32_t rows = i < strips ? std::min<uint32_t>(strip, h - static_cast<uint32_t>(i) * strip) : 0;
            const uLong raw = i < strips ? uLong{w} * 4 * rows : uLong{(w + 7) / 8} * h;
            const uint32_t length = le32(&table[i * 4]);
            ok = length > 0 && length <= compressBound(raw);
            _lengths.push_back(length);
            total += length;
        }
        ok = ok && std::fseek(_file, 0, SEEK_END) == 0 && static_cast<uint64_t>(std::ftell(_file)) == total &&
             std::fseek(_file, static_cast<long>(sizeof header + table.size()), SEEK_SET) == 0;
    }
    // close() also drops the lengths gathered so far.
    if (!ok) {
        close();
        return false;
    }
    _width = static_cast<int>(w);
    _height = static_cast<int>(h);
    _stripRows = static_cast<int>(strip);
    return true;
}

void PageFile::close()
{
    if (_file) std::fclose(_file);
    _file = nullptr;
    _width = _height = _stripRows = _nextRow = 0;
    _lengths.clear();
    _nextStream = 0;
    _compressed = {};
#ifdef ENGINE_HAVE_LIBDEFLATE
    if (_inflater) libdeflate_free_decompressor(_inflater);
    _inflater = nullptr;
#endif
}

bool PageFile::inflateNext(uint8_t* out, size_t size)
{
    if (!_file || _nextStream >= _lengths.size()) return false;
    // The index moves on together with the file position, so the two stay in step.
    _compressed.resize(_lengths[_nextStream++]);
    bool ok = std::fread(_compressed.data(), 1, _compressed.size(), _file) == _compressed.size();
#ifdef ENGINE_HAVE_LIBDEFLATE
    // The same zlib streams, inflated several times faster: a scene's pages fit its set-up on one core.
    if (!_inflater) _inflater = libdeflate_alloc_decompressor();
    size_t got = 0;
    ok = ok && _inflater &&
         libdeflate_zlib_decompress(_inflater, _compressed.data(), _compressed.size(), out, size, &got) ==
             LIBDEFLATE_SUCCESS &&
         got == size;
#else
    uLongf got = size;
    ok = ok && uncompress(out, &got, _compressed.data(), _compressed.size()) == Z_OK && got == size;
#endif
    // A stream that inflates to fewer bytes than expected counts as damaged too.
    if (!ok) close();
    return ok;
}

int PageFile::readStrip(std::vector<uint8_t>& rgba)
{
    if (!_file) return -1;
    if (_nextRow >= _height) return 0;
    const int rows = std::min(_stripRows, _height - _nextRow);
    rgba.resize(static_cast<size_t>(_width) * 4 * rows);
    if (!inflateNext(rgba.data(), rgba.size())) return -1;
    _nextRow += rows;
    return rows;
}

// The coverage is the last stream, so every strip must have been read first. A second call finds
// no stream left and returns false.
bool PageFile::readCoverage(std::vector<uint8_t>& bits)
{
    if (!_file || _nextRow < _height) return false;
    bits.resize((static_cast<size_t>(_width) + 7) / 8 * _height);
    return inflateNext(bits.data(), bits.size());
}

} // namespace engine
