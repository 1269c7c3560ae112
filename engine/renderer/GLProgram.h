// A GL shader program with the engine's attribute names (a_position, a_texCoord, a_color) and a cache of
// uniform locations. Vertices reach every program in world design units; CC_PMatrix maps them to the screen.
// defaultVertexShader() is the engine's position / texture-coordinate / colour vertex shader without a
// model-view transform: positions arrive already in world design units and only CC_PMatrix is applied; it
// passes v_fragmentColor and v_texCoord on, and fragment shaders sample CC_Texture0.
// Every live program is rebuilt from its sources when the GL context is recreated (EVENT_RENDERER_RECREATED),
// before any other listener of that event hears it.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace engine {

class GLProgram : public Ref {
public:
    enum Attribute { POSITION = 0, COLOR = 1, TEX_COORD = 2 };

    // Null and one log line (with the compiler's message) when a shader does not compile or link.
    static GLProgram* createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);

    // The engine's sprite shaders: positions in world design units, only the projection applied.
    static const char* defaultVertexShader();
    static const char* defaultFragmentShader();
    // The default fragment shader that discards fragments whose alpha is at or below the uniform u_alphaValue:
    // a stencil drawn through it masks only where its pictures are opaque enough.
    static const char* alphaTestFragmentShader();

    void use();
    int getUniformLocation(const std::string& name);
    // Uses the program and sets the uniform; it keeps the value until set again.
    void setUniform(const std::string& name, float value);
    unsigned getProgram() const { return _program; }
    const std::string& vertexSource() const { return _vertexSource; }
    const std::string& fragmentSource() const { return _fragmentSource; }
    // Compiles again from the kept sources (after the GL context was recreated).
    bool rebuild();
    // The GL context this program lived in is gone: drop its name without deleting it in the new context.
    void forgetGLObject() { _program = 0; _uniforms.clear(); }
    // Rebuilds every live program but one (the renderer's default, which the renderer remakes itself); the view
    // calls it on a new GL context before anyone hears of the context, so every listener finds working programs.
    static void rebuildAll(const GLProgram* except);
    // How many times this program was compiled and linked: 1 after creation with GL, +1 per rebuild.
    unsigned getBuildCount() const { return _buildCount; }

private:
    GLProgram() = default;
    ~GLProgram() override;
    bool build();

    unsigned _program = 0;
    std::string _vertexSource;
    std::string _fragmentSource;
    std::unordered_map<std::string, int> _uniforms;
    unsigned _buildCount = 0;
};

} // namespace engine
