/*
 * Sets up the demo application and its first page, with the button and disc pictures computed
 * pixel by pixel instead of loaded. At launch the design resolution is fixed first, then DemoLayer
 * is created and lays out its nodes from the visible size that results. After that, actions move
 * the sprites and menu callbacks do the rest: one counts presses in a label, the other replaces
 * the scene with the second page. The second page shares roundRectTexture and returns by building
 * a new DemoLayer, so the press count does not carry over.
 */
#include "samples/DemoScene.h"

#include "samples/DemoFxScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace samples {

using namespace engine;

namespace {
const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kKoreanFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
const char* kJapaneseFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// A soft disc with an outline, drawn in code so the demo needs no asset files.
Texture2D* discTexture(uint8_t r, uint8_t g, uint8_t b, int size)
{
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    // The centre lies between pixels when size is even: 120 gives c = 59.5 and radius 59, which
    // leaves a thin clear border so the edge isn't cut off.
    float c = (size - 1) / 2.0f, radius = size / 2.0f - 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x - c, y - c);
            // Opacity fades over the last unit inside the radius; with radius 59, a pixel at
            // distance 58.5 gets 0.5, stored as 127. This smooths the edge.
            float alpha = std::clamp(radius - d, 0.0f, 1.0f);
            // The outline is the outer 4 units, drawn in the same colour at half brightness.
            bool rim = d > radius - 4;
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = rim ? r / 2 : r;
            p[1] = rim ? g / 2 : g;
            p[2] = rim ? b / 2 : b;
            p[3] = static_cast<uint8_t>(alpha * 255);
        }
    }
    return Texture2D::createWithRGBA(px.data(), size, size, "demo-disc");
}

// A rounded button face; pushed ones are darker.
Texture2D* buttonTexture(bool pushed)
{
    return roundRectTexture(240, 90, 30, pushed ? Color3B(178, 119, 28) : Color3B(255, 170, 40));
}
} // namespace

Texture2D* roundRectTexture(int w, int h, int radius, const Color3B& colour)
{
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // How far the pixel lies outside the inner rectangle that is inset by the radius, or 0
            // within it. For w = 200 and radius 24, x = 0 gives 24, x from 24 to 175 gives 0, and
            // x = 199 gives 24.
            float dx = static_cast<float>(std::max({radius - x, 0, x - (w - 1 - radius)}));
            float dy = static_cast<float>(std::max({radius - y, 0, y - (h - 1 - radius)}));
            // Only in the corners are both distances above 0, so only there does the outline
            // curve. With radius 24 the corner pixel is about 33.9 away and comes out clear, while
            // the outermost pixels of a straight side get 0.5.
            float alpha = std::clamp(radius - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
            // Falls from 1 in the first row to just above 0.75 in the last, so a channel of 200
            // ends near 150.
            float shade = 1.0f - 0.25f * y / h;  // lit from above
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(colour.r * shade);
            p[1] = static_cast<uint8_t>(colour.g * shade);
            p[2] = static_cast<uint8_t>(colour.b * shade);
            p[3] = static_cast<uint8_t>(alpha * 255);
        }
    }
    return Texture2D::createWithRGBA(px.data(), w, h, "demo-round-rect");
}

Scene* DemoLayer::createScene()
{
    Scene* scene = Scene::create();
    // A layer that fails to initialise leaves the scene empty rather than null.
    if (DemoLayer* layer = DemoLayer::create()) scene->addChild(layer);
    return scene;
}

