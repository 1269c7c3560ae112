// The shop's crane tab: a prize machine that draws a random crane below the highest level for 1000 cubes.
// The draw is paid and its level stored at the press, in one save; the box, flash, result and power count-up
// that follow only show it, so closing the shop or switching tab halfway loses nothing.
#include "InAppManager.h"

#include "Crane.h"
#include "DataManager.h"
#include "GameData.h"
#include "SceneKit.h"
#include "SoundManager.h"
#include "TextFormat.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

using engine::Vec2;
using namespace kit;

namespace {

// Runs a crane draw as a chain of numbered steps that all pass through BuyCrane. CreateGacha lays
// out the machine, and its button starts step 1, which picks and stores the crane and starts the
// animation. A timer leads to step 2, where drawShow opens the result; step 4 then repeats until
// the power has counted up, and the done button's step 3 closes the result and rebuilds the tab.
// The timers are actions on the nodes of the show, so removing those nodes stops the chain.
// drawnCrane and drawnFromLevel carry the outcome from the press to the result.
const engine::Color4B kBlack(0, 0, 0, 255);

engine::Label* resultText(const std::string& text)
{
    engine::Label* label = engine::Label::createWithTTF(text, GameData::getFont(), 30);
    if (label) label->setTextColor(kBlack);
    return label;
}

} // namespace

void InAppManager::CreateGacha()
{
    if (!tabLayer) return;
    const float w = visibleSize.width, h = visibleSize.height;
    const DataManager* dm = dataManager;

    // Collected afresh each time the tab is built: levels 0 to 9 qualify, and a crane that has
    // just reached 10 drops out.
    drawCandidates.clear();
    for (int i = 0; i < DataManager::kCranes; ++i)
        if (dm->cranes[static_cast<size_t>(i)].level <= kMaxCraneLevel - 1) drawCandidates.push_back(i);

    drawMachine = picture("ui/gacha.png");
    drawMachine->setAnchorPoint(Vec2(0.5f, 0));
    // The anchor is at the foot so that the squash below presses the machine down onto its base.
    // Taking off half the height puts the middle of the picture at h/2 + 150.
    drawMachine->setPosition(w / 2, h / 2 + 150 - drawMachine->getContentSize().height / 2);
    tabLayer->addChild(drawMachine.get(), 1);

    drawBox = picture("ui/gachabox1.png");
    drawBox->setPosition(w / 2, h / 2 - 83);
    // Order 0 keeps the box behind the machine, which stands at 1, until the machine fades.
    tabLayer->addChild(drawBox.get(), 0);

    btnDraw = langButton("btn_gacha", [this] { BuyCrane(1); });
    btnDraw->setPosition(w / 2, h / 2 - 370);
    engine::Menu* menu = engine::Menu::create(btnDraw.get(), nullptr);
    menu->setPosition(0, 0);
    tabLayer->addChild(menu, 1);

    if (engine::Label* price = engine::Label::createWithTTF(TextFormat("%d", kDrawPrice), GameData::getUIFont(), 40)) {
        price->setPosition(w / 2, h / 2 - 420);
        tabLayer->addChild(price, 2);
    }

    drawBadge = picture("ui/notification_big.png");
    drawBadge->setPosition(btnDraw->getPositionX() - 150, btnDraw->getPositionY() + 38);
    drawBadge->setOpacity(0);
    tabLayer->addChild(drawBadge.get(), 3);
    drawBadge->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.25f, 0.9f), engine::ScaleTo::create(0.25f, 1.0f), nullptr)));

    // No candidates means every crane is at the highest level, so there is nothing to draw even
    // for free.
    if (drawCandidates.empty()) btnDraw->setEnabled(false);
    // The tutorial's first draw is free: the button works whatever the cubes and no badge shows.
    if (dataManager->LoadTuto() != TutorialStep::OpenShopAndDraw) {
        if (dm->cube < kDrawPrice) btnDraw->setEnabled(false);
        else drawBadge->setOpacity(255);
    }

    // The moves add up to zero (-6 + 46 - 40) and the scale returns to 1, so the machine does not
    // drift however often the 1.4 second loop repeats.
    drawMachine->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.2f, Vec2(0, -6)), engine::ScaleTo::create(0.3f, 1.0f, 0.85f),
        engine::ScaleTo::create(0.3f, 1.0f, 1.0f), engine::MoveBy::create(0.4f, Vec2(0, 46)),
        engine::MoveBy::create(0.2f, Vec2(0, -40)), nullptr)));
}

