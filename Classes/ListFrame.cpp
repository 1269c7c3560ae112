#include "ListFrame.h"

#include "engine/base/Create.h"
#include "engine/base/Ref.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

namespace ListFrame {

namespace {

constexpr int kFrameTag = 0x11f7a3e;

// The clipping frame takes the panel's scale each time it is drawn, so the strip pops in and out with it.
class Frame : public engine::ClippingNode {
public:
    static Frame* create(engine::Node* stencil, engine::Node* panel)
    {
        return engine::create(new Frame(), [&](Frame* frame) {
            if (!frame->initWithStencil(stencil)) return false;
            frame->_panel = panel;
            return true;
        });
    }

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform, uint8_t parentFlags) override
    {
        if (_panel) setScale(_panel->getScale());
        ClippingNode::visit(renderer, parentTransform, parentFlags);
    }

    // Off the scene the frame lets go of the panel, which lives by its own rules.
    void onExit() override
    {
        ClippingNode::onExit();
        _panel.reset();
    }

private:
    Frame() = default;
    engine::RefPtr<engine::Node> _panel;
};

} // namespace

const engine::Rect& window()
{
    static const engine::Rect r(-256, -20, 512, 270);
    return r;
}

void attach(engine::Node* parent, int z, engine::ScrollView* view, engine::Node* panel)
{
    if (!parent || !view) return;
    engine::LayerColor* stencil =
        engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), window().size.width, window().size.height);
    Frame* frame = stencil && panel ? Frame::create(stencil, panel) : nullptr;
    if (!frame) {
        // Without a frame the strip still works, only unclipped.
        parent->addChild(view, z);
        return;
    }
    // The frame spans the parent with its anchor on the panel's centre: inside it the view keeps the place it
    // was given, and scaling the frame scales about the panel's centre.
    const engine::Vec2 centre = panel->getPosition();
    frame->setTag(kFrameTag);
    frame->setContentSize(engine::Size(2 * centre.x, 2 * centre.y));
    frame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    frame->setPosition(centre);
    frame->setScale(panel->getScale());
    stencil->setPosition(centre + window().origin);
    frame->addChild(view, 0);
    parent->addChild(frame, z);
}

void detach(engine::ScrollView* view)
{
    if (!view) return;
    engine::Node* frame = view->getParent();
    view->removeFromParent();
    if (frame && frame->getTag() == kFrameTag) frame->removeFromParent();
}

} // namespace ListFrame
