// Particle systems from property lists on the view-less director: emission over time, lifetimes, motion,
// colours, seeded repeatability, blend and picture from the file, and where particles stay when things move.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "tests/support/Sandbox.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Writes small property lists and a white PNG into a sandbox directory, loads them through
// ParticleSystem::create, steps the director frame by frame and compares counts, positions,
// colours and textures with values worked out by hand. Fields flow from baseFields, with a case's
// overrides laid on top, through plist and write into a file that create reads. The gzip and
// base64 helpers build embedded pictures for the texture cases. The expected numbers rest on one
// mainLoop call advancing the scene by exactly 1/60 s, the step held in this constant.
constexpr float kFrame = 1.0f / 60.0f;

using Fields = std::map<std::string, std::string>;  // key -> plist value element, e.g. "<real>2</real>"

// Default stream formatting keeps six significant digits, enough for the values used here; whole
// numbers such as 770 come out without a decimal point.
std::string real(double v)
{
    std::ostringstream s;
    s << "<real>" << v << "</real>";
    return s.str();
}
std::string text(const std::string& v) { return "<string>" + v + "</string>"; }

// Values go in unescaped, so each must already be a complete XML element, as real and text return.
// Base64 text is fine inside one because its alphabet has no markup characters.
std::string plist(const Fields& fields)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : fields) out += "<key>" + key + "</key>" + value + "\n";
    return out + "</dict></plist>\n";
}

// A plain emitter: one white picture beside the file, straight up, no variance, no gravity.
Fields baseFields()
{
    // With no emissionRate given, 100 particles over a 2 s life make 50 births a second. Speed 0
    // keeps a particle where it was born, so a test that wants motion must set speed, gravity or
    // radius mode itself.
    return {
        {"emitterType", real(0)},        {"maxParticles", real(100)},     {"duration", real(-1)},
        {"particleLifespan", real(2)},   {"angle", real(90)},             {"speed", real(0)},
        {"startParticleSize", real(10)}, {"finishParticleSize", real(-1)}, {"startColorRed", real(1)},
        {"startColorGreen", real(1)},    {"startColorBlue", real(1)},     {"startColorAlpha", real(1)},
        {"finishColorRed", real(1)},     {"finishColorGreen", real(1)},   {"finishColorBlue", real(1)},
        {"finishColorAlpha", real(1)},   {"blendFuncSource", real(770)},  {"blendFuncDestination", real(1)},
        {"textureFileName", text("spark.png")},
    };
}

