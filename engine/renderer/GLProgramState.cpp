/*
 * Stores named uniform values on the CPU side and replays them into a GL program when drawn. The
 * typed setters all pass through slot, which finds or adds the entry, and store, which writes it
 * and marks a redraw only if something changed. Drawing reaches apply through the setter built in
 * the constructor. A static table lets callers share one state per program, and each state retains
 * its program.
 */
#include "engine/renderer/GLProgramState.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Redraw.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLProgram.h"

namespace engine {

namespace {
// Program -> the state getOrCreateWithGLProgram made for it; entries leave when the state is destroyed.
std::unordered_map<const GLProgram*, GLProgramState*>& sharedStates()
{
    static std::unordered_map<const GLProgram*, GLProgramState*> states;
    return states;
}
} // namespace

GLProgramState::GLProgramState()
{
    // The lambda holds a bare this, so a copy of the setter must not be called after the state is
    // gone.
    _setter = [this](GLProgram* program) { apply(program); };
}

GLProgramState::~GLProgramState()
{
    // The table holds plain pointers, so the entry has to go before the memory does. The search is
    // by state, not by program, because setGLProgram may have changed _program since the entry was
    // made.
    auto& shared = sharedStates();
    for (auto it = shared.begin(); it != shared.end();) {
        if (it->second == this) it = shared.erase(it);
        else ++it;
    }
    if (_program) _program->release();
}

GLProgramState* GLProgramState::create(GLProgram* program)
{
    auto* state = new GLProgramState();
    state->setGLProgram(program);
    state->autorelease();
    return state;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program)
{
    auto& shared = sharedStates();
    auto it = shared.find(program);
    // A null program is never shared: each such call gives a new state that stays out of the
    // table.
    if (program && it != shared.end()) return it->second;
    GLProgramState* state = create(program);
    if (program) shared[program] = state;
    return state;
}

void GLProgramState::setGLProgram(GLProgram* program)
{
    if (program == _program) return;
    // Retained before the old one is released, so releasing the old program cannot take the new
    // one down with it.
    if (program) program->retain();
    if (_program) _program->release();
    _program = program;
}

GLProgramState::Uniform& GLProgramState::slot(const std::string& name)
{
    auto it = std::find_if(_uniforms.begin(), _uniforms.end(), [&](const Uniform& u) { return u.name == name; });
    if (it != _uniforms.end()) return *it;
    // A new entry starts as one float of 0. Setting a new name to 0.0f therefore looks unchanged
    // to store, so the redraw is marked here. The returned reference holds only until the next
    // push_back.
    _uniforms.push_back(Uniform{name});
    redraw::mark();
    return _uniforms.back();
}

// A uniform set to the value it holds changes nothing drawn; one that differs shows in the next frame.
void GLProgramState::store(Uniform& u, int components, const std::array<float, 4>& values, int intValue)
{
    // The component count is compared as well: a float 0 and an int 0 hold equal numbers but need
    // different GL calls.
    if (u.components == components && u.values == values && u.intValue == intValue) return;
    u.components = components;
    u.values = values;
    u.intValue = intValue;
    redraw::mark();
}

void GLProgramState::setUniformFloat(const std::string& name, float value)
{
    store(slot(name), 1, {value, 0, 0, 0}, 0);
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value)
{
    store(slot(name), 2, {value.x, value.y, 0, 0}, 0);
}

void GLProgramState::setUniformVec3(const std::string& name, float x, float y, float z)
{
    store(slot(name), 3, {x, y, z, 0}, 0);
}

void GLProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w)
{
    store(slot(name), 4, {x, y, z, w}, 0);
}

void GLProgramState::setUniformInt(const std::string& name, int value)
{
    // A count of 0 makes apply send intValue with glUniform1i, the call a sampler uniform needs.
    store(slot(name), 0, {}, value);
}

const GLProgramState::Uniform* GLProgramState::getUniform(const std::string& name) const
{
    auto it = std::find_if(_uniforms.begin(), _uniforms.end(), [&](const Uniform& u) { return u.name == name; });
    return it == _uniforms.end() ? nullptr : &*it;
}

void GLProgramState::apply(GLProgram* program) const
{
    // The given program must already be in use, because the glUniform calls below write to the
    // current program while the locations come from this one.
    if (!program || !gl::available()) return;
    for (const Uniform& u : _uniforms) {
        int location = program->getUniformLocation(u.name);
        if (location < 0) continue;
        switch (u.components) {
        case 0: glUniform1i(location, u.intValue); break;
        case 1: glUniform1fv(location, 1, u.values.data()); break;
        case 2: glUniform2fv(location, 1, u.values.data()); break;
        case 3: glUniform3fv(location, 1, u.values.data()); break;
        default: glUniform4fv(location, 1, u.values.data()); break;
        }
    }
}

} // namespace engine
