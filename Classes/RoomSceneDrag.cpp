// Touch in the room: dragging room toys and box toys (with the moves between room and box they ask for) and
// the lock slide control, which hears every touch the toys and the menu leave.
#include "RoomScene.h"

#include "DataManager.h"

#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

using namespace engine;

int RoomScene::slotOf(Sprite* const* sprites, int count, const Node* node)
{
    for (int i = 0; i < count; ++i)
        if (sprites[i] && sprites[i] == node) return i;
    return -1;
}

namespace {
// Claims only on the picture's opaque pixels of a slot that holds a toy, so a touch on a toy's empty corner
// reaches the toy behind it.
bool touchesToy(Sprite* toy, Touch* touch)
{
    if (!toy || toy->getOpacity() == 0 || toy->getTag() <= 0) return false;
    return toy->isOpaqueAt(toy->convertToNodeSpace(touch->getLocation()));
}
} // namespace

// ---- room toys ----

bool RoomScene::onRoomToyBegan(Touch* touch, Event* event)
{
    if (sharing) return false;
    int s = slotOf(roomToySprites, kRoomSlots, event->getCurrentTarget());
    if (s < 0) return false;
    Sprite* toy = roomToySprites[s];
    if (!touchesToy(toy, touch)) return false;
    roomDragStart = toy->getPosition();
    reZorder(toy);
    toy->setOpacity(180);
    toy->setPosition(roomDragStart + Vec2(0, kLift));
    return true;
}

void RoomScene::onRoomToyMoved(Touch* touch, Event* event)
{
    int s = slotOf(roomToySprites, kRoomSlots, event->getCurrentTarget());
    if (s < 0) return;
    Sprite* toy = roomToySprites[s];
    if (toy->getOpacity() == 0) return;
    const Vec2 delta = touch->getDelta();
    toy->setPosition(toy->getPosition() + delta);
    // The toy faces the way it is carried: mirrored while moving right, plain otherwise.
    toy->setFlippedX(delta.x > 0);
}

void RoomScene::onRoomToyEnded(Touch*, Event* event)
{
    int s = slotOf(roomToySprites, kRoomSlots, event->getCurrentTarget());
    if (s < 0) return;
    Sprite* toy = roomToySprites[s];
    if (toy->getOpacity() == 0) return;
    toy->setOpacity(255);
    if (popupMode != 0) {
        // Nothing is placed while the info popup is open: the toy goes back to where it was picked up.
        toy->setPosition(roomDragStart);
        judgeRoomToy(s);
        return;
    }
    // The tick may not have run since the last move: judge the place the toy is let go at.
    judgeRoomToy(s);

    DataManager* dm = DataManager::getInstance();
    const int tag = toy->getTag();
    if (toy->getPosition() == roomDragStart + Vec2(0, kLift)) doToyTouch(tag);

    if (boxSprite && toy->getBoundingBox().intersectsRect(boxSprite->getBoundingBox())) {
        if (dm->rooms[roomNumber - 1].lock == 1) {
            showMessage("ROOM LOCK");
            toy->setPosition(roomDragStart);
        } else if (dm->RoomToBox(tag)) {
            changeToy();
            dm->SortRoomInfo();
            if (dm->LoadTuto() == TutorialStep::ToyToBox) {
                dm->SaveTuto(TutorialStep::NextRoom);
                doTutoAni(TutorialStep::NextRoom);
                btnRight->setEnabled(true);
            }
        } else {
            showMessage("BOX FULL");
            toy->setPosition(roomDragStart);
        }
    } else if (toy->getColor() == kRefused) {
        toy->setPosition(roomDragStart);
    }
    // Shown at once in the colour of where it now stands (the tick is off while the info is open).
    if (toy->getOpacity() != 0) judgeRoomToy(s);
    saveEdit();
}

