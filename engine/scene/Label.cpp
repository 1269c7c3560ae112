#include "engine/scene/Label.h"

#include <SDL2/SDL_ttf.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/SceneContext.h"

namespace engine {

namespace {
// Open fonts by (path, pixel size); they live for the process, like the font files themselves, and are
// closed with SDL_ttf when it ends, so nothing they hold is left behind.
struct OpenFonts {
    std::map<std::pair<std::string, int>, TTF_Font*> byKey;
    bool ready = TTF_WasInit() || TTF_Init() == 0;
    ~OpenFonts()
    {
        for (auto& entry : byKey)
            if (entry.second) TTF_CloseFont(entry.second);
        if (ready && TTF_WasInit()) TTF_Quit();
    }
};

TTF_Font* openFont(const std::string& fontFile, int pixelSize)
{
    static OpenFonts open;
    auto& fonts = open.byKey;
    if (!open.ready) return nullptr;
    auto key = std::make_pair(fontFile, pixelSize);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) logAt(LogLevel::Warning, "label: cannot open font %s", fontFile.c_str());
    fonts[key] = font;
    return font;
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}
} // namespace

Label::Label() { _cascadeOpacity = true; _cascadeColor = true; }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                            TextHAlignment hAlign, TextVAlignment vAlign)
{
    return engine::create(new Label(), &Label::initWithTTF, text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment hAlign, TextVAlignment vAlign)
{
    if (!Sprite::initWithTexture(nullptr, Rect())) return false;
    _text = text;
    _fontFile = fontFile;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlign = hAlign;
    _vAlign = vAlign;
    updateContent();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == _text) return;
    _text = text;
    _dirty = true;
    updateContent();
}

void Label::setTTFConfig(const std::string& fontFile, float fontSize)
{
    _fontFile = fontFile;
    _fontSize = fontSize;
    _dirty = true;
    updateContent();
}

void Label::setTextColor(const Color4B& color)
{
    _textColor = color;
    _dirty = true;
    updateContent();
}

void Label::visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentFlags)
{
    updateContent();
    Sprite::visit(renderer, parentTransform, parentFlags);
}

void Label::updateContent()
{
    float scale = SceneContext::get().contentScale();
    if (!_dirty && scale == _renderScale) return;
    _dirty = false;
    _renderScale = scale;

    int pixelSize = static_cast<int>(_fontSize * scale + 0.5f);
    TTF_Font* font = pixelSize > 0 ? openFont(_fontFile, pixelSize) : nullptr;
    if (!font || _text.empty()) {
        setTexture(static_cast<Texture2D*>(nullptr));
        Size size = _dimensions;
        if (font && size.height <= 0) size.height = static_cast<float>(TTF_FontLineSkip(font)) / scale;
        setTextureRect(Rect(Vec2(), size.width > 0 || size.height > 0 ? size : Size()));
        return;
    }

    // Lines rendered one by one so that alignment and empty lines behave the same everywhere.
    std::vector<std::string> lines = splitLines(_text);
    int lineSkip = TTF_FontLineSkip(font);
    int width = 0;
    std::vector<SDL_Surface*> surfaces;
    SDL_Color white{255, 255, 255, 255};
    for (const std::string& line : lines) {
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), white);
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        if (rgba) width = std::max(width, rgba->w);
        surfaces.push_back(rgba);
    }
    int boxW = _dimensions.width > 0 ? static_cast<int>(_dimensions.width * scale) : width;
    int textH = lineSkip * static_cast<int>(lines.size());
    int boxH = _dimensions.height > 0 ? static_cast<int>(_dimensions.height * scale) : textH;
    boxW = std::max(boxW, 1);
    boxH = std::max(boxH, 1);
    int top = 0;
    if (_vAlign == TextVAlignment::CENTER) top = (boxH - textH) / 2;
    else if (_vAlign == TextVAlignment::BOTTOM) top = boxH - textH;

    std::vector<uint8_t> pixels(static_cast<size_t>(boxW) * boxH * 4, 0);
    for (size_t i = 0; i < surfaces.size(); ++i) {
        SDL_Surface* s = surfaces[i];
        if (!s) continue;
        int x0 = 0;
        if (_hAlign == TextHAlignment::CENTER) x0 = (boxW - s->w) / 2;
        else if (_hAlign == TextHAlignment::RIGHT) x0 = boxW - s->w;
        int y0 = top + static_cast<int>(i) * lineSkip;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            int ty = y0 + y;
            if (ty < 0 || ty >= boxH) continue;
            const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                int tx = x0 + x;
                if (tx < 0 || tx >= boxW) continue;
                uint8_t* dst = &pixels[(static_cast<size_t>(ty) * boxW + tx) * 4];
                dst[0] = _textColor.r;
                dst[1] = _textColor.g;
                dst[2] = _textColor.b;
                dst[3] = static_cast<uint8_t>(src[x * 4 + 3] * _textColor.a / 255);
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }

    // Labels share pages, so the texts of a screen draw in the same calls as each other.
    Texture2D* texture = Texture2D::createInSharedPage(pixels.data(), boxW, boxH, "label:" + _text);
    setTexture(texture);
    // Texture rect in pixels, content size in design units.
    _textureRect = Rect(0, 0, static_cast<float>(boxW), static_cast<float>(boxH));
    setContentSize(Size(boxW / scale, boxH / scale));
}

} // namespace engine
