// The two swipeable lists of play: the crane list (switch cranes, or borrow the offered one for a video) and the
// machine's toy list. Both scale the centred item up and remember where they were scrolled to.
#include "PlayLists.h"

#include <algorithm>
#include <cmath>

#include "Crane.h"
#include "DataManager.h"
#include "GameData.h"
#include "HostBridge.h"
#include "ListFrame.h"
#include "SceneKit.h"
#include "SoundManager.h"
#include "TextFormat.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

using namespace engine;
using namespace kit;

namespace {
const Color4B kBlack(0, 0, 0, 255);
constexpr float kCraneSpacing = 290;
constexpr float kToySpacing = 200;

// The arrows sway sideways for ever; the left one starts outwards to the left, the right one to the right.
MenuItemImage* arrow(const char* path, float firstStep, const std::function<void()>& onPress)
{
    // The callback is copied into the item, so it outlives the caller's temporary. The four moves
    // add up to zero: with firstStep -10 the arrow goes to -10, 0, 10 and back to 0 in 0.4 s, and
    // never drifts.
    auto* item = MenuItemImage::create(path, path, [onPress](Ref*) { onPress(); });
    item->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.1f, Vec2(firstStep, 0)), MoveBy::create(0.1f, Vec2(-firstStep, 0)),
        MoveBy::create(0.1f, Vec2(-firstStep, 0)), MoveBy::create(0.1f, Vec2(firstStep, 0)), nullptr)));
    return item;
}

void showOnly(MenuItemImage* shown, std::initializer_list<MenuItemImage*> all)
{
    // The buttons passed here lie on the same spot, so hiding one is not enough: it must also be
    // disabled, or it could take the tap meant for the visible one. Null entries are skipped.
    for (MenuItemImage* b : all) {
        if (!b) continue;
        b->setOpacity(b == shown ? 255 : 0);
        b->setEnabled(b == shown);
    }
}

// The item's scale and brightness from how near the screen centre it is: 1 at the centre, 0 at the edges.
float centredness(float screenX, float w)
{
    // With w = 640, x = 320 gives 1 and x = 160 or 480 gives 0.5. Points off the screen give
    // negative values, so the callers skip those items first.
    return (w / 2 - std::fabs(w / 2 - screenX)) / (w / 2);
}
} // namespace

// ---- the crane list ----

