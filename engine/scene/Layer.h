// Layers group a scene's content. LayerColor fills its rectangle with one colour (popup dimmers, backdrops).
#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Takes the visible size once, in init(); a later change of that size is not followed.
class Layer : public Node {
public:
    static Layer* create();

protected:
    Layer();
    bool init() override;
};

// The colour lives in the node's own colour and opacity, so setColor() and setOpacity() recolour
// it after creation.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    void setBlendFunc(const BlendFunc& blend)
    {
        // Compared before the store, so setting the blend already in use asks for no new frame.
        if (!(_blendFunc == blend)) changed();
        _blendFunc = blend;
    }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

protected:
    LayerColor() = default;
    bool initWithColor(const Color4B& color, float width, float height);

    BlendFunc _blendFunc = BlendFunc::alphaNonPremultiplied();
};

} // namespace engine
