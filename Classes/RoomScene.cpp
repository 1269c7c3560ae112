// Room scene set-up: layers, the room's picture, the interface, the toys of the shown room and the box,
// the per-frame tick, the coin timer, room switching, the lock, the room tutorial and leaving.
#include "RoomScene.h"

#include "DataManager.h"
#include "Economy.h"
#include "GameData.h"
#include "MainScene.h"
#include "RunningLayer.h"
#include "SceneKit.h"
#include "SoundManager.h"
#include "TextFormat.h"

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

using namespace engine;
using namespace kit;

namespace {
const Color4B kBlack(0, 0, 0, 255);
const Color4B kBoostGreen(27, 227, 0, 255);
constexpr int kBackKey = 6;
} // namespace

// ---- building the scene ----

Scene* RoomScene::createScene()
{
    RoomScene* layer = RoomScene::create();
    if (!layer) return nullptr;
    auto* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

RoomScene* RoomScene::create()
{
    return engine::create(new RoomScene(), &RoomScene::init);
}

RoomScene* RoomScene::running() { return runningLayer<RoomScene>(); }

// The two toy listeners are the only members released by hand, balancing the retain calls in
// onEnter. They are still null if the layer was never entered, for instance after a failed init.
RoomScene::~RoomScene()
{
    if (roomToyListener) roomToyListener->release();
    if (boxToyListener) boxToyListener->release();
}

bool RoomScene::init()
{
    Director* director = Director::getInstance();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    if (!initWithColor(Color4B(255, 255, 255, 255), visibleSize.width, visibleSize.height)) return false;

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* e) { onKeyReleased(static_cast<int>(code), e); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    // The loop index is the drawing order: background 0, interface 1, toys 2, popups 3. Room toys
    // therefore draw over the box and the buttons, which belong to the interface layer.
    Layer** layers[] = {&bgLayer, &uiLayer, &toyLayer, &popupLayer};
    for (int z = 0; z < 4; ++z) {
        *layers[z] = Layer::create();
        addChild(*layers[z], z);
    }
    // The popup is given popupLayer for its dimmer, so this has to come after the loop that
    // creates the layers.
    info.place(this, 3, popupLayer);
    popupMode = 0;

    // The order matters. LoadData sets roomNumber, which createBG uses for the picture and
    // createUI for the lock. createUI empties uiLayer, so the box toys, which live in that layer,
    // are added after it.
    LoadData();
    createBG();
    createUI();
    createToy();
    craateBoxToy();
    doChangeGold();

    schedule([this](float dt) { Tick(dt); }, "Tick");
    // The labels and verdicts are right from the first frame drawn, before the timer's first call.
    Tick(0);

    // The drag hint reads the positions of toy and box sprites, so it starts only once both sets
    // exist. With the arrows, back and share off, the menu offers no way past this step.
    if (DataManager::getInstance()->LoadTuto() == TutorialStep::ToyToBox) {
        btnBack->setEnabled(false);
        btnShare->setEnabled(false);
        btnLeft->setEnabled(false);
        btnRight->setEnabled(false);
        doTutoAni(TutorialStep::ToyToBox);
    }
    return true;
}

// Turns the page into a room. roomPage counts from 1 through the open rooms only, while roomNumber
// is the room's own number and indexes dm->rooms less one. If the open rooms were 1, 2 and 5, page
// 3 would give roomNumber 5 and the record rooms[4]. Callers change roomPage first, then call this
// before anything that reads roomNumber.
void RoomScene::LoadData()
{
    DataManager* dm = DataManager::getInstance();
    // The open-room list is sorted before its size is used to check the page and before the page
    // is looked up in it.
    dm->SortRoomInfo();
    // Room 1 is always open, so the list is never empty; a page beyond it (a stale store) shows room 1.
    if (dm->roomPage < 1 || dm->roomPage > static_cast<int>(dm->openRooms.size())) dm->roomPage = 1;
    roomNumber = dm->openRooms[dm->roomPage - 1]->number;
    const stRoomData* row = GameData::room(roomNumber);
    const float w = visibleSize.width, h = visibleSize.height;
    // The table holds offsets from the screen centre, so the drop area moves with the screen size.
    // On a screen 640 wide, an xMin of -200 gives dropMinX = 320 - 200 = 120.
    dropMinX = w / 2 + row->xMin;
    dropMaxX = w / 2 + row->xMax;
    dropMinY = h / 2 + row->yMin;
    dropMaxY = h / 2 + row->yMax;
    log("X : %f - %f", dropMinX, dropMaxX);
    log("Y : %f - %f", dropMinY, dropMaxY);
}

void RoomScene::createBG()
{
    const float w = visibleSize.width, h = visibleSize.height;
    // Runs again on each page turn, so the old pictures go first. bgSprite and roomSprite are both
    // reassigned below and must not be used in between.
    bgLayer->removeAllChildren();
    bgSprite = picture("room/room_bg.png");
    bgSprite->setPosition(w / 2, h / 2);
    bgLayer->addChild(bgSprite, 0);
    std::snprintf(textBuffer, sizeof textBuffer, "room/room%d.png", roomNumber);
    roomSprite = picture(textBuffer);
    roomSprite->setPosition(w / 2, h / 2);
    bgLayer->addChild(roomSprite, 1);
}

void RoomScene::createUI()
{
    const float w = visibleSize.width, h = visibleSize.height;
    DataManager* dm = DataManager::getInstance();
    uiLayer->removeAllChildren();
    const std::string font = GameData::getUIFont();

    btnBack = button("ui/btn_back.png", "ui/btn_back_pushed.png", [this] { doClose(); });
    btnBack->setPosition(w / 2 - 245, h / 2 + 498);
    btnShare = langButton("btn_share", [this] { doShare(); });
    btnShare->setAnchorPoint(Vec2(0.5f, 0));
    // The anchor is the bottom edge, so half the height is taken off to put the button's centre at
    // h / 2 + 499. A picture 80 high has its bottom at h / 2 + 459.
    btnShare->setPosition(w / 2 + 181, h / 2 + 499 - btnShare->getContentSize().height / 2);
    btnLeft = button("ui/arrow_left.png", "ui/arrow_left.png", [this] { doLeft(); });
    btnLeft->setPosition(36, h / 2 + 44);
    btnRight = button("ui/arrow_right.png", "ui/arrow_right.png", [this] { doRight(); });
    btnRight->setPosition(w - 36, h / 2 + 44);
    uiMenu = Menu::create(btnBack, btnShare, btnLeft, btnRight, nullptr);
    uiMenu->setPosition(Vec2(0, 0));
    uiLayer->addChild(uiMenu, 1);

    // The arrows wiggle so a new player sees there is more than one room.
    auto wiggle = [](float first) {
        // The four moves add up to zero, so the endless repeat does not drift. With first = -10
        // the offset runs -10, 0, +10, 0 over 0.4 s.
        return RepeatForever::create(Sequence::create(MoveBy::create(0.1f, Vec2(first, 0)),
                                                      MoveBy::create(0.1f, Vec2(-first, 0)),
                                                      MoveBy::create(0.1f, Vec2(-first, 0)),
                                                      MoveBy::create(0.1f, Vec2(first, 0)), nullptr));
    };
    btnLeft->runAction(wiggle(-10));
    btnRight->runAction(wiggle(10));

    // goldText, like cubeText and spaceText, remembers what its label shows. The tick compares
    // against it and sets the label's string only when the text has changed.
    goldText = Economy::GoldText(*dm);
    goldLabel = Label::createWithTTF(goldText, font, 40);
    goldLabel->setAnchorPoint(Vec2(0, 0.5f));
    goldLabel->setPosition(w / 2 - 234, h / 2 + 387);
    goldLabel->setTextColor(kBlack);
    uiLayer->addChild(goldLabel, 1);

    cubeText = TextFormat("%d", dm->cube);
    cubeLabel = Label::createWithTTF(cubeText, font, 40);
    cubeLabel->setAnchorPoint(Vec2(1, 0.5f));
    cubeLabel->setPosition(w / 2 + 234, h / 2 + 387);
    cubeLabel->setTextColor(kBlack);
    uiLayer->addChild(cubeLabel, 1);
    // The room shows no currencies; the labels are kept current by the tick all the same.
    goldLabel->setOpacity(0);
    cubeLabel->setOpacity(0);

    boxSprite = picture(langPath("box.png"));
    // The box stands on the screen's bottom edge. Its bounding box is also the target judgeRoomToy
    // tests when a room toy is dragged down.
    boxSprite->setAnchorPoint(Vec2(0.5f, 0));
    boxSprite->setPosition(w / 2, 0);
    uiLayer->addChild(boxSprite, 1);

    Label* caption = Label::createWithTTF("LOCK", font, 40);
    caption->setAnchorPoint(Vec2(1, 0.5f));
    caption->setPosition(w / 2 + 153, h / 2 + 387);
    caption->setTextColor(kBlack);
    uiLayer->addChild(caption, 2);

    // On the first build spaceCount is still 0, because createToy counts the toys later; the
    // Tick(0) call at the end of init corrects the label.
    spaceText = TextFormat("SPACE : %d/10", spaceCount);
    spaceLabel = Label::createWithTTF(spaceText, font, 40);
    spaceLabel->setAnchorPoint(Vec2(0, 0.5f));
    spaceLabel->setPosition(w / 2 - 274, h / 2 + 387);
    spaceLabel->setTextColor(kBlack);
    uiLayer->addChild(spaceLabel, 2);

    lockTrack = picture(langPath("slide_on.png"));
    lockTrack->setPosition(w / 2 + 218, h / 2 + 402);
    uiLayer->addChild(lockTrack, 2);
    lockKnob = picture("ui/slide_btn.png");
    uiLayer->addChild(lockKnob, 2);
    // The knob has no position until this call, and showLock touches both sprites, so it must
    // follow their creation.
    showLock(dm->rooms[roomNumber - 1].lock);
}

// Every slot gets a sprite, even an empty one, so that changeToy can later fill it and onEnter can
// hang a touch listener on it. The tag carries the toy's number, or 0 for an empty slot.
void RoomScene::createToy()
{
    const float h = visibleSize.height;
    DataManager* dm = DataManager::getInstance();
    const stRoomInfo* room = dm->openRooms[dm->roomPage - 1];
    toyLayer->removeAllChildren();
    spaceCount = 0;
    for (int s = 0; s < kRoomSlots; ++s) {
        Sprite* toy = Sprite::create();
        toy->setAnchorPoint(Vec2(0.5f, 0));
        toy->setPosition(room->slotPos[s]);
        // Toys lower on the screen get a higher order and draw in front. With h = 1136, a toy at y
        // = 300 gets 836 and one at y = 500 gets 636. The position is the toy's bottom edge, so
        // what counts is where it stands.
        toyLayer->addChild(toy, static_cast<int>(h - toy->getPositionY()));
        if (room->slotToy[s] >= 1) {
            ++spaceCount;
            std::snprintf(textBuffer, sizeof textBuffer, "toy/%d.png", room->slotToy[s]);
            toy->setTexture(textBuffer);
            toy->setTag(room->slotToy[s]);
            toy->setFlippedX(room->slotFlip[s] != 0);
        } else {
            // An empty slot's sprite is only made transparent. It stays in the layer, so code that
            // handles toys has to check the tag or the record, not whether a sprite exists.
            toy->setOpacity(0);
            toy->setTag(0);
        }
        roomToySprites[s] = toy;
    }
}

// Adds new sprites without removing earlier ones, relying on createUI having just emptied uiLayer.
// They go at z 2, above the box picture at z 1. Empty slots get a transparent sprite with tag 0,
// as in the room.
void RoomScene::craateBoxToy()
{
    DataManager* dm = DataManager::getInstance();
    for (int b = 0; b < kBoxSlots; ++b) {
        Sprite* toy = Sprite::create();
        if (dm->box[b].toy >= 1) {
            std::snprintf(textBuffer, sizeof textBuffer, "toy/%d.png", dm->box[b].toy);
            toy->setTexture(textBuffer);
            toy->setTag(dm->box[b].toy);
            toy->setOpacity(255);
        } else {
            toy->setTag(0);
            toy->setOpacity(0);
        }
        toy->setPosition(dm->box[b].pos);
        toy->setScale(kBoxToyScale);
        uiLayer->addChild(toy, 2);
        boxToySprites[b] = toy;
    }
}

// Refreshes the existing sprites from the records instead of building new ones, because the touch
// listeners added in onEnter are tied to these sprites. It also recounts spaceCount. Drawing order
// is left to the next tick.
void RoomScene::changeToy()
{
    DataManager* dm = DataManager::getInstance();
    log("RoomType : %d", dm->roomPage);
    const stRoomInfo* room = dm->openRooms[dm->roomPage - 1];
    spaceCount = 0;
    for (int s = 0; s < kRoomSlots; ++s) {
        Sprite* toy = roomToySprites[s];
        if (room->slotToy[s] > 0) {
            std::snprintf(textBuffer, sizeof textBuffer, "toy/%d.png", room->slotToy[s]);
            toy->setTexture(textBuffer);
            toy->setTag(room->slotToy[s]);
            toy->setPosition(room->slotPos[s]);
            toy->setFlippedX(room->slotFlip[s] != 0);
            // The slot may have been empty in the room shown before, which left its sprite
            // transparent.
            toy->setOpacity(255);
            ++spaceCount;
        } else {
            toy->setOpacity(0);
            toy->setTag(0);
        }
    }
    for (int b = 0; b < kBoxSlots; ++b) {
        Sprite* toy = boxToySprites[b];
        if (dm->box[b].toy > 0) {
            std::snprintf(textBuffer, sizeof textBuffer, "toy/%d.png", dm->box[b].toy);
            toy->setTexture(textBuffer);
            toy->setTag(dm->box[b].toy);
            toy->setPosition(dm->box[b].pos);
            toy->setOpacity(255);
            // A picked-up box toy is drawn full size, so the resting scale is set again along with
            // the position.
            toy->setScale(kBoxToyScale);
        } else {
            toy->setOpacity(0);
            toy->setTag(0);
        }
    }
}

// Applies the tick's drawing order to one sprite at once. A null sprite, or one without a parent
// to reorder it in, is ignored.
void RoomScene::reZorder(Sprite* sprite)
{
    if (!sprite || !sprite->getParent()) return;
    sprite->getParent()->reorderChild(sprite, static_cast<int>(visibleSize.height - sprite->getPositionY()));
}

// ---- the per-frame tick ----

bool RoomScene::insideDropArea(const Vec2& p) const
{
    return p.x >= dropMinX && p.x <= dropMaxX && p.y >= dropMinY && p.y <= dropMaxY;
}

// A room toy may be dropped in two places: inside the room's drop area, edges included, or on the
// box while it has a free slot. With BoxFullCheck at 4 the box still accepts a toy, at 5 it does
// not. The result is kept only as the sprite's colour.
void RoomScene::judgeRoomToy(int s)
{
    Sprite* toy = roomToySprites[s];
    bool allowed = insideDropArea(toy->getPosition());
    // The two bounding boxes are each measured in their parent layer, toyLayer and uiLayer, so
    // they compare correctly only while both layers sit at the same place.
    if (!allowed && boxSprite && toy->getBoundingBox().intersectsRect(boxSprite->getBoundingBox()) &&
        DataManager::getInstance()->BoxFullCheck() <= kBoxSlots - 1)
        allowed = true;
    toy->setColor(allowed ? kAllowed : kRefused);
}

void RoomScene::judgeBoxToy(int b)
{
    DataManager* dm = DataManager::getInstance();
    Sprite* toy = boxToySprites[b];
    bool allowed = insideDropArea(toy->getPosition());
    // RoomFullCheck takes the room's index from 0, hence number - 1. A room with 9 toys still
    // takes one more; at 10 even a toy inside the drop area is refused.
    if (allowed && dm->RoomFullCheck(dm->openRooms[dm->roomPage - 1]->number - 1) > kRoomSlots - 1) allowed = false;
    toy->setColor(allowed ? kAllowed : kRefused);
    // Checked last so that it overrides the verdict: a toy lying exactly on its slot is neither
    // allowed nor refused. The exact comparison works because resting sprites are given box[b].pos
    // itself.
    if (toy->getPosition() == dm->box[b].pos) toy->setColor(kResting);
}

// The labels are updated before the popup check, so they stay current while the toy info is open.
// The toys below it are then neither reordered, judged nor recorded.
void RoomScene::Tick(float)
{
    DataManager* dm = DataManager::getInstance();
    const float h = visibleSize.height;

    std::string text = TextFormat("SPACE : %d/10", spaceCount);
    if (text != spaceText) spaceLabel->setString(spaceText = text);
    text = Economy::GoldText(*dm);
    if (text != goldText) goldLabel->setString(goldText = text);
    // The gold turns green while a coin refills every 5 seconds and goes back to black at any
    // other interval.
    const Color4B goldColour = dm->coinRefillSeconds == 5 ? kBoostGreen : kBlack;
    if (!(goldLabel->getTextColor() == goldColour)) goldLabel->setTextColor(goldColour);
    text = TextFormat("%d", dm->cube);
    if (text != cubeText) cubeLabel->setString(cubeText = text);

    if (popupMode != 0) return;

    const stRoomInfo* shown = dm->openRooms[dm->roomPage - 1];
    // One record is reached through the page and the other through the room number, so roomPage
    // and roomNumber must agree whenever a tick runs. LoadData is what brings them in line.
    stRoomInfo& room = dm->rooms[roomNumber - 1];
    for (int s = 0; s < kRoomSlots; ++s) {
        if (shown->slotToy[s] <= 0) continue;
        Sprite* toy = roomToySprites[s];
        toy->getParent()->reorderChild(toy, static_cast<int>(h - toy->getPositionY()));
        judgeRoomToy(s);
        // Where a drop inside the room is remembered: the record follows the sprite every frame.
        room.slotPos[s] = toy->getPosition();
        room.slotFlip[s] = toy->isFlippedX() ? 1 : 0;
    }
    for (int b = 0; b < kBoxSlots; ++b) {
        // Unlike room toys, box toys are not written back here: box[b].pos stays the slot's home,
        // which judgeBoxToy compares against.
        if (dm->box[b].toy <= 0) continue;
        Sprite* toy = boxToySprites[b];
        toy->getParent()->reorderChild(toy, static_cast<int>(h - toy->getPositionY()));
        judgeBoxToy(b);
    }
}

// Each call queues the next one a second later, so the call in init keeps the refill going until
// onExit stops the layer's actions. Calling it again elsewhere would start a second chain and tick
// the refill twice a second.
void RoomScene::doChangeGold()
{
    Economy::RefillTick(Economy::RefillScene::Room);
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { doChangeGold(); }), nullptr));
}

