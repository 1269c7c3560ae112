// The lobby's popups: the options (sound switches, game services, news page, cloud), the video boost question,
// the no-video notice, the quit question and the review request; and the title doors that cover the first lobby
// of a run until the player touches the screen.
#include "MainScene.h"

#include "DataManager.h"
#include "GameData.h"
#include "GameSharing.h"
#include "SceneKit.h"
#include "SoundManager.h"
#include "WebviewManager.h"

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

#include <algorithm>

using engine::Vec2;
using namespace kit;

namespace {

// The fixed texts of the notice and the exit question: Korean, Japanese, English.
const char* const kNoAdText[3] = {
    "현재 시청 가능한 광고가 없습니다.\n다음에 시도해 주세요.",
    "申し訳ありません。\n視聴可能な広告がありません。",
    "There are no ads to watch right now.\nPlease check again later.",
};
// Handed whole to GameData::inLanguage, like the texts above, so both arrays must keep three
// entries in the same language order.
const char* const kExitText[3] = {
    "정말 종료 하시겠습니까?",
    "本当に終了しますか?",
    "Are you sure you want to quit the app?",
};

} // namespace

// ---- options ----

void MainScene::doOption()
{
    // The openers in this file share one pattern: set the mode, switch the lobby's input off, then
    // build the popup. Input goes off before the popup is up, so no lobby button can be pressed
    // behind it.
    mode = MODE_OPTIONS;
    setLobbyInput(false);
    createOption();
    sound("sound/button1.wav");
}

// The handler is not told which picture is showing; it flips the stored flag itself. Picture and
// flag therefore stay in step only because the first state is taken from the flag. With offFlag 1
// the order is off, on: the switch starts on "off", a tap shows "on", and the handler turns the 1
// into 0. Returns null when a picture cannot be made.
engine::MenuItemToggle* MainScene::optionSwitch(const std::string& onPicture, const std::string& offPicture,
                                                int offFlag, void (MainScene::*handler)(), const Vec2& position)
{
    // Two buttons, each pushed showing the other picture; the first state shown is the stored one.
    engine::MenuItemImage* on = engine::MenuItemImage::create(onPicture, offPicture);
    engine::MenuItemImage* off = engine::MenuItemImage::create(offPicture, onPicture);
    if (!on || !off) {
        engine::logAt(engine::LogLevel::Error, "MainScene: switch %s could not be made", onPicture.c_str());
        return nullptr;
    }
    // Captures the scene as a plain pointer, so the switch must not outlive the scene. The member
    // pointer lets one helper serve all three switches.
    auto callback = [this, handler](engine::Ref*) { (this->*handler)(); };
    engine::MenuItemToggle* toggle = offFlag == 0
                                         ? engine::MenuItemToggle::createWithCallback(callback, on, off, nullptr)
                                         : engine::MenuItemToggle::createWithCallback(callback, off, on, nullptr);
    if (toggle) toggle->setPosition(position);
    return toggle;
}

