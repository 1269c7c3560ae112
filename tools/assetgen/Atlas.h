// Packs the small pictures of each folder into atlas pages after every picture is written, so the game can draw
// many of them in one call. Each picture stays in its own PNG as well; atlas/index.txt says where it sits.
#pragma once

namespace gen {
void writeAtlases();
}
