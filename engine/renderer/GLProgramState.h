// A program plus the named uniforms one node draws it with. Values are kept here, not in GL, so they can be set
// at any time (before the program exists, without a GL context) and are sent again on every draw, which also
// carries them over a recreated GL context.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/renderer/Renderer.h"

namespace engine {

class GLProgram;

class GLProgramState : public Ref {
public:
    // A new state for the program (which may be null and set later).
    static GLProgramState* create(GLProgram* program);
    // The live state already made for this program by this function, or a new one. The lookup holds no
    // reference: a state nobody keeps is gone and the next call makes a fresh one.
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);

    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const { return _program; }

    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, float x, float y, float z);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformVec4(const std::string& name, const Color4F& value)
    {
        setUniformVec4(name, value.r, value.g, value.b, value.a);
    }
    void setUniformInt(const std::string& name, int value);

    struct Uniform {
        std::string name;
        int components = 1;  // 1..4 floats; 0 for an int
        std::array<float, 4> values{};
        int intValue = 0;
    };
    // Null when the name was never set.
    const Uniform* getUniform(const std::string& name) const;
    const std::vector<Uniform>& getUniforms() const { return _uniforms; }

    // Sends every uniform to the program in use (names the program does not have are skipped).
    void apply(GLProgram* program) const;
    // What the renderer calls when it draws with this state; valid while the state lives.
    const Renderer::UniformSetter& getUniformSetter() const { return _setter; }

private:
    GLProgramState();
    ~GLProgramState() override;
    Uniform& slot(const std::string& name);
    void store(Uniform& u, int components, const std::array<float, 4>& values, int intValue);

    GLProgram* _program = nullptr;
    std::vector<Uniform> _uniforms;
    Renderer::UniformSetter _setter;
};

} // namespace engine
