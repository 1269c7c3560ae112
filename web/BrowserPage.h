// What the game and its page tell each other in the browser build: the store copied to the browser's storage
// after each change, the page going out of sight, and the end of a run (see web/shell.html for the page's side).
#pragma once

#include <functional>

namespace browser {

// After each step of the frame loop: when the store changed since the last step, its folder is copied to the
// browser's storage (one IndexedDB transaction, so a tab closed meanwhile keeps the copy before).
void afterStep();
// Runs when the page is hidden (another tab, the window closed, the phone locked), before the browser stops
// calling the frame loop; the store is copied right after it.
void onPageHidden(std::function<void()> handler);
// The run ended with this exit code; the page shows it and the browser test waits for it.
void runEnded(int code);

} // namespace browser
