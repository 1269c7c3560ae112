// Play's two swipeable lists: the crane list (switch cranes, or borrow the offered one for a video) and the
// machine's toy list. Play owns one, places it once on its layers and popup, and hands each opening the round
// it acts on; the list never sees the scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "PlayRound.h"
#include "PlayStage.h"
#include "SceneKit.h"

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class Label;
class MenuItemImage;
class Node;
class Sprite;
} // namespace engine

class PlayLists : public engine::ScrollViewDelegate {
public:
    // The strip's frame goes on the stage at z 5 over the panel; the tutorial's hand comes off when the crane
    // list ends the tutorial.
    void place(const PlayStage& stage) { _stage = stage; }

    // 0 opens the crane list (while aiming), 1 previous crane, 2 next crane, 3 use the centred crane, 4 borrow
    // the centred crane for a video.
    void doChangeCrane(PlayRound& round, int action);
    // 0 opens the toy list (while aiming), 1 previous toy, 2 next toy.
    void doToyList(PlayRound& round, int action);
    // Takes the open list's strip off the scene; its panel is play's to close.
    void closeList();
    // Lets go of the strips without touching them, when the scene has just taken them away with its children.
    void forget();

    void scrollViewDidScroll(engine::ScrollView* view) override;

    // The pieces, public so that tests can read what the player sees.
    engine::RefPtr<engine::Layer> listContainer;
    engine::RefPtr<engine::ScrollView> craneListView;
    engine::RefPtr<engine::ScrollView> toyListView;
    engine::Sprite* craneItems[10] = {};
    std::vector<engine::Sprite*> toyItems;
    int selectedCrane = 1; // the crane at the list's centre, 1..10
    engine::RefPtr<engine::Label> craneNameLabel;
    engine::RefPtr<engine::Label> craneLevelLabel;
    engine::RefPtr<engine::Label> cranePowerLabel;
    engine::RefPtr<engine::MenuItemImage> btnUse;
    engine::RefPtr<engine::MenuItemImage> btnUseAd;
    engine::RefPtr<engine::MenuItemImage> btnCancel;
    engine::RefPtr<engine::Label> toyNameLabel;
    engine::RefPtr<engine::Label> toyValueLabel;

private:
    // The lists' popup: its sound, a fresh dimmer and the list panel with its title.
    engine::Sprite* openListPanel(const std::string& title);
    void createChangeCrane(PlayRound& round);
    void createToyList(PlayRound& round);
    void createScroll(bool cranes);
    void createScrollUI(bool cranes);

    PlayStage _stage;
    // Of the round the open list shows: the machine, and the crane on offer for a video.
    int _machineNo = 1;
    int _adCrane = 0;
};
