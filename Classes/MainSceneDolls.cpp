// The collection viewer (a strip of the selected machine's toys, collected ones in colour, the rest as "???"
// silhouettes) and the completion reward that opens the machine's bonus room.
#include "MainScene.h"

#include "DataManager.h"
#include "GameData.h"
#include "ListFrame.h"
#include "SceneKit.h"
#include "TextFormat.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;
using namespace kit;

// Runs two popups for the selected machine: the scrolling toy collection and the reward for
// completing it. doDolls works in a fixed order, because createScroll at its end reads the mode,
// the machine number, the panel and the container set up before it. From then on dollsDidScroll
// shades the toys, records offset and page in DataManager and fills the labels that createDoll
// left empty. clearDollsView sets dollsMachine back to 0, for which dollsToyCount gives 0; the cap
// at kMaxDolls bounds the loops over dollSprites. The reward popup grants the bonus room as it
// opens.
int MainScene::dollsToyCount() const
{
    if (dollsMachine < 1 || dollsMachine > kCards) return 0;
    return std::min(static_cast<int>(DataManager::getInstance()->machineToys[dollsMachine - 1].size()), kMaxDolls);
}

// ---- shared popup frame ----

engine::Sprite* MainScene::openPopup(const std::string& path, float seconds)
{
    // Content left by the previous popup goes first, so it cannot show together with the new
    // panel.
    popupLayer->removeAllChildren();
    return popup.open(path, seconds);
}

engine::Sprite* MainScene::titledPopup(const std::string& path, const std::string& title, int titleZ, float titleAbove)
{
    engine::Sprite* panel = openPopup(path, 1.0f);
    addTitle(panel, title, titleZ, titleAbove);
    return panel;
}

// ---- the viewer ----

void MainScene::doDolls()
{
    const stMachineInfo* m = selectedMachine();
    if (!m || m->number < 1 || m->number > kCards) return;
    sound("sound/popup.wav");
    mode = MODE_DOLLS;
    setLobbyInput(false);
    // Gives back the view and container of an earlier visit. Their pointers are overwritten below,
    // and the references would leak.
    clearDollsView();
    dollsMachine = m->number;
    // The panel must exist before createScroll, which hands popup.panel() to ListFrame::attach,
    // and the first did-scroll needs the labels made here.
    createDoll();
    dollsContainer = engine::Layer::create();
    // Released in clearDollsView. If the layer could not be made the pointer stays null, and
    // createScroll returns without a strip.
    if (dollsContainer) dollsContainer->retain();
    createScroll();
}

void MainScene::createDoll()
{
    const stMachineInfo* m = selectedMachine();
    if (!m) return;
    engine::Sprite* panel = titledPopup("ui/black_select.png", "title_dolls.png", 1);
    const engine::Size size = panel->getContentSize();
    const float cx = size.width / 2, cy = size.height / 2;

    engine::MenuItemImage* done =
        langButton("btn_done", [this] { doClose(); }, Vec2(cx, cy + popup::kCloseY));
    engine::MenuItemImage* left = button(
        "ui/arrow_left.png", "ui/arrow_left.png", [this] { doLeft(); },
        Vec2(cx - popup::kToyArrowX, cy + popup::kArrowY));
    engine::MenuItemImage* right = button(
        "ui/arrow_right.png", "ui/arrow_right.png", [this] { doRight(); },
        Vec2(cx + popup::kToyArrowX, cy + popup::kArrowY));
    std::vector<engine::MenuItem*> items;
    for (engine::MenuItemImage* item : {done, left, right})
        if (item) items.push_back(item);
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        panel->addChild(menu, 1);
    }
    wiggle(left, true);
    wiggle(right, false);

    const std::string font = GameData::getFont();
    auto label = [&](const std::string& text, const Vec2& at) {
        engine::Label* l = engine::Label::createWithTTF(text, font, 30);
        if (!l) return l;
        l->setTextColor(engine::Color4B(0, 0, 0, 255));
        l->setPosition(at);
        panel->addChild(l, 1);
        return l;
    };
    // This is the full list size, not the kMaxDolls cap that limits the strip.
    const int count = static_cast<int>(DataManager::getInstance()->machineToys[m->number - 1].size());
    label(TextFormat("%d/%d", m->caughtCount, count), Vec2(cx, cy + popup::kCountY));
    // Both labels start empty and are filled by dollsDidScroll for the current page. One that
    // could not be made is null, which is checked there.
    dollNameLabel = label("", Vec2(cx, cy + popup::kFirstLineY));
    dollPriceLabel = label("", Vec2(cx, cy + popup::kSecondLineY));
}

