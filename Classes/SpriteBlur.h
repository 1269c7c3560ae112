// A sprite drawn through the blur fragment shader "particle/example_Blur.fsh": its radius and sample count can
// change at any time, and it rebuilds its shader by itself when the GL context is recreated.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class EventListenerCustom;
}

class SpriteBlur : public engine::Sprite {
public:
    // Null when the picture cannot be loaded or the sprite cannot be set up.
    static SpriteBlur* create(const std::string& fileName);
    // The whole texture; a null texture is reported ("Invalid texture for sprite") and gives null.
    static SpriteBlur* createWithTexture(engine::Texture2D* texture);

    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) override;
    // (Re)builds the shader from the asset and sets its three uniforms; the sample count goes back to 7.
    void initGLProgram();

    // In texels of the picture; 0 draws it unblurred.
    void setBlurRadius(float radius);
    // Taps per side of the sampling grid (the shader uses at most 16).
    void setBlurSampleNum(float num);
    float getBlurRadius() const { return blurRadius; }
    float getBlurSampleNum() const { return sampleNum; }

    static constexpr const char* kShaderFile = "particle/example_Blur.fsh";
    static constexpr float kDefaultSampleNum = 7.0f;

protected:
    SpriteBlur() = default;
    ~SpriteBlur() override = default;

private:
    float blurRadius = 0.0f;
    float sampleNum = kDefaultSampleNum;
};
