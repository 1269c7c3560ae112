/*
 * Turns the text of a libgdx atlas into named picture regions with texture coordinates. The text
 * is found along with its folder, a line-by-line parse collects pages and regions, and a second
 * pass loads the pictures and works out the coordinates, which need each page's pixel size. A
 * failure logs a line and gives null, and dropping the half-built atlas releases the pictures it
 * already held. Regions carry plain pointers to the page textures, so those pointers are good only
 * while the atlas lives.
 */
#include "engine/scene/SkeletonAtlas.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/SceneContext.h"

namespace engine {

namespace {
std::string trim(const std::string& s)
{
    // The set holds \r so that text with Windows line ends parses the same; getline has already
    // taken the \n.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// "2, 3" -> {2, 3}; false when a part is not an integer.
bool integers(const std::string& value, std::vector<int>& out)
{
    out.clear();
    std::stringstream in(value);
    std::string part;
    while (std::getline(in, part, ',')) {
        std::string t = trim(part);
        // An empty part, as in "2,,3", must be refused here: strtol would read it as 0 and the end
        // check below would pass.
        if (t.empty()) return false;
        char* end = nullptr;
        long v = std::strtol(t.c_str(), &end, 10);
        // The whole part must be consumed, so "2.5" and "2px" fail. The limit keeps sums such as x
        // + width well inside an int and also catches overflow, where strtol returns the largest
        // or smallest long.
        if (*end != '\0' || v < -1000000 || v > 1000000) return false;
        out.push_back(static_cast<int>(v));
    }
    return !out.empty();
}

// The declared size counts only when the picture is not loaded; otherwise the texture's own pixel
// size is used.
struct Page {
    std::string file;
    int width = 0, height = 0;
};
} // namespace

SkeletonAtlas::~SkeletonAtlas()
{
    for (Texture2D* t : _pages) t->release();
}

std::unique_ptr<SkeletonAtlas> SkeletonAtlas::createFromFile(const std::string& atlasPath)
{
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(atlasPath);
    if (full.empty() || !files->isFileExist(full)) {
        logAt(LogLevel::Warning, "skeleton: missing atlas %s", atlasPath.c_str());
        return nullptr;
    }
    // The slash stays in the folder so that a picture name can simply be appended:
    // "res/hero.atlas" gives "res/", and a path without a slash gives an empty folder.
    size_t slash = full.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
    return createFromText(files->getStringFromFile(full), dir, atlasPath);
}

std::unique_ptr<SkeletonAtlas> SkeletonAtlas::createFromText(const std::string& text, const std::string& dir,
                                                             const std::string& what, bool loadPages)
{
    std::unique_ptr<SkeletonAtlas> atlas(new SkeletonAtlas());
    std::vector<Page> pages;
    // Runs parallel to _regions: entry i is the index in pages of region i's page.
    std::vector<size_t> regionPage;
    bool inPage = false;
    bool inRegion = false;
    std::stringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Captures by reference, so the message carries the line number reached at the time of the
    // call.
    auto fail = [&](const char* why) {
        logAt(LogLevel::Warning, "skeleton: atlas %s line %d: %s", what.c_str(), lineNo, why);
        return nullptr;
    };

    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        // A blank line closes both states, so the next text line must be a page name. Leading or
        // repeated blank lines do no harm.
        if (line.empty()) {
            inPage = false;
            inRegion = false;
            continue;
        }
        size_t colon = line.find(':');
        if (!inPage) {
            if (colon != std::string::npos) return fail("expected a page picture name");
            pages.push_back(Page{line});
            inPage = true;
            inRegion = false;
            continue;
        }
        // Within a page, a line without a colon starts a region, so a region name cannot contain
        // one.
        if (colon == std::string::npos) {
            AtlasRegion region;
            region.name = line;
            atlas->_regions.push_back(region);
            regionPage.push_back(pages.size() - 1);
            inRegion = true;
            continue;
        }
        std::string key = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        std::vector<int> v;
        // "size" means the page's size before the first region and the packed size inside one;
        // inRegion tells them apart.
        if (!inRegion) {
            if (key == "size") {
                if (!integers(value, v) || v.size() != 2) return fail("page size is not two integers");
                pages.back().width = v[0];
                pages.back().height = v[1];
            }
            continue;  // format, filter, repeat, pma: the engine's textures decide these
        }
        AtlasRegion& r = atlas->_regions.back();
        // A region is stored as an upright rectangle with no rotation of its own, so a rotated one
        // is refused.
        if (key == "rotate") {
            if (value != "false" && value != "0") return fail("rotated regions are not supported");
        } else if (key == "xy") {
            if (!integers(value, v) || v.size() != 2) return fail("xy is not two integers");
            r.x = v[0];
            r.y = v[1];
        } else if (key == "size") {
            if (!integers(value, v) || v.size() != 2) return fail("size is not two integers");
            r.width = v[0];
            r.height = v[1];
        } else if (key == "bounds") {
            if (!integers(value, v) || v.size() != 4) return fail("bounds is not four integers");
            r.x = v[0];
            r.y = v[1];
            r.width = v[2];
            r.height = v[3];
        } else if (key == "orig") {
            if (!integers(value, v) || v.size() != 2) return fail("orig is not two integers");
            r.originalWidth = v[0];
            r.originalHeight = v[1];
        } else if (key == "offset") {
            if (!integers(value, v) || v.size() != 2) return fail("offset is not two integers");
            r.offsetX = v[0];
            r.offsetY = v[1];
        } else if (key == "offsets") {
            // The order is offset first, then original size, matching "offset" and "orig" put
            // together.
            if (!integers(value, v) || v.size() != 4) return fail("offsets is not four integers");
            r.offsetX = v[0];
            r.offsetY = v[1];
            r.originalWidth = v[2];
            r.originalHeight = v[3];
        }
    }
    if (atlas->_regions.empty()) {
        logAt(LogLevel::Warning, "skeleton: atlas %s has no regions", what.c_str());
        return nullptr;
    }

