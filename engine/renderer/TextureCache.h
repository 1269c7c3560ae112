// One texture per path: the first load decodes the file, later ones share it until the cache is cleared.
// A picture the asset generator packed into an atlas page (atlas/index.txt) comes from that page instead: every
// picture keeps its own name, and pictures of one page draw in one call.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();

    // A name relative to the assets is resolved through FileUtils; null (and one log line) when missing.
    Texture2D* addImage(const std::string& path);
    Texture2D* getTextureForKey(const std::string& path) const;
    void addTexture(const std::string& key, Texture2D* texture);
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    size_t size() const { return _textures.size(); }
    // The names the cache holds a texture for.
    std::vector<std::string> keys() const;
    // After a context loss every texture is uploaded again.
    void reloadAllTextures();

private:
    struct AtlasEntry {
        std::string page;
        int x, y, w, h;
    };
    const AtlasEntry* atlasEntry(const std::string& path);

    std::unordered_map<std::string, Texture2D*> _textures;
    bool _indexRead = false;
    std::unordered_map<std::string, AtlasEntry> _atlas;
};

} // namespace engine