void PlayLists::doChangeCrane(PlayRound& round, int action)
{
    // Action 0 opens the list, 1 and 2 step to the previous or next crane, 3 chooses the centred
    // crane and 4 borrows it.
    DataManager* dm = DataManager::getInstance();
    // A closed list's panel still shrinks away under the finger: its buttons must not choose, lend or rebuild.
    if (action != 0 && round.playState != PlayState::CraneList) return;
    switch (action) {
    case 0:
        // The list opens only while the player is aiming, so a second request finds another state
        // and changes nothing.
        if (round.playState != PlayState::Aiming) return;
        round.playState = PlayState::CraneList;
        // The scroll callback receives no round, so the machine and the offered crane are copied
        // here for it and for createScroll.
        _machineNo = round.machineNo;
        _adCrane = round.adCrane;
        // A loaned crane is not restored here: it is taken back once used up, so restoring it would leave the
        // player holding a crane they do not own.
        if (dm->LoadTuto() == TutorialStep::ChangeCrane) {
            // Opening the list is what completes this tutorial step. With Done saved, the test
            // above no longer holds, so the 300 gold is added once.
            dm->SaveTuto(TutorialStep::Done);
            _stage.tutorial->removeAllChildren();
            dm->pendingGold += 300;
            log("____TUTO END____");
        }
        sound("sound/button1.wav");
        // The panel has to be open before createScroll, which passes popup->panel() on with the
        // new view and whose scrolling fills the labels made here.
        createChangeCrane(round);
        listContainer = Layer::create();
        createScroll(true);
        break;
    case 1:
    case 2:
        sound("sound/button1.wav");
        // The number is 1-based and stops at both ends: left from crane 1 stays at 1, and right
        // from the last crane stays there.
        selectedCrane =
            action == 1 ? std::max(1, selectedCrane - 1) : std::min(DataManager::kCranes, selectedCrane + 1);
        // createScroll takes its starting offset from this value, so it is set before the rebuild.
        // Crane 3 gives (1 - 3) * 290 = -580, which brings the third picture to the centre.
        dm->craneListScrollX = static_cast<float>(1 - selectedCrane) * kCraneSpacing;
        // Detaching needs the pointer, so it comes before the reset. The new view then gets a
        // fresh container, because createScroll would otherwise reuse the old one.
        if (craneListView) ListFrame::detach(craneListView.get());
        craneListView.reset();
        listContainer = Layer::create();
        createScroll(true);
        break;
    case 3:
        sound("sound/button1.wav");
        // selectedCrane is the crane last centred by scrolling or reached by an arrow. Both the
        // saved type and the round's starting type take it, so the choice outlasts this play.
        dm->craneType = selectedCrane;
        round.startCraneType = selectedCrane;
        _stage.close();
        break;
    case 4: {
        sound("sound/button1.wav");
        dm->adRewardKind = 0;
        if (HostBridge::installed()) dm->ShowUnityAd();
        dm->craneType = selectedCrane;
        // The table counts from 0 and selectedCrane from 1, so crane 4 is cranes[3]. The loan is
        // level 1 with three plays; round.startCraneType is left alone, unlike in the normal
        // choice.
        stCraneInfo& lent = dm->cranes[selectedCrane - 1];
        lent.level = 1;
        lent.trialPlays = 3;
        _stage.close();
        break;
    }
    default: break;
    }
}

Sprite* PlayLists::openListPanel(const std::string& title)
{
    sound("sound/popup.wav");
    // Whatever the popup layer still holds is removed first, so the new panel does not open on top
    // of an older one.
    _stage.popupLayer->removeAllChildren();
    Sprite* panel = _stage.popup->open("ui/black_select.png", 1.0f);
    addTitle(panel, title, 1);
    return panel;
}

void PlayLists::createChangeCrane(PlayRound& round)
{
    DataManager* dm = DataManager::getInstance();
    Sprite* panel = openListPanel("title_selectcrane.png");
    Size size = panel->getContentSize();
    float cx = size.width / 2, cy = size.height / 2;

    // The buttons act on the round the list was opened for; the round outlives the panel.
    PlayRound* shown = &round;
    const std::string folder = langPath("");
    btnUse = langButton("btn_use", [this, shown] { doChangeCrane(*shown, 3); });
    btnUseAd = langButton("btn_usead", [this, shown] { doChangeCrane(*shown, 4); });
    // The Japanese pushed picture of the cancel button carries its own spelling.
    const std::string cancelPushed =
        GameData::getLang() == LANG_JAPANESE ? "ui_jp/btn_cacel_pushed.png" : folder + "btn_cancel_pushed.png";
    btnCancel = MenuItemImage::create(folder + "btn_cancel.png", cancelPushed, [this](Ref*) { _stage.close(); });
    // The three buttons share one place because just one applies to the centred crane; showOnly
    // switches between them.
    for (MenuItemImage* b : {btnUse.get(), btnUseAd.get(), btnCancel.get()}) b->setPosition(cx, cy + popup::kCloseY);
    // Until the list says which one applies, only the use button answers.
    showOnly(btnUse.get(), {btnUse.get(), btnUseAd.get(), btnCancel.get()});

    MenuItemImage* left = arrow("ui/arrow_left.png", -10, [this, shown] { doChangeCrane(*shown, 1); });
    left->setPosition(cx - popup::kCraneArrowX, cy + popup::kArrowY);
    MenuItemImage* right = arrow("ui/arrow_right.png", 10, [this, shown] { doChangeCrane(*shown, 2); });
    right->setPosition(cx + popup::kCraneArrowX, cy + popup::kArrowY);
    Menu* menu = Menu::create(btnUse.get(), btnUseAd.get(), btnCancel.get(), left, right, nullptr);
    menu->setPosition(Vec2(0, 0));
    panel->addChild(menu, 1);

    // A stored type outside 1 to kCranes falls back to crane 1, which keeps the index below inside
    // the table.
    int type = dm->craneType >= 1 && dm->craneType <= DataManager::kCranes ? dm->craneType : 1;
    const stCraneInfo& inUse = dm->cranes[type - 1];
    const std::string font = GameData::getFont();
    craneNameLabel = Label::createWithTTF(inUse.name, font, 30);
    craneLevelLabel = Label::createWithTTF(
        inUse.level == 10 ? std::string("Lv. MAX") : TextFormat("Lv. %d", inUse.level), font, 30);
    cranePowerLabel =
        Label::createWithTTF(TextFormat("POWER : %d", Crane::powerAtLevel(inUse.power, inUse.level)), font, 30);
    // The three labels start with the crane in use and go down one line pitch at a time;
    // scrollViewDidScroll rewrites them when a crane is centred.
    float dy = popup::kFirstLineY;
    for (Label* l : {craneNameLabel.get(), craneLevelLabel.get(), cranePowerLabel.get()}) {
        l->setTextColor(kBlack);
        l->setPosition(cx, cy + dy);
        panel->addChild(l, 1);
        dy -= popup::kLinePitch;
    }
}

