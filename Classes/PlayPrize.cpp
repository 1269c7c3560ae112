// The prize popups of play: the chain of caught toys, each stored as its popup opens, and the bonus room of a
// completed machine.
#include "PlayPrize.h"

#include "DataManager.h"
#include "GameData.h"
#include "GameSharing.h"
#include "PlayHud.h"
#include "SceneKit.h"
#include "TextFormat.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

using namespace engine;
using namespace kit;

namespace {
// Caught toys are worked off one per call: createGetToyPop takes the first from the round, stores
// it through DataManager, and lets the stored result (0, 1 or 2) choose the effects and the note.
// Cubes won are not added to the player's balance here; they are left in the round, as
// duplicateCubes or pendingCubes. Delayed steps run as scene actions that hold a pointer to the
// round, so the round must live longer than they do. The stage from place is needed by every
// popup. The bonus room is a separate popup that also counts completed machines and unlocks
// achievements.
const Color4B kBlack(0, 0, 0, 255);
} // namespace

// The stage runs the delay, so closing a panel does not cancel it, but stopping the stage's
// actions does, and then fn is not called.
void PlayPrize::after(float seconds, const std::function<void()>& fn)
{
    _stage.stage->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(fn), nullptr));
}

// ---- a caught toy ----

bool PlayPrize::createGetToyPop(PlayRound& round)
{
    DataManager* dm = DataManager::getInstance();
    _stage.popupLayer->removeAllChildren();
    log("Toynum : %d", static_cast<int>(round.caughtToys.size()));

    // The end of the chain: the layer is already cleared, and letting go of the button makes later
    // tests of btnPrizeDone find null instead of the last popup's button.
    if (round.caughtToys.empty()) {
        btnPrizeDone.reset();
        return false;
    }

    // Removed from the list at once, so the next call goes on with the following toy: a catch of 4
    // and 9 shows 4, then 9, then returns false.
    int t = round.caughtToys.front();
    round.caughtToys.erase(round.caughtToys.begin());
    // Null for a number without a row; the popup then shows an empty name and 0 Cubes.
    const stToyData* row = GameData::toy(t);
    // Cleared for the new toy, so the previous duplicate's value must have been collected before
    // this call. createCube sets it again if this toy is a duplicate too.
    round.duplicateCubes = 0;

    Sprite* panel = _stage.popup->open("ui/black_won.png", 1.0f);
    Size size = panel->getContentSize();
    float cx = size.width / 2, cy = size.height / 2;

    addTitle(panel, "title_get.png", 0);
    Sprite* toyPicture = picture(TextFormat("toy/%d.png", t));
    showLarge(toyPicture, Vec2(cx, cy + popup::kPrizeWindowY));
    panel->addChild(toyPicture, 1);
    Sprite* plate = picture("ui/prize_plate.png");
    plate->setPosition(cx, cy + popup::kPrizePlateY);
    panel->addChild(plate, 1);
    Label* name = Label::createWithTTF(row ? GameData::nameOf(*row) : "", GameData::getFont(), 30);
    name->setTextColor(kBlack);
    name->setPosition(cx, cy + popup::kFirstLineY);
    panel->addChild(name, 1);
    Label* value = Label::createWithTTF(TextFormat("%d Cubes", row ? row->cubeValue : 0), GameData::getFont(), 30);
    value->setTextColor(kBlack);
    value->setPosition(cx, cy + popup::kSecondLineY);
    panel->addChild(value, 1);
    btnPrizeDone = langButton("btn_done", [this] { _stage.close(); });
    btnPrizeDone->setPosition(cx, cy + popup::kCloseY);
    Menu* menu = Menu::create(btnPrizeDone.get(), nullptr);
    menu->setPosition(Vec2(0, 0));
    panel->addChild(menu, 1);

    // Stored at once with its counters in one transaction, so a crash during the popups loses no catch and
    // never counts one that is not stored.
    int r = dm->StoreCatch(t);
    if (r == 1) {
        // Compared for equality, so a milestone unlocks only on the catch that lands exactly on
        // it: a count of 50 gives achievement 2. Only new toys get here, as a duplicate would test
        // an unchanged count again.
        static const int milestones[] = {3, 10, 50, 100, 200};
        for (int i = 0; i < 5; ++i)
            if (dm->gcCollector == milestones[i]) GameSharing::UnlockAchivement(i);
    }

    if (t == round.specialToy) showSpecialReward(round, panel);

    // The label goes along because it is animated, and for a duplicate its action chain also
    // starts the cubes.
    doGetToyAfter(round, r, t, name);
    noteWhatBecameOf(panel, r);

    // Any caught toy counts at this step, whatever StoreCatch answered.
    if (dm->LoadTuto() == TutorialStep::CatchAndLeave) round.tutorialWins += 1;
    return true;
}