// Builds the panel, then the switches, then a single menu holding every button. Positions are
// offsets from the panel's centre, and since the menu sits at (0, 0) of the panel, item positions
// are panel coordinates.
void MainScene::createOption()
{
    DataManager* dm = DataManager::getInstance();
    engine::Sprite* panel = titledPopup("ui/black_won.png", "title_options.png", 1, popup::kOptionsTitleY);
    const engine::Size size = panel->getContentSize();
    const float cx = size.width / 2, cy = size.height / 2;

    engine::Sprite* speaker = picture("ui/sound.png");
    speaker->setPosition(cx, cy + popup::kSpeakerY);
    panel->addChild(speaker, 1);

    bgmSwitch = optionSwitch("ui/btn_bgm_on.png", "ui/btn_bgm_off.png", dm->bgmOff, &MainScene::doBGM,
                             Vec2(cx + popup::switchX(0), cy + popup::kSwitchRowY));
    soundSwitch = optionSwitch("ui/btn_sfx_on.png", "ui/btn_sfx_off.png", dm->soundOff, &MainScene::doSound,
                               Vec2(cx + popup::switchX(1), cy + popup::kSwitchRowY));
    notiSwitch = optionSwitch(langPath("btn_noti_on.png"), langPath("btn_noti_off.png"), dm->notiOff,
                              &MainScene::doNoti, Vec2(cx + popup::switchX(2), cy + popup::kSwitchRowY));
    // The casts give the braced list one common element type, without which the loop would not
    // compile. Items that could not be made arrive as null and are dropped here, so a missing
    // picture costs one button and not the whole menu.
    std::vector<engine::MenuItem*> items;
    for (engine::MenuItem* item :
         {static_cast<engine::MenuItem*>(bgmSwitch), static_cast<engine::MenuItem*>(soundSwitch),
          static_cast<engine::MenuItem*>(notiSwitch),
          static_cast<engine::MenuItem*>(langButton(
              "btn_achievements", [this] { doGameCenterA(); }, Vec2(cx - popup::kPairX, cy + popup::kHostPairY))),
          static_cast<engine::MenuItem*>(langButton(
              "btn_leaderboards", [this] { doGameCenterL(); }, Vec2(cx + popup::kPairX, cy + popup::kHostPairY))),
          static_cast<engine::MenuItem*>(button(
              "ui/btn_more.png", "ui/btn_more_pushed.png", [this] { doMoreGame(); },
              Vec2(cx + popup::switchX(3), cy + popup::kSwitchRowY))),
          static_cast<engine::MenuItem*>(langButton(
              "btn_done", [this] { doClose(); }, Vec2(cx, cy + popup::kOptionsCloseY))),
          static_cast<engine::MenuItem*>(button(
              "ui/btn_save.png", "ui/btn_save_pushed.png", [this] { doCloudSave(); },
              Vec2(cx - popup::kPairX, cy + popup::kCloudPairY))),
          static_cast<engine::MenuItem*>(button(
              "ui/btn_load.png", "ui/btn_load_pushed.png", [this] { doCloudLoad(); },
              Vec2(cx + popup::kPairX, cy + popup::kCloudPairY)))})
        if (item) items.push_back(item);
    optionMenu = engine::Menu::createWithArray(items);
    if (optionMenu) {
        optionMenu->setPosition(0, 0);
        panel->addChild(optionMenu, 1);
    }
}

void MainScene::doBGM()
{
    DataManager* dm = DataManager::getInstance();
    // The flag has to change before PlayBGM is called, because that call acts on the new state.
    // Saving comes last and stores the same value.
    dm->bgmOff = dm->bgmOff == 0 ? 1 : 0;
    // Stops the music when it was just switched off, starts the lobby's when switched on.
    SoundManager::getInstance()->PlayBGM("sound/bgm1.mp3");
    dm->SaveBGM();
}

void MainScene::doSound()
{
    DataManager* dm = DataManager::getInstance();
    // The two branches differ only in the click: it must come after the flag is back to 0,
    // otherwise it would be asked for while effects are still off.
    if (dm->soundOff == 0) {
        dm->soundOff = 1;
    } else {
        dm->soundOff = 0;
        sound("sound/button1.wav");  // heard only when effects come back on
    }
    dm->SaveSOUND();
}

void MainScene::doNoti()
{
    // Read when the app goes to the background and the coins-full notification would be scheduled.
    DataManager* dm = DataManager::getInstance();
    dm->notiOff = dm->notiOff == 0 ? 1 : 0;
    dm->SaveNOTI();
}

void MainScene::doGameCenterA()
{
    sound("sound/button1.wav");
    GameSharing::ShowAchievementsUI();
}

void MainScene::doGameCenterL()
{
    sound("sound/button1.wav");
    DataManager* dm = DataManager::getInstance();
    // The three counts are submitted before the board is opened, so that what the player sees can
    // already include them. The numbers 0, 1 and 2 tie each count to its board and must keep this
    // pairing.
    GameSharing::SubmitScore(dm->gcCollector, 0);
    GameSharing::SubmitScore(dm->gcComplete, 1);
    GameSharing::SubmitScore(dm->gcCatcher, 2);
    GameSharing::ShowLeaderboards(0);
}

