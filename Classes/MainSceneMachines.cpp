// Entering a machine from the lobby: play for an open or new machine, the unlock with its popup, lock animation
// and shine for a locked one, and the quick start through a rewarded video for one under repair.
#include "MainScene.h"

#include "DataManager.h"
#include "GameData.h"
#include "GameScene.h"
#include "SceneKit.h"
#include "TextFormat.h"

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

using engine::Vec2;
using namespace kit;

namespace {
// Takes the player into a machine, or removes what stands in the way. doIngame branches on the
// machine's state: a locked one is paid for and gets a popup, one under repair is opened with an
// ad or answered with a notice, and an open or new one leads to the play scene. The unlock has two
// phases, createUnlock at once and unlockAfter a moment later, which ends in commitUnlock sorting
// the machines and rebuilding the carousel. State changes are saved before the popup, ad or scene
// change that follows them.
constexpr int kUnlockOkTag = 2;
// Equals the machine's reveal in createUnlock, a wait of 1.0 plus a tint of 0.5. The two must
// change together, or the shine would start over a machine that is still dark.
constexpr float kUnlockSeconds = 1.5f;
} // namespace

void MainScene::doIngame(int which)
{
    sound("sound/button1.wav");
    DataManager* dm = DataManager::getInstance();
    int i = dm->selectedMachineSlot;
    // A card passes its own slot, which becomes the selection; kSelectedCard keeps the slot
    // already selected.
    if (which != kSelectedCard) {
        if (!inRange(which, kCards)) return;
        i = which;
        dm->selectedMachineSlot = which;
    }
    engine::log("IngameType : %d", i);
    if (!inRange(i, kCards) || !dm->machinesSorted[i]) return;
    stMachineInfo* m = dm->machinesSorted[i];

    if (m->state == 0) {
        // Tapping a locked card selects it but buys nothing, since payment needs kSelectedCard. A
        // balance equal to the price is enough and leaves 0.
        if (which != kSelectedCard || m->unlockPrice > dm->cube) return;
        dm->cube -= m->unlockPrice;
        dm->SaveCube();
        // The purchase is committed with the payment: the popup only shows it, so leaving early loses nothing.
        m->state = 3;
        m->sortKey = 0;
        m->unlocked = 1;
        dm->SaveData();
        setLobbyInput(false);
        mode = MODE_UNLOCK;
        createUnlock();
        if (dm->LoadTuto() == TutorialStep::UnlockMachine) {
            clearHands();
            dm->SaveTuto(TutorialStep::ChangeCrane);
            engine::log("_____TUTO END_____");
        }
        return;
    }

    if (m->state == 2) {
        if (which != kSelectedCard) return;
        dm->CanShowAd();
        if (dm->adAvailable == 1) {
            dm->adRewardKind = 2;
            // The repair is ended and saved before the ad starts, so keeping the machine open does
            // not depend on coming back from it.
            m->time = engine::Clock::now();
            m->state = 1;
            dm->SaveData();
            dm->ShowUnityAd();
            // A did-scroll raised by this in MODE_IDLE makes updateSelection swap the quick start
            // button for the start button.
            if (carouselView)
                carouselView->setContentOffset(Vec2(-kCardPitch * static_cast<float>(dm->selectedMachineSlot), 0),
                                               false);
        } else {
            mode = MODE_NO_AD;
            setLobbyInput(false);
            createNoAD();
        }
        return;
    }

    // Locked machines and those under repair have returned by now. For the rest, this keeps a card
    // tap from starting play in other modes, such as the tutorial's swipe step.
    if (mode != MODE_IDLE && mode != MODE_TUTO_START && mode != MODE_TUTO_NEW_MACHINE) return;
    setLobbyInput(false);
    if (dm->LoadTuto() == TutorialStep::PressStart) dm->SaveTuto(TutorialStep::MoveAndDrop);
    // A new machine stops being new at its first play; an open one keeps its state.
    m->state = 1;
    dm->SaveData();
    // The lobby lets its pictures go before play loads its own: play's set-up is the peak of the app's memory.
    engine::Director::getInstance()->replaceScene([] { return orLobby(GameScene::createScene(), "the play scene"); });
}

// ---- the unlock popup ----

