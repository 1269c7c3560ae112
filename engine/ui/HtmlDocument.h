// One web page laid out with litehtml (HTML and CSS, no script) and painted with cairo into RGBA pixels, its text
// measured and drawn by the engine's text layout: what the web view shows. It never fetches anything itself: the
// style sheets and pictures a page asks for are listed as missing, the view fetches them into an HtmlResources,
// and the page is built again.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Style sheets and decoded pictures by absolute address, shared by the pages of one view. A page is built on a
// worker thread while the view adds what arrives, so every call is safe from any thread; a picture once added
// stays until the resources go, so the surface a page draws with is never replaced under it.
class HtmlResources {
public:
    // At most this many picture pixels are held at once (4 bytes each); pictures past it are refused.
    static constexpr size_t kDefaultPixelBudget = 16u << 20;
    explicit HtmlResources(size_t pixelBudget = kDefaultPixelBudget) : _pixelBudget(pixelBudget) {}
    ~HtmlResources();
    HtmlResources(const HtmlResources&) = delete;
    HtmlResources& operator=(const HtmlResources&) = delete;

    void addStyleSheet(const std::string& url, std::string css);
    // Decodes a picture (PNG, JPEG, GIF or BMP) once its header's size is known to fit: false, and the address
    // remembered as failed, when it does not decode, when its header does not say its size, or when it would
    // take the pictures held past the pixel budget or a side past kMaxImageSide.
    bool addImage(const std::string& url, const std::string& encoded);
    // Known to be unavailable: not asked for again.
    void markFailed(const std::string& url);
    // Present or failed.
    bool knows(const std::string& url) const;

    std::optional<std::string> styleSheet(const std::string& url) const;
    cairo_surface_t* image(const std::string& url) const;
    bool imageSize(const std::string& url, int& width, int& height) const;
    size_t imageCount() const;

    // Pictures larger than this (either side, in pixels) are refused.
    static constexpr int kMaxImageSide = 4096;

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::string> _styleSheets;
    std::map<std::string, cairo_surface_t*> _images;  // owned
    std::set<std::string> _failed;
    size_t _pixelBudget = kDefaultPixelBudget;
    size_t _pixels = 0;
};

class HtmlDocument {
public:
    // The page's address resolves its relative links; resources may be shared with earlier pages.
    static std::unique_ptr<HtmlDocument> create(const std::string& html, const std::string& url,
                                                std::shared_ptr<HtmlResources> resources);
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    // Lays the page out `width` pixels wide, with `zoom` pixels per CSS pixel and a viewport `viewHeight`
    // pixels high; returns the page's height in pixels.
    int layout(int width, int viewHeight, float zoom);
    int width() const { return _width; }
    int height() const { return _height; }

    // The rectangle (x, y, w, h) of the laid-out page, y down from its top, as RGBA8 with straight alpha, rows
    // top first, on the page's canvas colour (white unless the page's root or body sets one).
    std::vector<uint8_t> paint(int x, int y, int w, int h) const;

    // The absolute address of the link under a point of the page (pixels, y down), empty when none.
    std::string linkAt(int x, int y) const;

    const std::string& title() const;
    // The page's text in document order, runs of white space as one space (what a reader sees, for tests).
    std::string text() const;
    // The address relative links resolve against (the page's, or its <base href>).
    const std::string& baseURL() const;

    // Style sheets and pictures the page asked for that the resources do not know yet, absolute addresses.
    const std::vector<std::string>& missingResources() const;

private:
    HtmlDocument();
    class Container;
    std::unique_ptr<Container> _container;
    int _width = 0;
    int _height = 0;
    float _zoom = 1.0f;
};

} // namespace engine
