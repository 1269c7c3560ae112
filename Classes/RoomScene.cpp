// Room scene set-up: layers, the room's picture, the interface, the toys of the shown room and the box,
// the per-frame tick, the coin timer, room switching, the lock, the room tutorial and leaving.
#include "RoomScene.h"

#include "engine/scene/Director.h"

using namespace engine;

Scene* RoomScene::createScene()
{
    auto* scene = Scene::create();
    if (auto* layer = RoomScene::create()) scene->addChild(layer);
    return scene;
}

RoomScene* RoomScene::create()
{
    auto* layer = new RoomScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

RoomScene* RoomScene::running()
{
    if (!Director::hasInstance()) return nullptr;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (auto* room = dynamic_cast<RoomScene*>(child)) return room;
    return nullptr;
}

RoomScene::~RoomScene() = default;

bool RoomScene::init()
{
    Size size = Director::getInstance()->getVisibleSize();
    if (!initWithColor(Color4B(255, 255, 255, 255), size.width, size.height)) return false;
    visibleSize = size;
    return true;
}

void RoomScene::onEnter() { LayerColor::onEnter(); }

void RoomScene::onExit() { LayerColor::onExit(); }
