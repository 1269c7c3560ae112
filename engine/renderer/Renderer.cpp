/*
 * Turns quads, triangles and debug shapes into OpenGL draws, merging those of like state into
 * shared draw calls. Between beginFrame() and endFrame(), pushVertices() hashes each draw when
 * fingerprinting and queues it when rasterising; flush() regroups the queue and submit() uploads
 * the vertices and issues the calls. A draw with its own uniform setter flushes the queue first
 * and is then submitted alone. Submitted draws can be recorded for resubmitRecorded() to repeat.
 * The pixel readers see only what has been submitted, so they belong after endFrame().
 */
#include "engine/renderer/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

Renderer::Renderer() = default;

// The GL names are deleted only while GL is available; the program's reference is dropped either
// way.
Renderer::~Renderer()
{
    if (_defaultProgram) _defaultProgram->release();
    if (_glReady && gl::available()) {
        glDeleteBuffers(1, &_vbo);
        glDeleteTextures(1, &_whiteTexture);
    }
}

// Makes what every frame relies on: the default program, the vertex buffer and a white texture of
// one pixel. The default program multiplies texture by vertex colour, so with that texture a plain
// colour needs no program of its own. The renderer counts as ready only when the program was
// created.
void Renderer::createGLObjects()
{
    if (_defaultProgram) _defaultProgram->release();
    _defaultProgram =
        GLProgram::createWithByteArrays(GLProgram::defaultVertexShader(), GLProgram::defaultFragmentShader());
    if (_defaultProgram) _defaultProgram->retain();
    glGenBuffers(1, &_vbo);
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter reads mipmaps, and a texture without them would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _glReady = _defaultProgram != nullptr;
}

// For use after the GL context was replaced. The program forgets its GL object first, because
// createGLObjects() releases the old program.
void Renderer::recreateGLObjects()
{
    // The old context took its objects with it; deleting their names now would hit the new context's.
    if (_defaultProgram) _defaultProgram->forgetGLObject();
    _vbo = 0;
    _whiteTexture = 0;
    _glReady = false;
    if (gl::available()) createGLObjects();
}

void Renderer::beginFrame(float designWidth, float designHeight, int pixelWidth, int pixelHeight, bool rasterise,
                          PixelBox stage)
{
    // Statistics, fingerprint, queue and recording all belong to one frame. They are reset before
    // the rasterising check, so a frame that is not drawn can still be counted and fingerprinted.
    _stats = Stats{};
    _fingerprint = kFingerprintSeed;
    _queued.clear();
    _draws.clear();
    _recordedVertices.clear();
    _recordedCalls.clear();
    _pixelWidth = pixelWidth;
    _pixelHeight = pixelHeight;
    _designWidth = designWidth;
    _designHeight = designHeight;
    // An empty stage means the whole surface.
    _stage = stage.width > 0 && stage.height > 0 ? stage : PixelBox{0, 0, pixelWidth, pixelHeight};
    _scissors.clear();
    _stencilDepth = 0;
    _rasterise = rasterise && gl::available();
    if (!_rasterise) return;
    if (!_glReady) createGLObjects();
    if (!_glReady) {
        _rasterise = false;
        return;
    }

    // Orthographic: design units to clip space, origin bottom-left.
    for (float& f : _projection) f = 0;
    // Scales by 2 / size and shifts by -1: with a design width of 960, x = 0 goes to -1, 480 to 0
    // and 960 to 1.
    _projection[0] = 2.0f / designWidth;
    _projection[5] = 2.0f / designHeight;
    _projection[10] = -1.0f;
    _projection[12] = -1.0f;
    _projection[13] = -1.0f;
    _projection[15] = 1.0f;

    // A scissor left on by the last frame would limit the clear below, and the bars around the
    // stage would keep old pixels.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The viewport maps clip space onto the stage but does not limit glClear, which has already
    // covered the whole surface.
    glViewport(_stage.x, _stage.y, _stage.width, _stage.height);
    // Pictures that wait off stage would otherwise show in the bars.
    if (!stageIsWholeSurface()) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(_stage.x, _stage.y, _stage.width, _stage.height);
    }
}

bool Renderer::stageIsWholeSurface() const
{
    return _stage.x == 0 && _stage.y == 0 && _stage.width == _pixelWidth && _stage.height == _pixelHeight;
}