void MainScene::createUnlock()
{
    const stMachineInfo* m = selectedMachine();
    if (!m) return;
    const int n = m->number;
    engine::Sprite* panel = titledPopup("ui/black_won.png", "title_unlock.png", 0);
    const engine::Size size = panel->getContentSize();
    const float cx = size.width / 2, cy = size.height / 2;

    engine::MenuItemImage* ok = langButton("btn_ok", [this] { doClose(); }, Vec2(cx, cy + popup::kCloseY));
    engine::Menu* okMenu = ok ? engine::Menu::create(ok, nullptr) : engine::Menu::create();
    if (okMenu) {
        okMenu->setPosition(0, 0);
        // unlockAfter finds the menu by its tag and shows it, so OK appears only once the reveal
        // is over.
        okMenu->setVisible(false);
        panel->addChild(okMenu, 1, kUnlockOkTag);
    }

    engine::Sprite* machine = picture(TextFormat("machine/machine_color%d.png", n));
    machine->setPosition(cx, cy);
    machine->setColor(engine::Color3B(0, 0, 0));
    panel->addChild(machine, 1);
    machine->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                                engine::TintTo::create(0.5f, 255, 255, 255), nullptr));

    engine::Sprite* lock = picture("ui/lock1.png");
    lock->setPosition(cx, cy);
    panel->addChild(lock, 2);
    engine::Animation* frames =
        engine::Animation::create({"ui/lock1.png", "ui/lock2.png", "ui/lock3.png", "ui/lock4.png"}, 0.1f, 1);
    // The lock waits 0.5 seconds and then plays four frames of 0.1, so it is gone at about 0.9,
    // just before the machine starts to take colour at 1.0. Without frames it disappears after the
    // wait.
    if (frames && !frames->getFrames().empty())
        lock->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Animate::create(frames),
                                                 engine::RemoveSelf::create(), nullptr));
    else
        lock->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.5f), engine::RemoveSelf::create(), nullptr));

    // On the scene, not the panel: the purchase is shown through even when the popup is closed early.
    engine::RefPtr<engine::Sprite> keep(panel);
    // The captured reference keeps the panel alive, so the later comparison with popup.panel()
    // cannot meet a reused address. n is copied, so the commit goes to the machine that was bought
    // even if the selection has moved.
    runAction(engine::Sequence::create(engine::DelayTime::create(kUnlockSeconds),
                                       engine::CallFunc::create([this, keep, n] { unlockAfter(keep.get(), n); }),
                                       nullptr));
}

// Runs the second phase without the delay, for the selected machine and the current panel.
void MainScene::doUnlockAfter()
{
    const stMachineInfo* m = selectedMachine();
    if (m) unlockAfter(popup.panel(), m->number);
}

void MainScene::unlockAfter(engine::Sprite* panel, int machineNumber)
{
    // The panel is gone when the popup was closed before this second phase: then there is nothing to show.
    if (panel && panel == popup.panel() && panel->getParent() == this) {
        if (engine::Node* okMenu = panel->getChildByTag(kUnlockOkTag)) okMenu->setVisible(true);
        const engine::Size size = panel->getContentSize();
        const std::string image = TextFormat("machine/machine_color%d.png", machineNumber);
        engine::Sprite* stencil = picture(image);
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        if (clip) {
            // The machine's own picture is the stencil, and its nearly transparent pixels, below
            // 0.05 alpha, do not count. The shine therefore stays within the machine's outline.
            clip->setAlphaThreshold(0.05f);
            clip->setPosition(size.width / 2, size.height / 2);
            panel->addChild(clip, 2);
            clip->addChild(picture(image), 1);
            engine::Sprite* shine = picture("ui/fx_title.png");
            shine->setScaleY(3.0f);
            shine->setRotation(30.0f);
            shine->setPosition(-300, 300);
            shine->setBlendFunc(engine::BlendFunc{engine::BlendFunc::SRC_ALPHA, engine::BlendFunc::ONE});
            clip->addChild(shine, 2);
            // One pass goes from (-300, 300) to (300, -300) in 0.5 seconds, then the shine is put
            // back and rests for 1 second. MoveBy is relative: without the reset the second pass
            // would end at (900, -900).
            shine->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveBy::create(0.5f, Vec2(600, -600)),
                engine::CallFunc::create([this, shine] { doUnlockAfter2(shine); }), engine::DelayTime::create(1.0f),
                nullptr)));
        }
    }
    // Stands outside the check above because the sort and the rebuild are needed even when the
    // popup was closed early.
    commitUnlock(machineNumber);
}

void MainScene::doUnlockAfter2(engine::Node* shine)
{
    if (shine) shine->setPosition(-300, 300);
}

// Takes no payment; the charge is made in doIngame.
void MainScene::doUnlock()
{
    const stMachineInfo* m = selectedMachine();
    if (m) commitUnlock(m->number);
}

void MainScene::commitUnlock(int machineNumber)
{
    if (machineNumber < 1 || machineNumber > kCards) return;
    sound("sound/button1.wav");
    DataManager* dm = DataManager::getInstance();
    // machines is indexed by machine number, while machinesSorted is indexed by carousel slot.
    // After a purchase, doIngame has already set these three values, so writing them again changes
    // nothing.
    stMachineInfo& m = dm->machines[machineNumber - 1];
    m.state = 3;
    m.sortKey = 0;
    m.unlocked = 1;
    dm->SaveData();
    dm->SortMachineInfo();

    // Must come after the sort, since the cards are built from machinesSorted.
    buildCards();
    dm->selectedMachineSlot = 0;
    if (carouselView) carouselView->setContentOffset(Vec2(0, 0), false);

    // While MODE_UNLOCK is set, scrollViewDidScroll ignores the move to slot 0 and updateSelection
    // does not run, so the labels and the main buttons are set by hand from here on.
    const stMachineInfo* first = dm->machinesSorted[0];
    if (first) {
        if (machineNameLabel) machineNameLabel->setString(first->name);
        if (dollsLabel)
            dollsLabel->setString(TextFormat("The dolls : %d/%d", first->caughtCount,
                                             static_cast<int>(dm->machineToys[first->number - 1].size())));
    }
    showMainButton(btnUnlock, false);
    if (priceLabel) priceLabel->setOpacity(0);
    showMainButton(btnStart, true);
    showMainButton(btnQuickStart, false);
}