// ---- lock, rooms, messages, tutorial ----

void RoomScene::showLock(int lock)
{
    const float w = visibleSize.width, h = visibleSize.height;
    // Any value but 0 counts as locked. The knob stands 20 to the right of the track's centre when
    // locked (238 against 218) and 20 to the left when unlocked (198).
    if (lock != 0) {
        lockTrack->setTexture(langPath("slide_on.png"));
        lockKnob->setPosition(w / 2 + 238, h / 2 + 402);
    } else {
        lockTrack->setTexture(langPath("slide_off.png"));
        lockKnob->setPosition(w / 2 + 198, h / 2 + 402);
    }
}

void RoomScene::doLock(int value)
{
    // The record is changed before saveEdit runs, so the new lock value is in place when the locks
    // are stored.
    DataManager::getInstance()->rooms[roomNumber - 1].lock = value;
    showLock(value);
    saveEdit();
}

void RoomScene::doLeft()
{
    sound("sound/button1.wav");
    DataManager* dm = DataManager::getInstance();
    const int open = static_cast<int>(dm->openRooms.size());
    // The pages wrap around: with 3 rooms open, page 1 goes to 3 and page 3 goes to 2. With a
    // single open room the page stays at 1.
    dm->roomPage = dm->roomPage <= 1 ? open : dm->roomPage - 1;
    // These steps must finish before the next tick. The tick copies sprite positions into the
    // current room's record, so the old room's layout would overwrite the new one's if changeToy
    // had not yet moved the sprites.
    LoadData();
    createBG();
    changeToy();
    showLock(dm->rooms[roomNumber - 1].lock);
}

