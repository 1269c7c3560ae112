// Packs the small pictures of each folder into atlas pages after every picture is written, so the game can draw
// many of them in one call. atlas/index.txt says where each sits; the picture's own PNG stays beside it for the
// asset checks and contact sheets, and is not installed (the game reads the page).
#pragma once

namespace gen {
// Compresses the pages on `threads` threads.
void writeAtlases(int threads);
}
