// The desktop's two debug overlays, drawn over the scene: F1 the physics shapes, F3 the frame times by phase.
#pragma once

namespace desktop {

// Registers the F1 / F3 keys and the director's overlay pass; call once after the view exists.
void installOverlays();
bool physicsOverlayOn();
bool frameOverlayOn();

} // namespace desktop
