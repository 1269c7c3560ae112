// What one visit keeps.
#pragma once

#include <vector>
#include "engine/scene/Node.h"

struct PlayRound {
    int machineNo = 0;
    engine::Node* claw = nullptr;
    std::vector<int> caughtToys;
};