void MainScene::doMoreGame()
{
    sound("sound/button1.wav");
    // The page is opened only if the scene has a web view; without one the button just clicks.
    if (webview) webview->openWebview();
}

void MainScene::doCloudSave() { GameSharing::CloudSave(); }
void MainScene::doCloudLoad() { GameSharing::CloudLoad(); }

// ---- the video boost ----

void MainScene::doAD()
{
    sound("sound/popup.wav");
    // The question only asks. Whether a video can be shown is checked in doADView, after the
    // player has said yes.
    mode = MODE_AD_QUESTION;
    setLobbyInput(false);
    createAD();
}

void MainScene::createAD()
{
    const ConfirmButton no{"btn_no.png", &MainScene::doClose};
    const ConfirmButton yes{"btn_yes.png", &MainScene::doADView};
    createConfirm(GameData::label(GameData::kMsgVideoCoinBoost), 1.0f, &no, &yes, nullptr);
}

void MainScene::doADView()
{
    // The question is closed first. Done later, the close would act on the notice opened below,
    // and on the mode and input lock that go with it.
    doClose();
    DataManager* dm = DataManager::getInstance();
    // The answer is read from adAvailable and not from the call, so the check must come directly
    // before the test.
    dm->CanShowAd();
    if (dm->adAvailable == 1) {
        // What the host's video-completed callback grants; the tick then shows the boost.
        dm->adRewardKind = 1;
        // The reward kind must be set before this call, since the completion callback relies on it
        // and may come at any time afterwards.
        dm->ShowUnityAd();
    } else {
        mode = MODE_NO_AD;
        setLobbyInput(false);
        createNoAD();
    }
}

// ---- the confirmation frame ----

void MainScene::createConfirm(const std::string& message, float growSeconds, const ConfirmButton* left,
                              const ConfirmButton* right, const ConfirmButton* single)
{
    // Shared by all the yes/no questions and the one-button notice. Callers pass either left and
    // right or only single; a null button is skipped, so the frame itself does not care which form
    // it gets.
    engine::Sprite* panel = openPopup(langPath("popup_confirm.png"), growSeconds);
    const engine::Size size = panel->getContentSize();
    const float cx = size.width / 2, cy = size.height / 2;

    if (engine::Label* text = engine::Label::createWithTTF(message, GameData::getFont(), 30, engine::Size(),
                                                          engine::TextHAlignment::CENTER,
                                                          engine::TextVAlignment::CENTER)) {
        text->setTextColor(engine::Color4B(0, 0, 0, 255));
        text->setPosition(cx, cy);
        // Inside the panel's white plate (460 x 250) with a margin, however long the message is.
        const engine::Size room(420, 220), used = text->getContentSize();
        // Shrinks the text to fit but never enlarges it, because 1.0 is among the candidates. A
        // text of 600 x 200 gives min(1, 0.7, 1.1) = 0.7 and ends up 420 x 140. The size test
        // keeps an empty text from dividing by zero.
        if (used.width > 0 && used.height > 0)
            text->setScale(std::min({1.0f, room.width / used.width, room.height / used.height}));
        panel->addChild(text);
    }

    std::vector<engine::MenuItem*> items;
    auto add = [&](const ConfirmButton* b, float x) {
        if (!b) return;
        // The pushed picture's name is derived: "btn_no.png" loses its last 4 characters and
        // becomes "btn_no_pushed.png". Image names must therefore end in a four-character
        // extension, and the pushed picture must exist under that name.
        const std::string pushed = b->image.substr(0, b->image.size() - 4) + "_pushed.png";
        // The handler is copied into the callback. The ConfirmButton is a local of the calling
        // method and is gone long before the player presses, so capturing the pointer b would
        // leave it dangling.
        auto press = [this, handler = b->handler] { (this->*handler)(); };
        if (engine::MenuItemImage* item =
                button(langPath(b->image), langPath(pushed), press, Vec2(x, cy + popup::kAnswerY)))
            items.push_back(item);
    };
    add(left, cx - popup::kAnswerX);
    add(right, cx + popup::kAnswerX);
    add(single, cx);
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        panel->addChild(menu);
    }
}

