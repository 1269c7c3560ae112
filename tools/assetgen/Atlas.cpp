// Atlas pages: the pictures of a folder that are at most kMaxSide on each side, packed into pages kPage wide
// (a bigger picture on a page of its own, so that it too loads without decoding), each with its edge pixels
// repeated kPad times around it so that filtering at a picture's border reads the same values as it does from
// the picture's own texture. A picture of one colour all over is stored as a single texel (with its repeated
// edges): the engine shows that texel stretched to the picture's size.
//
// Every page begins with a block of opaque white at its top-left corner (texels 0..4 of the first rows), so
// that the engine can draw a plain colour from whichever page it is already drawing from. The first page of the
// ui folders ends with kRunTimeRows of empty rows that the engine fills with pictures made at run time (labels),
// which then batch with the buttons and panels they sit on.
//
// A page holds what the engine uploads, premultiplied already, in strips of rows that are each a zlib stream of
// their own, so the engine inflates one strip at a time straight into the GPU and never holds a whole page:
//   "GTZ1", width, height, stripRows (little-endian uint32), then strips + 1 lengths (uint32, strips =
//   ceil(height / stripRows)): the bytes of each strip's stream, then of the coverage's; then those streams.
//   A strip inflates to width*rows RGBA premultiplied by alpha (rounded), rows top to bottom; the coverage to
//   alpha > 0 as one bit per pixel, (width+7)/8 bytes a row, rows bottom to top.
// atlas/index.txt: one line per picture, "path page x y width height" (pixels from the page's top-left), or
// "path page x y width height fullWidth fullHeight" for a picture stored smaller than it is: the stored
// width x height is shown stretched to fullWidth x fullHeight. A page's run-time area is a line whose path is
// "-".
#include "Atlas.h"

