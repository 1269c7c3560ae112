/*
 * Lays out the controls and counters of play around the screen centre and rewrites their labels on
 * request. build hands the nodes to the layer and keeps plain pointers to them, so it has to run
 * before showGold, showMission, showCrane, showDropCost, showBannerReward or cubeTarget, which use
 * those pointers unchecked. The show methods for the counters replace the text at once, while the
 * pop methods also run a short scale effect. Held state lives in the menu items, so isHeld, press,
 * release and releaseAll all work on the same selected flag.
 */
#include "PlayHud.h"

#include "GameData.h"
#include "SceneKit.h"
#include "TextFormat.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

using namespace engine;
using namespace kit;

namespace {
const Color4B kCounterGreen(27, 227, 0, 255);
const Color4B kBoostGreen(0, 255, 0, 255);
const Color4B kMissionYellow(246, 255, 0, 255);
// Room for the crane name, from its place to the power caption.
constexpr float kCraneNameWidth = 370;

void pop(Label* label, const std::string& text)
{
    if (!label) return;
    label->setString(text);
    label->setScale(1.2f);
    // Counts can follow each other faster than 0.1 s; stopping the earlier shrink keeps two scale
    // actions from running on one label.
    label->stopAllActions();
    label->runAction(ScaleTo::create(0.1f, 1));
}

Label* counter(Layer* ui, const std::string& text, const Vec2& anchor, const Vec2& at, int z)
{
    Label* l = Label::createWithTTF(text, GameData::getUIFont(), 40);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    ui->addChild(l, z);
    return l;
}
} // namespace

void PlayHud::build(Layer* ui, const Size& size, const Actions& actions, int machineNo, int cube,
                    const std::string& craneName, int missionCount, int missionTarget)
{
    _ui = ui;
    const float w = size.width, h = size.height;

    Sprite* controller = picture("machine_illu/machine_controller.png");
    controller->setPosition(w / 2, h / 2);
    ui->addChild(controller, 1);

    // Left and right share moveEnd, so the callback cannot tell which one was let go; isHeld tells
    // which is down.
    btnLeft = kit::button("ui/btn_left.png", "ui/btn_left_pushed.png", actions.moveEnd, Vec2(w / 2 - 187, h / 2 - 447));
    btnRight = kit::button("ui/btn_right.png", "ui/btn_right_pushed.png", actions.moveEnd, Vec2(w / 2, h / 2 - 447));
    btnDown = kit::button("ui/btn_down.png", "ui/btn_down_pushed.png", actions.drop, Vec2(w / 2 + 187, h / 2 - 447));
    Menu* controls = Menu::create(btnLeft, btnRight, btnDown, nullptr);
    // With the menu at the origin, the button positions above count in the layer's own
    // coordinates.
    controls->setPosition(Vec2(0, 0));
    ui->addChild(controls, 1);

    btnPause =
        kit::button("ui/btn_pause.png", "ui/btn_pause_pushed.png", actions.pause, Vec2(w / 2 - 278, h / 2 + 506));
    btnToyList =
        kit::button("ui/btn_toylist.png", "ui/btn_toylist_pushed.png", actions.toyList, Vec2(w / 2 + 278, h / 2 + 506));
    Menu* top = Menu::create(btnPause, btnToyList, nullptr);
    top->setPosition(Vec2(0, 0));
    ui->addChild(top, 1);

    banner = picture(TextFormat("machine_banner/banner%d.png", machineNo));
    banner->setPosition(w / 2, h / 2 + 518);
    ui->addChild(banner, 1);

    goldNotice = picture("ui/notification_gold.png");
    goldNotice->setPosition(w / 2 - 226, h / 2 + 476);
    goldNotice->setOpacity(0);
    ui->addChild(goldNotice, 2);

    // The gold text is anchored at its left end and the cube text at its right, so longer numbers
    // grow towards the middle of the bar.
    goldLabel = counter(ui, "", Vec2(0, 0.5f), Vec2(w / 2 - 234, h / 2 - 553), 1);
    goldLabel->setTextColor(kCounterGreen);
    cubeText = TextFormat("%d", cube);
    cubeLabel = counter(ui, cubeText, Vec2(1, 0.5f), Vec2(w / 2 + 234, h / 2 - 553), 1);
    cubeLabel->setTextColor(kCounterGreen);

    craneNameLabel = Label::createWithTTF(craneName, GameData::getFont(), 30);
    craneNameLabel->setAnchorPoint(Vec2(0, 0.5f));
    craneNameLabel->setPosition(w / 2 - 272, h / 2 - 393);
    fitWidth(craneNameLabel, kCraneNameWidth);
    ui->addChild(craneNameLabel, 2);

    powerText = TextFormat("%d", 0);
    powerLabel = counter(ui, powerText, Vec2(0.5f, 0.5f), Vec2(w / 2 + 252, h / 2 - 393), 2);
    counter(ui, "POWER : ", Vec2(1, 0.5f), Vec2(w / 2 + 222, h / 2 - 393), 2);

    missionText = TextFormat("%d/%d", missionCount, missionTarget);
    missionLabel = Label::createWithTTF(missionText, GameData::getUIFont(), 40);
    missionLabel->setPosition(w / 2, h / 2 - 553);
    ui->addChild(missionLabel, 2);
    missionLabel->setTextColor(kMissionYellow);
}

