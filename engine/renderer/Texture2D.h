// A picture on the GPU, with its size in pixels and one bit per pixel (covered or not) for hit tests. Pictures
// from files keep no other CPU copy: after a context loss they are read from their file again.
// Without a GL context (unit tests) the GPU part is skipped and everything else still works.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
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
    // Straight RGBA rows (as createWithRGBA) placed in a shared page that pictures made at run time (labels) fill
    // and free again, so they batch with each other; a picture too big for a page gets a texture of its own.
    static Texture2D* createInSharedPage(const uint8_t* pixels, int width, int height, const std::string& name);
    // An atlas page as the asset generator writes it (premultiplied pixels and coverage bits, uploaded as read).
    static Texture2D* createWithPageFile(const std::string& fullPath);
    // Marks a rectangle of the atlas page at this path, once loaded, as room for createInSharedPage: labels
    // placed there batch with the page's pictures. Only whole rows (x 0, the page's width) are taken.
    static void reserveRunTimeArea(const std::string& fullPath, int x, int y, int width, int height);
    // The live page loaded from this path, if any (pages are shared however many caches forget them).
    static Texture2D* livePage(const std::string& fullPath);
    // The same page read over several calls of readMoreRows(), so that no single frame pays for a whole page.
    // Null when the file is not a page. It becomes live (livePage) only once every row is in.
    static Texture2D* beginPageFile(const std::string& fullPath);
    // Reads up to `rows` more rows of a page begun above (all the rest when rows <= 0); true once it is complete
    // (or failed: then it is empty, and false is what loaded() tells).
    bool readMoreRows(int rows);
    bool loaded() const { return !_pending && _width > 0; }
    // A picture that is a rectangle of a page (pixels from its top-left): drawn from the page's texture, so
    // pictures of one page batch together; it behaves as a texture of its own size everywhere else. Given a
    // shown size, the rectangle is stretched to it (a one-colour picture is stored as one texel): that is its
    // size, every sample reads inside the rectangle, and hit tests ask the rectangle's pixel under the point.
    static Texture2D* createInPage(Texture2D* page, int x, int y, int width, int height, const std::string& name,
                                   int shownWidth = 0, int shownHeight = 0);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    // Pixels per design unit: 1 for most pictures. A picture drawn denser (its PNG carries a "grabbaroo-density"
    // text chunk) keeps its size on screen and stays sharp where it is shown scaled up.
    float getDensity() const { return _density; }
    Size getContentSize() const
    {
        return Size(static_cast<float>(_width) / _density, static_cast<float>(_height) / _density);
    }
    unsigned getName() const { return _page ? _page->_glName : _glName; }
    // Texture coordinates of this picture (0..1 across it) into those of the GL texture it is drawn from.
    float mapU(float u) const { return _u0 + u * _uScale; }
    float mapV(float v) const { return _v0 + v * _vScale; }
    bool isInPage() const { return _page != nullptr; }
    // Texture coordinates of an opaque white texel of the GL texture this picture is drawn from, if it has one
    // (atlas pages keep a white corner), so a plain colour can be drawn in the same call as the picture.
    bool solidTexel(float& u, float& v) const;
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
    bool _isPage = false;
    bool _whiteCorner = false;  // a page whose top-left kCorner x kCorner texels are opaque white
    Texture2D* _page = nullptr;  // retained; the picture is the rectangle at (_pageX, _pageY) of it
    int _pageX = 0, _pageY = 0;
    int _storedW = 0, _storedH = 0;  // the rectangle's size in the page (smaller than the picture's if stretched)
    float _u0 = 0, _v0 = 0, _uScale = 1, _vScale = 1;
    bool readPage(const std::string& fullPath);
    // A page being read: the open file and the next row to read.
    struct PendingRows;
    std::unique_ptr<PendingRows> _pending;
    bool openPage(const std::string& fullPath);
    // Reads up to `rows` rows of the pending page (all when rows <= 0): 0 more to come, 1 complete, -1 failed.
    int readRows(int rows);
    // A whole page joins the live ones (and opens the rows it keeps for run-time pictures, if any).
    void becomeLive();

    // A page shared by run-time pictures: shelves of slots, a slot freed when its picture goes.
    struct Shelf {
        int y, height, end;                        // end: first free x at the shelf's right
        std::vector<std::pair<int, int>> freeSlots;  // (x, width) given back
    };
    struct SharedPage {
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
        int top = 0;  // first row of the shared rows; _premultiplied holds the rows from there down
    };
    void openRunTimeArea(int top);
    bool allocateSlot(int width, int height, int& x, int& y);
    void freeSlot(int x, int y, int width);
    std::unique_ptr<SharedPage> _shared;
    std::vector<uint8_t> _coverage;       // one bit per pixel, rows bottom to top
    std::vector<uint8_t> _premultiplied;  // pictures made in memory (and a page's shared rows), for reload()
};

} // namespace engine
