// The desktop's two debug overlays, drawn over the scene: F1 the physics shapes, F3 the frame times by phase.
#pragma once

#include <functional>

namespace engine {
class Renderer;
}

namespace desktop {

// Registers the F1 / F3 keys and the director's overlay pass; call once after the view exists.
void installOverlays();
bool physicsOverlayOn();
bool frameOverlayOn();
// One more thing drawn on top of everything (the gamepad's pointer); an empty function removes it.
void setTopOverlay(std::function<void(engine::Renderer*)> draw);

} // namespace desktop