void Renderer::endFrame() { flush(); }

// Xor comes before the multiplication, so the result depends on the order of the bytes as well as
// their values. It carries on from the current fingerprint, which makes the order of draws count
// too.
void Renderer::mixFingerprint(const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) _fingerprint = (_fingerprint ^ bytes[i]) * 1099511628211ull;
}

// Builds two triangles from the transformed corners of the rectangle. `uv` is not an origin and a
// size here: its size fields hold the far coordinates u1 and v1. The top edge takes v0 and the
// bottom edge v1, so v grows downwards across the picture.
void Renderer::drawQuad(const AffineTransform& t, const Rect& rect, Texture2D* texture, const Rect& uv,
                        const Color4B& color, const BlendFunc& blend, GLProgram* program, const UniformSetter* uniforms)
{
    ++_stats.draws;
    // A draw is counted even when nothing will be made of it.
    if (!_rasterise && !_fingerprinting) return;
    // Textures hold premultiplied colour: the vertex colour is premultiplied too, unless the blend says otherwise.
    bool premultiply = blend.src == BlendFunc::ONE;
    uint8_t a = color.a;
    // Red 200 at alpha 128 becomes 25600 / 255 = 100.
    uint8_t r = premultiply ? static_cast<uint8_t>(color.r * a / 255) : color.r;
    uint8_t g = premultiply ? static_cast<uint8_t>(color.g * a / 255) : color.g;
    uint8_t b = premultiply ? static_cast<uint8_t>(color.b * a / 255) : color.b;
    float u0 = uv.origin.x, v0 = uv.origin.y, u1 = uv.size.width, v1 = uv.size.height;
    // A picture packed into a shared page has its 0 to 1 range moved to its own part of that page.
    if (texture && texture->isInPage()) {
        u0 = texture->mapU(u0);
        u1 = texture->mapU(u1);
        v0 = texture->mapV(v0);
        v1 = texture->mapV(v1);
    }
    Vec2 bl = t.apply({rect.getMinX(), rect.getMinY()});
    Vec2 br = t.apply({rect.getMaxX(), rect.getMinY()});
    Vec2 tl = t.apply({rect.getMinX(), rect.getMaxY()});
    Vec2 tr = t.apply({rect.getMaxX(), rect.getMaxY()});
    Vertex quad[6] = {
        {bl.x, bl.y, r, g, b, a, u0, v1}, {br.x, br.y, r, g, b, a, u1, v1}, {tl.x, tl.y, r, g, b, a, u0, v0},
        {tl.x, tl.y, r, g, b, a, u0, v0}, {br.x, br.y, r, g, b, a, u1, v1}, {tr.x, tr.y, r, g, b, a, u1, v0},
    };
    pushVertices(quad, 6, texture, blend, program, uniforms);
}

void Renderer::drawSolidRect(const AffineTransform& t, const Rect& rect, const Color4B& color, const BlendFunc& blend)
{
    drawQuad(t, rect, nullptr, Rect(0, 0, 1, 1), color, blend);
}

// Takes vertices three to a triangle, with colours already in the form the blend expects: unlike
// drawQuad(), nothing is premultiplied here.
void Renderer::drawTriangles(const Vertex* vertices, size_t count, Texture2D* texture, const BlendFunc& blend,
                             GLProgram* program, const UniformSetter* uniforms)
{
    ++_stats.draws;
    // pushVertices() reads the first vertex without asking, so an empty list must stop here.
    if ((!_rasterise && !_fingerprinting) || count == 0) return;
    if (texture && texture->isInPage()) {
        // Coordinates across the picture become coordinates in its page.
        std::vector<Vertex> mapped(vertices, vertices + count);
        for (Vertex& v : mapped) {
            v.u = texture->mapU(v.u);
            v.v = texture->mapV(v.v);
        }
        pushVertices(mapped.data(), count, texture, blend, program, uniforms);
        return;
    }
    pushVertices(vertices, count, texture, blend, program, uniforms);
}