void RoomScene::saveEdit()
{
    // Every edit is in the store when it is made, so quitting, a kill or the background loses none. The
    // shown room's toys are taken from their sprites first (the tick has not stored this frame's yet),
    // except while the info is open, when nothing is placed.
    DataManager* dm = DataManager::getInstance();
    const stRoomInfo* shown = dm->openRooms[dm->roomPage - 1];
    stRoomInfo& room = dm->rooms[roomNumber - 1];
    for (int s = 0; s < kRoomSlots && popupMode == 0; ++s) {
        if (shown->slotToy[s] <= 0) continue;
        room.slotPos[s] = roomToySprites[s]->getPosition();
        room.slotFlip[s] = roomToySprites[s]->isFlippedX() ? 1 : 0;
    }
    dm->SaveData();
}

// ---- box toys ----

bool RoomScene::onBoxToyBegan(Touch* touch, Event* event)
{
    if (sharing) return false;
    int b = slotOf(boxToySprites, kBoxSlots, event->getCurrentTarget());
    if (b < 0) return false;
    Sprite* toy = boxToySprites[b];
    if (!touchesToy(toy, touch)) return false;
    boxDragStart = toy->getPosition();
    reZorder(toy);
    toy->setScale(1.0f);
    toy->setOpacity(180);
    toy->setPosition(boxDragStart + Vec2(0, kLift));
    return true;
}

void RoomScene::onBoxToyMoved(Touch* touch, Event* event)
{
    int b = slotOf(boxToySprites, kBoxSlots, event->getCurrentTarget());
    if (b < 0) return;
    Sprite* toy = boxToySprites[b];
    if (toy->getOpacity() == 0) return;
    toy->setPosition(toy->getPosition() + touch->getDelta());
}

void RoomScene::onBoxToyEnded(Touch*, Event* event)
{
    int b = slotOf(boxToySprites, kBoxSlots, event->getCurrentTarget());
    if (b < 0) return;
    Sprite* toy = boxToySprites[b];
    if (toy->getOpacity() == 0) return;
    toy->setOpacity(255);
    toy->setScale(kBoxToyScale);
    if (popupMode != 0) {
        toy->setPosition(boxDragStart);
        judgeBoxToy(b);
        return;
    }
    judgeBoxToy(b);

    DataManager* dm = DataManager::getInstance();
    const int tag = toy->getTag();
    if (toy->getPosition() == boxDragStart + Vec2(0, kLift)) doToyTouch(tag);

    const Color3B verdict = toy->getColor();
    if (verdict == kRefused) {
        toy->setPosition(boxDragStart);
    } else if (verdict == kAllowed) {
        if (dm->rooms[roomNumber - 1].lock == 1) {
            showMessage("ROOM LOCK");
            toy->setPosition(boxDragStart);
        } else if (dm->BoxToRoom(dm->openRooms[dm->roomPage - 1]->number - 1, tag,
                                 toy->getPosition() - Vec2(0, kLift))) {
            changeToy();
            if (dm->LoadTuto() == TutorialStep::ToyToRoom) {
                dm->SaveTuto(TutorialStep::LeaveRooms);
                btnBack->setEnabled(true);
                doTutoAni(TutorialStep::LeaveRooms);
            }
        } else {
            showMessage("ROOM FULL");
            toy->setPosition(boxDragStart);
        }
    }
    // Resting grey on its own slot: nothing to do.
    if (toy->getOpacity() != 0) judgeBoxToy(b);
    saveEdit();
}

// ---- the lock slide control ----

bool RoomScene::onTouchBegan(Touch*, Event*) { return true; }

void RoomScene::onTouchMoved(Touch* touch, Event*)
{
    if (sharing || !lockKnob) return;
    const float w = visibleSize.width;
    const Vec2 p = touch->getLocation();
    if (!lockKnob->getBoundingBox().containsPoint(p) || p.x < w / 2 + 198 || p.x > w / 2 + 238) return;
    lockKnob->setPositionX(p.x);
    lockTrack->setTexture(p.x <= w / 2 + 218 ? "ui/slide_off.png" : "ui/slide_on.png");
}

void RoomScene::onTouchEnded(Touch* touch, Event*)
{
    if (sharing || !lockKnob) return;
    const float w = visibleSize.width;
    if (lockKnob->getBoundingBox().containsPoint(touch->getLocation())) {
        doLock(DataManager::getInstance()->rooms[roomNumber - 1].lock == 0 ? 1 : 0);
        return;
    }
    doLock(lockKnob->getPositionX() <= w / 2 + 218 ? 0 : 1);
}