#include "Catalog.h"
#include "Gen.h"

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace gen {

namespace {
constexpr int kPage = 2048;
constexpr int kMaxSide = 512;
constexpr int kPad = 2;
constexpr int kCorner = 1 + 2 * kPad;  // the white block: one texel and its repeated edges
constexpr int kRunTimeRows = 256;
// Rows per compressed strip: what the engine inflates and uploads in one go while it reads a page ahead.
constexpr int kStripRows = 64;
// Folders whose pictures are read by other means (skeleton, particles, web view) or not by the game at all.
const std::string kFrontLayers[] = {"machine_illu/machine_cover1.png", "machine_illu/machine_cover.png",
                                    "machine_illu/machine_controller.png"};
const char* const kSkipped[] = {"title", "particle", "webview", "icons", "fonts", "atlas"};
const char* const kUiFolders[] = {"ui", "ui_kr", "ui_jp"};

bool isUiFolder(const std::string& folder)
{
    return std::find(std::begin(kUiFolders), std::end(kUiFolders), folder) != std::end(kUiFolders);
}

// The popups' dimmer and panels are drawn between buttons, titles and labels of the ui page: on a page of their
// own each would split the popup into several draw calls.
bool isPopupPiece(const std::string& folder, const std::string& rel)
{
    if (!isUiFolder(folder)) return false;
    std::string name = rel.substr(folder.size() + 1);
    return name.rfind("black", 0) == 0 || name.rfind("popup_", 0) == 0;
}

struct Picture {
    std::string path;  // relative to the output folder
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // premultiplied, rows top to bottom
    int fullW = 0, fullH = 0;   // the size it is shown at, when stored as one texel (0: as stored)
    int page = 0, x = 0, y = 0;
};

// A picture of one colour all over (the popups' dimmer, a flash) needs one texel, not a page's worth of them;
// so stored, it is never a big picture either and stays with its folder.
void keepOneTexelIfSolid(Picture& p)
{
    for (size_t i = 4; i < p.rgba.size(); ++i)
        if (p.rgba[i] != p.rgba[i % 4]) return;
    p.fullW = p.w;
    p.fullH = p.h;
    p.w = p.h = 1;
    p.rgba.resize(4);
}

// The free room of one page as maximal rectangles (each as large as it can be; they overlap). A cell goes to
// the free rectangle nearest the top, then the left, so the holes beside taller pictures fill before the page
// grows downward.
class FreeRoom {
public:
    FreeRoom(int width, int height) : _free{{0, 0, width, height}} { take({0, 0, kCorner, kCorner}); }
    // Takes room for a w x h cell; false when the page has none left.
    bool place(int w, int h, int& x, int& y)
    {
        const Box* best = nullptr;
        for (const Box& f : _free)
            if (f.w >= w && f.h >= h && (!best || f.y < best->y || (f.y == best->y && f.x < best->x))) best = &f;
        if (!best) return false;
        x = best->x;
        y = best->y;
        take({x, y, w, h});
        return true;
    }

private:
    struct Box {
        int x, y, w, h;
        bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
        bool contains(const Box& o) const { return x <= o.x && y <= o.y && o.x + o.w <= x + w && o.y + o.h <= y + h; }
    };
    void take(const Box& b)
    {
        // Each free rectangle the cell cuts leaves up to four: the parts left of, right of, above and below it.
        std::vector<Box> cut;
        for (const Box& f : _free) {
            if (!f.overlaps(b)) {
                cut.push_back(f);
                continue;
            }
            if (b.x > f.x) cut.push_back({f.x, f.y, b.x - f.x, f.h});
            if (b.x + b.w < f.x + f.w) cut.push_back({b.x + b.w, f.y, f.x + f.w - b.x - b.w, f.h});
            if (b.y > f.y) cut.push_back({f.x, f.y, f.w, b.y - f.y});
            if (b.y + b.h < f.y + f.h) cut.push_back({f.x, b.y + b.h, f.w, f.y + f.h - b.y - b.h});
        }
        // One inside another adds nothing (of two equal ones the first stays).
        _free.clear();
        for (size_t i = 0; i < cut.size(); ++i) {
            bool inside = false;
            for (size_t j = 0; j < cut.size() && !inside; ++j)
                inside = j != i && cut[j].contains(cut[i]) && (j < i || !cut[i].contains(cut[j]));
            if (!inside) _free.push_back(cut[i]);
        }
    }
    std::vector<Box> _free;
};

// The toys go on one page per machine, the toys a play scene shows: one page of all 300 would hold ten times
// what a scene needs. Other pictures are grouped by their folder.
std::string groupOf(const std::string& folder, const std::string& rel)
{
    static const std::map<std::string, int> machineOfToy = [] {
        std::map<std::string, int> m;
        for (int machine = 1; machine <= kMachines; ++machine)
            for (int toy : machineToys(machine)) m.emplace("toy/" + std::to_string(toy) + ".png", machine);
        return m;
    }();
    // The machine's banner sits among the play scene's buttons.
    if (folder == "machine_banner") return "ui";
    if (folder != "toy") return folder;
    auto it = machineOfToy.find(rel);
    return it == machineOfToy.end() ? folder : "toy" + std::to_string(it->second);
}

bool readPicture(const std::string& full, Picture& p)
{
    // A picture drawn at more than one pixel a unit says so in its PNG; it keeps its own file and texture.
    std::FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) return false;
    std::string head(4096, '\0');
    head.resize(std::fread(head.data(), 1, head.size(), f));
    std::fclose(f);
    if (head.find("grabbaroo-density") != std::string::npos) return false;

    // Cairo hands the picture back premultiplied, rounded the way the engine would do it at load.
    cairo_surface_t* s = cairo_image_surface_create_from_png(full.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    p.w = cairo_image_surface_get_width(s);
    p.h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
    for (int y = 0; y < p.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < p.w; ++x) {
            uint32_t argb = row[x];
            uint8_t* q = &p.rgba[(static_cast<size_t>(y) * p.w + x) * 4];
            q[0] = static_cast<uint8_t>(argb >> 16);
            q[1] = static_cast<uint8_t>(argb >> 8);
            q[2] = static_cast<uint8_t>(argb);
            q[3] = static_cast<uint8_t>(argb >> 24);
        }
    }
    cairo_surface_destroy(s);
    return true;
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// zlib at its best level: the same bytes on every run, and inflating is no slower for it.
std::vector<uint8_t> deflated(const uint8_t* data, size_t size)
{
    uLongf length = compressBound(size);
    std::vector<uint8_t> out(length);
    if (compress2(out.data(), &length, data, size, Z_BEST_COMPRESSION) != Z_OK) fail("cannot compress an atlas page");
    out.resize(length);
    return out;
}

// One page: the pictures with this page number copied in, borders repeated, then the coverage bits.
std::vector<uint8_t> pageBytes(const std::vector<Picture>& pictures, int page, int width, int height)
{
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < kCorner; ++y) std::fill_n(&px[static_cast<size_t>(y) * width * 4], kCorner * 4, uint8_t{255});
    for (const Picture& p : pictures) {
        if (p.page != page) continue;
        for (int y = -kPad; y < p.h + kPad; ++y) {
            int sy = std::clamp(y, 0, p.h - 1);
            for (int x = -kPad; x < p.w + kPad; ++x) {
                int sx = std::clamp(x, 0, p.w - 1);
                const uint8_t* src = &p.rgba[(static_cast<size_t>(sy) * p.w + sx) * 4];
                uint8_t* dst = &px[(static_cast<size_t>(p.y + y) * width + (p.x + x)) * 4];
                std::copy(src, src + 4, dst);
            }
        }
    }
    size_t maskRow = (static_cast<size_t>(width) + 7) / 8;
    std::vector<uint8_t> mask(maskRow * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (px[(static_cast<size_t>(y) * width + x) * 4 + 3])
                mask[static_cast<size_t>(height - 1 - y) * maskRow + x / 8] |= static_cast<uint8_t>(1u << (x & 7));

    std::vector<std::vector<uint8_t>> streams;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; y += kStripRows)
        streams.push_back(deflated(&px[y * rowBytes], rowBytes * std::min(kStripRows, height - y)));
    streams.push_back(deflated(mask.data(), mask.size()));
    std::vector<uint8_t> out = {'G', 'T', 'Z', '1'};
    put32(out, static_cast<uint32_t>(width));
    put32(out, static_cast<uint32_t>(height));
    put32(out, static_cast<uint32_t>(kStripRows));
    for (const auto& s : streams) put32(out, static_cast<uint32_t>(s.size()));
    for (const auto& s : streams) out.insert(out.end(), s.begin(), s.end());
    return out;
}

// One page to write: which pictures' page it is and its size.
struct PageJob {
    const std::vector<Picture>* pictures;
    int page, width, height;
    std::string name;
};
} // namespace

