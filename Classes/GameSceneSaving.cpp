// The play scene's word when the store cannot save: a strip over the machine for three seconds, shown each
// time a paid drop is refused for it, in the device's language.
#include "GameScene.h"

#include "GameData.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

using namespace engine;

namespace {
// Korean, Japanese, English, as the language index orders them.
const char* const kCannotSave[] = {
    "저장할 수 없어요. 저장 공간을 비워 주세요",
    "セーブできません。空き容量を増やしてください",
    "Cannot save. Please free some space",
};
} // namespace

void GameScene::showCannotSave()
{
    if (Node* old = uiLayer->getChildByName("cannot-save")) old->removeFromParent();
    else engine::logAt(LogLevel::Warning, "play: a save did not reach the disk; paid drops wait for one that does");
    const float w = visibleSize.width;
    LayerColor* strip = LayerColor::create(Color4B(120, 0, 0, 215), w, 90);
    strip->setName("cannot-save");
    strip->setPosition(Vec2(0, visibleSize.height / 2 + 105));
    Label* line = Label::createWithTTF(GameData::inLanguage(kCannotSave), GameData::getFont(), 34);
    line->setTextColor(Color4B(255, 255, 255, 255));
    line->setPosition(Vec2(w / 2, 45));
    kit::fitWidth(line, w - 40);
    strip->addChild(line);
    uiLayer->addChild(strip, 5);
    strip->runAction(Sequence::create(DelayTime::create(3.0f), RemoveSelf::create(), nullptr));
}
