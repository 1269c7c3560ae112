// The shop popup over a real lobby, with the generated pictures so buttons have their true sizes. Each test
// starts with a fresh shop instance and a player past the guided tutorial unless it sets the step itself.
#pragma once

#include "LobbyFixture.h"

#include "InAppManager.h"
#include "TextFormat.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"

class ShopFixture : public LobbyFixture {
protected:
    // List positions of the rooms the tests name (the first ten rooms by sort key: 1, 2, 9, 10, 3, 4, ...).
    static constexpr int kRoom2 = 1, kRoom9 = 2, kRoom10 = 3, kRoom3 = 4, kRoom4 = 5;

    void SetUp() override
    {
        LobbyFixture::SetUp();
        engine::FileUtils::getInstance()->setAssetsRoot(GRABBAROO_ASSETS_DIR);
        InAppManager::releaseInstance();
        store()->setIntegerForKey("Tuto", storedTutorialStep(TutorialStep::Done));
    }
    void TearDown() override
    {
        InAppManager::releaseInstance();
        LobbyFixture::TearDown();
    }

    static InAppManager* shop() { return InAppManager::getInstance(); }

    // The lobby with the record as the test left it, and the shop opened through its button.
    MainScene* lobbyWithShop(int tab)
    {
        dm()->SaveData();
        dm()->SaveCube();
        MainScene* l = openLobby();
        if (!l) return nullptr;
        dm()->shopTab = tab;
        l->doShop();
        frames(1);
        return l;
    }

    // Presses a button as a finger would: only when it is enabled and visible.
    static bool press(engine::MenuItem* item)
    {
        if (!item || !item->isEnabled() || !item->isVisible()) return false;
        item->activate();
        return true;
    }

    // Owns every crane at the given levels (index 0..9).
    static void craneLevels(const std::array<int, DataManager::kCranes>& levels)
    {
        for (int i = 0; i < DataManager::kCranes; ++i) {
            dm()->cranes[static_cast<size_t>(i)].level = levels[static_cast<size_t>(i)];
            dm()->cranes[static_cast<size_t>(i)].trialPlays = levels[static_cast<size_t>(i)] > 0 ? -1 : 0;
        }
    }

    // A draw from the press to the enabled done button (2.6 s of animation, then the count-up).
    static void drawToTheEnd()
    {
        ASSERT_TRUE(press(shop()->btnDraw.get()));
        for (int i = 0; i < 60 * 8 && !(shop()->btnResultDone && shop()->btnResultDone->isEnabled()); ++i) frames(1);
        ASSERT_TRUE(shop()->btnResultDone && shop()->btnResultDone->isEnabled());
    }
};
