#include "engine/scene/ClippingNode.h"

#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// Fragments at or below the threshold never reach the stencil buffer.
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

// Clipping nodes being drawn right now, outermost first; each owns one stencil bit (1 << depth).
int g_activeLayers = 0;

int stencilBits()
{
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    return bits;
}

void collectSprites(Node* node, std::vector<Sprite*>& out)
{
    if (auto* sprite = dynamic_cast<Sprite*>(node)) out.push_back(sprite);
    for (Node* child : node->getChildren()) collectSprites(child, out);
}
} // namespace

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil)
{
    return engine::create(new ClippingNode(), &ClippingNode::initWithStencil, stencil);
}

bool ClippingNode::initWithStencil(Node* stencil)
{
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode()
{
    if (_recreatedListener && Director::hasInstance())
        Director::getInstance()->getEventDispatcher()->removeEventListener(_recreatedListener);
    if (_recreatedListener) _recreatedListener->release();
    if (_stencil) _stencil->release();
    if (_alphaProgram) _alphaProgram->release();
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == _stencil) return;
    if (stencil) stencil->retain();
    if (_stencil) {
        if (_running) {
            _stencil->onExitTransitionDidStart();
            _stencil->onExit();
        }
        _stencil->release();
    }
    _stencil = stencil;
    // The stencil runs its actions with this node, so an animated stencil moves the clipped area.
    if (_stencil && _running) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

GLProgram* ClippingNode::alphaTestProgram()
{
    if (!_alphaProgram) {
        _alphaProgram = GLProgram::createWithByteArrays(GLProgram::defaultVertexShader(), kAlphaTestFragment);
        if (!_alphaProgram) return nullptr;
        _alphaProgram->retain();
        // A new GL context knows nothing of the old program: compile it again from its sources.
        _recreatedListener = Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            EVENT_RENDERER_RECREATED, [this](EventCustom*) {
                if (_alphaProgram) _alphaProgram->rebuild();
            });
        if (_recreatedListener) _recreatedListener->retain();
    }
    return _alphaProgram;
}

void ClippingNode::drawStencil(Renderer* renderer, uint8_t parentFlags)
{
    GLProgram* program = _alphaThreshold < 1.0f ? alphaTestProgram() : nullptr;
    if (!program) {
        _stencil->visit(renderer, _lastWorldTransform, parentFlags);
        return;
    }
    program->use();
    glUniform1f(program->getUniformLocation("u_alphaValue"), _alphaThreshold);

    // Every sprite of the stencil draws through the alpha test for this pass only.
    std::vector<Sprite*> sprites;
    collectSprites(_stencil, sprites);
    std::vector<GLProgram*> kept;
    kept.reserve(sprites.size());
    for (Sprite* s : sprites) {
        kept.push_back(s->getGLProgram());
        if (kept.back()) kept.back()->retain();
        s->setGLProgram(program);
    }
    _stencil->visit(renderer, _lastWorldTransform, parentFlags);
    renderer->flush();
    for (size_t i = 0; i < sprites.size(); ++i) {
        sprites[i]->setGLProgram(kept[i]);
        if (kept[i]) kept[i]->release();
    }
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentFlags)
{
    if (!_visible) return;
    _lastWorldTransform = parentTransform * getNodeToParentTransform();
    bool hasStencil = _stencil && _stencil->isVisible();

    if (!renderer->isRasterising()) {
        // Nothing reaches the screen: keep the stencil's and children's state current, touch no GL.
        if (_stencil) _stencil->visit(renderer, _lastWorldTransform, parentFlags);
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    if (!hasStencil) {
        // An empty stencil lets nothing through; inverted, everything.
        if (_inverted) Node::visit(renderer, parentTransform, parentFlags);
        return;
    }

    static int bits = -1;
    if (bits < 0) bits = stencilBits();
    if (g_activeLayers >= bits) {
        static bool told = false;
        if (!told) {
            logAt(LogLevel::Warning, "clipping: %s; drawing unclipped",
                  bits == 0 ? "the surface has no stencil buffer" : "clipping nodes nested deeper than the stencil buffer");
            told = true;
        }
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }

    const GLuint layer = 1u << g_activeLayers;
    const GLuint below = layer - 1;          // the bits of the enclosing clipping nodes
    const GLuint upToHere = layer | below;
    ++g_activeLayers;
    renderer->flush();

    // Our bit: cleared to "outside" (or "inside" when inverted) wherever the enclosing scissor allows...
    glEnable(GL_STENCIL_TEST);
    glStencilMask(layer);
    glClearStencil(_inverted ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    // ...then flipped wherever the stencil draws, with no colour written.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_NEVER, layer, layer);
    glStencilOp(_inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    drawStencil(renderer, parentFlags);
    renderer->flush();

    // The children draw where this bit and every enclosing node's bit are set.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, upToHere, upToHere);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    Node::visit(renderer, parentTransform, parentFlags);
    renderer->flush();

    --g_activeLayers;
    if (g_activeLayers == 0) {
        glStencilMask(0xFF);
        glDisable(GL_STENCIL_TEST);
    } else {
        // Back to the enclosing node's content pass.
        glStencilFunc(GL_EQUAL, below, below);
    }
}

} // namespace engine
