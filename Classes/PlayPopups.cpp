// Play's small popups and signs: the gold-less and full-collection popups, the punch warning and the hands of
// the play tutorial.
#include "PlayPopups.h"

#include <utility>

#include "DataManager.h"
#include "GameData.h"
#include "HostBridge.h"
#include "PlayHud.h"
#include "SceneKit.h"
#include "SoundManager.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

using namespace engine;
using namespace kit;

namespace {
// Each popup builder here empties the popup layer, has the stage's popup open a fresh panel, and
// hangs buttons on it that call back into this object, its actions or the stage's close. The
// layers, popup and actions come from place, so that call must precede the others. Buying gold
// works on the shared DataManager, while the full collection and the punch warning write to the
// round they are given. The warning and tutorial signs use no panel: they put sprites on their own
// layers and leave their timing to scene actions.
const Color4B kBlack(0, 0, 0, 255);
}

void PlayPopups::place(const PlayStage& stage, const Actions& actions)
{
    _stage = stage;
    _actions = actions;
}

// ---- not enough gold ----

// The offers end before their buttons, which stand 194 right of the centre.
constexpr float kGoldOfferWidth = 220;

// Both offers are always shown; only the cube purchase can start out disabled. That is decided
// once, as the panel is built, so doGoldLess checks the price again when the button is pressed.
void PlayPopups::createGoldLessPop()
{
    DataManager* dm = DataManager::getInstance();
    _stage.popupLayer->removeAllChildren();
    Sprite* panel = _stage.popup->open(langPath("black_moregolds.png"), 1.0f);
    Size size = panel->getContentSize();
    float cx = size.width / 2, cy = size.height / 2;

    auto* buy = MenuItemImage::create("ui/btn_costcash100.png", "ui/btn_costcash100_pushed.png",
                                      "ui/btn_costcash100_off.png", [this](Ref*) { doGoldLess(1); });
    buy->setPosition(cx + popup::kGoldOfferX, cy + popup::kOfferY);
    // The same limit as in doGoldLess: 999 cubes turn the button off, 1000 leave it on.
    if (dm->cube <= 999) buy->setEnabled(false);
    MenuItemImage* video = langButton("btn_costad", [this] { doGoldLess(2); });
    video->setPosition(cx + popup::kGoldOfferX, cy - popup::kOfferY);
    MenuItemImage* done = langButton("btn_done", [this] { _stage.close(); });
    done->setPosition(cx, cy + popup::kOfferCloseY);
    Menu* menu = Menu::create(buy, video, done, nullptr);
    menu->setPosition(Vec2(0, 0));
    panel->addChild(menu, 1);

    // Each offer's text, left-aligned in its row and kept short of the row's button.
    for (const auto& [text, y] : {std::pair{"BUY 500 GOLDs", popup::kBuyGoldTextY},
                                  std::pair{"FREE 100 GOLDs", popup::kFreeGoldTextY}}) {
        Label* offer = Label::createWithTTF(text, GameData::getUIFont(), 50);
        // Anchored at its left middle, so both texts start at the same x however wide they are,
        // and fitWidth only has to limit how far right they reach.
        offer->setAnchorPoint(Vec2(0, 0.5f));
        offer->setTextColor(kBlack);
        offer->setPosition(cx + popup::kGoldTextX, cy + y);
        fitWidth(offer, kGoldOfferWidth);
        panel->addChild(offer, 1);
    }
}

// Any choice but 1 or 2 only plays the click. A purchase with too few cubes returns early and
// leaves the popup open, so the player can still take the video.
void PlayPopups::doGoldLess(int choice)
{
    DataManager* dm = DataManager::getInstance();
    sound("sound/button1.wav");
    if (choice == 1) {
        if (dm->cube < 1000) return;
        sound("sound/getcoin.wav");
        // With 1500 cubes, 500 are left and saved, and the counter is redrawn from that new value.
        // The 500 gold is added to pendingGold, on top of whatever is already waiting there.
        dm->cube -= 1000;
        dm->SaveCube();
        dm->pendingGold += 500;
        _stage.hud->showCube(dm->cube);
        _stage.close();
    } else if (choice == 2) {
        // Without a host there is no video to watch (and asking would only mute the music for good).
        if (HostBridge::installed()) {
            // The kind is set before the ad is asked for, so it is already in place however soon
            // the ad reports back.
            dm->adRewardKind = 3;
            dm->ShowUnityAd();
        }
        // The popup closes with or without a host, so the player is never held here by a video
        // that cannot play.
        _stage.close();
    }
}

// ---- collection full ----

void PlayPopups::doInvenFull(PlayRound& round)
{
    // The round changes state here, since createInvenFull only builds the panel and knows nothing
    // of the round.
    round.playState = PlayState::CollectionFull;
    sound("sound/popup.wav");
    createInvenFull();
}