void MainScene::dollsDidScroll()
{
    DataManager* dm = DataManager::getInstance();
    if (dollsMachine < 1 || dollsMachine > kCards || !dollsView || !dollsContainer) return;
    dm->toyListScrollX[dollsMachine - 1] = dollsView->getContentOffset().x;
    const float stripX = dollsContainer->getPositionX();
    if (stripX > 0) return;
    // Toy k is centred at stripX = -k * kDollPitch, where this gives k + 100 / kDollPitch, cut
    // down to k as long as the pitch is above 100. The 100 makes a page begin that far before its
    // toy reaches the centre.
    const int page = static_cast<int>(std::fabs((stripX - 100.0f) / kDollPitch));
    const std::vector<int>& toys = dm->machineToys[dollsMachine - 1];
    const int count = dollsToyCount();
    const float w = visibleSize.width;
    for (int k = 0; k < count; ++k) {
        const int t = toys[k];
        engine::Sprite* toy = dollSprites[k];
        if (t < 1 || t > DataManager::kToys) continue;
        const bool collected = dm->toyCount[t - 1] > 0;
        if (toy) {
            const float s = toy->getPositionX() + stripX;
            if (s >= 0 && s <= w) {
                const float f = (w / 2 - std::fabs(w / 2 - s)) / (w / 2);
                // f is 1 in the centre and 0 at the edges. The floor of 0.8 takes effect below f =
                // 0.2; at f = 0.5 the scale is 0.875.
                toy->setScale(std::clamp(0.75f + 0.25f * f, 0.8f, 1.0f));
                if (collected) {
                    // Grey runs from 83 at the edge to 255, the picture's own colours, in the
                    // centre; f = 0.5 gives 172 * 0.5 + 83 = 169. Uncollected toys are left out
                    // and so keep the black from buildDollsStrip.
                    const auto v = static_cast<uint8_t>(static_cast<int>(172.0f * f + 83.0f));
                    toy->setColor(engine::Color3B(v, v, v));
                }
            }
        }
        if (k == page) {
            dm->toyListPage = k;
            const stToyData* row = GameData::toy(t);
            if (dollNameLabel) dollNameLabel->setString(collected && row ? GameData::nameOf(*row) : "???");
            if (dollPriceLabel)
                dollPriceLabel->setString(collected && row ? TextFormat("%d Cubes", row->cubeValue) : "???");
        }
    }
}

// Can be called with nothing open, as on the first doDolls, because the view and the container are
// each checked for null.
void MainScene::clearDollsView()
{
    if (dollsView) {
        // The delegate goes first, so a scroll still under way cannot call back into this scene
        // while the strip is taken apart.
        dollsView->setDelegate(nullptr);
        dollsView->setTouchEnabled(false);
        ListFrame::detach(dollsView);
        dollsView->release();
        dollsView = nullptr;
    }
    if (dollsContainer) {
        dollsContainer->release();
        dollsContainer = nullptr;
    }
    // The sprites belong to the container just released, so these pointers must not outlive it.
    dollSprites.fill(nullptr);
    dollsMachine = 0;
}

// ---- the completion reward ----

void MainScene::doReward()
{
    sound("sound/popup.wav");
    mode = MODE_REWARD;
    setLobbyInput(false);
    createReward();
}

void MainScene::createReward()
{
    DataManager* dm = DataManager::getInstance();
    const stMachineInfo* m = selectedMachine();
    if (!m) return;
    const int n = m->number;
    engine::Sprite* panel = titledPopup("ui/black_won.png", "title_reward.png", 1);
    const engine::Size size = panel->getContentSize();
    const float cx = size.width / 2, cy = size.height / 2;

    engine::Sprite* room = picture(TextFormat("room/room%d.png", n + GameData::kBonusRoomOffset));
    room->setPosition(cx, cy);
    room->setScale(0.8f);
    panel->addChild(room, 1);

    engine::MenuItemImage* ok =
        langButton("btn_ok", [this] { doClose(); }, Vec2(cx, cy + popup::kCloseY));
    if (engine::Menu* menu = ok ? engine::Menu::create(ok, nullptr) : nullptr) {
        menu->setPosition(0, 0);
        panel->addChild(menu, 1);
    }

    const int toyCount = static_cast<int>(dm->machineToys[n - 1].size());
    const int roomNumber = n + GameData::kBonusRoomOffset;
    // Opening the popup is what grants the room, without waiting for OK. While toys are missing,
    // the picture is shown and no state changes. Room numbers count from 1, hence the index of
    // roomNumber - 1.
    if (m->caughtCount == toyCount && roomNumber <= DataManager::kRooms) {
        stRoomInfo& bonus = dm->rooms[roomNumber - 1];
        // A room already granted keeps its state: a full room must not read as open with free slots.
        if (bonus.state == 0) bonus.state = 1;
        dm->SaveData();
    }
}
