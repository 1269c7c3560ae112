// Effects on real pixels: a headless GL surface at half the design resolution, frames read back after they are
// drawn. A particle glow from a file with an embedded picture, a skeleton's slots, a sprite through a custom
// program whose uniforms change, and all of it again after the GL context is recreated.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Sandbox.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Pixel {
    int r = 0, g = 0, b = 0;
};

std::ostream& operator<<(std::ostream& os, const Pixel& p) { return os << "rgb(" << p.r << ", " << p.g << ", " << p.b << ")"; }

void expectPixel(const Pixel& p, int r, int g, int b, int tolerance = 3)
{
    EXPECT_NEAR(p.r, r, tolerance) << p;
    EXPECT_NEAR(p.g, g, tolerance) << p;
    EXPECT_NEAR(p.b, b, tolerance) << p;
}

// A PNG of two halves: left (r1, g1, b1), right (r2, g2, b2), fully opaque.
std::vector<uint8_t> twoColourPng(const fs::path& path, int w, int h, Uint32 left, Uint32 right)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &l, left);
    SDL_FillRect(s, &r, right);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string gzipBase64(const std::vector<uint8_t>& in)
{
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> gz(deflateBound(&zs, in.size()) + 32);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = gz.data();
    zs.avail_out = static_cast<uInt>(gz.size());
    deflate(&zs, Z_FINISH);
    gz.resize(zs.total_out);
    deflateEnd(&zs);
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < gz.size(); i += 3) {
        uint32_t v = gz[i] << 16 | (i + 1 < gz.size() ? gz[i + 1] << 8 : 0) | (i + 2 < gz.size() ? gz[i + 2] : 0);
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < gz.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < gz.size() ? abc[v & 63] : '=';
    }
    return out;
}

const char* kTintFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform float u_red;
uniform vec2 u_green;
uniform vec3 u_blue;
uniform vec4 u_tint;
void main()
{
    float coverage = texture2D(CC_Texture0, v_texCoord).a;
    gl_FragColor = vec4(u_red, u_green.x / u_green.y, u_blue.z, 1.0) * u_tint * coverage;
}
)";

class FxSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { view = GLView::createHeadless("fx test", 320, 568); }
    static void TearDownTestSuite()
    {
        delete view;
        view = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(view, nullptr) << "no headless GL surface";
        ASSERT_TRUE(sandbox.ok());
        dir = sandbox.path();
        Director* director = Director::getInstance();
        director->setOpenGLView(view);
        director->setRenderEveryFrame(true);
        scene = Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override
    {
        Director::destroyInstance();
    }

    void render()
    {
        Director* director = Director::getInstance();
        pixels.clear();
        director->runAfterDraw([this] { pixels = Director::getInstance()->getRenderer()->readPixels(width, height); });
        director->mainLoop();
        ASSERT_EQ(width, 320);
        ASSERT_FALSE(pixels.empty());
    }
    // The pixel under a point in design units (two units a pixel, origin bottom-left).
    Pixel at(float x, float y) const
    {
        int px = static_cast<int>(x / 2), row = height - 1 - static_cast<int>(y / 2);
        const uint8_t* p = &pixels[(static_cast<size_t>(row) * width + px) * 4];
        return {p[0], p[1], p[2]};
    }

    ParticleSystem* glow(int src, int dst)
    {
        std::vector<uint8_t> png = twoColourPng(dir / "glow.png", 8, 8, 0xFFFFFFFF, 0xFFFFFFFF);
        fs::remove(dir / "glow.png");  // only the embedded copy is left
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>emitterType</key><real>0</real><key>maxParticles</key><real>3</real>"
                           "<key>duration</key><real>-1</real><key>particleLifespan</key><real>100</real>"
                           "<key>startParticleSize</key><real>64</real><key>finishParticleSize</key><real>-1</real>"
                           "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.25</real>"
                           "<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>0.5</real>"
                           "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.25</real>"
                           "<key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>0.5</real>"
                           "<key>blendFuncSource</key><integer>" + std::to_string(src) + "</integer>"
                           "<key>blendFuncDestination</key><integer>" + std::to_string(dst) + "</integer>"
                           "<key>textureFileName</key><string>glow.png</string>"
                           "<key>textureImageData</key><string>" + gzipBase64(png) + "</string>"
                           "</dict></plist>";
        std::ofstream(dir / "glow.plist") << text;
        ParticleSystem* p = ParticleSystem::create((dir / "glow.plist").string());
        if (!p) return nullptr;
        p->setEmissionRate(60);  // one particle a frame, all on the same spot
        p->setPosition(320, 568);
        scene->addChild(p);
        return p;
    }

    static GLView* view;
    testsupport::Sandbox sandbox{"fx-scene"};
    fs::path dir;
    Scene* scene = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

GLView* FxSceneTest::view = nullptr;
} // namespace

TEST_F(FxSceneTest, ParticleGlowAddsUpWhereParticlesOverlap)
{
    ParticleSystem* p = glow(770, 1);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->isBlendAdditive());
    render();
    ASSERT_EQ(p->getParticleCount(), 1);
    expectPixel(at(320, 568), 128, 32, 0);  // colour times alpha on black
    expectPixel(at(320 + 28, 568 + 28), 128, 32, 0);  // inside the 64-unit quad
    expectPixel(at(320 + 40, 568), 0, 0, 0);  // outside it
    render();
    expectPixel(at(320, 568), 255, 64, 0);  // a second one adds, red saturates
    render();
    expectPixel(at(320, 568), 255, 96, 0);

    // The embedded picture lives in the texture cache, so it survives a new GL context.
    view->recreateContext();
    render();
    expectPixel(at(320, 568), 255, 96, 0);
}

