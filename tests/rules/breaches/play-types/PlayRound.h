// A round that keeps a node and sets itself up, and states that are bare numbers.
#pragma once

enum PlayState { Aiming = 0, Dropping = 1 };

struct PlayRound {
    PlayRound() : playState(Aiming) {}
    PlayState playState;
};
