#include "engine/renderer/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/renderer/PageFile.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {
// Above the ui page (26 MB), which every scene draws from: its allocation costs about 6 ms of a frame on two
// cores, far less than reading it whole in the frame a scene is built.
constexpr uint64_t kMaxPreloadBytes = 32u << 20;
}

TextureCache::~TextureCache() { removeAllTextures(); }

void TextureCache::keepPagesOf(const std::vector<std::string>& pictures)
{
    releaseKeptPages();
    _keptPagePaths.clear();
    for (const std::string& picture : pictures)
        if (const AtlasEntry* entry = atlasEntry(picture);
            entry && std::find(_keptPagePaths.begin(), _keptPagePaths.end(), entry->page) == _keptPagePaths.end())
            _keptPagePaths.push_back(entry->page);
    holdKeptPages();
}

// A kept page is held from the moment it is seen loaded; one never loaded is read when first asked for, as
// any page is.
void TextureCache::holdKeptPages()
{
    for (const std::string& path : _keptPagePaths) {
        Texture2D* page = Texture2D::livePage(path);
        if (page && std::find(_keptPages.begin(), _keptPages.end(), page) == _keptPages.end()) {
            page->retain();
            _keptPages.push_back(page);
        }
    }
}

void TextureCache::releaseKeptPages()
{
    for (Texture2D* page : _keptPages) page->release();
    _keptPages.clear();
}

void TextureCache::purge()
{
    holdKeptPages();
    dropHeld();
}

void TextureCache::removeAllTextures()
{
    dropHeld();
    releaseKeptPages();
}

void TextureCache::dropHeld()
{
    // Sprites still showing a texture keep their own reference, so it lives on until they go.
    for (auto& [key, texture] : _textures) texture->release();
    _textures.clear();
    for (PendingPage& p : _pendingPages)
        if (p.page) p.page->release();
    _pendingPages.clear();
    for (Texture2D* page : _preloaded) page->release();
    _preloaded.clear();
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    auto it = _textures.find(path);
    if (it != _textures.end()) return it->second;

    if (const AtlasEntry* entry = atlasEntry(path)) {
        Texture2D* page = pendingPage(entry->page);
        if (!page) page = Texture2D::livePage(entry->page);
        if (!page) page = Texture2D::createWithPageFile(entry->page);
        Texture2D* texture = Texture2D::createInPage(page, entry->x, entry->y, entry->w, entry->h, path,
                                                      entry->fullW, entry->fullH);
        if (texture) {
            texture->retain();
            _textures[path] = texture;
            return texture;
        }
        // A page that cannot be read: the picture's own file still can.
    }

    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        logAt(LogLevel::Warning, "texture: missing picture %s", path.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithFile(fullPath);
    if (!texture) return nullptr;
    texture->retain();
    _textures[path] = texture;
    return texture;
}

const TextureCache::AtlasEntry* TextureCache::atlasEntry(const std::string& path)
{
    if (!_indexRead) {
        _indexRead = true;
        FileUtils* files = FileUtils::getInstance();
        std::string indexPath = files->fullPathForFilename("atlas/index.txt");
        std::string text = indexPath.empty() ? std::string() : files->getStringFromFile(indexPath);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::string picture, page;
            AtlasEntry e{};
            if (!(words >> picture >> page >> e.x >> e.y >> e.w >> e.h)) continue;
            // Two more numbers: the stored rectangle is shown stretched to that size.
            if (!(words >> e.fullW >> e.fullH) || e.fullW <= 0 || e.fullH <= 0) e.fullW = e.fullH = 0;
            e.page = files->fullPathForFilename(page);
            if (picture == "-") {
                // Rows of the page left empty for pictures made at run time.
                if (!e.page.empty()) Texture2D::reserveRunTimeArea(e.page, e.x, e.y, e.w, e.h);
                continue;
            }
            if (!e.page.empty()) _atlas[picture] = std::move(e);
        }
    }
    auto it = _atlas.find(path);
    return it == _atlas.end() ? nullptr : &it->second;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const
{
    auto it = _textures.find(path);
    return it == _textures.end() ? nullptr : it->second;
}

std::vector<std::string> TextureCache::keys() const
{
    std::vector<std::string> out;
    for (const auto& [key, texture] : _textures) out.push_back(key);
    return out;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture)
{
    if (!texture) return;
    texture->retain();
    removeTextureForKey(key);
    _textures[key] = texture;
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second == texture) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path)
{
    auto it = _textures.find(path);
    if (it == _textures.end()) return;
    it->second->release();
    _textures.erase(it);
}


void TextureCache::preload(const std::vector<std::string>& pictures)
{
    for (const std::string& picture : pictures) {
        if (_textures.count(picture)) continue;
        const AtlasEntry* entry = atlasEntry(picture);
        if (!entry || Texture2D::livePage(entry->page)) continue;
        // A page this big costs more than a frame's share in its allocation alone: it loads when asked for,
        // with the scene that needs it.
        const uint64_t bytes = PageFile::pixelBytes(entry->page);
        if (bytes == 0 || bytes > kMaxPreloadBytes) continue;
        bool queued = false;
        for (const PendingPage& p : _pendingPages) queued = queued || p.path == entry->page;
        if (!queued) _pendingPages.push_back(PendingPage{entry->page, nullptr});
    }
}

bool TextureCache::preloadStep(double budgetMs)
{
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    constexpr int kRowsPerStep = 64;
    while (!_pendingPages.empty()) {
        PendingPage& front = _pendingPages.front();
        bool done = false;
        if (!front.page) {
            // Its first step only opens the page: the GPU side's allocation is a cost of its own.
            front.page = Texture2D::livePage(front.path) ? nullptr : Texture2D::beginPageFile(front.path);
            if (front.page) front.page->retain();
            else done = true;
        } else {
            done = front.page->readMoreRows(kRowsPerStep);
        }
        if (done) {
            Texture2D* page = front.page;
            _pendingPages.erase(_pendingPages.begin());
            if (page && page->loaded()) _preloaded.push_back(page);
            else if (page) page->release();
        }
        if (std::chrono::duration<double, std::milli>(clock::now() - start).count() >= budgetMs) break;
    }
    return !_pendingPages.empty();
}

Texture2D* TextureCache::pendingPage(const std::string& pagePath)
{
    for (auto it = _pendingPages.begin(); it != _pendingPages.end(); ++it) {
        if (it->path != pagePath) continue;
        Texture2D* page = it->page;
        _pendingPages.erase(it);
        if (!page) return nullptr;  // never begun: read the usual way
        // Asked for before it is in: the rest is read now, so a picture never shows half a page.
        page->readMoreRows(0);
        if (page->loaded()) {
            _preloaded.push_back(page);
            return page;
        }
        page->release();
        return nullptr;
    }
    return nullptr;
}

} // namespace engine