void Renderer::drawDebugLine(const Vec2& a, const Vec2& b, const Color4F& color)
{
    // With n as the unit normal, the ends are moved one unit to each side: from (0,0) to (10,0)
    // the corners are (0,1), (0,-1), (10,1) and (10,-1).
    Vec2 d = (b - a).normalized();
    Vec2 n(-d.y * 1.0f, d.x * 1.0f);  // two units wide
    // Channels must lie within 0 to 1 to fit a byte; the fraction is dropped, so 0.5 becomes 127.
    uint8_t r = static_cast<uint8_t>(color.r * 255), g = static_cast<uint8_t>(color.g * 255),
            bl = static_cast<uint8_t>(color.b * 255), al = static_cast<uint8_t>(color.a * 255);
    Vec2 p0 = a + n, p1 = a - n, p2 = b + n, p3 = b - n;
    Vertex v[6] = {{p0.x, p0.y, r, g, bl, al, 0, 0}, {p1.x, p1.y, r, g, bl, al, 0, 0},
                   {p2.x, p2.y, r, g, bl, al, 0, 0}, {p2.x, p2.y, r, g, bl, al, 0, 0},
                   {p1.x, p1.y, r, g, bl, al, 0, 0}, {p3.x, p3.y, r, g, bl, al, 0, 0}};
    drawTriangles(v, 6, nullptr, BlendFunc::alphaNonPremultiplied());
}

void Renderer::drawDebugPolygon(const std::vector<Vec2>& points, const Color4F& fill, const Color4F& outline)
{
    if (points.size() < 2) return;
    if (points.size() >= 3 && fill.a > 0) {
        uint8_t r = static_cast<uint8_t>(fill.r * 255), g = static_cast<uint8_t>(fill.g * 255),
                b = static_cast<uint8_t>(fill.b * 255), a = static_cast<uint8_t>(fill.a * 255);
        std::vector<Vertex> fan;
        // A fan around the first point: four points give the triangles 0,1,2 and 0,2,3. This fills
        // a convex outline exactly; a concave one may be filled beyond its edges.
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            for (const Vec2& p : {points[0], points[i], points[i + 1]}) fan.push_back({p.x, p.y, r, g, b, a, 0, 0});
        }
        drawTriangles(fan.data(), fan.size(), nullptr, BlendFunc::alphaNonPremultiplied());
    }
    // The modulo joins the last point back to the first. The outline is drawn after the fill and
    // so lies on top of it.
    for (size_t i = 0; i < points.size(); ++i) drawDebugLine(points[i], points[(i + 1) % points.size()], outline);
}

