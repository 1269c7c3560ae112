/*
 * Draws a sprite through a fragment shader read from an asset file and fed by uniforms. Both
 * create functions lead to initWithTexture, which sets up the base sprite, listens for the
 * renderer being recreated and then calls initGLProgram; that event later runs initGLProgram
 * again. The radius lives in a field as well as in the shader state, so a rebuild can send it
 * anew. If the shader cannot be read or built, the sprite is still created, just without the blur.
 */
#include "SpriteBlur.h"

#include "engine/app/Director.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/io/FileUtils.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

SpriteBlur* SpriteBlur::create(const std::string& fileName)
{
    engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->addImage(fileName);
    if (!texture) return nullptr;  // the cache has named the file
    return createWithTexture(texture);
}

SpriteBlur* SpriteBlur::createWithTexture(engine::Texture2D* texture)
{
    if (!texture) {
        engine::log("Assert failed: %s", "Invalid texture for sprite");
        engine::logAt(engine::LogLevel::Error, "%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return nullptr;
    }
    return engine::create(new SpriteBlur(), &SpriteBlur::initWithTexture,
                          texture, engine::Rect(engine::Vec2(), texture->getContentSize()));
}

bool SpriteBlur::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect)
{
    // Set before initGLProgram runs below, since that call sends this field to the shader.
    blurRadius = 0.0f;
    if (!engine::Sprite::initWithTexture(texture, rect)) return false;
    // A new GL context has new programs: this sprite's is made again from the asset, with its radius.
    auto* listener =
        engine::EventListenerCustom::create(engine::EVENT_RENDERER_RECREATED, [this](engine::EventCustom*) {
            // initGLProgram can return before it sets a new state, so the old context's program is
            // cleared first.
            setGLProgram(nullptr);
            initGLProgram();
        });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    initGLProgram();
    return true;
}

void SpriteBlur::initGLProgram()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(kShaderFile);
    // A missing file and an empty one both give an empty source and take the same early return.
    const std::string source = path.empty() ? std::string() : files->getStringFromFile(path);
    if (source.empty()) {
        engine::logAt(engine::LogLevel::Error, "SpriteBlur: shader %s not found, the picture is drawn unblurred",
                      kShaderFile);
        return;
    }
    engine::GLProgram* program =
        engine::GLProgram::createWithByteArrays(engine::GLProgram::defaultVertexShader(), source);
    if (!program) return;  // the compiler's message is in the log
    engine::GLProgramState* state = engine::GLProgramState::getOrCreateWithGLProgram(program);
    setGLProgramState(state);
    const engine::Texture2D* texture = getTexture();
    // Pixels of the whole texture, not the size of the sprite's rect; zero when there is no
    // texture.
    const engine::Vec2 resolution = texture ? engine::Vec2(static_cast<float>(texture->getPixelsWide()),
                                                           static_cast<float>(texture->getPixelsHigh()))
                                            : engine::Vec2();
    state->setUniformVec2("resolution", resolution);
    state->setUniformFloat("blurRadius", blurRadius);
    state->setUniformFloat("sampleNum", kDefaultSampleNum);
}

void SpriteBlur::setBlurRadius(float radius)
{
    // Stored even when there is no shader state, so a later initGLProgram still picks the radius
    // up.
    blurRadius = radius;
    if (engine::GLProgramState* state = getGLProgramState()) state->setUniformFloat("blurRadius", radius);
}

void SpriteBlur::setBlurSampleNum(float num)
{
    // Not clamped here: 20 is stored, sent and returned by getBlurSampleNum as 20.
    sampleNum = num;
    if (engine::GLProgramState* state = getGLProgramState()) state->setUniformFloat("sampleNum", num);
}
