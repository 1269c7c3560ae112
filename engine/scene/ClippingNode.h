// A node whose children are drawn only where its stencil node is (or, inverted, only where it is not): the
// stencil is drawn into one bit of the GL stencil buffer, so clipping nodes nest up to the buffer's depth.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class EventListenerCustom;
class GLProgram;

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    // The stencil is retained, not a child: it is placed in this node's space and never drawn to the screen.
    static ClippingNode* create(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }

    // Sprites of the stencil count only where their alpha is above the threshold (the picture's shape, not its
    // rectangle). 1, the default, counts the whole of every stencil drawing.
    void setAlphaThreshold(float threshold)
    {
        if (_alphaThreshold != threshold) changed();
        _alphaThreshold = threshold;
    }
    float getAlphaThreshold() const { return _alphaThreshold; }

    void setInverted(bool inverted)
    {
        if (_inverted != inverted) changed();
        _inverted = inverted;
    }
    bool isInverted() const { return _inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentFlags) override;

protected:
    ClippingNode() = default;
    ~ClippingNode() override;
    bool initWithStencil(Node* stencil);

private:
    void drawStencil(Renderer* renderer, uint8_t parentFlags);
    GLProgram* alphaTestProgram();

    Node* _stencil = nullptr;
    float _alphaThreshold = 1.0f;
    bool _inverted = false;
    GLProgram* _alphaProgram = nullptr;  // built on the first clipped frame, rebuilt after the context is lost
    EventListenerCustom* _recreatedListener = nullptr;
};

} // namespace engine
