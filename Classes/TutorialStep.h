// The guided tutorial's progress, shared by the lobby, play, the shop and the rooms. Each name says what the
// tutorial asks of the player while it is the stored step; the steps only grow, in this order. The store
// keeps the number (key "Tuto"), so the values are fixed.
#pragma once

#include <optional>

enum class TutorialStep {
    PressStart = 0,      // a new player: the hand points at the start button
    MoveAndDrop = 1,     // in play: move the crane both ways, then drop it
    CatchAndLeave = 2,   // in play: drops are free; catch a few toys, then leave
    OpenShopAndDraw = 3, // in the lobby: open the shop and press its draw (free this once)
    FreeDraw = 4,        // the free draw is running in the shop
    DrawSeen = 5,        // the drawn crane was shown; the lobby moves on to the room tab
    OpenRoomTab = 6,     // the hand points at the shop's room tab
    BuyRoom = 7,         // the hand points at a room's buy button
    RoomBought = 8,      // the lobby moves on to closing the shop
    CloseShop = 9,       // the hand points at the shop's back button
    ShopClosed = 10,     // the lobby moves on to the rooms
    ToyToBox = 11,       // go to the rooms and drag a toy from the room into the box
    NextRoom = 12,       // turn to the next room
    ToyToRoom = 13,      // drag a toy from the box into the room
    LeaveRooms = 14,     // leave the rooms
    SwipeCarousel = 15,  // swipe the lobby's carousel to the next machine
    UnlockMachine = 16,  // unlock that machine
    ChangeCrane = 17,    // play the new machine and change the crane
    Done = 18,           // the tutorial is over
};

// The step for a stored number; empty when the number names no step.
inline std::optional<TutorialStep> tutorialStepFromStored(int stored)
{
    if (stored < static_cast<int>(TutorialStep::PressStart) || stored > static_cast<int>(TutorialStep::Done))
        return std::nullopt;
    return static_cast<TutorialStep>(stored);
}

inline int storedTutorialStep(TutorialStep step) { return static_cast<int>(step); }