// Every draw ends up here. Fingerprinting comes before the rasterising check because it works
// without GL, and it sees the vertices and blend as the caller gave them, before they are
// rewritten for batching. `count` must be at least 1.
void Renderer::pushVertices(const Vertex* vertices, size_t count, const Texture2D* texture, BlendFunc blend,
                            GLProgram* program, const UniformSetter* uniforms)
{
    if (_fingerprinting) {
        // What the draw would put on screen: its vertices and the state they are drawn with (a uniform setter
        // counts by identity; its values mark a change of their own when set).
        const uintptr_t state[6] = {reinterpret_cast<uintptr_t>(texture), texture ? texture->getName() : 0u, blend.src,
                                    blend.dst, reinterpret_cast<uintptr_t>(program),
                                    reinterpret_cast<uintptr_t>(uniforms)};
        mixFingerprint(state, sizeof state);
        mixFingerprint(vertices, count * sizeof(Vertex));
    }
    if (!_rasterise) return;
    GLProgram* p = program ? program : _defaultProgram;
    // A texture without a GL name is drawn as a plain colour, so a call never carries the texture
    // name 0.
    bool solid = !texture || !texture->getName();
    unsigned textureName = solid ? _whiteTexture : texture->getName();
    if (p == _defaultProgram && !uniforms) {
        // Blends that give the same pixels as the premultiplied one become it, so they can share its draw calls.
        // The default program multiplies texture and vertex colour, so with the source alpha made zero,
        // (ONE, ONE_MINUS_SRC_ALPHA) adds the colour exactly as (ONE, ONE) does; and a plain colour scaled by
        // its alpha here, rounded as the blender rounds, is what SRC_ALPHA would have made of it.
        bool additive = blend.src == BlendFunc::ONE && blend.dst == BlendFunc::ONE;
        // Only without a picture is the source alpha the vertex alpha alone; a texel's alpha could
        // not be worked in here.
        bool plain = solid && blend == BlendFunc::alphaNonPremultiplied();
        if (additive || plain) {
            _scratch.assign(vertices, vertices + count);
            for (Vertex& v : _scratch) {
                if (additive) {
                    v.a = 0;
                    continue;
                }
                // Rounds to the nearest value: 10 at alpha 100 gives (1000 + 127) / 255 = 4.
                v.r = static_cast<uint8_t>((v.r * v.a + 127) / 255);
                v.g = static_cast<uint8_t>((v.g * v.a + 127) / 255);
                v.b = static_cast<uint8_t>((v.b * v.a + 127) / 255);
            }
            // The copy in _scratch holds until the next rewritten draw, long enough to be queued
            // or submitted below.
            vertices = _scratch.data();
            blend = BlendFunc::alphaPremultiplied();
        }
    }
    if (uniforms) {
        // A program with its own uniforms is drawn at once, after everything before it: the setter may not
        // outlive this call.
        flush();
        ++_stats.stateRuns;
        std::vector<Vertex> own(vertices, vertices + count);
        submit(own, {DrawCall{textureName, blend, p, 0, static_cast<uint32_t>(count)}}, uniforms);
        return;
    }
    // The bounds start at the first vertex and grow over the others. The last two fields are the
    // white texel's coordinates, -1 while there is none.
    Queued q{textureName, blend, p, static_cast<uint32_t>(_queued.size()), static_cast<uint32_t>(count),
             vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y, solid && p == _defaultProgram, -1.0f, -1.0f};
    // A picture drawn by the default program offers its white texel, if it has one, so that plain
    // colours can share its draw call.
    if (!solid && p == _defaultProgram && !texture->solidTexel(q.whiteU, q.whiteV)) q.whiteU = q.whiteV = -1.0f;
    for (size_t i = 1; i < count; ++i) {
        q.minX = std::min(q.minX, vertices[i].x);
        q.maxX = std::max(q.maxX, vertices[i].x);
        q.minY = std::min(q.minY, vertices[i].y);
        q.maxY = std::max(q.maxY, vertices[i].y);
    }
    _queued.insert(_queued.end(), vertices, vertices + count);
    _draws.push_back(q);
}

namespace {
// Bounds touching within a unit count as overlapping: edge pixels are shared after rounding.
bool overlaps(float aMinX, float aMinY, float aMaxX, float aMaxY, float bMinX, float bMinY, float bMaxX, float bMaxY)
{
    constexpr float slack = 1.0f;
    return aMinX < bMaxX + slack && bMinX < aMaxX + slack && aMinY < bMaxY + slack && bMinY < aMaxY + slack;
}
} // namespace