// ---- the toy list ----

void PlayLists::doToyList(PlayRound& round, int action)
{
    DataManager* dm = DataManager::getInstance();
    // Action 0 opens the list, 1 goes back one toy and 2 goes forward one. The toy count is needed
    // by both steps to stop at the ends.
    int n = static_cast<int>(dm->machineToys[round.machineNo - 1].size());
    if (action != 0 && round.playState != PlayState::ToyList) return;
    switch (action) {
    case 0:
        if (round.playState != PlayState::Aiming) return;
        round.playState = PlayState::ToyList;
        _machineNo = round.machineNo;
        _adCrane = round.adCrane;
        createToyList(round);
        sound("sound/button1.wav");
        listContainer = Layer::create();
        createScroll(false);
        break;
    case 1: {
        sound("sound/button1.wav");
        // x is the offset that centres the current toy, and adding one spacing centres the one
        // before: page 3 gives -600, then -400. On page 0, x is forced to -200, so the result is 0
        // and the first toy stays. With 5 toys, a page beyond the list is pulled back to the last
        // toy at -800.
        float x = -kToySpacing * static_cast<float>(dm->toyListPage);
        if (x >= 0) x = -kToySpacing;
        if (static_cast<float>(1 - n) * kToySpacing > x) x = -kToySpacing * static_cast<float>(n);
        if (toyListView) toyListView->setContentOffset(Vec2(x + kToySpacing, 0), false);
        break;
    }
    case 2: {
        sound("sound/button1.wav");
        // The mirror of the step back: page 2 gives -400, then -600. At the last of 5 toys x is
        // -800, which the second check turns into -600, so the result is -800 again. toyListPage
        // itself changes only in scrollViewDidScroll.
        float x = -kToySpacing * static_cast<float>(dm->toyListPage);
        if (x > 0) x = 0;
        if (static_cast<float>(1 - n) * kToySpacing >= x) x = static_cast<float>(2 - n) * kToySpacing;
        if (toyListView) toyListView->setContentOffset(Vec2(x - kToySpacing, 0), false);
        break;
    }
    default: break;
    }
}