void RoomScene::doRight()
{
    sound("sound/button1.wav");
    DataManager* dm = DataManager::getInstance();
    const int open = static_cast<int>(dm->openRooms.size());
    dm->roomPage = dm->roomPage >= open ? 1 : dm->roomPage + 1;
    LoadData();
    createBG();
    changeToy();
    showLock(dm->rooms[roomNumber - 1].lock);
    // Only the right arrow moves the tutorial on. It is then switched off, and the next hint is
    // started after createBG because that hint aims at the new bgSprite.
    if (dm->LoadTuto() == TutorialStep::NextRoom) {
        dm->SaveTuto(TutorialStep::ToyToRoom);
        btnRight->setEnabled(false);
        doTutoAni(TutorialStep::ToyToRoom);
    }
}

void RoomScene::clearPopupLayer()
{
    // The share frame stays: a popup closed or a message shown mid-share must not pull it out of the picture.
    std::vector<Node*> gone;
    // The children to remove are gathered first, since removing one while walking the layer's own
    // list would change that list under the loop.
    for (Node* child : popupLayer->getChildren())
        if (child != shareFrame) gone.push_back(child);
    for (Node* child : gone) child->removeFromParent();
}

void RoomScene::showMessage(const std::string& text)
{
    // A message takes the popup layer to itself: a tutorial hand or an earlier message goes.
    clearPopupLayer();
    Label* message = Label::createWithTTF(text, GameData::getUIFont(), 50);
    message->setTextColor(kBlack);
    message->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    popupLayer->addChild(message, 3);
    message->runAction(Sequence::create(DelayTime::create(1.0f), RemoveSelf::create(), nullptr));
}

