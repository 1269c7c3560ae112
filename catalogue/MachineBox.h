// Where a play machine's glass stands, from the middle of the screen in design units with y up. The play scene
// builds its physics box on it and judges what the player can see by it; the generator draws the glass, its
// floor and the cabinet's header there.
#pragma once

namespace catalogue::machineBox {

// The walls' inner faces either side of the middle, the floor's top line below it, the glass's top above it.
inline constexpr float kGlassHalfWidth = 277;
inline constexpr float kFloorBelowMiddle = 358;
inline constexpr float kGlassTopAboveMiddle = 470;
// The physical walls end here; above, the slopes lead toys back in.
inline constexpr float kWallTopAboveMiddle = 50;
// The cabinet's header reaches this far down over the glass, its 4-unit outline included: whatever lies wholly
// above its lower edge is hidden.
inline constexpr float kHeaderOverGlass = 8;
inline constexpr float kHeaderOutline = 4;
inline constexpr float kHeaderEdgeAboveMiddle = kGlassTopAboveMiddle - kHeaderOverGlass - kHeaderOutline / 2;

} // namespace catalogue::machineBox
