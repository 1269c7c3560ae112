// Collects the frame's triangles in world design units and draws them with one orthographic projection. Draws
// are queued until a flush (the frame's end, or a caller about to change GL state itself); then each one joins the
// latest earlier draw call with the same texture, blend and program unless it overlaps something drawn in between,
// so reordering never changes a pixel. Without GL, or on a frame that is not rasterised, draws are only counted.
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

// A rectangle of framebuffer pixels, bottom-left origin.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

class Renderer {
public:
    using UniformSetter = std::function<void(GLProgram*)>;

    Renderer();
    ~Renderer();

    // Starts a frame of designWidth x designHeight units drawn into `stage` of a pixelWidth x pixelHeight surface
    // (the whole surface when the stage is empty). The rest of the surface is cleared and never drawn on.
    void beginFrame(float designWidth, float designHeight, int pixelWidth, int pixelHeight, bool rasterise,
                    PixelBox stage = PixelBox());
    void endFrame();
    bool isRasterising() const { return _rasterise; }
    // Whether the draws are taken in drawing order, as if drawn: when rasterising, and when a frame's draws are
    // fingerprinted. Nodes that choose their draws by the GL's state choose then as when drawing.
    bool takesDraws() const { return _rasterise || _fingerprinting; }

    // A textured rectangle: rect in the node's space, uv as (u0, v0, u1, v1) with v0 at the top of the picture.
    void drawQuad(const AffineTransform& transform, const Rect& rect, Texture2D* texture, const Rect& uv,
                  const Color4B& color, const BlendFunc& blend, GLProgram* program = nullptr,
                  const UniformSetter* uniforms = nullptr);
    void drawSolidRect(const AffineTransform& transform, const Rect& rect, const Color4B& color,
                       const BlendFunc& blend);
    // Triangles already in world units (particles, skeletons); vertex count a multiple of 3.
    void drawTriangles(const Vertex* vertices, size_t count, Texture2D* texture, const BlendFunc& blend,
                       GLProgram* program = nullptr, const UniformSetter* uniforms = nullptr);
    void drawDebugLine(const Vec2& a, const Vec2& b, const Color4F& color);
    void drawDebugPolygon(const std::vector<Vec2>& points, const Color4F& fill, const Color4F& outline);

    // Sends what is queued (the frame's end, clipping changes, a draw that sets GL state of its own).
    void flush();
    // The GL driver keeps the textures of the last draw alive until a later draw binds others, so a scene that
    // just ended would hold its pictures' memory while the next one loads its own. One empty draw (nothing is
    // rasterised) from the renderer's own white texel lets them go.
    void releaseDrawnTextures();

    // Clipping, in drawing order: each call first sends what is queued, then sets what clips the draws after
    // it. A scissor is a box in world design units, cut to the scissor around it; popping brings that one back.
    void pushScissor(float minX, float minY, float maxX, float maxY);
    void popScissor();
    // Stencil layers nest, one stencil bit each, outermost first. A layer begins by clearing its bit ("inside"
    // everywhere when inverted) and taking the draws that follow as its mask, which mark the stencil and paint
    // no colour; from beginStencilContent on, draws show only where this layer and every enclosing one are
    // marked; endStencil drops the layer. Callers check stencilDepth() < stencilBits() before a new layer.
    void beginStencilMask(bool inverted);
    void beginStencilContent();
    void endStencil();
    int stencilDepth() const { return _stencilDepth; }
    int stencilBits() const;

    // One draw call as it was sent: which texture, blend and program over which range of the frame's vertices.
    struct DrawCall {
        unsigned texture;
        BlendFunc blend;
        GLProgram* program;
        uint32_t first, count;
    };
    // With recording on, every vertex and draw call sent this frame is kept until the next frame starts, so a
    // benchmark can send the very same batches again.
    void setRecording(bool on) { _recording = on; }
    const std::vector<Vertex>& recordedVertices() const { return _recordedVertices; }
    const std::vector<DrawCall>& recordedCalls() const { return _recordedCalls; }
    // Sends the recorded frame again through the same submission path (the GL part of a frame, without batching).
    void resubmitRecorded();

    // With fingerprinting on, every draw of a frame, rasterised or not, is folded into one number: two frames with
    // the same number put the same pixels on screen, as far as the renderer can tell (tests use it to check that a
    // frame left undrawn would have looked like the last one drawn).
    void setFingerprinting(bool on) { _fingerprinting = on; }
    uint64_t fingerprint() const { return _fingerprint; }

    // The projection of this frame (column-major 4x4), for programs that need it.
    const float* projection() const { return _projection; }
    GLProgram* defaultProgram() const { return _defaultProgram; }
    // Pixels of the drawn frame, RGBA8, rows top to bottom; empty without GL.
    std::vector<uint8_t> readPixels(int& width, int& height) const;
    // The same, of the stage alone (no bars).
    std::vector<uint8_t> readStagePixels(int& width, int& height) const;
    // Rebuilds every GL object after the context was recreated.
    void recreateGLObjects();

    struct Stats {
        unsigned drawCalls = 0;
        unsigned triangles = 0;
        unsigned draws = 0;  // draw requests, counted even when nothing is rasterised
        unsigned textureBinds = 0;
        unsigned stateRuns = 0;  // draw calls there would be with every picture in one texture (blend/program runs)
        double batchMs = 0;      // merging queued draws into draw calls
    };
    const Stats& getStats() const { return _stats; }

private:
    // A queued draw: its state, its vertices in _queued and its bounds in world units. A plain colour (solid)
    // may be drawn from any texture with a white texel; a picture's texture may offer one at (whiteU, whiteV).
    struct Queued {
        unsigned texture;
        BlendFunc blend;
        GLProgram* program;
        uint32_t first, count;
        float minX, minY, maxX, maxY;
        bool solid;
        float whiteU, whiteV;  // negative when the texture has no white texel
    };
    void pushVertices(const Vertex* vertices, size_t count, const Texture2D* texture, BlendFunc blend,
                      GLProgram* program, const UniformSetter* uniforms);
    void submit(const std::vector<Vertex>& vertices, const std::vector<DrawCall>& calls, const UniformSetter* uniforms);
    void createGLObjects();
    bool stageIsWholeSurface() const;
    void mixFingerprint(const void* data, size_t size);
    static constexpr uint64_t kFingerprintSeed = 1469598103934665603ull;

    std::vector<Vertex> _queued;
    std::vector<Vertex> _scratch;
    std::vector<Queued> _draws;
    std::vector<Vertex> _sorted;
    std::vector<DrawCall> _calls;
    bool _recording = false;
    bool _fingerprinting = false;
    uint64_t _fingerprint = kFingerprintSeed;
    std::vector<Vertex> _recordedVertices;
    std::vector<DrawCall> _recordedCalls;
    GLProgram* _defaultProgram = nullptr;
    unsigned _vbo = 0;
    unsigned _whiteTexture = 0;
    bool _rasterise = false;
    bool _glReady = false;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    float _designWidth = 0;
    float _designHeight = 0;
    PixelBox _stage;
    struct ScissorBox {
        int x, y, width, height;  // framebuffer pixels, bottom-left origin
    };
    std::vector<ScissorBox> _scissors;
    int _stencilDepth = 0;
    float _projection[16] = {};
    Stats _stats;
};

} // namespace engine