// Shows one hand at a time, as the popup layer is cleared first. A step without a hint here ends
// in the default case, which removes the new hand, so such a call only clears the layer.
void RoomScene::doTutoAni(TutorialStep step)
{
    const float w = visibleSize.width, h = visibleSize.height;
    clearPopupLayer();
    Sprite* hand = picture("ui/tuto_touch1.png");
    popupLayer->addChild(hand, 0);

    auto press = [] {
        return Animate::create(Animation::create({"ui/tuto_touch1.png", "ui/tuto_touch2.png"}, 0.25f));
    };
    auto release = [] {
        return Animate::create(Animation::create({"ui/tuto_touch2.png", "ui/tuto_touch1.png"}, 0.25f));
    };
    // A drag hint: press at from, carry to to in 1 s, let go, jump back.
    auto dragHint = [&](const Vec2& from, const Vec2& to) {
        hand->setPosition(from);
        // One round takes about 2 s: 0.5 s for the two press frames, 1 s to carry, 0.5 s to let go
        // and 0.01 s to jump back.
        hand->runAction(RepeatForever::create(Sequence::create(press(), MoveTo::create(1.0f, to), release(),
                                                               MoveTo::create(0.01f, from), nullptr)));
    };
    auto tapHint = [&](const Vec2& at) {
        hand->setPosition(at);
        hand->runAction(RepeatForever::create(press()));
    };

    switch (step) {
    case TutorialStep::ToyToBox: {
        const Vec2 from = roomToySprites[0]->getPosition() - Vec2(0, 50);
        const Vec2 to(boxToySprites[0]->getPositionX(), boxToySprites[1]->getPositionY() - 50);
        dragHint(from, to);
        break;
    }
    // The right arrow sits at (w - 36, h / 2 + 44), so the hand is placed 10 to its left and 100
    // below it. If the arrow moves, this has to follow.
    case TutorialStep::NextRoom: tapHint(Vec2(w - 46, h / 2 - 56)); break;
    case TutorialStep::ToyToRoom:
        dragHint(boxToySprites[0]->getPosition() - Vec2(0, 50), bgSprite->getPosition() - Vec2(0, 50));
        break;
    case TutorialStep::LeaveRooms: tapHint(btnBack->getPosition() - Vec2(0, 100)); break;
    default: hand->removeFromParent(); break;
    }
}

