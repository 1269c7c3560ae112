// A TrueType text label: UTF-8 text (Korean and Japanese included) with line breaks, drawn from a texture that is
// rebuilt when the text, font or colour changes. Rendered at the window's pixel scale so text stays crisp. Given a
// width, lines longer than it break between words (between characters in Korean and Japanese).
#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/text/TextLayout.h"

namespace engine {

class Label : public Sprite {
public:
    // fontFile is an asset path ("fonts/x.ttf"); a missing font logs one line and the fallback face draws instead.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setTTFConfig(const std::string& fontFile, float fontSize);
    void setSystemFontSize(float fontSize) { setTTFConfig(_fontFile, fontSize); }
    float getFontSize() const { return _fontSize; }
    const std::string& getFontFile() const { return _fontFile; }
    // Text colour (the node's colour tints on top of it).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    void setAlignment(TextHAlignment h);
    void setDimensions(float width, float height);

    // Rebuilds the texture if anything changed; setters call it so the content size is always current. Setting
    // what the label already has rebuilds nothing: a text or colour set on every tick costs nothing while it holds.
    void updateContent();
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentFlags) override;

protected:
    Label();
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign);

    std::string _text;
    std::string _fontFile;
    float _fontSize = 12;
    Size _dimensions;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    Color4B _textColor = Color4B(255, 255, 255, 255);
    float _renderScale = 1.0f;
    bool _dirty = true;
};

} // namespace engine
