/*
 * Builds a page where engine features run side by side, each set up by its own helper from the
 * visible width and height that init reads once. The helpers add their nodes to the layer and keep
 * no pointer to them; only the status label is held in a member, because the list's callbacks
 * write into it later. After init the page is driven by touches, endless actions and one repeating
 * timer. Leaving it, by button or back key, replaces the whole scene with a newly built first
 * page.
 */
#include "samples/DemoFxScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "samples/DemoScene.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/physics/Physics.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

namespace samples {

using namespace engine;

namespace {
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A menu laid on a scroll list: it lets the list see the touch too, and a drag is no tap.
class ListMenu : public Menu {
public:
    // Runs the initWithArray override below, so a menu made here is already non-swallowing. On
    // failure the half-made object is deleted and null returned.
    static ListMenu* create(const std::vector<MenuItem*>& items)
    {
        auto* menu = new ListMenu();
        if (menu->initWithArray(items)) {
            menu->autorelease();
            return menu;
        }
        delete menu;
        return nullptr;
    }
    void onTouchMoved(Touch* touch, Event* event) override
    {
        // Measured in a straight line from where the finger went down, so a shaky tap that strays
        // up to 20 units still counts as a press.
        if (touch->getLocation().distance(touch->getStartLocation()) > 20) {
            onTouchCancelled(touch, event);
            return;
        }
        Menu::onTouchMoved(touch, event);
    }

protected:
    bool initWithArray(const std::vector<MenuItem*>& items) override
    {
        if (!Menu::initWithArray(items)) return false;
        // Done once the base init has succeeded. If the touch were swallowed here, a drag that
        // starts on a button would never reach the scroll view.
        _touchListener->setSwallowTouches(false);
        return true;
    }
};

// A diagonal white band: the shine that sweeps across the clipped card.
Texture2D* shineBand()
{
    const int w = 60, h = 260;
    // Filling with 255 makes every pixel opaque white, so the loop has to write only the alpha
    // byte.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[(static_cast<size_t>(y) * w + x) * 4 + 3] = static_cast<uint8_t>(180 * std::sin(3.14159f * x / w));
    return Texture2D::createWithRGBA(px.data(), w, h, "demo-shine");
}
} // namespace

Scene* DemoFxLayer::createScene()
{
    // A physics scene, so the falling boxes have a world to fall in.
    Scene* scene = PhysicsScene::create();
    // If the layer can't be made, the caller still gets a valid, empty scene.
    if (DemoFxLayer* layer = DemoFxLayer::create()) scene->addChild(layer);
    return scene;
}

DemoFxLayer* DemoFxLayer::create()
{
    auto* layer = new DemoFxLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool DemoFxLayer::init()
{
    if (!Layer::init()) return false;
    Size vs = Director::getInstance()->getVisibleSize();
    float w = vs.width, h = vs.height;
    addChild(LayerColor::create(Color4B(250, 236, 210, 255), w, h), -10);

    _status = Label::createWithTTF("scroll the list, tap a button", kFont, 28);
    _status->setTextColor(Color4B(60, 40, 20, 255));
    _status->setPosition(w / 2, h - 60);
    addChild(_status, 5);

    createScrollList(w, h);
    createShine(w, h);
    createEffects(w, h);
    createPhysics(w, h);

    // The replacement scene is created inside the callback, so nothing of the first page exists
    // until the button is pressed.
    auto* back = MenuItemSprite::create(Sprite::createWithTexture(roundRectTexture(200, 70, 24, Color3B(90, 140, 230))),
                                        Sprite::createWithTexture(roundRectTexture(200, 70, 24, Color3B(60, 90, 160))), nullptr,
                                        [](Ref*) { Director::getInstance()->replaceScene(DemoLayer::createScene()); });
    Label* caption = Label::createWithTTF("BACK", kFont, 30);
    // The middle of the 200 by 70 button face.
    caption->setPosition(100, 35);
    back->addChild(caption);
    back->setPosition(w / 2, 60);
    Menu* menu = Menu::create(back, nullptr);
    menu->setPosition(0, 0);
    addChild(menu, 6);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](EventKeyboard::KeyCode code, Event*) {
        if (code == EventKeyboard::KeyCode::KEY_BACK) Director::getInstance()->replaceScene(DemoLayer::createScene());
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void DemoFxLayer::createScrollList(float w, float h)
{
    // Ten buttons on a horizontal strip wider than the screen; the menu does not swallow so the list scrolls too.
    const float itemW = 180, viewH = 110;
    Layer* strip = Layer::create();
    // 1820 units wide. Button centres run from 110 to 1730 in steps of 180, and with faces 160
    // wide that leaves gaps of 20.
    strip->setContentSize(Size(itemW * 10 + 20, viewH));
    std::vector<MenuItem*> items;
    for (int i = 0; i < 10; ++i) {
        // The last button, i = 9, gets red 237 and green 119, so both stay within a byte. More
        // buttons or steeper steps need checking against 255 and 0.
        Color3B colour(static_cast<uint8_t>(120 + 13 * i), static_cast<uint8_t>(200 - 9 * i), 150);
        // The index is captured by value, so each button reports its own number, counted from 1.
        auto* item = MenuItemSprite::create(Sprite::createWithTexture(roundRectTexture(160, 90, 20, colour)),
                                            Sprite::createWithTexture(roundRectTexture(160, 90, 20, Color3B(80, 80, 80))), nullptr,
                                            [this, i](Ref*) {
                                                _status->setString("pressed item " + std::to_string(i + 1));
                                                log("demo: list item %d", i + 1);
                                            });
        Label* number = Label::createWithTTF(std::to_string(i + 1), kFont, 40);
        number->setPosition(80, 45);
        item->addChild(number);
        item->setPosition(20 + itemW * i + itemW / 2, viewH / 2);
        items.push_back(item);
    }
    Menu* menu = ListMenu::create(items);
    menu->setPosition(0, 0);
    strip->addChild(menu);
    ScrollView* scroll = ScrollView::create(Size(w - 40, viewH), strip);
    scroll->setDirection(ScrollView::Direction::HORIZONTAL);
    scroll->setPosition(20, h - 210);
    addChild(scroll, 1);
}

void DemoFxLayer::createShine(float w, float h)
{
    Sprite* card = Sprite::createWithTexture(roundRectTexture(240, 160, 40, Color3B(230, 110, 90)));
    card->setPosition(w / 4 + 10, h - 360);
    addChild(card, 1);
    // The shine is drawn only where the card's picture is opaque.
    Sprite* stencil = Sprite::createWithTexture(card->getTexture());
    stencil->setPosition(card->getPosition());
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5f);
    Sprite* band = Sprite::createWithTexture(shineBand());
    band->setRotation(25);
    band->setPosition(card->getPositionX() - 180, card->getPositionY());
    // The band travels from 180 left of the card's centre to 180 right of it, jumps back and rests
    // 0.4 s, a round of 1.6 s. Without Place each round would start 360 further right. The start
    // is read while the sequence is being built, so setPosition must come before this.
    band->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(1.2f, Vec2(360, 0)), Place::create(band->getPosition()), DelayTime::create(0.4f), nullptr)));
    clip->addChild(band);
    addChild(clip, 2);
}

