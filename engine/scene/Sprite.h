// A textured rectangle: a whole picture or a part of it, mirrored, tinted, faded and blended as asked.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/renderer/Renderer.h"

namespace engine {

class GLProgram;
class GLProgramState;
class Texture2D;

class Sprite : public Node {
public:
    // Null (and one log line naming the file) when the picture is missing.
    static Sprite* create(const std::string& path);
    static Sprite* create(const std::string& path, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // An empty sprite with no picture (draws nothing until a texture is set).
    static Sprite* create();
    // The picture, or an empty sprite when it is missing (the loader has logged the name): keeps a layout and its
    // callers going without a null check.
    static Sprite* createOrEmpty(const std::string& path);

    // Replaces the picture; the content size follows the new picture. False when the file is missing.
    bool setTexture(const std::string& path);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // The part of the picture shown, in pixels from its top-left corner.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _textureRect; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // A custom program for this sprite, with uniforms applied each time it is drawn.
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const { return _program; }
    void setUniformSetter(Renderer::UniformSetter setter);
    // A program with its named uniforms; it takes the place of setGLProgram and the setter while set.
    // setGLProgram (null included) drops it.
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return _programState; }

    // Whether the picture shows anything (any alpha) at a point in this node's space.
    bool isOpaqueAt(const Vec2& nodePoint) const;

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Sprite();
    ~Sprite() override;
    // A sprite type of its own (a shader, a listener) finishes its set-up here; every create ends in it.
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);

    Texture2D* _texture = nullptr;
    Rect _textureRect;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blendFunc = BlendFunc::alphaPremultiplied();
    GLProgram* _program = nullptr;
    Renderer::UniformSetter _uniformSetter;
    GLProgramState* _programState = nullptr;
};

} // namespace engine