TEST_F(FxSceneTest, ParticlesWithNormalBlendCoverInsteadOfAdding)
{
    ParticleSystem* p = glow(770, 771);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isBlendAdditive());
    render();
    render();
    // Second over first: 0.5 * 255 + (1 - 0.5) * 128.
    expectPixel(at(320, 568), 192, 48, 0);
}

TEST_F(FxSceneTest, SkeletonDrawsEachSlotFromItsRegionAndFollowsTheAnimation)
{
    // A page of two regions: red on the left, green on the right.
    twoColourPng(dir / "page.png", 8, 4, 0xFF0000FF, 0x00FF00FF);
    std::ofstream(dir / "thing.atlas") << "\npage.png\nsize: 8, 4\nformat: RGBA8888\nfilter: Nearest, Nearest\n"
                                          "repeat: none\nred\n  rotate: false\n  xy: 0, 0\n  size: 4, 4\n"
                                          "  orig: 4, 4\n  offset: 0, 0\n  index: -1\ngreen\n  rotate: false\n"
                                          "  xy: 4, 0\n  size: 4, 4\n  orig: 4, 4\n  offset: 0, 0\n  index: -1\n";
    std::ofstream(dir / "thing.json") << R"({
      "skeleton": {"width": 300, "height": 100},
      "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": -100, "y": 0}],
      "slots": [
        {"name": "back", "bone": "body", "attachment": "green"},
        {"name": "front", "bone": "body", "attachment": "red", "color": "ffffff80"}
      ],
      "skins": {"default": {
        "back": {"green": {"width": 60, "height": 60}},
        "front": {"red": {"x": 60, "width": 40, "height": 40}}
      }},
      "animations": {"animation": {"bones": {"body": {
        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 200, "y": 0}]
      }}}}
    })";
    SkeletonAnimation* s =
        SkeletonAnimation::createWithJsonFile((dir / "thing.json").string(), (dir / "thing.atlas").string(), 1.0f);
    ASSERT_NE(s, nullptr);
    s->setPosition(320, 568);
    scene->addChild(s);
    s->setAnimation(0, "animation", false);

    render();  // 1/60 s in: the body has moved 200/60 units
    float bodyX = 320 - 100 + 200.0f / 60;
    expectPixel(at(bodyX, 568), 0, 255, 0, 6);           // the back slot's green region
    expectPixel(at(bodyX + 60, 568), 128, 0, 0, 6);     // the front slot's red region at half alpha
    expectPixel(at(bodyX + 60 + 25, 568), 0, 0, 0, 6);  // beyond both

    for (int i = 0; i < 59; ++i) Director::getInstance()->mainLoop();
    render();  // held at the end: moved 200
    expectPixel(at(320 + 100, 568), 0, 255, 0, 6);
    expectPixel(at(320 - 100, 568), 0, 0, 0, 6);
}

TEST_F(FxSceneTest, UniformChangesShowAndSurviveARecreatedContext)
{
    uint8_t white[4 * 4 * 4];
    std::fill(std::begin(white), std::end(white), 255);
    Texture2D* texture = Texture2D::createWithRGBA(white, 4, 4, "fx-white");
    Director::getInstance()->getTextureCache()->addTexture("fx-white", texture);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setScale(25);  // 100 x 100 units
    sprite->setPosition(320, 568);
    scene->addChild(sprite);

    // Uniforms first, the program after: values set before it exists are what it draws with.
    GLProgramState* state = GLProgramState::create(nullptr);
    state->setUniformFloat("u_red", 1.0f);
    state->setUniformVec2("u_green", Vec2(1, 2));
    state->setUniformVec3("u_blue", 0, 0, 0.25f);
    state->setUniformVec4("u_tint", 1, 1, 1, 1);
    GLProgram* program = GLProgram::createWithByteArrays(GLProgram::defaultVertexShader(), kTintFragment);
    ASSERT_NE(program, nullptr);
    state->setGLProgram(program);
    sprite->setGLProgramState(state);

    render();
    expectPixel(at(320, 568), 255, 128, 64);
    state->setUniformFloat("u_red", 0.0f);
    state->setUniformVec4("u_tint", 1, 0.5f, 1, 1);
    render();
    expectPixel(at(320, 568), 0, 64, 64);

    // A game handler of the event (at scene-graph priority, like the blur sprite's) already finds the
    // program rebuilt, and its uniforms still apply.
    unsigned buildsSeen = 0;
    auto* listener = EventListenerCustom::create(EVENT_RENDERER_RECREATED, [&](EventCustom*) {
        buildsSeen = program->getBuildCount();
    });
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, sprite);
    EXPECT_EQ(program->getBuildCount(), 1u);
    view->recreateContext();
    EXPECT_EQ(buildsSeen, 2u);
    EXPECT_EQ(program->getBuildCount(), 2u);
    render();
    expectPixel(at(320, 568), 0, 64, 64);
    state->setUniformFloat("u_red", 0.5f);
    render();
    expectPixel(at(320, 568), 128, 64, 64);

    // Without the program state the sprite is back on the engine's own shader: plain white.
    sprite->setGLProgram(nullptr);
    render();
    expectPixel(at(320, 568), 255, 255, 255);
}