void PlayLists::createToyList(PlayRound& round)
{
    DataManager* dm = DataManager::getInstance();
    Sprite* panel = openListPanel("title_dolls.png");
    Size size = panel->getContentSize();
    float cx = size.width / 2, cy = size.height / 2;

    // The arrows act on the round the list was opened for; the round outlives the panel.
    PlayRound* shown = &round;
    MenuItemImage* done = langButton("btn_done", [this] { _stage.close(); });
    done->setPosition(cx, cy + popup::kCloseY);
    MenuItemImage* left = arrow("ui/arrow_left.png", -10, [this, shown] { doToyList(*shown, 1); });
    left->setPosition(cx - popup::kToyArrowX, cy + popup::kArrowY);
    MenuItemImage* right = arrow("ui/arrow_right.png", 10, [this, shown] { doToyList(*shown, 2); });
    right->setPosition(cx + popup::kToyArrowX, cy + popup::kArrowY);
    Menu* menu = Menu::create(done, left, right, nullptr);
    menu->setPosition(Vec2(0, 0));
    panel->addChild(menu, 1);

    const std::string font = GameData::getFont();
    // Reads _machineNo rather than the round, so doToyList has to copy it before calling this.
    Label* count = Label::createWithTTF(TextFormat("%d/%d", dm->machines[_machineNo - 1].caughtCount,
                                                   static_cast<int>(dm->machineToys[_machineNo - 1].size())),
                                        font, 30);
    count->setTextColor(kBlack);
    count->setPosition(cx, cy + popup::kCountY);
    panel->addChild(count, 1);
    // The name and value start empty, and scrollViewDidScroll fills them once a toy is centred.
    toyNameLabel = Label::createWithTTF("", font, 30);
    toyNameLabel->setTextColor(kBlack);
    toyNameLabel->setPosition(cx, cy + popup::kFirstLineY);
    panel->addChild(toyNameLabel.get(), 1);
    toyValueLabel = Label::createWithTTF("", font, 30);
    toyValueLabel->setTextColor(kBlack);
    toyValueLabel->setPosition(cx, cy + popup::kSecondLineY);
    panel->addChild(toyValueLabel.get(), 1);
}
// ---- the scroll views ----

void PlayLists::createScroll(bool cranes)
{
    const float w = _stage.visibleSize.width;
    DataManager* dm = DataManager::getInstance();
    if (!listContainer) listContainer = Layer::create();
    int n = static_cast<int>(dm->machineToys[_machineNo - 1].size());
    // The extra width beyond one screen is the distance the list can scroll. 2610 is nine spacings
    // of 290, which lets a tenth crane reach the centre; 5 toys need four spacings, 800.
    listContainer->setContentSize(cranes ? Size(w + 2610, 540)
                                         : Size(w + kToySpacing * static_cast<float>(n - 1), 540));

    ScrollView* view = ScrollView::create(Size(w, 540), listContainer.get());
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setPosition(Vec2(0, 500));
    view->setBounceable(true);
    view->setDelegate(this);
    // scrollViewDidScroll tells the lists apart by comparing the view with these members, so they
    // are set before the view is first moved.
    if (cranes) craneListView = view;
    else toyListView = view;
    ListFrame::attach(_stage.stage, 5, view, _stage.popup->panel());

    // The pictures are made before the offset is restored, so that a scroll callback finds items
    // to scale and a centre to describe.
    createScrollUI(cranes);
    view->setContentOffset(Vec2(cranes ? dm->craneListScrollX : dm->toyListScrollX[_machineNo - 1], 0), false);
}

