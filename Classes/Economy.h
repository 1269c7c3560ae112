// The gold refill every scene runs once a second (the scenes' doChangeGold), and the texts the scenes show
// for it. The offline refill, the boost and the daily check are DataManager members, defined in Economy.cpp.
#pragma once

#include <string>

class DataManager;

namespace Economy {

// Which scene's coin tick is running: the lobby and the play scene also re-ask the host for a video while
// none is available, and the play scene clears a spent boost to 0.
enum class RefillScene { Lobby, Play, Room };

// One second of the coin refill on the shared record.
void RefillTick(RefillScene scene);
void RefillTick(DataManager& dm, RefillScene scene);

// "%d (%d s)" (gold, seconds to the next coin) while the refill runs, else "%d".
std::string GoldText(const DataManager& dm);
// "%02d:%02d" of the boost left, "" when none runs.
std::string BoostText(const DataManager& dm);
// The refill runs at the boosted 5 s period (the scenes draw the gold green then).
bool BoostActive(const DataManager& dm);

} // namespace Economy