// Saves an opaque white picture at the path and returns the bytes read back from it. The file
// stays on disk afterwards, so a caller wanting only the bytes has to delete it.
std::vector<uint8_t> pngBytes(int w, int h, const fs::path& path)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& in)
{
    // Zero initialisation leaves the allocator hooks null, which makes zlib use its own defaults.
    z_stream zs{};
    // 15 is the largest window; adding 16 asks for a gzip header and trailer instead of the zlib
    // ones.
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream. Its worst-case size leaves room for one deflate
    // call with Z_FINISH to write everything, without a loop.
    std::vector<uint8_t> out(deflateBound(&zs, in.size()) + 32);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    // The buffer was sized for the worst case, so cut it to the bytes really produced.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Standard base64 with padding: three bytes become four characters, so four bytes give one full
// group plus two characters and "==". Empty input gives an empty string.
std::string base64(const std::vector<uint8_t>& in)
{
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size rather than i < size - 2, because the unsigned subtraction would
    // wrap for inputs shorter than two bytes.
    for (; i + 2 < in.size(); i += 3) {
        uint32_t v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        for (int k = 18; k >= 0; k -= 6) out += abc[(v >> k) & 63];
        // A line is 19 groups, 76 characters, and its newline makes 77. The length is therefore 76
        // modulo 77 at the end of each full line: 76 the first time, 153 the second.
        if (out.size() % 77 == 76) out += '\n';  // line breaks as the classic files have them
    }
    // One byte left: its 8 bits fill one character and the top two bits of the next. For example
    // 0xFF gives "/w==".
    if (i + 1 == in.size()) {
        uint32_t v = in[i] << 16;
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        // Two bytes left: 16 bits spread over three characters, the last one padded with two zero
        // bits.
        uint32_t v = (in[i] << 16) | (in[i + 1] << 8);
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += abc[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// Gives each test its own directory with spark.png in it and a running empty scene to hang
// emitters on.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sandbox.ok());
        dir = sandbox.path();
        // The picture has to exist before any effect is created, since baseFields names it and
        // create returns null without a picture.
        spark = pngBytes(4, 4, dir / "spark.png");
        // A fixed seed keeps the random draws of one test independent of which tests ran before
        // it.
        Random::seed(1);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        Director::destroyInstance();
    }

    // Calls with the default name overwrite the same file, so load an effect before writing the
    // next. The temporary stream closes at the end of its statement, so the text is on disk before
    // the path is returned.
    std::string write(const Fields& fields, const std::string& name = "effect.plist")
    {
        std::ofstream(dir / name) << plist(fields);
        return (dir / name).string();
    }
    // Returns null when the effect cannot be made, so callers check before use. Otherwise the
    // emitter is already a child of the running scene and gets its first step on the next frame.
    ParticleSystem* make(const Fields& fields)
    {
        ParticleSystem* p = ParticleSystem::create(write(fields));
        if (p) scene->addChild(p);
        return p;
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }

    testsupport::Sandbox sandbox{"fx-particles"};
    fs::path dir;
    std::vector<uint8_t> spark;
    Scene* scene = nullptr;
};
} // namespace

TEST_F(ParticleSystemTest, EmitsAtTheFileRateUpToItsMaximum)
{
    // Expected counts are rate times time while nothing dies: 30 a second over 60 frames gives 30,
    // and 50 a second over 30 frames gives 25. The 180 frame case outlasts the 2 s life, so there
    // births and deaths balance near 100.
    struct Case {
        const char* what;
        Fields extra;
        int frames;
        int expected;
        int slack = 0;  // once full, births wait for deaths, and the two need not fall on the same frame
    } cases[] = {
        {"rate = maxParticles / lifespan: 100 / 2 s = 50 a second", {}, 60, 50},
        {"steady state holds about the maximum", {}, 180, 100, 1},
        {"an explicit emissionRate", {{"emissionRate", real(30)}, {"maxParticles", real(1000)}}, 60, 30},
        {"no more than maxParticles at once", {{"emissionRate", real(100)}, {"maxParticles", real(10)}}, 60, 10},
        {"half a second", {}, 30, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fields f = baseFields();
        for (const auto& [k, v] : c.extra) f[k] = v;
        ParticleSystem* p = make(f);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getParticleCount(), 0);  // nothing before the first frame
        int most = 0;
        // Stepping one frame at a time catches a peak above the maximum that a check after the
        // last frame would miss.
        for (int i = 0; i < c.frames; ++i) {
            frames(1);
            most = std::max(most, p->getParticleCount());
        }
        EXPECT_LE(p->getParticleCount(), c.expected);
        // With slack 0 this and the check above demand an exact count; the steady state case
        // accepts 99 or 100.
        EXPECT_GE(p->getParticleCount(), c.expected - c.slack);
        EXPECT_LE(most, p->getTotalParticles());
        p->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, DurationEndsEmissionAndParticlesLiveOutTheirLife)
{
    Fields f = baseFields();
    f["emissionRate"] = real(60);  // one a frame
    f["particleLifespan"] = real(1);
    f["duration"] = real(0.5);
    ParticleSystem* p = make(f);
    ASSERT_NE(p, nullptr);
    // Auto-remove will drop the scene's reference, and the test goes on reading p after that, so
    // it holds its own until the release at the end.
    p->retain();
    p->setAutoRemoveOnFinish(true);

    // 29 frames are 0.483 s, just short of the 0.5 s duration; the 30th frame reaches it, after
    // one birth in each frame.
    frames(29);
    EXPECT_TRUE(p->isActive());
    frames(1);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 30);
    frames(30);  // the first particle has lived 59 frames
    EXPECT_EQ(p->getParticleCount(), 30);
    frames(1);  // ... and a second is gone: 60 frames of life
    EXPECT_EQ(p->getParticleCount(), 29);
    for (const auto& particle : p->getParticles()) EXPECT_LE(particle.timeToLive, 1.0);
    // One particle dies per frame from here on, in order of birth: 29 less 28 leaves the last one,
    // and the system must stay on its parent while that one lives.
    frames(28);
    EXPECT_EQ(p->getParticleCount(), 1);
    EXPECT_EQ(p->getParent(), scene);
    frames(1);
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_EQ(p->getParent(), nullptr) << "auto-remove takes a finished system off its parent";

    // A reset system emits again from time 0.
    scene->addChild(p);
    p->setAutoRemoveOnFinish(false);
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    // Ten frames are 0.17 s, inside the 0.5 s duration, so the system is still emitting when it is
    // stopped by hand.
    frames(10);
    EXPECT_EQ(p->getParticleCount(), 10);
    p->stopSystem();
    frames(1);
    EXPECT_EQ(p->getParticleCount(), 10) << "stopping keeps the living particles";
    p->release();
}

TEST_F(ParticleSystemTest, ParticlesMoveAsSpeedAngleGravityAndRadiusSay)
{
    const float t = 30 * kFrame;  // every case: one particle, then 30 frames of motion
    // Offsets cover the 0.5 s of motion. For gravity each step adds 600/3600 to the speed per
    // frame, so 30 steps sum to 465/6 = 77.5 units down. In radius mode angle 0 starts at (-50,
    // 0), and a 45 degree turn ends near (-35.36, -35.36).
    struct Case {
        const char* what;
        Fields extra;
        Vec2 expected;  // offset from the emitter
    } cases[] = {
        {"speed along 0 degrees", {{"speed", real(100)}, {"angle", real(0)}}, Vec2(100 * t, 0)},
        {"speed along 90 degrees is up", {{"speed", real(100)}}, Vec2(0, 100 * t)},
        // Semi-implicit Euler: velocity first, then position, each frame.
        {"gravity pulls from rest", {{"gravityy", real(-600)}}, Vec2(0, -600 * kFrame * kFrame * 30 * 31 / 2)},
        {"radius mode: 90 degrees a second turn it 45 degrees in half a second",
         {{"emitterType", real(1)}, {"maxRadius", real(50)}, {"minRadius", real(50)}, {"rotatePerSecond", real(90)},
          {"angle", real(0)}},
         Vec2(-50 * std::cos(0.5f * 3.14159265f * t), -50 * std::sin(0.5f * 3.14159265f * t))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fields f = baseFields();
        // A maximum of one, with a life far longer than the test, means index 0 is the same
        // particle throughout.
        f["maxParticles"] = real(1);
        f["emissionRate"] = real(60);
        f["particleLifespan"] = real(100);
        for (const auto& [k, v] : c.extra) f[k] = v;
        ParticleSystem* p = make(f);
        ASSERT_NE(p, nullptr);
        // Placed before the first frame, so the particle is born at (100, 200) and not at the
        // origin.
        p->setPosition(100, 200);
        // This frame only gives birth; the expected offsets count the 30 frames after it and no
        // movement here.
        frames(1);
        ASSERT_EQ(p->getParticleCount(), 1);
        frames(30);
        Vec2 at = p->getParticleWorldPosition(0);
        EXPECT_NEAR(at.x, 100 + c.expected.x, 0.01f);
        EXPECT_NEAR(at.y, 200 + c.expected.y, 0.01f);
        p->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticlesAndVariancesStayInTheirRanges)
{
    Fields f = baseFields();
    f["speed"] = real(80);
    f["speedVariance"] = real(40);
    f["angleVariance"] = real(180);
    f["gravityy"] = real(-50);
    f["particleLifespanVariance"] = real(0.5);
    f["startParticleSizeVariance"] = real(4);
    f["startColorAlpha"] = real(0.5);
    f["startColorVarianceAlpha"] = real(0.25);
    f["startColorVarianceRed"] = real(0.5);  // 1 +- 0.5 clamps into [0.5, 1]
    f["sourcePositionVariancex"] = real(20);
    f["radialAcceleration"] = real(10);
    f["radialAccelVariance"] = real(5);
    f["tangentialAcceleration"] = real(-10);
    f["tangentialAccelVariance"] = real(5);

    // Seeds before creating the emitter, so all draws from load to last frame come from the given
    // seed. Returns six floats per particle, flattened in list order, so two runs compare as plain
    // vectors.
    auto run = [&](uint64_t seed) {
        Random::seed(seed);
        ParticleSystem* p = make(f);
        // 45 frames are 0.75 s, less than the shortest life of 2 - 0.5 = 1.5 s, so no particle has
        // died. The 37th is due at 0.74 s, inside the last frame, which is why the newest one is
        // still unaged.
        frames(45);
        std::vector<float> out;
        for (size_t i = 0; i < p->getParticles().size(); ++i) {
            Vec2 at = p->getParticleWorldPosition(i);
            const auto& q = p->getParticles()[i];
            out.insert(out.end(), {at.x, at.y, q.size, q.color.r, q.color.a, static_cast<float>(q.timeToLive)});
            // Start red lies in [0.5, 1] and the finish is exactly 1, so any blend of the two
            // stays in that range too.
            EXPECT_GE(q.color.r, 0.5f - 1e-4f);
            EXPECT_LE(q.color.r, 1.0f + 1e-4f);
            EXPECT_LE(q.timeToLive, 2.5 + 1e-6);
        }
        // The newest particle still has its start values.
        const auto& fresh = p->getParticles().back();
        // Size 10 +- 4 gives 6 to 14, alpha 0.5 +- 0.25 gives 0.25 to 0.75, and life 2 +- 0.5 is
        // at least 1.5. The list must be in order of birth for back() to be the newest.
        EXPECT_GE(fresh.size, 6.0f);
        EXPECT_LE(fresh.size, 14.0f);
        EXPECT_GE(fresh.color.a, 0.25f);
        EXPECT_LE(fresh.color.a, 0.75f);
        EXPECT_GE(fresh.timeToLive, 1.5 - 1e-6);
        p->removeFromParent();
        return out;
    };
    std::vector<float> first = run(42);
    std::vector<float> again = run(42);
    std::vector<float> other = run(43);
    // Two empty runs would compare equal, so make sure there is something to compare.
    ASSERT_FALSE(first.empty());
    // Exact float equality is intended: the same seed must repeat every step bit for bit.
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(ParticleSystemTest, ColourSettersDriveNewParticlesFromStartToEnd)
{
    ParticleSystem* p = make(baseFields());
    ASSERT_NE(p, nullptr);
    // The setters run before the first frame, so they apply to every particle, over what the file
    // said.
    p->setLife(1);
    p->setEmissionRate(60);
    p->setStartColor(Color4F(1, 0, 0, 1));
    p->setEndColor(Color4F(0, 0, 1, 0));
    p->setStartColorVar(Color4F(0, 0, 0, 0));
    p->setEndColorVar(Color4F(0, 0, 0, 0));
    EXPECT_EQ(p->getStartColor(), Color4F(1, 0, 0, 1));
    EXPECT_EQ(p->getEndColor(), Color4F(0, 0, 1, 0));
    frames(31);  // the first particle has aged 30 frames: half its life
    // Nothing has died within 31 frames of a 1 s life, so front() is the oldest. Halfway, red has
    // gone from 1 to 0.5, blue from 0 to 0.5 and alpha from 1 to 0.5.
    const auto& half = p->getParticles().front();
    EXPECT_NEAR(half.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(half.color.g, 0.0f, 1e-3f);
    EXPECT_NEAR(half.color.b, 0.5f, 1e-3f);
    EXPECT_NEAR(half.color.a, 0.5f, 1e-3f);

    // The crane glow's use: alphas from the number of failures, variances set to the same colours.
    p->resetSystem();
    // Start alpha is 0.2 +- 0.2 and end alpha 0.3 +- 0.3, so no blend can exceed 0.6. The loop
    // below looks at all living particles, so it also needs the reset to have cleared the brighter
    // ones from before.
    Color4F start(0.2f, 0.6f, 1.0f, 0.2f), end(0.2f, 0.6f, 1.0f, 0.3f);
    p->setStartColor(start);
    p->setEndColor(end);
    p->setStartColorVar(start);
    p->setEndColorVar(end);
    EXPECT_EQ(p->getStartColorVar(), start);
    EXPECT_EQ(p->getEndColorVar(), end);
    frames(20);
    for (const auto& q : p->getParticles()) {
        EXPECT_GE(q.color.a, -1e-4f);
        EXPECT_LE(q.color.a, 0.6f + 1e-4f);
    }

    // No failures: both alphas and their variances are 0, so nothing is ever visible.
    p->resetSystem();
    Color4F clear(0.2f, 0.6f, 1.0f, 0.0f);
    p->setStartColor(clear);
    p->setEndColor(clear);
    p->setStartColorVar(clear);
    p->setEndColorVar(clear);
    frames(40);
    // Without a living particle the loop below would pass without checking anything.
    ASSERT_GT(p->getParticleCount(), 0);
    for (const auto& q : p->getParticles()) EXPECT_EQ(q.color.a, 0.0f);
}

TEST_F(ParticleSystemTest, BlendComesFromTheFile)
{
    // In these cases the additive flag goes with a destination factor of 1, whatever the source;
    // both pairs ending in 771 are not additive.
    struct Case {
        int src, dst;
        bool additive;
    } cases[] = {{770, 1, true}, {1, 1, true}, {770, 771, false}, {1, 771, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.src) + "/" + std::to_string(c.dst));
        Fields f = baseFields();
        f["blendFuncSource"] = real(c.src);
        f["blendFuncDestination"] = real(c.dst);
        ParticleSystem* p = make(f);
        ASSERT_NE(p, nullptr);
        // No frame has run yet, so the blend must be in place as soon as create returns.
        EXPECT_EQ(p->getBlendFunc().src, static_cast<uint32_t>(c.src));
        EXPECT_EQ(p->getBlendFunc().dst, static_cast<uint32_t>(c.dst));
        EXPECT_EQ(p->isBlendAdditive(), c.additive);
    }
}

TEST_F(ParticleSystemTest, PictureBesideTheFileOrEmbedded)
{
    // 8 pixels wide against the 4 of spark.png, so the texture width alone tells which picture was
    // loaded.
    std::vector<uint8_t> png = pngBytes(8, 2, dir / "wide.png");
    // Only the bytes are wanted; with the file gone, a width of 8 can come only from the embedded
    // data.
    fs::remove(dir / "wide.png");
    std::string gz = base64(gzip(png));
    // A width of 0 goes with a null result and a message to look for; otherwise logged is null and
    // unused. Cutting the text at 40 characters keeps whole base64 groups, 30 bytes, so it is the
    // gzip stream that ends early.
    struct Case {
        const char* what;
        Fields extra;
        int width;  // 0: no effect is made
        const char* logged;
    } cases[] = {
        {"the named file beside the list", {}, 4, nullptr},
        {"base64 of gzip'd PNG when the file is missing",
         {{"textureFileName", text("missing.png")}, {"textureImageData", text(gz)}}, 8, nullptr},
        {"base64 of a plain PNG, no file name", {{"textureFileName", text("")}, {"textureImageData", text(base64(png))}},
         8, nullptr},
        {"a <data> element holding the gzip'd PNG",
         {{"textureFileName", text("missing.png")}, {"textureImageData", "<data>" + gz + "</data>"}}, 8, nullptr},
        {"damaged embedded data", {{"textureFileName", text("missing.png")}, {"textureImageData", text("H4sI!!!")}}, 0,
         "not base64 PNG data"},
        {"truncated gzip", {{"textureFileName", text("missing.png")}, {"textureImageData", text(gz.substr(0, 40))}}, 0,
         "not base64 PNG data"},
        {"no picture at all", {{"textureFileName", text("missing.png")}}, 0, "particle: no picture for the effect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fields f = baseFields();
        for (const auto& [k, v] : c.extra) f[k] = v;
        // A new capture for each case, opened before create, so a message from an earlier case
        // cannot satisfy this one.
        LogCapture log;
        ParticleSystem* p = ParticleSystem::create(write(f));
        if (c.width == 0) {
            EXPECT_EQ(p, nullptr);
            EXPECT_TRUE(log.contains(c.logged));
            continue;
        }
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->getTexture(), nullptr);
        EXPECT_EQ(p->getTexture()->getPixelsWide(), c.width);
    }

    LogCapture log;
    EXPECT_EQ(ParticleSystem::create((dir / "nothing.plist").string()), nullptr);
    EXPECT_TRUE(log.contains("particle: missing file"));
    std::ofstream(dir / "junk.plist") << "this is not a plist";
    EXPECT_EQ(ParticleSystem::create((dir / "junk.plist").string()), nullptr);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatLivingParticlesFollow)
{
    // The emitter moves only in x and its parent only in y, so the shift shows separately which of
    // the two a particle followed.
    struct Case {
        ParticleSystem::PositionType type;
        Vec2 shift;  // how far the particle moves when the emitter moves (+50, 0) and its parent (0, +30)
    } cases[] = {
        {ParticleSystem::PositionType::FREE, Vec2(0, 0)},
        {ParticleSystem::PositionType::RELATIVE, Vec2(0, 30)},
        {ParticleSystem::PositionType::GROUPED, Vec2(50, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Node* parent = Node::create();
        parent->setPosition(10, 20);
        scene->addChild(parent);
        Fields f = baseFields();
        f["maxParticles"] = real(1);
        f["emissionRate"] = real(60);
        auto* p = ParticleSystem::create(write(f));
        ASSERT_NE(p, nullptr);
        // The type is set before the first frame, so the particle is born under it.
        p->setPositionType(c.type);
        p->setPosition(100, 100);
        parent->addChild(p);
        frames(1);
        ASSERT_EQ(p->getParticleCount(), 1);
        // The parent at (10, 20) plus the emitter at (100, 100) gives (110, 120); with speed 0 the
        // particle is still there.
        Vec2 before = p->getParticleWorldPosition(0);
        EXPECT_NEAR(before.x, 110, 1e-3f);
        EXPECT_NEAR(before.y, 120, 1e-3f);
        p->setPosition(150, 100);
        parent->setPosition(10, 50);
        // No frame runs between the moves and this call, so the world position has to come from
        // the current transforms and not from the last step.
        Vec2 after = p->getParticleWorldPosition(0);
        EXPECT_NEAR(after.x - before.x, c.shift.x, 1e-3f);
        EXPECT_NEAR(after.y - before.y, c.shift.y, 1e-3f);
        // Takes the emitter away with its parent, so the next case starts on an empty scene.
        parent->removeFromParent();
    }
}
