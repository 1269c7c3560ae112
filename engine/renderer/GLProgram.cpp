/*
 * Turns shader source text into linked GL programs and keeps that text, so the same object can be
 * built again in a new context. Creation builds at once when GL is available, then enters the
 * program in a static list that rebuildAll walks and the destructor leaves. Creation and
 * rebuilding share build, which sets the GL name and empties the location cache. While the name is
 * 0 the object stays usable: use and setUniform do nothing, and location lookups give -1.
 */
#include "engine/renderer/GLProgram.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/renderer/GL.h"

namespace engine {

namespace {
// Sources carry no #version so GLSL ES-style fragment shaders (precision under #ifdef GL_ES) compile on desktop GL.
const char* kVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 CC_PMatrix;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    gl_Position = CC_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kFragment = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

// The alpha tested includes the vertex colour's: texture alpha 0.8 under vertex alpha 0.5 gives
// 0.4, which a u_alphaValue of 0.5 discards.
const char* kAlphaTestFragment = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform float u_alphaValue;
void main()
{
    vec4 color = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
    if (color.a <= u_alphaValue) discard;
    gl_FragColor = color;
}
)";

// Live programs, not retained: a program leaves the list in its destructor.
std::vector<GLProgram*>& livePrograms()
{
    static std::vector<GLProgram*> programs;
    return programs;
}

GLuint compile(GLenum type, const std::string& source)
{
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one byte, zero-filled, so the message is a valid string even when the driver
        // reports no log.
        std::vector<char> message(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(message.size()), nullptr, message.data());
        logAt(LogLevel::Error, "shader: %s shader does not compile: %s",
              type == GL_VERTEX_SHADER ? "vertex" : "fragment", message.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

const char* GLProgram::defaultVertexShader() { return kVertex; }
const char* GLProgram::defaultFragmentShader() { return kFragment; }
const char* GLProgram::alphaTestFragmentShader() { return kAlphaTestFragment; }

GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource)
{
    auto* program = new GLProgram();
    program->_vertexSource = vertexSource;
    program->_fragmentSource = fragmentSource;
    // Without GL this still succeeds, with name 0 and a build count of 0; a later rebuild compiles
    // it. A failed build is deleted before it joins the live list.
    if (gl::available() && !program->build()) {
        delete program;
        return nullptr;
    }
    livePrograms().push_back(program);
    program->autorelease();
    return program;
}

GLProgram::~GLProgram()
{
    auto& live = livePrograms();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // A forgotten name is 0 and is skipped here, since the same number could belong to another
    // program in the new context.
    if (_program && gl::available()) glDeleteProgram(_program);
}

void GLProgram::rebuildAll(const GLProgram* except)
{
    // Walks a copy, so the loop does not depend on the list staying unchanged. A program that
    // fails to rebuild stays listed with name 0.
    std::vector<GLProgram*> programs = livePrograms();
    for (GLProgram* p : programs) {
        if (p != except) p->rebuild();
    }
}

bool GLProgram::build()
{
    GLuint vs = compile(GL_VERTEX_SHADER, _vertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, _fragmentSource);
    // Both shaders are compiled before this check, so one attempt logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute bindings take effect only at link time, so they must come before glLinkProgram.
    glBindAttribLocation(program, POSITION, "a_position");
    glBindAttribLocation(program, COLOR, "a_color");
    glBindAttribLocation(program, TEX_COORD, "a_texCoord");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[1024] = {0};
        glGetProgramInfoLog(program, sizeof message, nullptr, message);
        logAt(LogLevel::Error, "shader: program does not link: %s", message);
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    // Locations belong to one link result and may differ after the next.
    _uniforms.clear();
    ++_buildCount;
    return true;
}

bool GLProgram::rebuild()
{
    // Cleared first, so a failed build leaves 0 and not a name from the old context.
    _program = 0;
    return gl::available() && build();
}

void GLProgram::use()
{
    if (_program) glUseProgram(_program);
}

int GLProgram::getUniformLocation(const std::string& name)
{
    if (!_program) return -1;
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    int location = glGetUniformLocation(_program, name.c_str());
    // A missing name is cached too, as -1, so GL is asked once per name and build.
    _uniforms.emplace(name, location);
    return location;
}

void GLProgram::setUniform(const std::string& name, float value)
{
    // glUniform1f writes to the program in use, so this one is made current and stays so
    // afterwards.
    use();
    if (_program) glUniform1f(getUniformLocation(name), value);
}

} // namespace engine