    TextureCache* cache = SceneContext::get().textures;
    // Has an entry for each page even when nothing is loaded, while _pages then stays empty;
    // regions index this one.
    std::vector<Texture2D*> pageTextures(pages.size(), nullptr);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!loadPages) continue;
        Texture2D* t = cache->addImage(dir + pages[i].file);
        if (!t) {
            logAt(LogLevel::Warning, "skeleton: atlas %s names a page picture %s that cannot be loaded", what.c_str(),
                  pages[i].file.c_str());
            return nullptr;
        }
        // Paired with the release in the destructor, which also runs when a later page or region
        // fails and the atlas is dropped.
        t->retain();
        atlas->_pages.push_back(t);
        pageTextures[i] = t;
    }
    for (size_t i = 0; i < atlas->_regions.size(); ++i) {
        AtlasRegion& r = atlas->_regions[i];
        const Page& page = pages[regionPage[i]];
        Texture2D* t = pageTextures[regionPage[i]];
        int pw = t ? t->getPixelsWide() : page.width;
        int ph = t ? t->getPixelsHigh() : page.height;
        // Besides refusing empty regions, this guards the divisions below against a zero page
        // size, as when pictures are not loaded and the page declares no size.
        if (r.width <= 0 || r.height <= 0 || pw <= 0 || ph <= 0) {
            logAt(LogLevel::Warning, "skeleton: atlas %s region %s has no size", what.c_str(), r.name.c_str());
            return nullptr;
        }
        if (r.originalWidth <= 0) r.originalWidth = r.width;
        if (r.originalHeight <= 0) r.originalHeight = r.height;
        r.texture = t;
        // With xy 2, 2 and size 200, 100 on a 512 by 256 page, u runs from 2/512 to 202/512 and v
        // from 2/256 to 102/256.
        r.u0 = static_cast<float>(r.x) / pw;
        r.v0 = static_cast<float>(r.y) / ph;
        r.u1 = static_cast<float>(r.x + r.width) / pw;
        r.v1 = static_cast<float>(r.y + r.height) / ph;
    }
    return atlas;
}

// Exact match by linear search; when a name occurs twice, the first region in the text wins.
const AtlasRegion* SkeletonAtlas::findRegion(const std::string& name) const
{
    for (const AtlasRegion& r : _regions)
        if (r.name == name) return &r;
    return nullptr;
}

} // namespace engine