// Step 1 comes from the draw button, 3 from the done button, and 2 and 4 from timers. Any other
// number does nothing beyond the log and the tutorial check.
void InAppManager::BuyCrane(int step)
{
    engine::log("BuyCrane %d", step);
    // Has to come before free is worked out below: the first tutorial press turns OpenShopAndDraw
    // into FreeDraw here, and that is what makes this same draw free.
    if (dataManager->LoadTuto() == TutorialStep::OpenShopAndDraw) dataManager->SaveTuto(TutorialStep::FreeDraw);
    switch (step) {
    case 1: break;
    case 2: drawShow(); return;
    case 3: drawCloseResult(); return;
    case 4: drawCountStep(); return;
    default: return;
    }

    // Step 1, the draw.
    if (!tabLayer || !effectLayer || !drawMachine || !btnDraw) return;
    sound("sound/button1.wav");
    const bool free = dataManager->LoadTuto() == TutorialStep::FreeDraw;
    if (drawCandidates.empty() || (!free && dataManager->cube < kDrawPrice)) return;
    // Both ends are included, so three candidates give 0 to 2. The empty case must have been
    // turned away above, or the upper end would be -1.
    const int k = engine::Random::integer(0, static_cast<int>(drawCandidates.size()) - 1);
    drawnCrane = drawCandidates[static_cast<size_t>(k)];
    stCraneInfo& crane = dataManager->cranes[static_cast<size_t>(drawnCrane)];
    // Taken before the level goes up, since crane refers to the stored record. drawShow needs the
    // old value: 0 means a new crane, anything else a raise.
    drawnFromLevel = crane.level;
    {
        // Paid and won together: whatever happens to the popup next, the player has what was paid for. A crane
        // won here is owned, never a loan.
        engine::UserDefault::Batch oneSave;
        // A paid draw with 1500 cubes leaves 500; the tutorial's draw leaves the cubes untouched.
        if (!free) {
            dataManager->cube -= kDrawPrice;
            dataManager->SaveCube();
        }
        crane.level += 1;
        crane.trialPlays = -1;
        dataManager->SaveData();
    }

    const float w = visibleSize.width, h = visibleSize.height;
    // Gone quickly, not in one frame, while the box starts to shake.
    drawMachine->runAction(engine::FadeOut::create(0.25f));
    // Stays off until the tab is rebuilt, so a second press cannot start another draw during this
    // one.
    btnDraw->setEnabled(false);

    std::vector<engine::FiniteTimeAction*> shake;
    // Each round turns -2 + 4 - 2 = 0 degrees in 0.2 seconds, so the box ends upright. Six rounds
    // and the 0.2 second shrink take 1.4 seconds, the delay after which the open box and the crane
    // appear.
    for (int i = 0; i < 6; ++i) {
        shake.push_back(engine::RotateBy::create(0.05f, -2));
        shake.push_back(engine::RotateBy::create(0.1f, 4));
        shake.push_back(engine::RotateBy::create(0.05f, -2));
    }
    shake.push_back(engine::ScaleTo::create(0.2f, 0.9f));
    shake.push_back(engine::FadeOut::create(0.01f));
    if (drawBox) drawBox->runAction(engine::Sequence::create(shake));

    engine::Sprite* openBox = picture("ui/gachabox2.png");
    openBox->setPosition(w / 2, h / 2);
    openBox->setOpacity(0);
    tabLayer->addChild(openBox, 1);
    openBox->runAction(engine::Sequence::create(engine::DelayTime::create(1.4f), engine::FadeIn::create(0.01f),
                                                engine::ScaleTo::create(0.2f, 0.9f), nullptr));

    // Picture files count from 1 while drawnCrane counts from 0, so index 0 loads crane1.png.
    engine::Sprite* drawn = picture(TextFormat("crane_leg/crane%d.png", drawnCrane + 1));
    drawn->setPosition(w / 2, h / 2 + 150);
    drawn->setOpacity(0);
    drawn->setScale(0);
    // Put in effectLayer so that it survives drawShow emptying tabLayer; the tag lets CreateCrane
    // find and remove it later.
    effectLayer->addChild(drawn, 2, kTagDrawnCrane);
    drawn->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.4f), engine::FadeIn::create(0.01f),
        engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, 1.0f), 0.3f), nullptr));

    drawFlash = picture("ui/white.png");
    drawFlash->setScale(3.0f);
    drawFlash->setOpacity(0);
    drawFlash->setPosition(w / 2, h / 2);
    effectLayer->addChild(drawFlash.get(), 1);
    drawFlash->runAction(
        engine::Sequence::create(engine::DelayTime::create(2.1f), engine::FadeIn::create(0.5f), nullptr));

    // 2.6 seconds is when the flash is fully white (2.1 + 0.5), which hides the change to the
    // result. The faded machine carries the timer, so switching tab or closing the shop cancels
    // it.
    drawMachine->runAction(engine::Sequence::create(engine::DelayTime::create(2.6f),
                                                    engine::CallFunc::create([this] { BuyCrane(2); }), nullptr));
}

