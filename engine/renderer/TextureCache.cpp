#include "engine/renderer/TextureCache.h"

#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

TextureCache::~TextureCache() { removeAllTextures(); }

Texture2D* TextureCache::addImage(const std::string& path)
{
    auto it = _textures.find(path);
    if (it != _textures.end()) return it->second;

    if (const AtlasEntry* entry = atlasEntry(path)) {
        Texture2D* page = Texture2D::livePage(entry->page);
        if (!page) page = Texture2D::createWithPageFile(entry->page);
        Texture2D* texture = Texture2D::createInPage(page, entry->x, entry->y, entry->w, entry->h, path);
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

void TextureCache::removeAllTextures()
{
    // Sprites still showing a texture keep their own reference, so it lives on until they go.
    for (auto& [key, texture] : _textures) texture->release();
    _textures.clear();
}

void TextureCache::reloadAllTextures()
{
    for (auto& [key, texture] : _textures) texture->reload();
}

} // namespace engine