void DemoFxLayer::createEffects(float w, float h)
{
    // The game's own crane glow and title animation, when the assets have been generated.
    if (ParticleSystem* glow = ParticleSystem::create("particle/crane/particle_texture.plist")) {
        glow->setPosition(w * 3 / 4, h - 360);
        addChild(glow, 2);
    }
    if (SkeletonAnimation* coin = SkeletonAnimation::createWithJsonFile("title/insert.json", "title/insert.atlas", 0.6f)) {
        coin->setPosition(w * 3 / 4, h - 620);
        coin->setAnimation(0, "animation", true);
        addChild(coin, 2);
    }
}

void DemoFxLayer::createPhysics(float w, float h)
{
    // A tray of three edges and boxes dropped into it every half second.
    Node* tray = Node::create();
    tray->setPosition(w / 4, h / 2 - 420);
    // Left wall, floor and right wall in the tray's own coordinates, with the top left open for
    // the boxes.
    Vec2 edge[4] = {{-120, 260}, {-120, 0}, {120, 0}, {120, 260}};
    tray->setPhysicsBody(PhysicsBody::createEdgeChain(edge, 4));
    addChild(tray);
    LayerColor* trayFloor = LayerColor::create(Color4B(120, 90, 60, 255), 240, 6);
    // The picture of the floor is a separate node: 6 units high and placed 3 below the physics
    // edge, so the edge runs through its middle.
    trayFloor->setPosition(w / 4 - 120, h / 2 - 423);
    addChild(trayFloor, 0);

    // The timer keeps the box picture alive for as long as it runs.
    RefPtr<Texture2D> box(roundRectTexture(40, 40, 8, Color3B(90, 170, 240)));
    schedule(
        [this, box, w, h](float) {
            // Counts all children of the layer, not only boxes, and no box is ever taken away.
            // With the 8 to 10 nodes of the page itself, the drops stop for good after 51 to 53
            // boxes.
            if (getChildrenCount() > 60) return;
            Sprite* s = Sprite::createWithTexture(box.get());
            // Starts 80 above the rim of the tray. At most 80 off centre, plus about 28 for half a
            // box's diagonal, stays inside the walls at 120.
            s->setPosition(w / 4 + static_cast<float>(Random::real(-80, 80)), h / 2 - 80);
            s->setRotation(static_cast<float>(Random::real(0, 90)));
            s->setPhysicsBody(PhysicsBody::createBox(Size(40, 40)));
            addChild(s, 1);
        },
        0.5f, "drop");
}

} // namespace samples