void PlayPrize::showSpecialReward(PlayRound& round, Sprite* panel)
{
    const float w = _stage.visibleSize.width, h = _stage.visibleSize.height;
    const Size size = panel->getContentSize();
    const float cx = size.width / 2, cy = size.height / 2;
    // Cleared at once, so another toy of the same number in this catch earns no second bonus. The
    // flag beside it marks the payment as still owed until doSpecialToyAfter settles it.
    round.specialToy = 0;
    round.specialRewardDue = true;
    Sprite* reward = picture(langPath("specialreward.png"));
    reward->setPosition(cx + popup::kBonusBadgeX, cy + popup::kBonusBadgeY);
    // Starts hidden at five times its size, appears at 0.5 s and has shrunk into place at 1 s,
    // just as the first cube shows.
    reward->setScale(5);
    reward->setVisible(false);
    panel->addChild(reward, 6);
    reward->runAction(Sequence::create(DelayTime::create(0.5f), Show::create(),
                                       EaseBackIn::create(ScaleTo::create(0.5f, 1)), nullptr));
    // The cubes fly over the stage, not the panel, so their places are counted from the screen's
    // centre and they can reach the counter outside the popup.
    Vec2 target = _stage.hud->cubeTarget();
    for (int k = 0; k < 6; ++k) {
        Sprite* cube = picture("ui/cube.png");
        int x = Random::integer(-100, 100);
        int y = Random::integer(-100, 100);
        // They burst from the badge.
        cube->setPosition(w / 2 + popup::kBonusBadgeX + static_cast<float>(x),
                          h / 2 + popup::kBonusBadgeY + static_cast<float>(y));
        cube->setVisible(false);
        _stage.stage->addChild(cube, 6);
        BezierConfig curve;
        curve.endPosition = target;
        // Odd cubes swing through the left and middle of the screen, even ones along its right
        // edge, so they arrive in two streams.
        if (k % 2 == 1) {
            curve.controlPoint_1 = Vec2(0.25f * w, 0.75f * h);
            curve.controlPoint_2 = Vec2(0.5f * w, 0.25f * h);
        } else {
            curve.controlPoint_1 = Vec2(w, h);
            curve.controlPoint_2 = Vec2(w, h / 2);
        }
        // Cube 0 appears at 1 s and lands at 2 s; cube 5 appears at 1.25 s and lands at 2.25 s.
        // Each removes itself on landing.
        cube->runAction(Sequence::create(DelayTime::create(static_cast<float>(k) * 0.05f + 1), Show::create(),
                                         Spawn::create(BezierTo::create(1, curve), ScaleTo::create(1, 0.1f), nullptr),
                                         RemoveSelf::create(), nullptr));
    }
    // The round outlives the scene's actions, which stop when play ends.
    PlayRound* paid = &round;
    // Two seconds, so the bonus is paid as the first cube lands.
    after(2.0f, [this, paid] { doSpecialToyAfter(*paid); });
}