// init runs after construction so that it can report failure; the object is then deleted here and
// never handed out.
DemoLayer* DemoLayer::create()
{
    auto* layer = new DemoLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool DemoLayer::init()
{
    if (!Layer::init()) return false;
    Size vs = Director::getInstance()->getVisibleSize();
    float w = vs.width, h = vs.height;

    // Backdrop: sky blue top half, a white band, and a red rectangle bottom-left (screenshot tests read these).
    addChild(LayerColor::create(Color4B(120, 200, 255, 255), w, h), -10);
    LayerColor* floor = LayerColor::create(Color4B(255, 255, 255, 255), w, h * 0.25f);
    addChild(floor, -9);
    // Drawn over the white band because of its higher z, -8 against -9. The name lets the node be
    // looked up.
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 100, 100);
    red->setPosition(20, 20);
    red->setName("red");
    addChild(red, -8);

    // Each text is paired with a font that covers its script, as the Latin font has no Hangul or
    // kana.
    const char* texts[3][2] = {{"Grab a toy!", kLatinFont}, {"인형을 뽑아요!", kKoreanFont}, {"ぬいぐるみをゲット!", kJapaneseFont}};
    for (int i = 0; i < 3; ++i) {
        Label* label = Label::createWithTTF(texts[i][0], texts[i][1], 48);
        label->setTextColor(Color4B(30, 30, 60, 255));
        label->setPosition(w / 2, h - 120 - i * 80);
        addChild(label, 1);
    }

    // Anchor, rotation, tint and additive blending side by side.
    Sprite* anchored = Sprite::createWithTexture(discTexture(90, 200, 90, 120));
    // With the anchor in the lower left corner, the 120-unit disc is centred 60 up and right of
    // its position, level with the tinted disc beside it.
    anchored->setAnchorPoint(Vec2(0, 0));
    anchored->setPosition(w / 2 - 220, h / 2 + 40);
    addChild(anchored, 2);

    // White pixels take on the tint exactly, and the half-bright rim becomes a darker shade of it.
    Sprite* tinted = Sprite::createWithTexture(discTexture(255, 255, 255, 120));
    tinted->setColor(Color3B(255, 120, 200));
    tinted->setPosition(w / 2 + 60, h / 2 + 100);
    addChild(tinted, 2);

    Sprite* glowA = Sprite::createWithTexture(discTexture(200, 60, 60, 140));
    Sprite* glowB = Sprite::createWithTexture(discTexture(60, 60, 200, 140));
    glowA->setPosition(w / 2 - 40, h / 2 - 120);
    glowB->setPosition(w / 2 + 40, h / 2 - 120);
    // The blue disc has the higher z, so it is added onto the red one already drawn. Where their
    // inner areas overlap, 200,60,60 plus 60,60,200 is capped to 255,120,255.
    glowB->setBlendFunc(BlendFunc::additive());
    addChild(glowA, 2);
    addChild(glowB, 3);

    Sprite* spinner = Sprite::createWithTexture(buttonTexture(false));
    spinner->setScale(0.5f);
    spinner->setPosition(w / 2 + 200, h / 2 + 100);
    spinner->setRotation(30);
    spinner->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
    addChild(spinner, 2);

    Sprite* bouncer = Sprite::createWithTexture(discTexture(255, 220, 60, 60));
    bouncer->setPosition(60, h / 2 - 300);
    // The two moves cancel out, from x = 60 to w - 60 and back, so endless repeats don't drift.
    // The easing slows the disc towards each end.
    bouncer->runAction(RepeatForever::create(Sequence::create(
        EaseSineOut::create(MoveBy::create(1.0f, Vec2(w - 120, 0))),
        EaseSineOut::create(MoveBy::create(1.0f, Vec2(-(w - 120), 0))),
        nullptr)));
    addChild(bouncer, 2);

    _counter = Label::createWithTTF("presses: 0", kLatinFont, 36);
    _counter->setTextColor(Color4B(0, 0, 0, 255));
    _counter->setPosition(w / 2, 260);
    addChild(_counter, 4);

    auto* item = MenuItemSprite::create(Sprite::createWithTexture(buttonTexture(false)),
                                        Sprite::createWithTexture(buttonTexture(true)), nullptr, [this](Ref*) {
                                            ++_presses;
                                            _counter->setString("presses: " + std::to_string(_presses));
                                            log("demo: button pressed %d", _presses);
                                        });
    // The two buttons are 240 wide with centres 260 apart, which leaves a gap of 20 around the
    // middle of the screen.
    item->setPosition(w / 2 - 130, 160);
    Label* caption = Label::createWithTTF("PRESS", kLatinFont, 36);
    caption->setTextColor(Color4B(255, 255, 255, 255));
    caption->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
    item->addChild(caption);
    auto* more = MenuItemSprite::create(Sprite::createWithTexture(buttonTexture(false)),
                                        Sprite::createWithTexture(buttonTexture(true)), nullptr,
                                        [](Ref*) { Director::getInstance()->replaceScene(DemoFxLayer::createScene()); });
    more->setPosition(w / 2 + 130, 160);
    Label* moreCaption = Label::createWithTTF("MORE", kLatinFont, 36);
    moreCaption->setPosition(more->getContentSize().width / 2, more->getContentSize().height / 2);
    more->addChild(moreCaption);
    Menu* menu = Menu::create(item, more, nullptr);
    // With the menu at the origin, the button positions above are plain layer coordinates.
    menu->setPosition(0, 0);
    addChild(menu, 5);
    return true;
}

bool DemoApp::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    // Must come before the scene is created, since init reads the visible size only once. The
    // height stays at 1136 and the width follows the window's shape, which is why the layout works
    // from w and h.
    if (GLView* view = director->getOpenGLView()) view->setDesignResolutionSize(640, 1136, ResolutionPolicy::FIXED_HEIGHT);
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(DemoLayer::createScene());
    return true;
}

void DemoApp::applicationDidEnterBackground()
{
    // Paired with startAnimation on return; without that call the display would stay frozen.
    Director::getInstance()->stopAnimation();
    log("demo: background");
}

void DemoApp::applicationWillEnterForeground()
{
    Director::getInstance()->startAnimation();
    log("demo: foreground");
}

} // namespace samples