void MainScene::createNoAD()
{
    const ConfirmButton ok{"btn_ok.png", &MainScene::doClose};
    createConfirm(GameData::inLanguage(kNoAdText), 1.0f, nullptr, nullptr, &ok);
}

void MainScene::doEXIT()
{
    // Same steps as the other openers; only the sound comes last. Nothing ends here: the app is
    // closed from GameEnd, which the yes button calls.
    mode = MODE_EXIT;
    setLobbyInput(false);
    createEXIT();
    sound("sound/button1.wav");
}

void MainScene::createEXIT()
{
    const ConfirmButton no{"btn_no.png", &MainScene::doClose};
    const ConfirmButton yes{"btn_yes.png", &MainScene::GameEnd};
    createConfirm(GameData::inLanguage(kExitText), 1.0f, &no, &yes, nullptr);
}

void MainScene::GameEnd() { engine::Director::getInstance()->end(); }

void MainScene::doReview()
{
    sound("sound/popup.wav");
    mode = MODE_REVIEW;
    setLobbyInput(false);
    createReview();
}

void MainScene::createReview()
{
    const ConfirmButton no{"btn_no.png", &MainScene::doClose};
    const ConfirmButton yes{"btn_yes.png", &MainScene::doReviewOK};
    createConfirm(GameData::label(GameData::kMsgFeedbackRequest), 0.5f, &no, &yes, nullptr);
}

void MainScene::doReviewOK()
{
    DataManager* dm = DataManager::getInstance();
    // The mark is stored before the rating page is asked for, so it is kept even if the app is
    // closed while the player is away. Answering no goes straight to doClose and leaves the mark
    // as it was.
    dm->reviewDone = 1;
    dm->SaveReview();
    GameSharing::ShowRate();
    doClose();
}

// ---- the title doors ----

