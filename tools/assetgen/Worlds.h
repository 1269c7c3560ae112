// The eleven machine worlds as painted scenery: one scene per machine, reused by the play backdrop, the
// cards, the banners and the bonus rooms so each world looks the same wherever it appears.
#pragma once

#include "Paint.h"

namespace gen {

// Paints world `machine` into the rectangle (x, y, w, h). `skyAlpha` < 1 lets what is behind show through
// the sky (the play scene tints the machine's inside behind it); the horizon sits at `horizon` (0..1 of h).
void paintWorld(cairo_t* cr, int machine, double x, double y, double w, double h, double skyAlpha, double horizon);
// A small emblem of the world (skull, moon, torch, swords, crown, star, shield, paw, neon, bolt, bone).
void worldEmblem(cairo_t* cr, int machine, double cx, double cy, double s);

} // namespace gen