// A toy that found no place (result 0) gets no count, sound or stars. For the others the timings
// are tied together: the name has popped in by 1 s, which is when a duplicate's name starts to
// shake.
void PlayPrize::doGetToyAfter(PlayRound& round, int result, int toyNumber, Label* nameLabel)
{
    if (result != 1 && result != 2) return;
    const float w = _stage.visibleSize.width, h = _stage.visibleSize.height;
    DataManager* dm = DataManager::getInstance();
    round.prizeCount += 1;
    dm->playCounter += 1;
    sound("sound/get.wav");
    // Stays set for a new toy; for a duplicate createCube clears it when the cubes burst out.
    round.prizeStars = true;

    nameLabel->setScale(0);
    nameLabel->runAction(Sequence::create(
        DelayTime::create(0.5f),
        EaseElasticOut::create(Sequence::create(ScaleTo::create(0.25f, 1.2f), ScaleTo::create(0.25f, 1), nullptr),
                               0.3f),
        nullptr));

    // A toy new to the collection says so; a duplicate turns into cubes below.
    if (result == 1 && _stage.popup->panel()) markNew(_stage.popup->panel());

    // Toy numbers start at 1, the array at 0.
    int grade = dm->toyInfo[toyNumber - 1].grade;
    for (int k = 0; k < grade; ++k) {
        Sprite* star = picture("ui/eff_rankstar.png");
        // Centres the row whatever the grade: three stars stand at -1, 0 and 1 pitches from the
        // middle, two at -0.5 and 0.5.
        star->setPosition(w / 2 + popup::kStarPitch * (static_cast<float>(k) - static_cast<float>(grade - 1) / 2),
                          h / 2 + popup::kStarsY);
        star->setScale(1.5f);
        star->setOpacity(0);
        _stage.popupLayer->addChild(star, 2);
        // The stars light up from left to right at 0.9 s, 1.0 s, 1.1 s and so on, each shrinking
        // from 1.5 to its normal size.
        star->runAction(Sequence::create(DelayTime::create((static_cast<float>(k) - 1) * 0.1f + 1),
                                         FadeIn::create(0.01f),
                                         EaseElasticOut::create(ScaleTo::create(0.2f, 1), 0.3f), nullptr));
    }

    if (result == 2) {
        // Off until createCube has run. The chain below lives on the name label, so closing the
        // panel early would stop it and the duplicate's value would never reach the round.
        if (btnPrizeDone) btnPrizeDone->setEnabled(false);
        // The four moves add up to zero, so 25 repeats shake the name without shifting it.
        auto* wobble = Sequence::create(MoveBy::create(0.01f, Vec2(5, 0)), MoveBy::create(0.01f, Vec2(-5, 0)),
                                        MoveBy::create(0.01f, Vec2(-5, 0)), MoveBy::create(0.01f, Vec2(5, 0)),
                                        nullptr);
        PlayRound* shown = &round;
        // The shake starts at 1 s and takes 25 x 0.04 s, the burst 0.1 s more, so the cubes come
        // and Done works again after about 2.1 s.
        nameLabel->runAction(Sequence::create(
            DelayTime::create(1), Repeat::create(wobble, 25),
            Spawn::create(ScaleTo::create(0.1f, 3), FadeOut::create(0.1f), nullptr),
            CallFunc::create([this, shown, toyNumber] { createCube(*shown, toyNumber); }), nullptr));
    }
}

void PlayPrize::doSpecialToyAfter(PlayRound& round)
{
    // The flag is cleared before paying, so a repeated call adds nothing: 10 pending cubes become
    // 40 and stay 40.
    if (!round.specialRewardDue) return;
    round.specialRewardDue = false;
    round.pendingCubes += 30;
}

// The member hides the kit function of the same name, hence the qualified call; without it the
// name would be looked up in this class only.
void PlayPrize::showLarge(Sprite* toyPicture, const Vec2& at)
{
    // The window over the panel's sunburst, above the grade's stars.
    kit::showLarge(toyPicture, Size(popup::kPrizeWindowW, popup::kPrizeWindowH), 4);
    toyPicture->setPosition(at);
}

void PlayPrize::noteWhatBecameOf(Sprite* panel, int stored)
{
    // Korean, Japanese, English: not stored for want of a place, new to the collection, a duplicate.
    static const char* const kNotes[3][3] = {
        {"놓을 자리가 없어요", "置く場所がありません", "No place left for it"},
        {"컬렉션에 추가했어요!", "コレクションに追加しました!", "Added to your collection!"},
        {"이미 있는 인형: 큐브로 바뀌어요", "持っている人形: キューブに変わります",
         "Already yours: it turns into cubes"},
    };
    const Size size = panel->getContentSize();
    // An answer outside 0 to 2 falls back to the first row instead of reading past the table.
    Label* note = Label::createWithTTF(GameData::inLanguage(kNotes[stored >= 0 && stored <= 2 ? stored : 0]),
                                       GameData::getUIFont(), 24);
    if (!note) return;
    // The name lets the note be found among the panel's children.
    note->setName("prize-note");
    note->setTextColor(stored == 1 ? Color4B(196, 84, 20, 255) : Color4B(110, 84, 58, 255));
    note->setPosition(size.width / 2, size.height / 2 + popup::kPrizeNoteY);
    fitWidth(note, 420);
    panel->addChild(note, 1);
}

void PlayPrize::markNew(Sprite* panel)
{
    const Size size = panel->getContentSize();
    Sprite* mark = picture(langPath("new.png"));
    mark->setPosition(size.width / 2 + popup::kNewMarkX, size.height / 2 + popup::kNewMarkY);
    mark->setRotation(12);
    // Scale 0 keeps the badge out of sight until its delay is over. As the panel's child it goes
    // when the panel goes.
    mark->setScale(0);
    panel->addChild(mark, 3);
    mark->runAction(Sequence::create(DelayTime::create(0.6f),
                                     EaseElasticOut::create(ScaleTo::create(0.5f, 1.2f), 0.3f), nullptr));
}

