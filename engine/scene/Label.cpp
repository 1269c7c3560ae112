/*
 * Draws a string as a sprite whose texture is made from the text. A setter that sees a new value
 * stores it, marks the label dirty and calls updateContent(), which lays out and rasterises the
 * text, then hands texture, rect and size to Sprite. visit() runs the same check before drawing,
 * so a changed content scale needs no setter.
 */
#include "engine/scene/Label.h"

#include <vector>

#include "engine/base/Create.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/SceneContext.h"

namespace engine {

Label::Label() { _cascadeOpacity = true; _cascadeColor = true; }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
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
    // _dirty starts out true, so this first call builds the content even if the content scale
    // equals the initial _renderScale of 1.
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
    if (fontFile == _fontFile && fontSize == _fontSize) return;
    _fontFile = fontFile;
    _fontSize = fontSize;
    _dirty = true;
    updateContent();
}

void Label::setTextColor(const Color4B& color)
{
    if (color == _textColor) return;
    _textColor = color;
    _dirty = true;
    updateContent();
}

void Label::setAlignment(TextHAlignment h)
{
    if (h == _hAlign) return;
    _hAlign = h;
    _dirty = true;
    updateContent();
}

void Label::setDimensions(float width, float height)
{
    if (Size(width, height) == _dimensions) return;
    _dimensions = Size(width, height);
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
    // Cleared before the work, so a font that cannot be opened is not tried again on every visit,
    // only after a setter change or a new scale.
    _dirty = false;
    _renderScale = scale;

    // Rounds to the nearest pixel: size 13 at scale 1.5 is 19.5, plus 0.5 gives 20. A result of 0
    // opens no font.
    int pixelSize = static_cast<int>(_fontSize * scale + 0.5f);
    FontPtr font = pixelSize > 0 ? FontCache::instance().open(_fontFile, pixelSize) : nullptr;
    if (!font || _text.empty()) {
        setTexture(static_cast<Texture2D*>(nullptr));
        Size size = _dimensions;
        // With a font but no text, the label keeps the height of one line, converted from pixels
        // to design units.
        if (font && size.height <= 0) size.height = static_cast<float>(font->lineSkip()) / scale;
        setTextureRect(Rect(Vec2(), size.width > 0 || size.height > 0 ? size : Size()));
        return;
    }

    const int limit = _dimensions.width > 0 ? static_cast<int>(_dimensions.width * scale) : 0;
    TextLayout layout = layoutText(*font, _text, limit);
    int boxW = limit > 0 ? limit : layout.width;
    int boxH = _dimensions.height > 0 ? static_cast<int>(_dimensions.height * scale) : layout.height();
    // At least 1 by 1, so the pixel buffer and the texture are never empty.
    boxW = std::max(boxW, 1);
    boxH = std::max(boxH, 1);
    std::vector<RunBox> runs;
    const Coverage ink = renderLayout(*font, layout, boxW, boxH, _hAlign, _vAlign, &runs);
    // The text's colour under every drawn line, its ink in the alpha: filtering at a glyph's edge never blends
    // towards black.
    std::vector<uint8_t> pixels(static_cast<size_t>(boxW) * boxH * 4, 0);
    // Runs are clipped to the box, since writing outside it would leave the buffer: x = -3 with w
    // = 10 fills columns 0 to 6.
    for (const RunBox& run : runs)
        for (int y = std::max(run.y, 0); y < std::min(run.y + run.h, boxH); ++y)
            for (int x = std::max(run.x, 0); x < std::min(run.x + run.w, boxW); ++x) {
                uint8_t* dst = &pixels[(static_cast<size_t>(y) * boxW + x) * 4];
                dst[0] = _textColor.r;
                dst[1] = _textColor.g;
                dst[2] = _textColor.b;
            }
    // The text colour's alpha scales the ink: coverage 200 at alpha 128 is 25600 / 255, cut to
    // 100.
    for (size_t i = 0; i < ink.alpha.size(); ++i)
        pixels[i * 4 + 3] = static_cast<uint8_t>(ink.alpha[i] * _textColor.a / 255);

    // Labels share pages, so the texts of a screen draw in the same calls as each other.
    Texture2D* texture = Texture2D::createInSharedPage(pixels.data(), boxW, boxH, "label:" + _text);
    setTexture(texture);
    // Texture rect in pixels, content size in design units.
    setTextureRect(Rect(0, 0, static_cast<float>(boxW), static_cast<float>(boxH)));
    // Back to design units: a box 300 pixels wide at scale 2 is 150 units.
    setContentSize(Size(boxW / scale, boxH / scale));
}

} // namespace engine
