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
    // Every texture the cache holds, kept pages too (teardown, tests).
    void removeAllTextures();
    // What a scene leaves behind when it ends: every texture the cache holds but the kept pages.
    void purge();
    // The atlas pages of these pictures are kept through purge(), once loaded: pages every scene draws from,
    // which would otherwise be read again at each scene switch, for a moment twice over while the driver still
    // holds the copy just let go. Each call replaces the set kept before.
    void keepPagesOf(const std::vector<std::string>& pictures);
    size_t size() const { return _textures.size(); }
    // The names the cache holds a texture for.
    std::vector<std::string> keys() const;
    // After a context loss every texture is uploaded again.
    void reloadAllTextures();

    // Pictures wanted soon (the popups of a scene, the next scene's pictures): their atlas pages are read a strip
    // at a time by preloadStep(), so that asking for them later costs nothing. A picture asked for while its page
    // is still being read finishes that page at once. Pictures not in an atlas, and pages so big that their
    // allocation alone would stall a frame, are not preloaded. The cache holds what it preloaded until
    // removeAllTextures(), like any texture it holds.
    void preload(const std::vector<std::string>& pictures);
    // Reads queued pages for about `budgetMs` (at least one strip); true while any is left.
    bool preloadStep(double budgetMs);
    size_t preloadsPending() const { return _pendingPages.size(); }

private:
    struct AtlasEntry {
        std::string page;
        int x, y, w, h;
        int fullW, fullH;  // the size it is shown at, stretched from w x h; 0 when as stored
    };
    const AtlasEntry* atlasEntry(const std::string& path);

    // A page being read, or read and not yet asked for: retained here until a picture of it is made.
    Texture2D* pendingPage(const std::string& pagePath);
    struct PendingPage {
        std::string path;
        Texture2D* page;  // retained; null until its first step opens it
    };
    std::vector<PendingPage> _pendingPages;  // in the order asked
    std::vector<Texture2D*> _preloaded;     // complete, each retained

    std::vector<std::string> _keptPagePaths;
    std::vector<Texture2D*> _keptPages;  // retained: those of _keptPagePaths seen loaded so far
    void holdKeptPages();
    void releaseKeptPages();
    // Lets go of every texture, pending page and preloaded page the cache holds (not the kept pages).
    void dropHeld();

    std::unordered_map<std::string, Texture2D*> _textures;
    bool _indexRead = false;
    std::unordered_map<std::string, AtlasEntry> _atlas;
};

} // namespace engine
