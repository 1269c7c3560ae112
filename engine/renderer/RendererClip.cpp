// The renderer's clipping state: scissor rectangles and stencil layers, set between draws in drawing order.
#include "engine/renderer/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer/GL.h"

namespace engine {

void Renderer::pushScissor(float minX, float minY, float maxX, float maxY)
{
    if (_fingerprinting) {
        const float box[4] = {minX, minY, maxX, maxY};
        mixFingerprint("scissor", 8);
        mixFingerprint(box, sizeof box);
    }
    if (!_rasterise) return;
    // World design units to framebuffer pixels (bottom-left origin, like GL's), inside the stage.
    float sx = static_cast<float>(_stage.width) / _designWidth;
    float sy = static_cast<float>(_stage.height) / _designHeight;
    int left = _stage.x + static_cast<int>(std::lround(minX * sx));
    int right = _stage.x + static_cast<int>(std::lround(maxX * sx));
    int bottom = _stage.y + static_cast<int>(std::lround(minY * sy));
    int top = _stage.y + static_cast<int>(std::lround(maxY * sy));
    flush();
    // The stage itself is the outermost box: nothing is drawn into the bars.
    const ScissorBox outer = _scissors.empty() ? ScissorBox{_stage.x, _stage.y, _stage.width, _stage.height}
                                               : _scissors.back();
    left = std::max(left, outer.x);
    bottom = std::max(bottom, outer.y);
    right = std::min(right, outer.x + outer.width);
    top = std::min(top, outer.y + outer.height);
    ScissorBox box{left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
    _scissors.push_back(box);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
}

void Renderer::popScissor()
{
    if (_fingerprinting) mixFingerprint("unscissor", 10);
    if (!_rasterise || _scissors.empty()) return;
    flush();
    _scissors.pop_back();
    if (_scissors.empty()) {
        if (stageIsWholeSurface()) glDisable(GL_SCISSOR_TEST);
        else glScissor(_stage.x, _stage.y, _stage.width, _stage.height);
        return;
    }
    const ScissorBox& outer = _scissors.back();
    glScissor(outer.x, outer.y, outer.width, outer.height);
}

int Renderer::stencilBits() const
{
    // The surface's stencil depth never changes while the game runs.
    static int bits = -1;
    if (bits < 0) {
        GLint value = 0;
        glGetIntegerv(GL_STENCIL_BITS, &value);
        bits = value;
    }
    return bits;
}

void Renderer::beginStencilMask(bool inverted)
{
    if (_fingerprinting) mixFingerprint(inverted ? "mask-inverted" : "mask", inverted ? 14 : 5);
    if (!_rasterise) {
        // Walked but not drawn: the layers still nest as they would.
        if (takesDraws()) ++_stencilDepth;
        return;
    }
    const GLuint layer = 1u << _stencilDepth;
    ++_stencilDepth;
    flush();
    // This layer's bit: cleared to "outside" (or "inside" when inverted) wherever an enclosing scissor allows...
    glEnable(GL_STENCIL_TEST);
    glStencilMask(layer);
    glClearStencil(inverted ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    // ...then flipped wherever the mask draws, with no colour written.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_NEVER, layer, layer);
    glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
}

void Renderer::beginStencilContent()
{
    if (_fingerprinting) mixFingerprint("content", 8);
    if (!_rasterise || _stencilDepth == 0) return;
    flush();
    // What follows draws where this layer's bit and every enclosing layer's bit are set.
    const GLuint upToHere = (1u << _stencilDepth) - 1;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, upToHere, upToHere);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Renderer::endStencil()
{
    if (_fingerprinting) mixFingerprint("unstencil", 10);
    if (_stencilDepth == 0) return;
    if (!_rasterise) {
        --_stencilDepth;
        return;
    }
    flush();
    --_stencilDepth;
    if (_stencilDepth == 0) {
        glStencilMask(0xFF);
        glDisable(GL_STENCIL_TEST);
    } else {
        // Back to the enclosing layer's content.
        const GLuint below = (1u << _stencilDepth) - 1;
        glStencilFunc(GL_EQUAL, below, below);
    }
}

} // namespace engine