// Sorts the queued draws into groups of equal state, lays the vertices out group by group and
// submits one call for each group. Draws A, B, C with textures 1, 2, 1 need two calls when C does
// not overlap B, since C can then be drawn along with A; if it does overlap, C starts a third
// group.
void Renderer::flush()
{
    if (_draws.empty() || !_rasterise) {
        _queued.clear();
        _draws.clear();
        return;
    }
    auto t0 = std::chrono::steady_clock::now();
    // Groups of queued draws in drawing order. A draw joins the latest group with its state unless it overlaps a
    // draw of a group in between (those must stay on top of it); groups keep the bounds of all they hold.
    // A group of plain colours only is still white and takes the texture of the first picture with a white
    // texel that joins it.
    struct Group {
        size_t first;  // head of this group's chain in `next`
        size_t last;
        float minX, minY, maxX, maxY;
        unsigned texture;
        float whiteU, whiteV;  // negative: no white texel, so plain colours cannot join
    };
    std::vector<Group> groups;
    // Links the draws of a group by index, in drawing order; SIZE_MAX ends a chain.
    std::vector<size_t> next(_draws.size(), SIZE_MAX);
    // Limits the search, so a frame with many groups does not compare every draw with all of them.
    constexpr size_t lookBack = 48;
    const unsigned white = _whiteTexture;
    auto joins = [white, this](const Group& g, const Queued& q) {
        const Queued& head = _draws[g.first];
        // All draws of a group share blend and program, so its head stands for the rest; only the
        // texture may differ.
        if (head.blend != q.blend || head.program != q.program) return false;
        if (g.texture == q.texture) return true;
        // A plain colour can join a picture's group only if that picture has a white texel to
        // sample.
        if (q.solid) return g.whiteU >= 0;
        return g.texture == white && q.whiteU >= 0;
    };
    auto hits = [&](const Group& g, const Queued& q) {
        // The group's bounds are a quick first test. They may span empty space between distant
        // draws, so a hit is settled draw by draw.
        if (!overlaps(g.minX, g.minY, g.maxX, g.maxY, q.minX, q.minY, q.maxX, q.maxY)) return false;
        for (size_t i = g.first; i != SIZE_MAX; i = next[i]) {
            const Queued& d = _draws[i];
            if (overlaps(d.minX, d.minY, d.maxX, d.maxY, q.minX, q.minY, q.maxX, q.maxY)) return true;
        }
        return false;
    };
    unsigned runs = 0;
    for (size_t i = 0; i < _draws.size(); ++i) {
        const Queued& q = _draws[i];
        // Counts changes of blend and program in the order queued, textures left out.
        if (i == 0 || q.blend != _draws[i - 1].blend || q.program != _draws[i - 1].program) ++runs;
        size_t joined = SIZE_MAX;
        // Walks from the newest group to the oldest. Testing g before it is decremented ends the
        // loop at once when there are no groups.
        for (size_t g = groups.size(), steps = 0; g-- > 0 && steps < lookBack; ++steps) {
            // Joining is tried before overlap: a draw added to the end of a chain is still drawn
            // after everything in that group.
            if (joins(groups[g], q)) {
                joined = g;
                break;
            }
            // Moving further back would put this draw beneath one it has to cover.
            if (hits(groups[g], q)) break;
        }
        if (joined == SIZE_MAX) {
            // Plain colours start white, where any picture with a white texel may join them.
            float u = q.solid ? 0.0f : q.whiteU, v = q.solid ? 0.0f : q.whiteV;
            groups.push_back(Group{i, i, q.minX, q.minY, q.maxX, q.maxY, q.texture, u, v});
            continue;
        }
        Group& g = groups[joined];
        // The white group takes on the picture's texture together with its white texel; the plain
        // colours already in it are pointed there when the vertices are laid out.
        if (g.texture == white && q.texture != white) {
            g.texture = q.texture;
            g.whiteU = q.whiteU;
            g.whiteV = q.whiteV;
        }
        next[g.last] = i;
        g.last = i;
        g.minX = std::min(g.minX, q.minX);
        g.minY = std::min(g.minY, q.minY);
        g.maxX = std::max(g.maxX, q.maxX);
        g.maxY = std::max(g.maxY, q.maxY);
    }
    _stats.stateRuns += runs;

    _sorted.clear();
    _calls.clear();
    for (const Group& g : groups) {
        const Queued& head = _draws[g.first];
        // Each group becomes one unbroken range of _sorted, which a single glDrawArrays can cover.
        DrawCall call{g.texture, head.blend, head.program, static_cast<uint32_t>(_sorted.size()), 0};
        for (size_t i = g.first; i != SIZE_MAX; i = next[i]) {
            const Queued& d = _draws[i];
            size_t at = _sorted.size();
            _sorted.insert(_sorted.end(), _queued.begin() + d.first, _queued.begin() + d.first + d.count);
            // A plain colour in a picture's group samples the white texel at every vertex, which
            // leaves its colour unchanged.
            if (d.solid && g.texture != white)
                for (size_t k = at; k < _sorted.size(); ++k) {
                    _sorted[k].u = g.whiteU;
                    _sorted[k].v = g.whiteV;
                }
        }
        call.count = static_cast<uint32_t>(_sorted.size()) - call.first;
        _calls.push_back(call);
    }
    _queued.clear();
    _draws.clear();
    _stats.batchMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    submit(_sorted, _calls, nullptr);
}