void PlayHud::showGold(const std::string& text, bool boosted)
{
    goldText = text;
    goldLabel->setString(goldText);
    goldLabel->setTextColor(boosted ? kBoostGreen : kCounterGreen);
}

void PlayHud::showCube(int cube)
{
    cubeText = TextFormat("%d", cube);
    if (cubeLabel) cubeLabel->setString(cubeText);
}

void PlayHud::showMission(bool active, int count, int target)
{
    missionText = active ? TextFormat("%d/%d", count, target) : std::string("Clear");
    missionLabel->setString(missionText);
}

void PlayHud::showCrane(const std::string& name, int power)
{
    powerText = TextFormat("%d", power);
    powerLabel->setString(powerText);
    craneNameLabel->setString(name);
    // The new name has its own width, so the fit is worked out again after the text is set.
    fitWidth(craneNameLabel, kCraneNameWidth);
}

void PlayHud::popGold(int gold) { pop(goldLabel, TextFormat("%d", gold)); }

void PlayHud::popCube(int cube)
{
    cubeText = TextFormat("%d", cube);
    pop(cubeLabel, cubeText);
}

void PlayHud::popPower(int power)
{
    powerText = TextFormat("%d", power);
    pop(powerLabel, powerText);
}

void PlayHud::showDropCost(int cost)
{
    Label* price = Label::createWithTTF(TextFormat("-%d", cost), GameData::getUIFont(), 40);
    price->setTextColor(Color4B(255, 0, 0, 255));
    // Sharing the gold label's anchor and position starts the price exactly over the counter. It
    // rises 40 units in one second, waits half a second and removes itself, so no pointer to it is
    // kept.
    price->setAnchorPoint(goldLabel->getAnchorPoint());
    price->setPosition(goldLabel->getPosition());
    _ui->addChild(price, 3);
    price->runAction(
        Sequence::create(MoveBy::create(1, Vec2(0, 40)), DelayTime::create(0.5f), RemoveSelf::create(), nullptr));
}

void PlayHud::showBannerReward()
{
    // Ends a beat left from an earlier showing, since hideBannerReward only makes the notice
    // transparent and leaves its actions running.
    goldNotice->stopAllActions();
    goldNotice->setOpacity(255);
    goldNotice->setScale(0);
    // It grows in, then beats while it shows.
    auto beat = [notice = goldNotice] {
        notice->runAction(
            RepeatForever::create(Sequence::create(ScaleTo::create(0.25f, 0.9f), ScaleTo::create(0.25f, 1), nullptr)));
    };
    // The endless beat has no finishing time, so it cannot be a step of the sequence; the callback
    // starts it as an action of its own.
    goldNotice->runAction(Sequence::create(ScaleTo::create(1, 1), CallFunc::create(beat), nullptr));
}

void PlayHud::hideBannerReward()
{
    if (goldNotice) goldNotice->setOpacity(0);
}

// The label is anchored at its right end, so this point stays put however many digits the count
// has.
Vec2 PlayHud::cubeTarget() const { return cubeLabel->getPosition(); }

MenuItemImage* PlayHud::button(Control control) const
{
    switch (control) {
    case Control::Left: return btnLeft;
    case Control::Right: return btnRight;
    case Control::Drop: return btnDown;
    }
    // Reached only by a value outside the enum; the callers also meet null before build, and check
    // for it.
    return nullptr;
}

bool PlayHud::isHeld(Control control) const
{
    MenuItemImage* b = button(control);
    return b && b->isSelected();
}

void PlayHud::press(Control control)
{
    MenuItemImage* b = button(control);
    if (b && b->isEnabled()) b->selected();
}

void PlayHud::release(Control control)
{
    MenuItemImage* b = button(control);
    if (!b || !b->isSelected()) return;
    // Unselecting comes before activating, so an action that asks isHeld finds the button up.
    // After releaseAll, a late key-up stops at the check above and does nothing.
    b->unselected();
    b->activate();
}

void PlayHud::releaseAll()
{
    for (MenuItemImage* b : {btnLeft, btnRight, btnDown})
        if (b && b->isSelected()) b->unselected();
}

void PlayHud::setDropEnabled(bool enabled)
{
    if (btnDown) btnDown->setEnabled(enabled);
}
