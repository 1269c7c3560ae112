// A toy's info popup in the room (picture, name, grade stars, cube value) and selling a toy for its cubes.
#include "RoomScene.h"

#include "DataManager.h"
#include "GameData.h"
#include "SceneKit.h"
#include "TextFormat.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

using namespace engine;
using namespace kit;

// Shows one toy's info popup and sells the toy from it. A toy let go where it was lifted arrives
// here, and an id outside 1 to kToys is ignored. popupMode becomes 1 before createInfo builds the
// panel, and while it is not 0 the drag handlers put toys back and saveEdit stores no positions.
// doSell works only in that mode, while closeInfo sets it back to 0.
void RoomScene::doToyTouch(int toy)
{
    if (toy < 1 || toy > DataManager::kToys) return;
    popupMode = 1;
    createInfo(toy);
}

void RoomScene::createInfo(int toy)
{
    DataManager* dm = DataManager::getInstance();
    clearPopupLayer();
    sound("sound/popup.wav");

    Sprite* infoPanel = info.open("ui/black_won.png", 1.0f);

    const float cx = infoPanel->getContentSize().width / 2, cy = infoPanel->getContentSize().height / 2;
    // The row can be null for a toy without data: the panel then shows an empty name and 0 cubes,
    // and a sale pays nothing.
    const stToyData* row = GameData::toy(toy);
    const std::string font = GameData::getFont();

    addTitle(infoPanel, "title_info.png", 1, popup::kInfoTitleY);

    std::snprintf(textBuffer, sizeof textBuffer, "toy/%d.png", toy);
    Sprite* art = picture(textBuffer);
    // Between the title and the grade's stars.
    showLarge(art, Size(320, 170), 3);
    art->setPosition(cx, cy + popup::kInfoArtY);
    infoPanel->addChild(art, 1);

    Label* name = Label::createWithTTF(row ? GameData::nameOf(*row) : "", font, 30);
    name->setTextColor(Color4B(0, 0, 0, 255));
    name->setPosition(cx, cy + popup::kInfoNameY);
    infoPanel->addChild(name, 1);

    Label* value = Label::createWithTTF(TextFormat("%d Cubes", row ? row->cubeValue : 0), font, 30);
    value->setTextColor(Color4B(0, 0, 0, 255));
    value->setPosition(cx, cy + popup::kInfoValueY);
    infoPanel->addChild(value, 1);

    // A row of stars centred on the panel.
    const int n = dm->toyInfo[toy - 1].grade;
    // Offsets run evenly around the centre: three stars stand at -1, 0 and 1 pitch, two at -0.5
    // and 0.5, which integer division would lose. Grade 0 draws none.
    for (int i = 0; i < n; ++i) {
        Sprite* star = picture("ui/eff_rankstar.png");
        star->setPosition(cx + popup::kStarPitch * (static_cast<float>(i) - static_cast<float>(n - 1) / 2),
                          cy + popup::kStarsY);
        infoPanel->addChild(star, 2);
    }

    MenuItemImage* sell = langButton("btn_sell", [this, toy] { doSell(toy); }, Vec2(cx, cy + popup::kInfoSellY));
    MenuItemImage* done = langButton("btn_done", [this] { doClose(); }, Vec2(cx, cy + popup::kCloseY));
    infoMenu = Menu::create(sell, done, nullptr);
    infoMenu->setPosition(Vec2(0, 0));
    infoPanel->addChild(infoMenu, 2);
}

void RoomScene::closeInfo()
{
    sound("sound/popup.wav");
    clearPopupLayer();
    // The panel keeps its buttons while it shrinks away, so they are switched off first; the
    // pointer is dropped because the menu goes with the panel.
    if (infoMenu) infoMenu->setEnabled(false);
    infoMenu = nullptr;
    info.close();
    popupMode = 0;
}

void RoomScene::doSell(int toy)
{
    if (popupMode != 1 || toy < 1 || toy > DataManager::kToys) return;
    DataManager* dm = DataManager::getInstance();
    if (dm->rooms[roomNumber - 1].lock == 1) {
        doClose();
        showMessage("ROOM LOCK");
        return;
    }
    // With no copy left nothing is paid, and the popup stays open.
    if (dm->toyCount[toy - 1] <= 0) return;

    sound("sound/button1.wav");
    sound("sound/getcube.wav");
    const stToyData* row = GameData::toy(toy);
    dm->cube += row ? row->cubeValue : 0;
    dm->SaveCube();
    dm->DeleteToy(toy);
    dm->SaveData();

    // Read after DeleteToy: sprites are emptied only when the last copy is gone.
    if (dm->toyCount[toy - 1] == 0) {
        for (Sprite* s : roomToySprites) {
            if (s->getTag() != toy) continue;
            s->setOpacity(0);
            // Tag 0 with opacity 0 marks an empty slot, which touchesToy refuses. Only room slots
            // count towards SPACE, so the box loop below leaves spaceCount alone.
            s->setTag(0);
            --spaceCount;
            spaceText = TextFormat("SPACE : %d/10", spaceCount);
            spaceLabel->setString(spaceText);
        }
        for (Sprite* s : boxToySprites) {
            if (s->getTag() != toy) continue;
            s->setOpacity(0);
            s->setTag(0);
        }
    }
    doClose();
}
