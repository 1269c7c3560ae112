// The machine carousel: its scroll view and cards, the did-scroll handling that picks, scales and decorates the
// centred machine and sets the main button for its state, and the arrows.
#include "MainScene.h"

#include "ListFrame.h"

#include "DataManager.h"
#include "GameData.h"
#include "SceneKit.h"
#include "ScrollMenu.h"
#include "SoundManager.h"
#include "TextFormat.h"

#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using engine::Vec2;
using namespace kit;

namespace {
// Builds two horizontal strips, the lobby's machine cards and the collection viewer's toys, and
// turns their scroll position into a selection. createScroll picks the strip by mode and
// createScrollUI fills it; after that scrollViewDidScroll passes scroll events to the handler of
// the strip that raised them. The carousel handler scales the cards and calls updateSelection,
// which stores the slot in DataManager and sets labels, badges and buttons from the machine's
// state: 0 locked, 2 under repair, 3 new, anything else open. The arrows only move the offset, and
// the selection follows from the scroll.
constexpr float kViewHeight = 540.0f;
// Used both for the carousel view's position and for the card menu's touch window in buildCards.
// The two must stay equal, or taps would be accepted beside the visible cards.
constexpr float kCarouselY = 400.0f;
constexpr float kDollsY = 500.0f;
} // namespace

// ---- building ----

void MainScene::createScroll()
{
    const float w = visibleSize.width;
    if (mode == MODE_DOLLS) {
        if (!dollsContainer || dollsMachine < 1 || dollsMachine > kCards) return;
        const int count = dollsToyCount();
        // The first toy sits at w / 2, so the last one needs count - 1 pitches of travel to reach
        // the centre: five toys give four pitches plus one window width. An empty list counts as
        // no travel, so the width does not drop below w.
        const engine::Size content(static_cast<float>(std::max(count - 1, 0)) * kDollPitch + w, kViewHeight);
        dollsContainer->setContentSize(content);
        dollsView = engine::ScrollView::create(engine::Size(w, kViewHeight), dollsContainer);
        if (!dollsView) {
            engine::logAt(engine::LogLevel::Error, "MainScene: the collection viewer's strip could not be made");
            return;
        }
        // This reference belongs to the scene and is given back in clearDollsView.
        dollsView->retain();
        dollsView->setDirection(engine::ScrollView::Direction::HORIZONTAL);
        dollsView->setContentSize(content);
        dollsView->setPosition(0, kDollsY);
        dollsView->setDelegate(this);
        dollsView->setBounceable(true);
        ListFrame::attach(this, 3, dollsView, popup.panel());
        // The toys go in before the offset is set, so a did-scroll raised by it finds dollSprites
        // filled.
        createScrollUI();
        // The offset is remembered per machine by dollsDidScroll, so the viewer reopens where it
        // was left.
        const float x = DataManager::getInstance()->toyListScrollX[dollsMachine - 1];
        dollsView->setContentOffset(Vec2(x, 0), false);
        return;
    }

    // The 2400 of travel is ten steps of 240, the step carouselDidScroll divides by, which covers
    // slots 0 to 10 at that pitch. More cards would need a wider strip.
    const engine::Size content(w + 2400, kViewHeight);
    carouselContainer->setContentSize(content);
    carouselView = engine::ScrollView::create(engine::Size(w, kViewHeight), carouselContainer);
    if (!carouselView) {
        engine::logAt(engine::LogLevel::Error, "MainScene: the carousel could not be made");
        return;
    }
    carouselView->retain();
    carouselView->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    carouselView->setContentSize(content);
    carouselView->setPosition(0, kCarouselY);
    carouselView->setDelegate(this);
    carouselView->setBounceable(true);
    addChild(carouselView, 2);
    createScrollUI();
    // The card of slot i stands at w / 2 + kCardPitch * i, so an offset of -kCardPitch * i brings
    // it to the centre.
    carouselView->setContentOffset(
        Vec2(-kCardPitch * static_cast<float>(DataManager::getInstance()->selectedMachineSlot), 0), false);
}

void MainScene::createScrollUI()
{
    if (mode == MODE_DOLLS) buildDollsStrip();
    else buildCards();
}

