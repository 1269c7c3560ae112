// What one visit to a claw machine keeps between ticks: play's state, the machine's stock and mission, the grab
// under way, what it caught and the rewards still to pay. Plain values only: the nodes, the crane and the toys'
// sprites stay with the play scene, which reads and writes this record.
#pragma once

#include <vector>

// What play is doing; decides which input the scene takes and what the tick moves. The numbers are the ones
// the scene has always used (logs and the bot's stall report print them).
enum class PlayState {
    Aiming = 0,          // the crane can be moved and dropped, the lists and popups opened
    Dropping = 1,        // the crane falls until its first contact
    Gripping = 2,        // the claw closes
    Rising = 3,          // the crane rises holding what it gripped
    Loosening = 4,       // still rising, the grip loosening
    Prize = 5,           // a caught toy's popup is shown
    CraneList = 6,       // the crane list is open
    GoldLess = 7,        // the popup for a drop that cannot be paid
    Filling = 8,         // toys are falling into the machine
    MissionBanner = 9,   // the mission-clear banner
    MissionParty = 10,   // the mission celebration: the toys jump
    BonusRoom = 11,      // the bonus room popup
    CollectionFull = 12, // the popup for a collection with no free place
    TutorialMove = 14,   // the tutorial: move the crane both ways
    FreeDrop = 15,       // the tutorial: drops cost nothing
    TutorialLeave = 16,  // the tutorial: leave the machine
    ToyList = 18,        // the toy list is open
};

struct PlayRound {
    PlayState playState = PlayState::Aiming;

    // The machine and its stock.
    int machineNo = 0;
    int startToyCount = 0;
    int restockLevel = 0;
    int toysInMachine = 0;
    int fillsRunning = 0; // fills whose toys are still coming in
    std::vector<int> rareToys;
    std::vector<int> commonToys;
    int specialToy = 0; // the glowing toy's number, 0 when there is none

    // The mission and the banner's gold.
    int missionTarget = 0;
    int missionCount = 0;
    bool missionActive = true;
    int prizeCount = 0;
    bool bannerRewardArmed = false;

    // The crane in use and the grab under way.
    int startCraneType = 0;
    int adCrane = 0;
    bool hasCrane = false;
    int craneSerial = 0; // counts the cranes built, so a grab's timed steps know whether it is still theirs
    float moveSpeed = 0;
    float massAccumulator = 0;
    int cranePower = 0;
    int failPowerStep = 0;
    int failCount = 0; // empty grabs in a row
    int caughtThisGrab = 0;
    std::vector<int> caughtToys;
    // The punch that shakes the toys, and the warning shown when it is tapped too soon.
    int punchCooldown = 0;
    bool warningShown = false;

    // Rewards promised by an animation that has not paid yet; settlePending pays them if play ends first.
    int pendingCubes = 0;
    int duplicateCubes = 0; // zeroed once credited, so a second close cannot credit it again
    bool specialRewardDue = false;
    bool missionRewardDue = false;
    bool prizeStars = false;
    int bonusRoomDue = 0; // a bonus room opened for this machine whose popup waits for the player to aim

    // The play tutorial's progress.
    int tutorialMovedLeft = 0;
    int tutorialMovedRight = 0;
    int tutorialWins = 0;
};
