// The share chain: hide the room's buttons, frame the room, capture the screen, hand the picture to the host,
// and put the room back exactly as it was. The menu and the back key stay off until then.
#include "RoomScene.h"

#include "DataManager.h"
#include "GameSharing.h"
#include "SceneKit.h"

#include "engine/actions/Actions.h"
#include "engine/app/ScreenCapture.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

using namespace engine;
using namespace kit;

namespace {
constexpr float kShareFade = 0.5f;
constexpr float kShareLift = 80.0f;
} // namespace

void RoomScene::doShare()
{
    if (sharing) return;
    log("Share");
    sound("sound/button1.wav");
    DataManager* dm = DataManager::getInstance();
    dm->gcShare += 1;
    dm->SaveGameCenter();
    if (dm->gcShare == 1) GameSharing::UnlockAchivement(10);
    if (dm->gcShare == 10) GameSharing::UnlockAchivement(11);
    createScreenShot();
}

void RoomScene::createScreenShot()
{
    const float w = visibleSize.width;
    // Leaving or pressing again mid-chain would pull the layers away from the capture.
    sharing = true;
    uiMenu->setEnabled(false);

    _hiddenUi.clear();
    uiLayer->runAction(FadeOut::create(kShareFade));
    for (Node* child : uiLayer->getChildren()) {
        _hiddenUi.emplace_back(child, child->getOpacity());
        child->stopAllActions();
        child->runAction(FadeOut::create(kShareFade));
    }
    _toyLayerHome = toyLayer->getPosition();
    _bgLayerHome = bgLayer->getPosition();
    toyLayer->runAction(MoveBy::create(kShareFade, Vec2(0, kShareLift)));
    bgLayer->runAction(MoveBy::create(kShareFade, Vec2(0, kShareLift)));
    bgSprite->runAction(FadeOut::create(kShareFade));

    if (shareFrame) shareFrame->removeFromParent();
    shareFrame = picture(langPath("share.png"));
    shareFrame->setAnchorPoint(Vec2(0.5f, 0));
    shareFrame->setPosition(w / 2, 0);
    popupLayer->addChild(shareFrame, 4);

    runAction(Sequence::create(DelayTime::create(kShareFade), CallFunc::create([this] { doAfterScreen(); }), nullptr));
}

void RoomScene::doAfterScreen()
{
    std::weak_ptr<bool> alive = _alive;
    utils::captureScreen(
        [this, alive](bool succeed, const std::string& path) {
            if (alive.expired()) {
                // The room was left before the picture was taken; it has nothing left to restore or share.
                log("screen shot dropped: the room has closed");
                return;
            }
            afterCaptured(succeed, path);
        },
        "screenshot.png");
}

void RoomScene::afterCaptured(bool succeed, const std::string& path)
{
    if (succeed) {
        log("screen shot : %s", path.c_str());
        GameSharing::ShowSNS();
    } else {
        log("screen shot fail.");
    }
    restoreRoom();
}

void RoomScene::restoreRoom()
{
    if (shareFrame) shareFrame->removeFromParent();
    shareFrame = nullptr;

    uiLayer->runAction(FadeIn::create(kShareFade));
    // Each child goes back to the opacity it had: empty box slots stay invisible, as do the gold and cube labels.
    for (auto& [node, opacity] : _hiddenUi) {
        node->stopAllActions();
        node->runAction(FadeTo::create(kShareFade, opacity));
    }
    _hiddenUi.clear();
    goldLabel->setOpacity(0);
    cubeLabel->setOpacity(0);
    toyLayer->stopAllActions();
    bgLayer->stopAllActions();
    toyLayer->runAction(MoveTo::create(kShareFade, _toyLayerHome));
    bgLayer->runAction(MoveTo::create(kShareFade, _bgLayerHome));
    bgSprite->runAction(FadeIn::create(kShareFade));

    runAction(Sequence::create(DelayTime::create(kShareFade), CallFunc::create([this] {
                                   sharing = false;
                                   if (uiMenu) uiMenu->setEnabled(true);
                               }),
                               nullptr));
}
