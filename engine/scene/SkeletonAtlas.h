// Reader of the libgdx text atlas that skeleton animations take their pictures from. The format as read:
//
//   <blank line>
//   page.png                 a page: its picture, looked up in the atlas's folder
//   size: 512, 256           page attributes (size, format, filter, repeat, pma) until the first region
//   format: RGBA8888
//   filter: Linear, Linear
//   repeat: none
//   door                     a region: its name, then indented attributes
//     rotate: false          only unrotated regions are read ("true" or "90" is refused)
//     xy: 2, 2               top-left corner in the page, pixels from its top-left
//     size: 200, 100         packed size in pixels
//     orig: 200, 100         size before blank borders were trimmed (default: size)
//     offset: 0, 0           where the packed part sits in orig, from its bottom-left (default 0, 0)
//     index: -1
//   A blank line starts the next page. "bounds: x, y, w, h" and "offsets: x, y, ow, oh" are read as well.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

struct AtlasRegion {
    std::string name;
    Texture2D* texture = nullptr;  // the page's picture, kept by the atlas
    int x = 0, y = 0, width = 0, height = 0;
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    // Texture coordinates, v from the top of the picture.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class SkeletonAtlas {
public:
    ~SkeletonAtlas();
    SkeletonAtlas(const SkeletonAtlas&) = delete;
    SkeletonAtlas& operator=(const SkeletonAtlas&) = delete;

    // Null and one log line naming the file when it is missing, malformed or a page picture cannot be loaded.
    static std::unique_ptr<SkeletonAtlas> createFromFile(const std::string& atlasPath);
    // `dir` is where page pictures are looked for; with loadPages false they are not loaded (the coordinates are
    // then relative to the declared page size).
    static std::unique_ptr<SkeletonAtlas> createFromText(const std::string& text, const std::string& dir,
                                                         const std::string& what, bool loadPages = true);

    const AtlasRegion* findRegion(const std::string& name) const;
    const std::vector<AtlasRegion>& getRegions() const { return _regions; }
    size_t getPageCount() const { return _pages.size(); }

private:
    SkeletonAtlas() = default;

    std::vector<Texture2D*> _pages;  // retained
    std::vector<AtlasRegion> _regions;
};

} // namespace engine
