/*
 * Builds layers that start at the visible size, and coloured ones that then take their own size
 * and draw one solid rectangle over it.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Create.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/SceneContext.h"

namespace engine {

Layer::Layer()
{
    // Position places the bottom-left corner, while the centre anchor remains the pivot for scale
    // and rotation.
    _ignoreAnchorPointForPosition = true;
    _anchorPoint = Vec2(0.5f, 0.5f);
}

Layer* Layer::create()
{
    return engine::create(new Layer(), &Layer::init);
}

bool Layer::init()
{
    setContentSize(SceneContext::get().visibleSize());
    return true;
}

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(const Color4B& color)
{
    Size s = SceneContext::get().visibleSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return engine::create(new LayerColor(), &LayerColor::initWithColor, color, width, height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init()) return false;
    setContentSize(Size(width, height));
    // The fields can be written directly because a new layer has no parent or children yet;
    // insertChild() later folds in the parent's values.
    _realColor = Color3B(color.r, color.g, color.b);
    _displayedColor = _realColor;
    _realOpacity = _displayedOpacity = color.a;
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform)
{
    // Uses the displayed values, so a parent's cascaded tint and fade apply.
    Color4B c(_displayedColor, _displayedOpacity);
    renderer->drawSolidRect(transform, Rect(0, 0, _contentSize.width, _contentSize.height), c, _blendFunc);
}

} // namespace engine