void MainScene::createTitle()
{
    // Only state 3 gets the doors. doMoveTT sets the state to 0, so a lobby built later in the run
    // starts open unless something sets it to 3 again.
    if (DataManager::getInstance()->lobbyState != 3) return;
    mode = MODE_TITLE;
    setLobbyInput(false);
    const float w = visibleSize.width, h = visibleSize.height;

    titleParts.rightDoor = picture("ui/door_right.png");
    titleParts.rightDoorLine = picture("ui/door_rightline.png");
    titleParts.leftDoor = picture("ui/door_left.png");
    titleParts.leftDoorLine = picture("ui/door_leftline.png");
    titleParts.doorFrame = picture(langPath("door.png"));
    titleParts.titleLine = picture("ui/title_line.png");
    titleParts.title = picture(langPath("title.png"));
    // The array's order is the drawing order: each index becomes the z value, 0 for the right door
    // up to 6 for the title. The coin animation is added later at 7, above them all. A new part
    // needs the loop's count raised and the animation moved up.
    engine::Sprite* parts[] = {titleParts.rightDoor, titleParts.rightDoorLine, titleParts.leftDoor,
                               titleParts.leftDoorLine, titleParts.doorFrame, titleParts.titleLine, titleParts.title};
    for (int z = 0; z < 7; ++z) topLayer->addChild(parts[z], z);

    const Vec2 titleAt(w / 2, h / 2 + 188);
    titleParts.title->setPosition(titleAt);
    titleParts.doorFrame->setPosition(w / 2, h / 2 - 283);
    titleParts.rightDoor->setPosition(w / 2 + 238, h / 2);
    titleParts.rightDoorLine->setPosition(w / 2 + 238, h / 2);
    titleParts.leftDoor->setPosition(w / 2 - 181, h / 2);
    titleParts.leftDoorLine->setPosition(w / 2 - 181, h / 2);
    // Anchored at its bottom centre, the line rises from the title's position, and the title, one
    // z higher, covers its lower end.
    titleParts.titleLine->setAnchorPoint(Vec2(0.5f, 0.0f));
    titleParts.titleLine->setPosition(titleAt);

    // One random colour for both door lines, new each time the doors are built. The range 0 to 255
    // is what a colour channel holds, so the casts below lose nothing.
    const int r = engine::Random::integer(0, 255);
    const int g = engine::Random::integer(0, 255);
    const int b = engine::Random::integer(0, 255);
    const engine::Color3B tint(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
    titleParts.rightDoorLine->setColor(tint);
    titleParts.leftDoorLine->setColor(tint);
    // Nothing of the lobby shows through the closed doors: hidden, its pulses and wiggles (which run on) ask for
    // no drawing, and the screen rests until the doors open.
    showLobbyBehindDoors(false);
}

// Called with false to hide and later with true to restore. The list remembers exactly what was
// hidden, so nodes that were invisible for their own reasons stay invisible after the doors open.
// Restoring with an empty list does nothing.
void MainScene::showLobbyBehindDoors(bool shown)
{
    if (!shown) {
        // Everything under the doors' layer but the popups, which open over the doors' input as before.
        for (engine::Node* child : getChildren()) {
            if (child == topLayer || child == popupLayer || !child->isVisible()) continue;
            // The list holds plain pointers across many frames, so each node is retained in case
            // it is removed from the scene meanwhile. The release in the restoring loop balances
            // it; the two must stay paired.
            child->retain();
            child->setVisible(false);
            behindDoors.push_back(child);
        }
        return;
    }
    for (engine::Node* child : behindDoors) {
        child->setVisible(true);
        child->release();
    }
    behindDoors.clear();
}

void MainScene::doMoveTT()
{
    // The lobby must be visible again before the doors start to slide, or they would open on an
    // empty scene.
    showLobbyBehindDoors(true);
    // Mode and input are reset before tutorialEntry runs below, because it may replace the mode
    // with a tutorial step and lock the input again. Leaving MODE_TITLE also lets tutorialTick
    // start working.
    mode = MODE_IDLE;
    setLobbyInput(true);
    DataManager::getInstance()->lobbyState = 0;
    const float w = visibleSize.width, h = visibleSize.height;

    // The coin-insert animation over the doors; a missing or broken file leaves the doors to open on their own.
    engine::SkeletonAnimation* skeleton =
        engine::SkeletonAnimation::createWithJsonFile("title/insert.json", "title/insert.atlas", 1.0f);
    if (skeleton) {
        skeleton->setAnimation(0, "animation", false);
        skeleton->setPosition(w / 2, h / 2 - 282);
        topLayer->addChild(skeleton, 7);
        // Kept so that doTitleAfter can remove the animation; the layer owns it. It stays null
        // when the file could not be loaded, and doTitleAfter then skips the removal.
        titleAnimation = skeleton;
    }

    // Each part waits 1 second, then moves for half a second by a relative distance. A full screen
    // width or height is enough to clear the screen: with w = 720 the left door goes from x = 179
    // to x = -541.
    auto slide = [](engine::Node* part, const Vec2& by) {
        if (!part) return;
        part->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::MoveBy::create(0.5f, by),
                                                 nullptr));
    };
    slide(titleParts.leftDoor, Vec2(-w, 0));
    slide(titleParts.leftDoorLine, Vec2(-w, 0));
    slide(titleParts.doorFrame, Vec2(-w, 0));
    slide(titleParts.rightDoor, Vec2(w, 0));
    slide(titleParts.rightDoorLine, Vec2(w, 0));
    slide(titleParts.title, Vec2(0, h));
    slide(titleParts.titleLine, Vec2(0, h));
    tutorialEntry(true);

    sound("sound/intro.wav");
    // The same 1 second as the delay in slide, so the coin animation disappears and the music
    // starts just as the doors begin to move. Change the two together.
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this] { doTitleAfter(); }), nullptr));
}

void MainScene::doTitleAfter()
{
    if (titleAnimation) {
        titleAnimation->removeFromParent();
        titleAnimation = nullptr;
    }
    SoundManager::getInstance()->PlayBGM("sound/bgm1.mp3");
}
