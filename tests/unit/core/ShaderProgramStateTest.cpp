// Program states without GL: uniforms kept by name from before a program exists, one shared state per live
// program, and what a sprite draws with once it has a state.
#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
class ShaderProgramStateTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // What the test made and never gave to a scene goes with the pool, as at the end of a frame.
        AutoreleasePool::getInstance().drain();
        Director::destroyInstance();
    }
};
} // namespace

TEST_F(ShaderProgramStateTest, UniformsAreKeptByNameBeforeAnyProgramExists)
{
    GLProgramState* state = GLProgramState::create(nullptr);
    state->setUniformFloat("blurRadius", 0);
    state->setUniformVec2("resolution", Vec2(64, 32));
    state->setUniformFloat("sampleNum", 7);
    state->setUniformVec3("mix", 1, 2, 3);
    state->setUniformVec4("tint", Color4F(0.5f, 0.25f, 0, 1));
    state->setUniformFloat("blurRadius", 3.5f);  // replaces, keeps its place
    state->setUniformVec2("sampleNum", Vec2(1, 2));  // a name may change its kind

    ASSERT_EQ(state->getUniforms().size(), 5u);
    EXPECT_EQ(state->getUniforms()[0].name, "blurRadius");
    EXPECT_FLOAT_EQ(state->getUniform("blurRadius")->values[0], 3.5f);
    EXPECT_EQ(state->getUniform("resolution")->components, 2);
    EXPECT_FLOAT_EQ(state->getUniform("resolution")->values[1], 32);
    EXPECT_EQ(state->getUniform("sampleNum")->components, 2);
    EXPECT_FLOAT_EQ(state->getUniform("mix")->values[2], 3);
    EXPECT_FLOAT_EQ(state->getUniform("tint")->values[1], 0.25f);
    EXPECT_EQ(state->getUniform("missing"), nullptr);

    // The program comes later; the values wait for it.
    GLProgram* program = GLProgram::createWithByteArrays(GLProgram::defaultVertexShader(), GLProgram::defaultFragmentShader());
    state->setGLProgram(program);
    EXPECT_EQ(state->getGLProgram(), program);
    EXPECT_FLOAT_EQ(state->getUniform("blurRadius")->values[0], 3.5f);
}

TEST_F(ShaderProgramStateTest, OneSharedStatePerLiveProgram)
{
    GLProgram* program = GLProgram::createWithByteArrays(GLProgram::defaultVertexShader(), GLProgram::defaultFragmentShader());
    GLProgramState* first = GLProgramState::getOrCreateWithGLProgram(program);
    first->retain();
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(program), first);
    EXPECT_NE(GLProgramState::create(program), first) << "create always makes a new one";

    first->setUniformFloat("kept", 1);
    first->release();
    AutoreleasePool::getInstance().drain();  // the state is gone; the program with it
    program = GLProgram::createWithByteArrays(GLProgram::defaultVertexShader(), GLProgram::defaultFragmentShader());
    GLProgramState* fresh = GLProgramState::getOrCreateWithGLProgram(program);
    EXPECT_EQ(fresh->getUniform("kept"), nullptr);
}

TEST_F(ShaderProgramStateTest, SpriteDrawsWithTheStateUntilAProgramReplacesIt)
{
    Sprite* sprite = Sprite::create();
    GLProgram* program = GLProgram::createWithByteArrays(GLProgram::defaultVertexShader(), GLProgram::defaultFragmentShader());
    GLProgramState* state = GLProgramState::create(program);
    sprite->setGLProgramState(state);
    EXPECT_EQ(sprite->getGLProgramState(), state);
    EXPECT_EQ(sprite->getGLProgram(), program);
    EXPECT_EQ(state->getReferenceCount(), 2u);  // the pool's and the sprite's

    sprite->setGLProgram(nullptr);  // what a rebuild after a context loss starts with
    EXPECT_EQ(sprite->getGLProgramState(), nullptr);
    EXPECT_EQ(sprite->getGLProgram(), nullptr);
    EXPECT_EQ(state->getReferenceCount(), 1u);
}