// Entry k of the machine's toy list becomes dollSprites[k]. An entry with an invalid toy number is
// skipped but keeps its place: the pointer stays null and the strip has a gap, so page numbers
// still match list positions.
void MainScene::buildDollsStrip()
{
    if (!dollsContainer) return;
    DataManager* dm = DataManager::getInstance();
    const float w = visibleSize.width, h = visibleSize.height;
    dollsContainer->removeAllChildren();
    dollSprites.fill(nullptr);
    if (dollsMachine < 1 || dollsMachine > kCards) return;
    const std::vector<int>& toys = dm->machineToys[dollsMachine - 1];
    const int count = dollsToyCount();
    for (int k = 0; k < count; ++k) {
        const int t = toys[k];
        if (t < 1 || t > DataManager::kToys) continue;
        const float x = w / 2 + kDollPitch * static_cast<float>(k);
        // The strip scales and tints this node as it scrolls; the picture on it is drawn larger, so the toy
        // fills the viewer's window instead of standing small on its stage.
        engine::Sprite* toy = engine::Sprite::create();
        // The node has no picture of its own. Without the cascade, the silhouette's black and the
        // shading from dollsDidScroll would not reach the child that does.
        toy->setCascadeColorEnabled(true);
        toy->setCascadeOpacityEnabled(true);
        toy->setPosition(x, h / 2 - 400);
        engine::Sprite* art = picture(TextFormat("toy/%d.png", t));
        showLarge(art, engine::Size(popup::kStripToyW, popup::kStripToyH), popup::kStripToyMaxScale);
        art->setPosition(0, 8);
        toy->addChild(art);
        dollsContainer->addChild(toy, 1);
        dollSprites[k] = toy;
        const int g = dm->toyInfo[t - 1].grade;
        // Stars are 22 apart and centred on the toy: grade 3 puts them at x - 22, x and x + 22,
        // and grade 0 draws none.
        for (int s = 0; s < g; ++s) {
            engine::Sprite* star = picture("ui/eff_rankstar.png");
            star->setPosition(x - 11.0f * static_cast<float>(g - 1) + 22.0f * static_cast<float>(s), h / 2 - 486);
            dollsContainer->addChild(star, 2);
        }
        // Not collected yet: a black silhouette.
        if (dm->toyCount[t - 1] == 0) toy->setColor(engine::Color3B(0, 0, 0));
    }
}

// Has to run again after each sort, because a card's picture and the slot it passes to doIngame
// are fixed here. A null entry in machinesSorted leaves that slot's pointers null, which the
// did-scroll code checks for.
void MainScene::buildCards()
{
    DataManager* dm = DataManager::getInstance();
    const float w = visibleSize.width, h = visibleSize.height;
    carouselContainer->removeAllChildren();
    cards.fill(nullptr);
    cardShades.fill(nullptr);
    cardBadges.fill(nullptr);
    cardAlerts.fill(nullptr);
    repairLabels.fill(nullptr);
    // Only touches inside the carousel's window reach the cards.
    cardMenu = ScrollMenu::nullcreate(Vec2(0, kCarouselY), engine::Size(w, kViewHeight));
    if (!cardMenu) {
        engine::logAt(engine::LogLevel::Error, "MainScene: the card menu could not be made");
        return;
    }
    cardMenu->setPosition(0, 0);
    // commitUnlock rebuilds the cards while the unlock popup may still be open, so the new menu
    // takes over the current lobbyInput.
    cardMenu->setEnabled(lobbyInput);
    carouselContainer->addChild(cardMenu, 1);

    for (int i = 0; i < kCards; ++i) {
        stMachineInfo* m = dm->machinesSorted[i];
        if (!m) continue;
        const int n = m->number;
        const Vec2 at(kCardPitch * static_cast<float>(i) + w / 2, h / 2 - 344);
        const std::string colour = TextFormat("machine/machine_color%d.png", n);
        engine::MenuItemImage* card =
            engine::MenuItemImage::create(colour, colour, [this, i](engine::Ref*) { doIngame(i); });
        if (card) {
            card->setPosition(at);
            cardMenu->addChild(card);
        }
        cards[i] = card;

        engine::Sprite* shade = picture(TextFormat("machine/machine_black%d.png", n));
        shade->setPosition(at);
        shade->setOpacity(0);
        carouselContainer->addChild(shade, 2);
        cardShades[i] = shade;

        engine::Sprite* badge = engine::Sprite::create();
        badge->setPosition(at.x, at.y + 220);
        carouselContainer->addChild(badge, 1);
        cardBadges[i] = badge;
        engine::Label* repair = engine::Label::createWithTTF("", GameData::getUIFont(), 40);
        if (repair) {
            repair->setTextColor(engine::Color4B(0, 0, 0, 255));
            repair->setPosition(110, 84);
            repair->setOpacity(0);
            badge->addChild(repair);
        }
        repairLabels[i] = repair;

        engine::Sprite* alert = picture("ui/notification_big.png");
        alert->setPosition(at.x, at.y + 256);
        alert->setOpacity(0);
        carouselContainer->addChild(alert, 3);
        pulse(alert);
        cardAlerts[i] = alert;

        switch (m->state) {
        case 3:
            badge->setTexture(langPath("machine_new.png"));
            badge->setOpacity(255);
            break;
        case 2:
            badge->setTexture(langPath("machine_repair.png"));
            badge->setOpacity(255);
            if (repair) repair->setOpacity(255);
            break;
        case 0:
            // The alert marks a locked machine that can be bought now; a balance equal to the
            // price is enough.
            shade->setOpacity(255);
            if (dm->cube >= m->unlockPrice) alert->setOpacity(255);
            break;
        default: badge->setOpacity(0); break;
        }
        // The other cards start at 0.6, below the 0.75 that carouselDidScroll gives at the
        // window's edge, and keep it until a scroll finds them inside the window.
        if (i >= 1) {
            if (card) card->setScale(0.6f);
            shade->setScale(0.6f);
        }
    }
}