// ---- leaving ----

void RoomScene::doClose()
{
    // With the toy info open, back closes only the popup, and a second press leaves the room.
    if (popupMode == 1) {
        closeInfo();
        return;
    }
    // Guards against a second press, from the button or the back key, saving and replacing the
    // scene twice while the first is under way.
    if (_leaving) return;
    _leaving = true;
    sound("sound/button1.wav");
    uiMenu->setEnabled(false);
    DataManager* dm = DataManager::getInstance();
    dm->SaveData();
    if (dm->LoadTuto() == TutorialStep::LeaveRooms) dm->SaveTuto(TutorialStep::SwipeCarousel);
    Director::getInstance()->replaceScene(MainScene::createScene);
}

void RoomScene::onKeyReleased(int keyCode, Event*)
{
    // The back key waits while a share is hiding the room, as the menu does.
    if (keyCode != kBackKey || sharing) return;
    doClose();
}

void RoomScene::onEnter()
{
    LayerColor::onEnter();
    // Each entry makes a new token, because onExit drops the old one.
    _alive = std::make_shared<bool>(true);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();

    // On the layer itself, so it ranks behind every toy sprite and the menu: it hears what they leave.
    auto* touches = EventListenerTouchOneByOne::forHandler(this, true, &RoomScene::onTouchBegan,
                                                           &RoomScene::onTouchMoved, &RoomScene::onTouchEnded);
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    _touchListener = touches;

    // These two listeners are patterns and are not registered themselves. A listener can be
    // registered only once, so each toy sprite gets its own clone. The patterns are kept by
    // retain, and a later entry reuses them.
    if (!roomToyListener) {
        roomToyListener = EventListenerTouchOneByOne::forHandler(this, true, &RoomScene::onRoomToyBegan,
                                                                 &RoomScene::onRoomToyMoved, &RoomScene::onRoomToyEnded,
                                                                 &RoomScene::onRoomToyEnded);
        roomToyListener->retain();
    }
    if (!boxToyListener) {
        boxToyListener = EventListenerTouchOneByOne::forHandler(this, true, &RoomScene::onBoxToyBegan,
                                                                &RoomScene::onBoxToyMoved, &RoomScene::onBoxToyEnded,
                                                                &RoomScene::onBoxToyEnded);
        boxToyListener->retain();
    }
    for (Sprite* toy : roomToySprites)
        if (toy) dispatcher->addEventListenerWithSceneGraphPriority(roomToyListener->clone(), toy);
    for (Sprite* toy : boxToySprites)
        if (toy) dispatcher->addEventListenerWithSceneGraphPriority(boxToyListener->clone(), toy);
}

void RoomScene::onExit()
{
    // A capture still in flight finds the token gone and leaves the freed layers alone.
    _alive.reset();
    if (_touchListener) Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
    _touchListener = nullptr;
    Director::getInstance()->purgeCachedData();
    // The tick uses the labels and sprites without checking for null, so it has to be stopped
    // before those pointers are cleared below.
    unscheduleAllCallbacks();
    stopAllActions();
    LayerColor::onExit();
    removeAllChildren();
    // removeAllChildren may have freed all of these nodes, so the plain pointers are cleared to
    // keep later code from reaching them.
    bgLayer = uiLayer = toyLayer = popupLayer = nullptr;
    bgSprite = roomSprite = boxSprite = shareFrame = lockKnob = lockTrack = nullptr;
    for (Sprite*& s : roomToySprites) s = nullptr;
    for (Sprite*& s : boxToySprites) s = nullptr;
    btnBack = btnShare = btnLeft = btnRight = nullptr;
    goldLabel = cubeLabel = spaceLabel = nullptr;
    uiMenu = infoMenu = nullptr;
    // These entries hold counted references, which would keep the hidden interface nodes alive
    // after the layers are gone.
    _hiddenUi.clear();
}
