#include "engine/renderer/Renderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

Renderer::Renderer() = default;

Renderer::~Renderer()
{
    if (_defaultProgram) _defaultProgram->release();
    if (_glReady && gl::available()) {
        glDeleteBuffers(1, &_vbo);
        glDeleteTextures(1, &_whiteTexture);
    }
}

void Renderer::createGLObjects()
{
    if (_defaultProgram) _defaultProgram->release();
    _defaultProgram = GLProgram::createWithByteArrays(GLProgram::defaultVertexShader(), GLProgram::defaultFragmentShader());
    if (_defaultProgram) _defaultProgram->retain();
    glGenBuffers(1, &_vbo);
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _glReady = _defaultProgram != nullptr;
}

void Renderer::recreateGLObjects()
{
    // The old context took its objects with it; deleting their names now would hit the new context's.
    if (_defaultProgram) _defaultProgram->forgetGLObject();
    _vbo = 0;
    _whiteTexture = 0;
    _glReady = false;
    if (gl::available()) createGLObjects();
}

void Renderer::beginFrame(float designWidth, float designHeight, int pixelWidth, int pixelHeight, bool rasterise)
{
    _stats = Stats{};
    _vertices.clear();
    _batchProgram = nullptr;
    _batchUniforms = nullptr;
    _pixelWidth = pixelWidth;
    _pixelHeight = pixelHeight;
    _rasterise = rasterise && gl::available();
    if (!_rasterise) return;
    if (!_glReady) createGLObjects();
    if (!_glReady) {
        _rasterise = false;
        return;
    }

    // Orthographic: design units to clip space, origin bottom-left.
    for (float& f : _projection) f = 0;
    _projection[0] = 2.0f / designWidth;
    _projection[5] = 2.0f / designHeight;
    _projection[10] = -1.0f;
    _projection[12] = -1.0f;
    _projection[13] = -1.0f;
    _projection[15] = 1.0f;

    glViewport(0, 0, pixelWidth, pixelHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::endFrame() { flush(); }

void Renderer::drawQuad(const AffineTransform& t, const Rect& rect, Texture2D* texture, const Rect& uv,
                        const Color4B& color, const BlendFunc& blend, GLProgram* program, const UniformSetter* uniforms)
{
    ++_stats.draws;
    if (!_rasterise) return;
    // Textures hold premultiplied colour: the vertex colour is premultiplied too, unless the blend says otherwise.
    bool premultiply = blend.src == BlendFunc::ONE;
    uint8_t a = color.a;
    uint8_t r = premultiply ? static_cast<uint8_t>(color.r * a / 255) : color.r;
    uint8_t g = premultiply ? static_cast<uint8_t>(color.g * a / 255) : color.g;
    uint8_t b = premultiply ? static_cast<uint8_t>(color.b * a / 255) : color.b;
    float u0 = uv.origin.x, v0 = uv.origin.y, u1 = uv.size.width, v1 = uv.size.height;
    Vec2 bl = t.apply({rect.getMinX(), rect.getMinY()});
    Vec2 br = t.apply({rect.getMaxX(), rect.getMinY()});
    Vec2 tl = t.apply({rect.getMinX(), rect.getMaxY()});
    Vec2 tr = t.apply({rect.getMaxX(), rect.getMaxY()});
    Vertex quad[6] = {
        {bl.x, bl.y, r, g, b, a, u0, v1}, {br.x, br.y, r, g, b, a, u1, v1}, {tl.x, tl.y, r, g, b, a, u0, v0},
        {tl.x, tl.y, r, g, b, a, u0, v0}, {br.x, br.y, r, g, b, a, u1, v1}, {tr.x, tr.y, r, g, b, a, u1, v0},
    };
    unsigned name = texture && texture->getName() ? texture->getName() : _whiteTexture;
    pushVertices(quad, 6, name, blend, program, uniforms);
}

void Renderer::drawSolidRect(const AffineTransform& t, const Rect& rect, const Color4B& color, const BlendFunc& blend)
{
    drawQuad(t, rect, nullptr, Rect(0, 0, 1, 1), color, blend);
}

void Renderer::drawTriangles(const Vertex* vertices, size_t count, Texture2D* texture, const BlendFunc& blend,
                             GLProgram* program, const UniformSetter* uniforms)
{
    ++_stats.draws;
    if (!_rasterise || count == 0) return;
    unsigned name = texture && texture->getName() ? texture->getName() : _whiteTexture;
    pushVertices(vertices, count, name, blend, program, uniforms);
}

void Renderer::drawDebugLine(const Vec2& a, const Vec2& b, const Color4F& color)
{
    Vec2 d = (b - a).normalized();
    Vec2 n(-d.y * 1.0f, d.x * 1.0f);  // two units wide
    uint8_t r = static_cast<uint8_t>(color.r * 255), g = static_cast<uint8_t>(color.g * 255),
            bl = static_cast<uint8_t>(color.b * 255), al = static_cast<uint8_t>(color.a * 255);
    Vec2 p0 = a + n, p1 = a - n, p2 = b + n, p3 = b - n;
    Vertex v[6] = {{p0.x, p0.y, r, g, bl, al, 0, 0}, {p1.x, p1.y, r, g, bl, al, 0, 0}, {p2.x, p2.y, r, g, bl, al, 0, 0},
                   {p2.x, p2.y, r, g, bl, al, 0, 0}, {p1.x, p1.y, r, g, bl, al, 0, 0}, {p3.x, p3.y, r, g, bl, al, 0, 0}};
    drawTriangles(v, 6, nullptr, BlendFunc::alphaNonPremultiplied());
}

void Renderer::drawDebugPolygon(const std::vector<Vec2>& points, const Color4F& fill, const Color4F& outline)
{
    if (points.size() < 2) return;
    if (points.size() >= 3 && fill.a > 0) {
        uint8_t r = static_cast<uint8_t>(fill.r * 255), g = static_cast<uint8_t>(fill.g * 255),
                b = static_cast<uint8_t>(fill.b * 255), a = static_cast<uint8_t>(fill.a * 255);
        std::vector<Vertex> fan;
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            for (const Vec2& p : {points[0], points[i], points[i + 1]}) fan.push_back({p.x, p.y, r, g, b, a, 0, 0});
        }
        drawTriangles(fan.data(), fan.size(), nullptr, BlendFunc::alphaNonPremultiplied());
    }
    for (size_t i = 0; i < points.size(); ++i) drawDebugLine(points[i], points[(i + 1) % points.size()], outline);
}

void Renderer::pushVertices(const Vertex* vertices, size_t count, unsigned textureName, const BlendFunc& blend,
                            GLProgram* program, const UniformSetter* uniforms)
{
    GLProgram* p = program ? program : _defaultProgram;
    bool sameBatch = !_vertices.empty() && _batchTexture == textureName && _batchBlend == blend && _batchProgram == p &&
                     _batchUniforms == nullptr && uniforms == nullptr;
    if (!sameBatch) flush();
    _batchTexture = textureName;
    _batchBlend = blend;
    _batchProgram = p;
    _batchUniforms = uniforms;
    _vertices.insert(_vertices.end(), vertices, vertices + count);
    // A program with its own uniforms is drawn at once: the setter may not outlive this call.
    if (uniforms) flush();
}

void Renderer::flush()
{
    if (_vertices.empty() || !_rasterise || !_batchProgram) {
        _vertices.clear();
        return;
    }
    GLProgram* p = _batchProgram;
    p->use();
    glUniformMatrix4fv(p->getUniformLocation("CC_PMatrix"), 1, GL_FALSE, _projection);
    glUniform1i(p->getUniformLocation("CC_Texture0"), 0);
    if (_batchUniforms) (*_batchUniforms)(p);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _batchTexture);
    glBlendFunc(_batchBlend.src, _batchBlend.dst);

    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(GLProgram::POSITION);
    glEnableVertexAttribArray(GLProgram::COLOR);
    glEnableVertexAttribArray(GLProgram::TEX_COORD);
    glVertexAttribPointer(GLProgram::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(GLProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(GLProgram::TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    ++_stats.drawCalls;
    _stats.triangles += static_cast<unsigned>(_vertices.size() / 3);
    _vertices.clear();
    _batchUniforms = nullptr;
}

std::vector<uint8_t> Renderer::readPixels(int& width, int& height) const
{
    width = _pixelWidth;
    height = _pixelHeight;
    std::vector<uint8_t> pixels;
    if (!gl::available() || width <= 0 || height <= 0) return pixels;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    pixels.resize(raw.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row, &pixels[static_cast<size_t>(y) * row]);
    return pixels;
}

} // namespace engine