void writeAtlases(int threads)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::vector<Picture>> folders;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(outDir(), ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
        std::string rel = fs::relative(it->path(), outDir(), ec).generic_string();
        std::string folder = rel.substr(0, rel.find('/'));
        if (folder == rel || std::find(std::begin(kSkipped), std::end(kSkipped), folder) != std::end(kSkipped)) continue;
        Picture p;
        p.path = rel;
        if (!readPicture(it->path().string(), p)) continue;
        keepOneTexelIfSolid(p);
        // A big picture gets a page of its own: nothing to share, but it loads without decoding either. The play
        // scene's three front layers are drawn one right after another: on one page they take one draw call,
        // and the page is no bigger than the three would be apart.
        bool big = (p.w > kMaxSide || p.h > kMaxSide) && !isPopupPiece(folder, rel);
        bool front = std::find(std::begin(kFrontLayers), std::end(kFrontLayers), rel) != std::end(kFrontLayers);
        std::string group = front ? "machine_front" : big ? rel.substr(0, rel.size() - 4) : groupOf(folder, rel);
        folders[group].push_back(std::move(p));
    }

    std::string index = "# picture page x y width height [fullWidth fullHeight]\n";
    std::vector<PageJob> pages;
    for (auto& [folder, pictures] : folders) {
        // Tallest first, then widest, names breaking ties: the same layout on every run.
        std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
            return a.h != b.h ? a.h > b.h : a.w != b.w ? a.w > b.w : a.path < b.path;
        });
        int pageWidth = kPage, tallest = 0;
        for (const Picture& p : pictures) {
            pageWidth = std::max(pageWidth, kCorner + p.w + 2 * kPad);
            tallest = std::max(tallest, p.h + 2 * kPad);
        }
        if (folder == "machine_front") {
            pageWidth = kCorner;
            for (const Picture& p : pictures) pageWidth += p.w + 2 * kPad;
        }
        // The ui pages hold the popups' panels as well: taller, so that a popup never spans two pages.
        int pageHeight = std::max(isUiFolder(folder) ? 9 * kPage / 4 : kPage, tallest);
        std::vector<FreeRoom> room;
        std::vector<int> usedHeight;
        for (Picture& p : pictures) {
            int cw = p.w + 2 * kPad, ch = p.h + 2 * kPad, x = 0, y = 0;
            size_t page = 0;
            while (page < room.size() && !room[page].place(cw, ch, x, y)) ++page;
            if (page == room.size()) {
                room.emplace_back(pageWidth, pageHeight);
                usedHeight.push_back(kCorner);
                room.back().place(cw, ch, x, y);
            }
            p.page = static_cast<int>(page);
            p.x = x + kPad;
            p.y = y + kPad;
            usedHeight[page] = std::max(usedHeight[page], y + ch);
        }
        int page = static_cast<int>(room.size()) - 1;
        for (int n = 0; n <= page; ++n) {
            // A page is only as tall as what it holds (rounded up to a multiple of 4).
            int height = (usedHeight[n] + 3) / 4 * 4;
            std::string name = "atlas/" + folder + "-" + std::to_string(n) + ".gtx";
            if (pictures.size() == 1) name = "atlas/" + folder + ".gtx";
            // A page of one picture is only as wide as it, too.
            int width = pictures.size() == 1 ? (kCorner + pictures.front().w + 2 * kPad + 3) / 4 * 4
                                             : (pageWidth + 3) / 4 * 4;
            if (n == 0 && isUiFolder(folder)) {
                index += "- " + name + " 0 " + std::to_string(height) + " " + std::to_string(width) + " " +
                         std::to_string(kRunTimeRows) + "\n";
                height += kRunTimeRows;
            }
            pages.push_back({&pictures, n, width, height, name});
            for (const Picture& p : pictures)
                if (p.page == n)
                    index += p.path + " " + name + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                             std::to_string(p.w) + " " + std::to_string(p.h) +
                         (p.fullW ? " " + std::to_string(p.fullW) + " " + std::to_string(p.fullH) : "") + "\n";
        }
    }
    // Compressing is most of the work: the pages go out on every thread, each written whole by one.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next++) < pages.size();)
            writeFile(pages[i].name, pageBytes(*pages[i].pictures, pages[i].page, pages[i].width, pages[i].height));
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    writeFile("atlas/index.txt", index);
}

} // namespace gen
