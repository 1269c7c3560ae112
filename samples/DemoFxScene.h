// The second engine demo page: a scroll list of buttons, a clipped shine, a particle glow, a skeleton animation
// and physics boxes falling into a tray. Reached from the first demo page's MORE button.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Scene;
} // namespace engine

namespace samples {

class DemoFxLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    static DemoFxLayer* create();

protected:
    bool init() override;

private:
    void createScrollList(float w, float h);
    void createShine(float w, float h);
    void createEffects(float w, float h);
    void createPhysics(float w, float h);
    engine::Label* _status = nullptr;
};

} // namespace samples