// Called at the end of the name's animation. An unknown toy is worth 0 and makes no cubes, but
// Done is still switched back on.
void PlayPrize::createCube(PlayRound& round, int toyNumber)
{
    const float w = _stage.visibleSize.width, h = _stage.visibleSize.height;
    sound("sound/change.WAV");
    if (btnPrizeDone) btnPrizeDone->setEnabled(true);
    round.prizeStars = false;
    const stToyData* row = GameData::toy(toyNumber);
    int v = row ? row->cubeValue : 0;
    round.duplicateCubes = v;
    // One big cube stands for five and a small one for one: a value of 13 makes 2 big and 3 small,
    // so 5 sprites instead of 13. The round keeps the full 13.
    int big = v / 5;
    int small = v - 5 * big;
    log("BigNum : %d", big);
    log("SmallNum : %d", small);
    for (int k = 0; k < big + small; ++k) {
        Sprite* cube = picture("ui/cube.png");
        int x = Random::integer(-200, 200);
        int y = Random::integer(-150, 150);
        cube->setPosition(w / 2 + static_cast<float>(x), h / 2 + 150 + static_cast<float>(y));
        cube->setScale(0);
        // The big cubes come first, one every 0.1 s, and only they make a sound. The tag keeps the
        // two sizes apart: 2 for big, 1 for small.
        bool isBig = k < big;
        cube->setTag(isBig ? 2 : 1);
        _stage.effects->addChild(cube, 3);
        // Both overshoot before they settle, big ones at full size and small ones at 0.3.
        auto* grow = isBig ? Sequence::create(ScaleTo::create(0.25f, 1.2f), ScaleTo::create(0.25f, 1), nullptr)
                           : Sequence::create(ScaleTo::create(0.25f, 0.5f), ScaleTo::create(0.25f, 0.3f), nullptr);
        if (isBig) {
            cube->runAction(Sequence::create(DelayTime::create(static_cast<float>(k) * 0.1f),
                                             CallFunc::create([] { sound("sound/cube.wav"); }),
                                             EaseElasticOut::create(grow, 0.3f), nullptr));
        } else {
            cube->runAction(Sequence::create(DelayTime::create(static_cast<float>(k) * 0.1f),
                                             EaseElasticOut::create(grow, 0.3f), nullptr));
        }
    }
}

// ---- a completed machine ----

void PlayPrize::createBaseBonus(PlayRound& round, int roomNumber)
{
    DataManager* dm = DataManager::getInstance();
    round.playState = PlayState::BonusRoom;
    sound("sound/reward.mp3");
    Sprite* panel = _stage.popup->open("ui/black_won.png", 1.0f);
    Size size = panel->getContentSize();
    float cx = size.width / 2, cy = size.height / 2;

    addTitle(panel, "title_getbase.png", 1);
    Sprite* room = picture(TextFormat("room/room%d.png", roomNumber));
    room->setPosition(cx, cy);
    // Hidden at first; after half a second it grows to 0.5 and then settles at 0.8 of its size.
    room->setScale(0);
    panel->addChild(room, 1);
    room->runAction(Sequence::create(
        DelayTime::create(0.5f),
        EaseElasticOut::create(Sequence::create(ScaleTo::create(0.25f, 0.5f), ScaleTo::create(0.25f, 0.8f), nullptr),
                               0.3f),
        nullptr));
    // Room numbers start at 1: room 3 shows room3.png and takes its name from rooms[2].
    Label* name = Label::createWithTTF(dm->rooms[roomNumber - 1].name, GameData::getFont(), 30);
    name->setTextColor(kBlack);
    name->setPosition(cx, cy + popup::kBonusRoomNameY);
    panel->addChild(name, 1);
    MenuItemImage* ok = langButton("btn_ok", [this] { _stage.close(); });
    ok->setPosition(cx, cy + popup::kBonusRoomCloseY);
    Menu* menu = Menu::create(ok, nullptr);
    menu->setPosition(Vec2(0, 0));
    panel->addChild(menu, 1);

    // Counted and saved as the popup is built, not when it is closed, so each call counts one more
    // completed machine.
    dm->gcComplete += 1;
    dm->SaveGameCenter();
    // These achievements follow the five for catches, hence 5 + i: the eighth completed machine is
    // index 3 and unlocks achievement 8.
    static const int milestones[] = {1, 3, 5, 8, 10};
    for (int i = 0; i < 5; ++i)
        if (dm->gcComplete == milestones[i]) GameSharing::UnlockAchivement(5 + i);
}