// ---- did-scroll ----

void MainScene::scrollViewDidScroll(engine::ScrollView* view)
{
    // The mode check stops scrolling from changing the selected slot while a popup mode is set: in
    // MODE_UNLOCK, for one, the carousel can move without updateSelection running.
    if (view && view == carouselView && (mode == MODE_IDLE || mode == MODE_TUTO_SWIPE)) carouselDidScroll();
    else if (view && view == dollsView && mode == MODE_DOLLS) dollsDidScroll();
}

void MainScene::carouselDidScroll()
{
    const int x = static_cast<int>(carouselContainer->getPositionX());
    if (x > 0) return;  // bounced past the first card
    // Rounds to the nearest slot, since integer division cuts toward zero: x = -119 gives -239 /
    // 240 = 0 and x = -120 gives -240 / 240 = -1, so slot 1 takes over halfway. A result past the
    // last slot matches no i below and selects nothing.
    const int sel = std::abs((x - 120) / 240);
    const double w = visibleSize.width;
    for (int i = 0; i < kCards; ++i) {
        const double s = kCardPitch * i + w / 2 + x;
        if (s >= 0 && s <= w) {
            // f is 1 at the window's centre and 0 at either edge, so a card halfway between gets
            // 0.75 + 0.25 * 0.5 = 0.875. Cards outside the window keep their last scale.
            const double f = (w / 2 - std::fabs(w / 2 - s)) / (w / 2);
            const float scale = static_cast<float>(std::min(0.75 + 0.25 * f, 1.0));
            if (cards[i]) cards[i]->setScale(scale);
            if (cardShades[i]) cardShades[i]->setScale(scale);
        }
        if (i == sel) updateSelection(i);
    }
}

// Hiding is done by opacity alone, which leaves the button in place, so it is disabled along with
// it.
void MainScene::showMainButton(engine::MenuItemImage* button, bool shown)
{
    if (!button) return;
    button->setOpacity(shown ? 255 : 0);
    button->setEnabled(shown);
}