void PlayLists::createScrollUI(bool cranes)
{
    const float w = _stage.visibleSize.width, h = _stage.visibleSize.height;
    DataManager* dm = DataManager::getInstance();
    listContainer->removeAllChildren();
    if (cranes) {
        for (int i = 0; i < DataManager::kCranes; ++i) {
            Sprite* item = picture(TextFormat("crane_leg/crane%d.png", i + 1));
            // The first picture sits at w / 2, so offset 0 centres it. Subtracting 500, the view's
            // own height on the screen, turns a screen position into one inside the container.
            item->setPosition(w / 2 + kCraneSpacing * static_cast<float>(i), h / 2 + 110 - 500);
            item->setScale(i == 0 ? 1.2f : 0.8f);
            // A crane not owned is a black silhouette, except the one offered for a video.
            // _adCrane is compared with the index, so it counts from 0.
            if (dm->cranes[i].level == 0 && i != _adCrane) item->setColor(Color3B::black());
            listContainer->addChild(item, i == 0 ? 2 : 1);
            craneItems[i] = item;
        }
    } else {
        toyItems.clear();
        const std::vector<int>& toys = dm->machineToys[_machineNo - 1];
        for (size_t j = 0; j < toys.size(); ++j) {
            int t = toys[j];
            float x = w / 2 + kToySpacing * static_cast<float>(j);
            // The strip scales and tints this node as it scrolls; the picture on it is drawn larger, so the toy
            // fills the strip's stage as in the lobby's viewer.
            Sprite* item = Sprite::create();
            // The node has no picture of its own; cascading passes its colour and opacity on to
            // the art, without which the tint would not show.
            item->setCascadeColorEnabled(true);
            item->setCascadeOpacityEnabled(true);
            item->setPosition(x, h / 2 + 100 - 500);
            Sprite* art = picture(TextFormat("toy/%d.png", t));
            showLarge(art, Size(popup::kStripToyW, popup::kStripToyH), popup::kStripToyMaxScale);
            art->setPosition(0, 8);
            item->addChild(art);
            listContainer->addChild(item, 1);
            int grade = dm->toyInfo[t - 1].grade;
            for (int k = 0; k < grade; ++k) {
                Sprite* star = picture("ui/eff_rankstar.png");
                // Stars stand 22 units apart and centred under the toy: grade 2 gives -11 and 11,
                // grade 3 gives -22, 0 and 22. They hang on the container, not the item, so
                // scrolling does not scale or darken them.
                star->setPosition(x - 11.0f * static_cast<float>(grade - 1) + 22.0f * static_cast<float>(k),
                                  h / 2 + 14 - 500);
                listContainer->addChild(star, 2);
            }
            if (dm->toyCount[t - 1] == 0) item->setColor(Color3B::black());
            // Items are added in the order of the machine's toys, so the scroll callback can use
            // one index for both lists.
            toyItems.push_back(item);
        }
    }
}