namespace {
// Attribute pointers refer to the buffer bound at the time of the call, so _vbo must be bound
// first. Colour bytes are normalised, 255 becoming 1.0.
void bindVertexAttributes()
{
    glEnableVertexAttribArray(GLProgram::POSITION);
    glEnableVertexAttribArray(GLProgram::COLOR);
    glEnableVertexAttribArray(GLProgram::TEX_COORD);
    glVertexAttribPointer(GLProgram::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(GLProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(GLProgram::TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
}
} // namespace

// Makes the white texture the one bound and last drawn with, through a triangle that covers no
// pixels. The projection is not set, as three equal points have no area under any matrix. Nothing
// needs restoring, since submit() sets its own buffer, program and texture.
void Renderer::releaseDrawnTextures()
{
    if (!gl::available() || !_glReady) return;
    const Vertex point[3] = {};  // three vertices at one point: a triangle with no area
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof point, point, GL_STREAM_DRAW);
    _defaultProgram->use();
    bindVertexAttributes();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Uploads the vertices once, then issues the calls in order, changing program, texture and blend
// only where they differ from the previous call.
void Renderer::submit(const std::vector<Vertex>& vertices, const std::vector<DrawCall>& calls,
                      const UniformSetter* uniforms)
{
    if (calls.empty() || vertices.empty()) return;
    if (_recording) {
        auto offset = static_cast<uint32_t>(_recordedVertices.size());
        _recordedVertices.insert(_recordedVertices.end(), vertices.begin(), vertices.end());
        for (DrawCall c : calls) {
            // Calls index their own vertex list, so they are shifted past what is already
            // recorded: with 12 vertices there, a first of 0 becomes 12.
            c.first += offset;
            _recordedCalls.push_back(c);
        }
    }
    // One upload for every call of this flush.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    // These starting values match no call, so the first one sets all of its state whatever GL was
    // left with.
    GLProgram* current = nullptr;
    unsigned boundTexture = 0;
    BlendFunc blend{0xffffffffu, 0xffffffffu};
    for (const DrawCall& c : calls) {
        if (c.program != current) {
            current = c.program;
            current->use();
            glUniformMatrix4fv(current->getUniformLocation("CC_PMatrix"), 1, GL_FALSE, _projection);
            glUniform1i(current->getUniformLocation("CC_Texture0"), 0);
            // Runs once the program is in use, because glUniform calls act on the current program.
            if (uniforms) (*uniforms)(current);
            bindVertexAttributes();
        }
        if (c.texture != boundTexture) {
            boundTexture = c.texture;
            glBindTexture(GL_TEXTURE_2D, c.texture);
            ++_stats.textureBinds;
        }
        if (c.blend != blend) {
            blend = c.blend;
            glBlendFunc(blend.src, blend.dst);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
        ++_stats.drawCalls;
        _stats.triangles += c.count / 3;
    }
}

void Renderer::resubmitRecorded()
{
    if (!_rasterise || _recordedCalls.empty()) return;
    bool was = _recording;
    // With recording on, submit() would append the recorded lists to themselves while reading
    // them.
    _recording = false;
    submit(_recordedVertices, _recordedCalls, nullptr);
    _recording = was;
}

// Returns the whole surface with the top row first. GL gives the bottom row first, so the rows are
// flipped: with a height of 3, row 0 comes from raw row 2. Draws still queued are not included.
// The sizes are set even when the result is empty.
std::vector<uint8_t> Renderer::readPixels(int& width, int& height) const
{
    width = _pixelWidth;
    height = _pixelHeight;
    std::vector<uint8_t> pixels;
    if (!gl::available() || width <= 0 || height <= 0) return pixels;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    // Rows are packed without padding, as the width * 4 stride below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    pixels.resize(raw.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row, &pixels[static_cast<size_t>(y) * row]);
    return pixels;
}

// Cuts the stage out of the full picture, leaving the bars away. The stage must lie within the
// surface, as the offsets are not clipped.
std::vector<uint8_t> Renderer::readStagePixels(int& width, int& height) const
{
    int fullWidth = 0, fullHeight = 0;
    std::vector<uint8_t> full = readPixels(fullWidth, fullHeight);
    if (full.empty() || stageIsWholeSurface()) {
        width = fullWidth;
        height = fullHeight;
        return full;
    }
    width = _stage.width;
    height = _stage.height;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // The stage's y counts from the bottom: on a surface 1000 high, a stage at y = 100 and 700
    // high starts at row 1000 - 800 = 200.
    const int top = fullHeight - (_stage.y + _stage.height);  // rows run top to bottom here
    const size_t row = static_cast<size_t>(width) * 4, fullRow = static_cast<size_t>(fullWidth) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&full[static_cast<size_t>(top + y) * fullRow + static_cast<size_t>(_stage.x) * 4], row,
                    &pixels[static_cast<size_t>(y) * row]);
    return pixels;
}

} // namespace engine
