/*
 * Shows a rectangle cut from a texture, holding the settings that draw() hands to the renderer as
 * one quad. The create calls end in initWithTexture, which sets the texture first and then the
 * rect, whose size becomes the content size. Setters store their value and call changed(); draw()
 * works out its coordinates afresh from the stored state. The texture, program and program state
 * are retained while held, and released when replaced or in the destructor.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/SceneContext.h"

namespace engine {

Sprite::Sprite() { _anchorPoint = Vec2(0.5f, 0.5f); }

Sprite::~Sprite()
{
    if (_texture) _texture->release();
    if (_program) _program->release();
    if (_programState) _programState->release();
}

Sprite* Sprite::create()
{
    // Goes straight to initWithTexture because createWithTexture answers a null texture with null
    // instead of an empty sprite.
    return engine::create(new Sprite(), &Sprite::initWithTexture, nullptr, Rect());
}

Sprite* Sprite::createOrEmpty(const std::string& path)
{
    Sprite* sprite = create(path);
    return sprite ? sprite : create();
}

Sprite* Sprite::create(const std::string& path)
{
    Texture2D* texture = SceneContext::get().textures->addImage(path);
    if (!texture) return nullptr;
    return createWithTexture(texture);
}

Sprite* Sprite::create(const std::string& path, const Rect& rect)
{
    Texture2D* texture = SceneContext::get().textures->addImage(path);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return engine::create(new Sprite(), &Sprite::initWithTexture, texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    if (!Node::init()) return false;
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::setTexture(const std::string& path)
{
    Texture2D* texture = SceneContext::get().textures->addImage(path);
    if (!texture) return false;
    setTexture(texture);
    setTextureRect(Rect(Vec2(), texture->getContentSize()));
    return true;
}

// Null drops the picture. The rect and content size stay as they were, so a caller swapping in a
// picture of another size must set the rect too, as the path overload does.
void Sprite::setTexture(Texture2D* texture)
{
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    changed();
}

void Sprite::setTextureRect(const Rect& rect)
{
    if (!(_textureRect == rect)) changed();
    _textureRect = rect;
    // Runs even when the rect is unchanged, which brings back the rect's size if the content size
    // was set separately.
    setContentSize(rect.size);
}

void Sprite::setFlippedX(bool flipped)
{
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    changed();
}

void Sprite::setFlippedY(bool flipped)
{
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    changed();
}

void Sprite::setBlendFunc(const BlendFunc& blend)
{
    if (_blendFunc == blend) return;
    _blendFunc = blend;
    changed();
}

// A setter is code: it cannot be compared, so setting one always counts as a change.
void Sprite::setUniformSetter(Renderer::UniformSetter setter)
{
    _uniformSetter = std::move(setter);
    changed();
}

void Sprite::setGLProgram(GLProgram* program)
{
    // The same program still has work to do while a program state is held, since that state must
    // be dropped.
    if (program == _program && !_programState) return;
    changed();
    if (program) program->retain();
    if (_program) _program->release();
    _program = program;
    if (_programState) _programState->release();
    _programState = nullptr;
}

void Sprite::setGLProgramState(GLProgramState* state)
{
    if (state) state->retain();
    // setGLProgram releases the held state and nulls it, so the new one is retained beforehand:
    // setting the same state again cannot free it midway.
    setGLProgram(state ? state->getGLProgram() : nullptr);
    _programState = state;
    changed();
}

bool Sprite::isOpaqueAt(const Vec2& p) const
{
    if (!_texture || p.x < 0 || p.y < 0 || p.x >= _contentSize.width || p.y >= _contentSize.height) return false;
    float fx = _flippedX ? _contentSize.width - p.x : p.x;
    float fy = _flippedY ? _contentSize.height - p.y : p.y;
    // Texture rect is measured from the top in design units; the alpha mask from the bottom in pixels.
    const float d = _texture->getDensity();
    int x = static_cast<int>((_textureRect.origin.x + fx) * d);
    // With density 2, a 200-pixel-high texture and a rect at (10, 20) sized 30 by 40, the
    // unflipped point (5, 8) gives x = 15 * 2 = 30 and y = 200 - 52 * 2 = 96.
    int y = static_cast<int>(_texture->getPixelsHigh() - (_textureRect.origin.y + _textureRect.size.height - fy) * d);
    return _texture->isCoveredAt(x, y);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (!_texture || _contentSize.width <= 0 || _contentSize.height <= 0) return;
    const Size units = _texture->getContentSize();
    float tw = units.width, th = units.height;
    float u0 = _textureRect.getMinX() / tw, u1 = _textureRect.getMaxX() / tw;
    float v0 = _textureRect.getMinY() / th, v1 = _textureRect.getMaxY() / th;
    // Swapping the edges mirrors the picture without moving the quad: 0.25 to 0.75 becomes 0.75 to
    // 0.25.
    if (_flippedX) std::swap(u0, u1);
    if (_flippedY) std::swap(v0, v1);
    GLProgram* program = _programState ? _programState->getGLProgram() : _program;
    const Renderer::UniformSetter* uniforms =
        _programState ? &_programState->getUniformSetter() : (_uniformSetter ? &_uniformSetter : nullptr);
    // The quad fills the content size, so a size other than the rect's stretches the picture. The
    // texture Rect carries two corners, not an origin and a size.
    renderer->drawQuad(transform, Rect(0, 0, _contentSize.width, _contentSize.height), _texture, Rect(u0, v0, u1, v1),
                       Color4B(_displayedColor, _displayedOpacity), _blendFunc, program, uniforms);
}

} // namespace engine