void InAppManager::drawShow()
{
    if (!tabLayer || !effectLayer) return;
    if (drawnCrane < 0 || drawnCrane >= DataManager::kCranes) return;
    const stCraneInfo& crane = dataManager->cranes[static_cast<size_t>(drawnCrane)];
    const int from = drawnFromLevel;
    const int to = crane.level;  // stored at the press

    tabLayer->removeAllChildren();
    drawMachine.reset();
    drawBox.reset();
    drawBadge.reset();
    btnDraw.reset();
    // The white flash fades away over the result while it is being put up.
    if (drawFlash) drawFlash->runAction(engine::FadeOut::create(0.5f));

    engine::Sprite* resultPanel = result.open("ui/black_won.png", 0);
    // Tagged so that CreateCrane can clear it from effectLayer by tag.
    result.dimmer()->setTag(kTagResultBackdrop);
    const engine::Size size = resultPanel->getContentSize();
    const float cx = size.width / 2, cy = size.height / 2;

    const bool isNew = from == 0;
    addTitle(resultPanel, isNew ? "title_getcrane.png" : "title_getup.png", 0);
    if (isNew) {
        sound("sound/get.wav");
        engine::Sprite* mark = picture(langPath("new.png"));
        mark->setPosition(cx, cy + popup::kDrawNewY);
        resultPanel->addChild(mark);
        powerStart = crane.power;
    } else {
        sound("sound/change.WAV");
        // Counts from the power at the old level, whereas a new crane starts from its base power.
        powerStart = Crane::powerAtLevel(crane.power, from);
        // From level 3 this reads "Lv.3 -> Lv.4"; from level 9 it reads "Lv.9 -> Lv.MAX".
        powerText = resultText(from >= kMaxCraneLevel - 1 ? TextFormat("Lv.%d -> Lv.MAX", from)
                                                          : TextFormat("Lv.%d -> Lv.%d", from, from + 1));
        powerText->setPosition(cx, cy + popup::kFirstLineY);
        resultPanel->addChild(powerText.get());
    }

    if (engine::Label* name = resultText(crane.name)) {
        name->setPosition(cx, cy + popup::kDrawNameY);
        resultPanel->addChild(name);
    }

    powerTarget = Crane::powerAtLevel(crane.power, to);
    powerLabel = resultText(TextFormat("POWER : %d", powerStart));
    // A new crane has no level line, so its power takes that place; otherwise it goes one line
    // lower.
    powerLabel->setPosition(cx, cy + popup::kFirstLineY - (isNew ? 0 : popup::kLinePitch));
    resultPanel->addChild(powerLabel.get());

    btnResultDone = langButton("btn_done", [this] { BuyCrane(3); }, Vec2(cx, cy + popup::kCloseY));
    // drawCountStep enables it when the count is over, so the result cannot be dismissed before
    // that.
    btnResultDone->setEnabled(false);
    engine::Menu* menu = engine::Menu::create(btnResultDone.get(), nullptr);
    menu->setPosition(0, 0);
    resultPanel->addChild(menu);

    // Must be zero before the first step 4, which comes 0.2 seconds later, or the count would go
    // on from the previous draw's value.
    powerStep = 0;
    result.dimmer()->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                       engine::CallFunc::create([this] { BuyCrane(4); }), nullptr));
}

// Each call adds one point and books the next call 0.05 seconds later. From 100 to 103 it shows
// 101, then 102, and the third call shows 103 and enables the done button. If start and target are
// equal, the first call ends it.
void InAppManager::drawCountStep()
{
    if (!powerLabel || !btnResultDone) return;
    // From here on HostTick counts ticks and throws stars. The flag stays set when the count ends
    // and is cleared by the next tab build or by dropNodes.
    drawRunning = 1;
    if (powerStart < powerTarget) powerStep += 1;
    // At or past the target the count is over (a start above the target would otherwise never end).
    if (powerStart + powerStep >= powerTarget) {
        powerLabel->setString(TextFormat("POWER : %d", powerTarget));
        btnResultDone->setEnabled(true);
        return;
    }
    powerLabel->setString(TextFormat("POWER : %d", powerStart + powerStep));
    // The label carries the timer, so the count stops when the label leaves the stage.
    powerLabel->runAction(engine::Sequence::create(engine::DelayTime::create(0.05f),
                                                   engine::CallFunc::create([this] { BuyCrane(4); }), nullptr));
}

void InAppManager::drawCloseResult()
{
    if (!isOpen()) return;
    result.close();
    btnResultDone.reset();
    powerLabel.reset();
    powerText.reset();
    // Rebuilding the tab collects the candidates again, checks the cubes left against the price
    // and clears what the draw left in effectLayer.
    CreateCrane();
}

void InAppManager::throwStar()
{
    if (!effectLayer) return;
    const float w = visibleSize.width, h = visibleSize.height;
    engine::Sprite* star = picture("ui/eff_star.png");
    star->setPosition(w / 2, h / 2 + 150);
    star->setScale(0.5f);
    effectLayer->addChild(star, 1);
    // The star starts where the drawn crane stands and drifts up to 200 sideways and 150 up or
    // down, behind the crane.
    const int x = engine::Random::integer(-200, 200);
    const int y = engine::Random::integer(-150, 150);
    // The popup keeps no reference to the star, so it has to remove itself once its one-second
    // flight and fade are over.
    star->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseSineOut::create(
                                  engine::MoveBy::create(1.0f, Vec2(static_cast<float>(x), static_cast<float>(y)))),
                              engine::RotateBy::create(1.0f, -360), engine::ScaleTo::create(1.0f, 1.2f),
                              engine::FadeOut::create(1.0f), nullptr),
        engine::RemoveSelf::create(), nullptr));
}