void PlayLists::scrollViewDidScroll(ScrollView* view)
{
    const float w = _stage.visibleSize.width;
    DataManager* dm = DataManager::getInstance();
    if (!view || !listContainer) return;
    float X = view->getContainer()->getPositionX();

    if (view == craneListView.get()) {
        // The position is stored before the early returns below, so it is remembered even when no
        // crane is centred.
        dm->craneListScrollX = view->getContentOffset().x;
        if (X > 0) return;
        // Shifting by half a spacing before cutting off the fraction picks the nearest crane: X =
        // -580 gives 2.5, so index 2, and the change from 1 to 2 comes halfway, at -435.
        int c = static_cast<int>(std::fabs((X - kCraneSpacing / 2) / kCraneSpacing));
        for (int i = 0; i < DataManager::kCranes; ++i) {
            Sprite* item = craneItems[i];
            if (!item) continue;
            float s = item->getPositionX() + X;
            if (s < 0 || s > w) continue;
            // A centred crane gets 1.2, one halfway to the edge 0.975, and at the edge 0.75 is
            // raised to 0.8 by the clamp. Cranes off the screen keep their last scale.
            float scale = centredness(s, w) * 0.45f + 0.75f;
            log("%f", scale);
            item->setScale(std::clamp(scale, 0.8f, 1.2f));
        }
        // A bounce past either end can put the centre outside the list: nothing is centred then.
        if (c < 0 || c >= DataManager::kCranes) return;
        selectedCrane = c + 1;
        const stCraneInfo& centred = dm->cranes[c];
        if (craneNameLabel) craneNameLabel->setString(centred.name);
        if (craneLevelLabel) craneLevelLabel->setString(TextFormat("Lv : %d", centred.level));
        if (cranePowerLabel)
            cranePowerLabel->setString(TextFormat("POWER : %d", Crane::powerAtLevel(centred.power, centred.level)));
        // The centred crane is the largest, so it is raised above its neighbours to overlap them.
        for (int i = 0; i < DataManager::kCranes; ++i)
            if (craneItems[i]) listContainer->reorderChild(craneItems[i], i == c ? 2 : 1);
        // An owned crane can be used. The offered one, if not owned, shows the video button when
        // adAvailable is 1 after the call; in the remaining cases the button just closes the list.
        MenuItemImage* shown = btnCancel.get();
        if (centred.level > 0) {
            shown = btnUse.get();
        } else if (c == _adCrane) {
            dm->CanShowAd();
            shown = dm->adAvailable == 1 ? btnUseAd.get() : btnCancel.get();
        }
        showOnly(shown, {btnUse.get(), btnUseAd.get(), btnCancel.get()});
    } else if (view == toyListView.get()) {
        log("DollLayer : %f", X);
        dm->toyListScrollX[_machineNo - 1] = view->getContentOffset().x;
        if (X > 0) return;
        int c = static_cast<int>(std::fabs((X - kToySpacing / 2) / kToySpacing));
        const std::vector<int>& toys = dm->machineToys[_machineNo - 1];
        for (size_t j = 0; j < toyItems.size() && j < toys.size(); ++j) {
            Sprite* item = toyItems[j];
            float s = item->getPositionX() + X;
            if (s < 0 || s > w) continue;
            float t = centredness(s, w);
            float scale = t * 0.25f + 0.75f;
            log("%f", scale);
            item->setScale(std::clamp(scale, 0.8f, 1.0f));
            if (dm->toyCount[toys[j] - 1] > 0) {
                // Brightness runs from 83 at the edge through 169 halfway to 255 at the centre.
                // The screen check above keeps t between 0 and 1, so the value fits a byte. Toys
                // with a count of zero are left out and stay black.
                auto v = static_cast<uint8_t>(static_cast<int>(t * 172 + 83));
                item->setColor(Color3B(v, v, v));
            }
        }
        // While bouncing past the last toy the centre is beyond the list: nothing is centred then.
        if (c < 0 || c >= static_cast<int>(toys.size())) return;
        // This page, counted from 0, is where the arrow steps of doToyList start from.
        dm->toyListPage = c;
        int t = toys[static_cast<size_t>(c)];
        bool owned = dm->toyCount[t - 1] > 0;
        const stToyData* row = GameData::toy(t);
        // A toy not yet owned keeps its name and value secret, and a toy without a data row is
        // shown the same way.
        if (toyNameLabel) toyNameLabel->setString(owned && row ? GameData::nameOf(*row) : "???");
        if (toyValueLabel) toyValueLabel->setString(owned && row ? TextFormat("%d Cubes", row->cubeValue) : "???");
    }
}

void PlayLists::closeList()
{
    // Touch and delegate are switched off before detaching, so a view that something else still
    // holds can no longer call back into this object. A list that was not open is skipped.
    for (RefPtr<ScrollView>* view : {&craneListView, &toyListView}) {
        if (*view) {
            (*view)->setTouchEnabled(false);
            (*view)->setDelegate(nullptr);
            ListFrame::detach(view->get());
        }
        view->reset();
    }
    listContainer.reset();
}

void PlayLists::forget()
{
    // Just lets go of the references; unlike closeList it neither detaches the views nor clears
    // their delegate.
    craneListView.reset();
    toyListView.reset();
    listContainer.reset();
}
