// The frame of the swipeable strips shown on the select panel (the lobby's collection viewer, the play scene's
// crane and toy lists): the strip is drawn only inside the panel's display window and grows and shrinks with
// the panel, so the list and its panel read as one framed piece.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Node;
class ScrollView;
} // namespace engine

namespace ListFrame {

// The display window of "ui/black_select.png", relative to the panel's centre (the picture draws it there).
const engine::Rect& window();

// Adds the view to parent at z inside a clipping frame centred on the panel; the view keeps its place on screen.
// The frame copies the panel's scale every frame, so the strip pops in and out with the panel.
void attach(engine::Node* parent, int z, engine::ScrollView* view, engine::Node* panel);
// Takes the view and its frame off the scene (a view without a frame is simply removed).
void detach(engine::ScrollView* view);

} // namespace ListFrame