// Runs on each did-scroll that lands on slot i, not just when the slot changes, so its steps must
// bear repeating. That repetition is also what brings the buttons up to date after a state change.
void MainScene::updateSelection(int i)
{
    DataManager* dm = DataManager::getInstance();
    stMachineInfo* m = dm->machinesSorted[i];
    if (!m) return;
    dm->selectedMachineSlot = i;
    if (machineNameLabel) machineNameLabel->setString(m->name);
    const int toyCount = static_cast<int>(dm->machineToys[m->number - 1].size());
    if (dollsLabel) dollsLabel->setString(TextFormat("The dolls : %d/%d", m->caughtCount, toyCount));
    const int rewardRoom = m->number + GameData::kBonusRoomOffset;
    // The button works while the bonus room is in state 0. createReward moves a granted room to 1,
    // which turns the button off at the next update.
    if (btnReward && rewardRoom >= 1 && rewardRoom <= DataManager::kRooms)
        btnReward->setEnabled(dm->rooms[rewardRoom - 1].state == 0);

    // Decorations and buttons follow the state as it was when the update began.
    const int state = m->state;
    // The tutorial's swipe step ends once card 1 is reached far enough.
    if (i == 1 && mode == MODE_TUTO_SWIPE && carouselView && carouselView->getContentOffset().x <= -220)
        tutorialSwiped();
    switch (state) {
    case 3:
        if (cardBadges[i]) {
            cardBadges[i]->setTexture(langPath("machine_new.png"));
            cardBadges[i]->setOpacity(255);
        }
        break;
    case 2:
        if (cardBadges[i]) {
            cardBadges[i]->setTexture(langPath("machine_repair.png"));
            cardBadges[i]->setOpacity(255);
        }
        // A repair that ended is over in the record at once; the lobby tick saves it.
        if (m->time - engine::Clock::now() <= 0) m->state = 1;
        break;
    case 0:
        if (cardShades[i]) cardShades[i]->setOpacity(255);
        if (cardAlerts[i] && dm->cube >= m->unlockPrice) cardAlerts[i]->setOpacity(255);
        break;
    default:
        if (cardBadges[i]) cardBadges[i]->setOpacity(0);
        break;
    }

    // This is still the state read at the start: a repair that ended in this pass shows the quick
    // start once more, and the next did-scroll, finding state 1, swaps in the start button.
    switch (state) {
    case 0:
        showMainButton(btnUnlock, true);
        // Must follow showMainButton, which enables what it shows. With too few cubes the button
        // stays visible with its price but takes no press.
        if (btnUnlock && dm->cube < m->unlockPrice) btnUnlock->setEnabled(false);
        showMainButton(btnStart, false);
        showMainButton(btnQuickStart, false);
        if (priceLabel) {
            priceLabel->setString(TextFormat("%d", m->unlockPrice));
            priceLabel->setOpacity(255);
        }
        break;
    case 2:
        showMainButton(btnUnlock, false);
        showMainButton(btnStart, false);
        showMainButton(btnQuickStart, true);
        if (priceLabel) priceLabel->setOpacity(0);
        break;
    default:
        showMainButton(btnUnlock, false);
        showMainButton(btnStart, true);
        showMainButton(btnQuickStart, false);
        if (priceLabel) priceLabel->setOpacity(0);
        break;
    }
}

// ---- arrows ----

void MainScene::doLeft()
{
    sound("sound/button1.wav");
    DataManager* dm = DataManager::getInstance();
    if (mode == MODE_IDLE && carouselView) {
        // selectedMachineSlot is not written here; carouselDidScroll updates it. At slot 0 the
        // target stays 0.
        const int target = std::max(dm->selectedMachineSlot - 1, 0);
        carouselView->setContentOffset(Vec2(-kCardPitch * static_cast<float>(target), 0), false);
    } else if (mode == MODE_DOLLS && dollsView) {
        const int last = std::max(dollsToyCount() - 1, 0);
        // toyListPage is one value shared by the machines, so it can come from a longer list, and
        // the clamp brings it into this one. last is kept at 0 or more because clamp needs an
        // upper bound no lower than its lower one.
        const int target = std::clamp(dm->toyListPage - 1, 0, last);
        dollsView->setContentOffset(Vec2(-kDollPitch * static_cast<float>(target), 0), false);
    }
}

void MainScene::doRight()
{
    sound("sound/button1.wav");
    DataManager* dm = DataManager::getInstance();
    // In modes other than these two, the tutorial's swipe step among them, a press only plays its
    // sound.
    if (mode == MODE_IDLE && carouselView) {
        const int target = std::min(dm->selectedMachineSlot + 1, kCards - 1);
        carouselView->setContentOffset(Vec2(-kCardPitch * static_cast<float>(target), 0), false);
    } else if (mode == MODE_DOLLS && dollsView) {
        const int last = std::max(dollsToyCount() - 1, 0);
        const int target = std::clamp(dm->toyListPage + 1, 0, last);
        dollsView->setContentOffset(Vec2(-kDollPitch * static_cast<float>(target), 0), false);
    }
}