void PlayPopups::createInvenFull()
{
    _stage.popupLayer->removeAllChildren();
    Sprite* panel = _stage.popup->open(langPath("popup_full.png"), 1.0f);
    Size size = panel->getContentSize();
    float cx = size.width / 2, cy = size.height / 2;

    MenuItemImage* done = langButton("btn_done", [this] { _stage.close(); });
    done->setPosition(cx, cy + popup::kOfferCloseY);
    // This button and the next do not close the popup themselves; leaving is entirely up to the
    // actions given to place.
    MenuItemImage* shop = langButton("btn_go", [this] { _actions.goShop(); });
    shop->setPosition(cx + popup::kFullOfferX, cy + popup::kOfferY);
    MenuItemImage* room = langButton("btn_go", [this] { _actions.goCollection(); });
    room->setPosition(cx + popup::kFullOfferX, cy - popup::kOfferY);
    Menu* menu = Menu::create(done, shop, room, nullptr);
    menu->setPosition(Vec2(0, 0));
    panel->addChild(menu, 1);

    const int lang = GameData::getLang();
    for (const popup::FullLine& line : popup::kFullLines) {
        // Only English has a size per line; the other languages share one. This size is a font
        // size and hides the panel's Size of the same name inside the loop.
        const float size = lang == LANG_ENGLISH ? line.englishSize : popup::kFullTextSize;
        Label* text = Label::createWithTTF(GameData::inLanguage(line.text), GameData::getFont(), size);
        text->setAnchorPoint(Vec2(0, 0.5f));
        text->setTextColor(kBlack);
        text->setPosition(cx + popup::kFullTextX, cy + line.y);
        panel->addChild(text, 2);
    }
}

// ---- punch warning ----

void PlayPopups::doWaringEFF(PlayRound& round, Sprite* machine)
{
    const float w = _stage.visibleSize.width, h = _stage.visibleSize.height;
    sound("sound/error.wav");
    // The round outlives the scene's actions, which stop when play ends.
    PlayRound* warned = &round;
    // The 3 s here set the length of the whole warning. The machine's tint takes 3 x (0.5 + 0.5) s
    // and the button flashes 6 x 2 x 0.25 s, so all end together; change one and the others must
    // follow.
    _stage.stage->runAction(Sequence::create(DelayTime::create(3.0f),
                                              CallFunc::create([this, warned] { doWarningAfter(*warned); }), nullptr));
    if (machine) {
        // Each round ends on full white, which is no tint, so the machine gets its own colours
        // back.
        machine->runAction(Repeat::create(
            Sequence::create(TintTo::create(0.5f, 255, 0, 0), TintTo::create(0.5f, 255, 255, 255), nullptr), 3));
    }
    struct Flash {
        Vec2 at;
        const char* first;
        const char* second;
    };
    // The middle button starts on its pushed picture, so it blinks in the opposite phase to the
    // outer two.
    const Flash flashes[] = {
        {Vec2(w / 2 - 187, h / 2 - 447), "ui/btn_left.png", "ui/btn_left_pushed.png"},
        {Vec2(w / 2, h / 2 - 447), "ui/btn_right_pushed.png", "ui/btn_right.png"},
        {Vec2(w / 2 + 187, h / 2 - 447), "ui/btn_down.png", "ui/btn_down_pushed.png"},
    };
    for (const Flash& f : flashes) {
        Sprite* s = picture(f.first);
        s->setPosition(f.at);
        _stage.effects->addChild(s, 1);
        Animation* frames = Animation::create({f.first, f.second}, 0.25f, 6);
        s->runAction(Sequence::create(Animate::create(frames), RemoveSelf::create(), nullptr));
    }
}

// Both fields are cleared together: the cooldown frees the punch and the flag ends the warning.
void PlayPopups::doWarningAfter(PlayRound& round)
{
    round.punchCooldown = 0;
    round.warningShown = false;
}

// ---- tutorial ----

void PlayPopups::pointHand(const Vec2& at)
{
    Sprite* s = picture("ui/tuto_touch1.png");
    s->setPosition(at);
    _stage.tutorial->addChild(s, 0);
    // Down 20 and up 20 cancel out, so the hand never drifts. It bobs until doTutoAni clears the
    // layer.
    s->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.25f, Vec2(0, -20)), MoveBy::create(0.25f, Vec2(0, 20)), nullptr)));
}

void PlayPopups::doTutoAni(PlayState state)
{
    const float w = _stage.visibleSize.width, h = _stage.visibleSize.height;
    // Cleared before the switch, so a state without hands simply takes the old ones away.
    _stage.tutorial->removeAllChildren();
    switch (state) {
    case PlayState::TutorialMove:
        // The hands sit 100 below the centres of the buttons that doWaringEFF flashes: left and
        // right here, down for FreeDrop.
        pointHand(Vec2(w / 2 - 187, h / 2 - 447 - 100));
        pointHand(Vec2(w / 2, h / 2 - 447 - 100));
        break;
    case PlayState::FreeDrop: pointHand(Vec2(w / 2 + 187, h / 2 - 447 - 100)); break;
    case PlayState::TutorialLeave: pointHand(Vec2(w / 2 - 278, h / 2 + 506 - 100)); break;
    default: break;
    }
}

void PlayPopups::doTutoAni(TutorialStep step, const Node* craneBody)
{
    _stage.tutorial->removeAllChildren();
    // The crane's position is used unconverted, so its parent and the tutorial layer must share
    // the same coordinates. Without a crane the layer just stays empty.
    if (step == TutorialStep::ChangeCrane && craneBody) pointHand(craneBody->getPosition() - Vec2(0, 300));
}
