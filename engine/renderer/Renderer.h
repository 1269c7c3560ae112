// Batches the frame's triangles by texture, blend function and program, in world design units, and draws them
// with one orthographic projection. Without GL, or on a frame that is not rasterised, draws are only counted.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class GLProgram;
class Texture2D;

struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

class Renderer {
public:
    using UniformSetter = std::function<void(GLProgram*)>;

    Renderer();
    ~Renderer();

    // Starts a frame of designWidth x designHeight units drawn into a pixelWidth x pixelHeight surface.
    void beginFrame(float designWidth, float designHeight, int pixelWidth, int pixelHeight, bool rasterise);
    void endFrame();
    bool isRasterising() const { return _rasterise; }

    // A textured rectangle: rect in the node's space, uv as (u0, v0, u1, v1) with v0 at the top of the picture.
    void drawQuad(const AffineTransform& transform, const Rect& rect, Texture2D* texture, const Rect& uv,
                  const Color4B& color, const BlendFunc& blend, GLProgram* program = nullptr,
                  const UniformSetter* uniforms = nullptr);
    void drawSolidRect(const AffineTransform& transform, const Rect& rect, const Color4B& color, const BlendFunc& blend);
    // Triangles already in world units (particles, skeletons); vertex count a multiple of 3.
    void drawTriangles(const Vertex* vertices, size_t count, Texture2D* texture, const BlendFunc& blend,
                       GLProgram* program = nullptr, const UniformSetter* uniforms = nullptr);
    void drawDebugLine(const Vec2& a, const Vec2& b, const Color4F& color);
    void drawDebugPolygon(const std::vector<Vec2>& points, const Color4F& fill, const Color4F& outline);

    // Sends what is batched; callers that change GL state themselves (stencil, scissor) flush first.
    void flush();

    // The projection of this frame (column-major 4x4), for programs that need it.
    const float* projection() const { return _projection; }
    GLProgram* defaultProgram() const { return _defaultProgram; }
    // Pixels of the drawn frame, RGBA8, rows top to bottom; empty without GL.
    std::vector<uint8_t> readPixels(int& width, int& height) const;
    // Rebuilds every GL object after the context was recreated.
    void recreateGLObjects();

    struct Stats {
        unsigned drawCalls = 0;
        unsigned triangles = 0;
        unsigned draws = 0;  // draw requests, counted even when nothing is rasterised
    };
    const Stats& getStats() const { return _stats; }

private:
    void pushVertices(const Vertex* vertices, size_t count, unsigned textureName, const BlendFunc& blend,
                      GLProgram* program, const UniformSetter* uniforms);
    void createGLObjects();
    unsigned whiteTexture() const { return _whiteTexture; }

    std::vector<Vertex> _vertices;
    unsigned _batchTexture = 0;
    BlendFunc _batchBlend;
    GLProgram* _batchProgram = nullptr;
    const UniformSetter* _batchUniforms = nullptr;
    GLProgram* _defaultProgram = nullptr;
    unsigned _vbo = 0;
    unsigned _whiteTexture = 0;
    bool _rasterise = false;
    bool _glReady = false;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    float _projection[16] = {};
    Stats _stats;
};

} // namespace engine
