// Whether anything on screen changed since the last frame was drawn. Whatever changes what a frame shows (a node's
// place, picture, text, colour, children; a uniform; a window exposed or resized) marks it; the main loop draws
// only marked frames (and every frame a capture asks for), so a still screen costs no rasterising at all.
#pragma once

namespace engine::redraw {

inline bool g_pending = true;

inline void mark() { g_pending = true; }
inline bool pending() { return g_pending; }
// Whether a frame must be drawn, and from now on nothing is pending: what marks during the drawing counts for
// the next frame.
inline bool take()
{
    bool was = g_pending;
    g_pending = false;
    return was;
}

} // namespace engine::redraw
