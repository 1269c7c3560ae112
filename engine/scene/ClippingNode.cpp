#include "engine/scene/ClippingNode.h"

#include "engine/base/Redraw.h"


#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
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
    SceneContext* context = SceneContext::current();
    if (_recreatedListener && context) context->dispatcher->removeEventListener(_recreatedListener);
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
    changed();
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
        _alphaProgram =
            GLProgram::createWithByteArrays(GLProgram::defaultVertexShader(), GLProgram::alphaTestFragmentShader());
        if (!_alphaProgram) return nullptr;
        _alphaProgram->retain();
        // A new GL context knows nothing of the old program: compile it again from its sources.
        _recreatedListener = SceneContext::get().dispatcher->addCustomEventListener(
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
    program->setUniform("u_alphaValue", _alphaThreshold);

    // Every sprite of the stencil draws through the alpha test for this pass only.
    std::vector<Sprite*> sprites;
    collectSprites(_stencil, sprites);
    std::vector<GLProgram*> kept;
    kept.reserve(sprites.size());
    // The program is lent for this pass and given back: no change on screen, whatever the setter says.
    const bool pending = redraw::pending();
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
    if (!pending) redraw::take();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentFlags)
{
    if (!_visible) return;
    _lastWorldTransform = parentTransform * getNodeToParentTransform();
    bool hasStencil = _stencil && _stencil->isVisible();

    if (!renderer->takesDraws()) {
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

    const int bits = renderer->stencilBits();
    if (renderer->stencilDepth() >= bits) {
        static bool told = false;
        if (!told) {
            logAt(LogLevel::Warning, "clipping: %s; drawing unclipped",
                  bits == 0 ? "the surface has no stencil buffer"
                            : "clipping nodes nested deeper than the stencil buffer");
            told = true;
        }
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }

    // Each clipping node drawn inside another takes the next stencil bit: the stencil marks it, the children show
    // through it and every enclosing one.
    renderer->beginStencilMask(_inverted);
    drawStencil(renderer, parentFlags);
    renderer->beginStencilContent();
    Node::visit(renderer, parentTransform, parentFlags);
    renderer->endStencil();
}

} // namespace engine
