// The crane's failure-bonus glow (a particle-designer property list and its soft texture), the blur
// shader of the blur sprite, and the title animation: a coin dropping into the slot with a sparkle,
// as a JSON skeleton, its text atlas and the atlas page.
#include "Gen.h"
#include "Paint.h"
#include "Plist.h"
#include "UiKit.h"

#include <cmath>
#include <sstream>

namespace gen {

namespace {

// The brightness falls steeply at first and then slowly, which gives a bright core in a wide soft
// halo. The gradient ends at radius 31, one short of the edge, and its last stop is clear. Cairo
// continues that stop outwards, so the corners stay empty and no square edge shows.
Image glowTexture()
{
    // white, so the colours of the particle file (and the scene's alpha) decide the tint
    Image img(64, 64);
    cairo_t* cr = img.cr();
    cairo_pattern_t* p = cairo_pattern_create_radial(32, 32, 0, 32, 32, 31);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
    cairo_rectangle(cr, 0, 0, 64, 64);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return img;
}

std::string particlePlist()
{
    PlistWriter w;
    w.beginDict();
    // A property list dictionary alternates keys and values, so these helpers write the two
    // together. Whole numbers go through i and fractions through r, which decides the type of the
    // entry.
    auto r = [&](const char* k, double v) { w.key(k); w.real(v); };
    auto i = [&](const char* k, int64_t v) { w.key(k); w.integer(v); };
    w.key("configName"); w.string("crane_glow");
    // Type 0 is the gravity mode of cocos2d. Speed, gravity and the accelerations steer the
    // particles there, while the radius and rotatePerSecond entries further down have no effect.
    i("emitterType", 0);
    i("maxParticles", 80);
    // A duration of -1 keeps the emitter running until it is stopped.
    r("duration", -1);
    r("angle", 90);
    // A variance of 360 around 90 lets particles leave in all directions; the upward drift comes
    // from gravityy.
    r("angleVariance", 360);
    r("speed", 26);
    r("speedVariance", 14);
    r("gravityx", 0);
    r("gravityy", 36);
    r("radialAcceleration", 0);
    r("radialAccelVariance", 0);
    r("tangentialAcceleration", 0);
    r("tangentialAccelVariance", 0);
    // A particle lives 0.6 to 1.2 seconds. In an average life of 0.9 the gravity of 36 adds about
    // 32 to its upward speed.
    r("particleLifespan", 0.9);
    r("particleLifespanVariance", 0.3);
    // Particles start between 36 and 72 in size and shrink to between 8 and 20 by the end of their
    // life.
    r("startParticleSize", 54);
    r("startParticleSizeVariance", 18);
    r("finishParticleSize", 14);
    r("finishParticleSizeVariance", 6);
    // a warm orange power glow; the play scene sets the alphas from the failure count
    r("startColorRed", 1.0);
    r("startColorGreen", 0.55);
    r("startColorBlue", 0.16);
    r("startColorAlpha", 0.9);
    r("startColorVarianceRed", 0);
    r("startColorVarianceGreen", 0.1);
    r("startColorVarianceBlue", 0.05);
    r("startColorVarianceAlpha", 0);
    r("finishColorRed", 1.0);
    r("finishColorGreen", 0.9);
    r("finishColorBlue", 0.35);
    // Fading to 0 matters with the additive blending below: a particle then adds no light when it
    // is removed, so it does not pop out of sight.
    r("finishColorAlpha", 0);
    r("finishColorVarianceRed", 0);
    r("finishColorVarianceGreen", 0);
    r("finishColorVarianceBlue", 0);
    r("finishColorVarianceAlpha", 0);
    r("sourcePositionx", 0);
    r("sourcePositiony", 0);
    // Particles start anywhere within 52 to either side and 40 above or below the emitter, so the
    // glow comes from an area and not from a point.
    r("sourcePositionVariancex", 52);
    r("sourcePositionVariancey", 40);
    r("rotationStart", 0);
    r("rotationStartVariance", 0);
    r("rotationEnd", 0);
    r("rotationEndVariance", 0);
    r("rotatePerSecond", 0);
    r("rotatePerSecondVariance", 0);
    r("minRadius", 0);
    r("minRadiusVariance", 0);
    r("maxRadius", 0);
    r("maxRadiusVariance", 0);
    i("blendFuncSource", 770);        // GL_SRC_ALPHA
    i("blendFuncDestination", 1);     // GL_ONE: additive
    w.key("textureFileName"); w.string("particle_texture.png");   // beside the plist
    w.endDict();
    return w.finish();
}

// The loops run to a fixed 16 and break at n, because GLSL ES 1.00 wants constant loop bounds; a
// larger sampleNum is cut to 16. With blurRadius 4 and sampleNum 5 the step is 2, the offsets run
// from -4 to 4 and the weights along one axis are 1, 3, 5, 3, 1. Their grid adds up to 13 * 13 =
// 169, the divisor that keeps the brightness unchanged. The + 1 in the weight keeps the outermost
// taps above zero.
const char* kBlurShader = R"(// Blur for the blur sprite: a tent-weighted grid of sampleNum x sampleNum taps spread over blurRadius
// texels around each fragment. blurRadius 0 draws the picture unchanged.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D CC_Texture0;
uniform vec2 resolution;
uniform float blurRadius;
uniform float sampleNum;

vec4 blurred(vec2 uv)
{
    float n = min(sampleNum, 16.0);
    if (blurRadius <= 0.0 || n < 2.0)
        return texture2D(CC_Texture0, uv);
    vec2 texel = 1.0 / max(resolution, vec2(1.0));
    float stepSize = 2.0 * blurRadius / (n - 1.0);
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = 0; i < 16; i++) {
        if (float(i) >= n) break;
        for (int j = 0; j < 16; j++) {
            if (float(j) >= n) break;
            vec2 offset = vec2(float(i), float(j)) * stepSize - vec2(blurRadius);
            float weight = (blurRadius + 1.0 - abs(offset.x)) * (blurRadius + 1.0 - abs(offset.y));
            sum += texture2D(CC_Texture0, uv + offset * texel) * weight;
            total += weight;
        }
    }
    return sum / total;
}

void main()
{
    gl_FragColor = blurred(v_texCoord) * v_fragmentColor;
}
)";

// ---- title animation

struct Region {
    // Written into the atlas as the region's name, and used by skeletonJson as the attachment
    // name. The two texts must agree for a picture to be found.
    const char* name;
    int x, y, w, h;   // in the page, top-left origin
};
// Neighbouring regions are 2 pixels apart, so the linear filter named in the atlas does not mix
// one picture into the next. The positions are repeated as drawing centres in atlasPage, and the
// sizes in the skins of skeletonJson; a change here has to be made there as well.
const Region kRegions[] = {
    {"coin", 2, 2, 64, 64},
    {"sparkle", 68, 2, 64, 64},
    {"glow", 134, 2, 96, 96},
    {"star", 68, 68, 24, 24},
};

Image atlasPage()
{
    // The page size is stated again in atlasText. The drawing centres below are the middles of the
    // regions: the coin at 2 + 32 = 34, the sparkle at 68 + 32 = 100, the glow at 134 + 48 = 182
    // and the star at 68 + 12 = 80.
    Image page(256, 128);
    cairo_t* cr = page.cr();
    // coin
    coinShape(cr, 34, 34, 29);
    // sparkle: a four-point twinkle
    cairo_new_path(cr);
    path::circle(cr, 100, 34, 30);
    fillRadial(cr, 100, 34, 30, withAlpha(hex(0xfff6c2), 0.8), withAlpha(hex(0xfff6c2), 0));
    cairo_new_path(cr);
    path::star(cr, 100, 34, 30, 6, 4, -90);
    fillSolid(cr, hex(0xfffbe0));
    // glow ring
    cairo_new_path(cr);
    // Radius 47 stays inside the region's half width of 48, so the glow is not cut at its border.
    path::circle(cr, 182, 50, 47);
    fillRadial(cr, 182, 50, 47, withAlpha(hex(0xffe680), 0.95), withAlpha(hex(0xffb020), 0));
    // small star
    cairo_new_path(cr);
    path::roundStar(cr, 80, 80, 11, 5, 5, 1.2);
    fillSolid(cr, hex(0xffe14d));
    ink(cr, 1.5, hex(0xb07800));
    return page;
}

std::string atlasText()
{
    std::ostringstream o;
    // The first line names the page picture, which registerEffects saves under the same name in
    // the same folder.
    o << "insert.png\n"
      << "size: 256, 128\n"
      << "format: RGBA8888\n"
      << "filter: Linear,Linear\n"
      << "repeat: none\n";
    // orig equals size and the offset is 0 because no clear border was trimmed from the regions.
    // Index -1 marks a region that is not part of a numbered sequence.
    for (const Region& r : kRegions) {
        o << r.name << "\n"
          << "  rotate: false\n"
          << "  xy: " << r.x << ", " << r.y << "\n"
          << "  size: " << r.w << ", " << r.h << "\n"
          << "  orig: " << r.w << ", " << r.h << "\n"
          << "  offset: 0, 0\n"
          << "  index: -1\n";
    }
    return o.str();
}

std::string num(double v) { return PlistWriter::number(v); }

// The skeleton is placed at the coin slot of the title door; y up, angles counter-clockwise.
std::string skeletonJson()
{
    // The text is put together by hand, so the order of the sections and the commas between
    // entries are kept by this code alone.
    std::ostringstream o;
    o << "{\n";
    o << "\"skeleton\": {\"width\": 240, \"height\": 320},\n";
    // Bones refer to their parent by name, and root comes first because a parent has to be known
    // before its children.
    o << "\"bones\": [\n"
         "  {\"name\": \"root\", \"x\": 0, \"y\": 0, \"rotation\": 0, \"scaleX\": 1, \"scaleY\": 1},\n"
         "  {\"name\": \"glow\", \"parent\": \"root\", \"x\": 0, \"y\": 0, \"rotation\": 0, \"scaleX\": 1, \"scaleY\": 1},\n"
         "  {\"name\": \"coin\", \"parent\": \"root\", \"x\": 0, \"y\": 190, \"rotation\": 0, \"scaleX\": 1, \"scaleY\": 1},\n"
         "  {\"name\": \"sparkle\", \"parent\": \"root\", \"x\": 0, \"y\": 10, \"rotation\": 0, \"scaleX\": 0, \"scaleY\": 0},\n";
    // The last entry of a JSON list takes no comma, hence the test on k here and in the loops
    // below.
    for (int k = 0; k < 4; ++k)
        o << "  {\"name\": \"star" << k << "\", \"parent\": \"root\", \"x\": 0, \"y\": 0, \"rotation\": 0, \"scaleX\": 1, \"scaleY\": 1}"
          << (k < 3 ? ",\n" : "\n");
    o << "],\n";
    // The slot order is the drawing order from back to front: glow, coin, sparkle, stars. The coin
    // is the one slot that starts visible; the others have alpha 00 until the animation raises it.
    o << "\"slots\": [\n"
         "  {\"name\": \"glow\", \"bone\": \"glow\", \"attachment\": \"glow\", \"color\": \"ffffff00\"},\n"
         "  {\"name\": \"coin\", \"bone\": \"coin\", \"attachment\": \"coin\", \"color\": \"ffffffff\"},\n"
         "  {\"name\": \"sparkle\", \"bone\": \"sparkle\", \"attachment\": \"sparkle\", \"color\": \"ffffff00\"},\n";
    for (int k = 0; k < 4; ++k)
        o << "  {\"name\": \"star" << k << "\", \"bone\": \"star" << k << "\", \"attachment\": \"star\", \"color\": \"ffffff00\"}"
          << (k < 3 ? ",\n" : "\n");
    o << "],\n";
    // Writes one slot's attachment. The width and height repeat the region's size in kRegions, so
    // the picture appears at its own scale.
    auto att = [&](const char* slot, const char* name, int w, int h) {
        o << "    \"" << slot << "\": {\"" << name << "\": {\"x\": 0, \"y\": 0, \"rotation\": 0, \"scaleX\": 1, \"scaleY\": 1, \"width\": "
          << w << ", \"height\": " << h << "}}";
    };
    o << "\"skins\": {\"default\": {\n";
    att("glow", "glow", 96, 96); o << ",\n";
    att("coin", "coin", 64, 64); o << ",\n";
    att("sparkle", "sparkle", 64, 64); o << ",\n";
    // Four slots share the one star region, and each still needs an entry of its own in the skin.
    for (int k = 0; k < 4; ++k) {
        std::string s = "star" + std::to_string(k);
        att(s.c_str(), "star", 24, 24);
        o << (k < 3 ? ",\n" : "\n");
    }
    o << "}},\n";
    // timelines (seconds)
    o << "\"animations\": {\"animation\": {\n";
    o << "  \"bones\": {\n";
    // The coin drops by 196 in 0.62 seconds. The keys get steeper up to 0.42, with 25, 55 and 62
    // per step in ever shorter times, and flatten at the end. Narrowing the width to 0.25 at 0.12
    // and 0.36 looks like the coin turning about its upright axis.
    o << "    \"coin\": {\n"
         "      \"translate\": [{\"time\": 0, \"x\": 0, \"y\": 190}, {\"time\": 0.18, \"x\": 0, \"y\": 165}, {\"time\": 0.32, \"x\": 0, \"y\": 110},"
         " {\"time\": 0.42, \"x\": 0, \"y\": 48}, {\"time\": 0.5, \"x\": 0, \"y\": 8}, {\"time\": 0.62, \"x\": 0, \"y\": -6}],\n"
         "      \"scale\": [{\"time\": 0, \"x\": 1, \"y\": 1}, {\"time\": 0.12, \"x\": 0.25, \"y\": 1}, {\"time\": 0.24, \"x\": 1, \"y\": 1},"
         " {\"time\": 0.36, \"x\": 0.25, \"y\": 1}, {\"time\": 0.48, \"x\": 1, \"y\": 1}, {\"time\": 0.62, \"x\": 0.15, \"y\": 0.9}],\n"
         "      \"rotate\": [{\"time\": 0, \"angle\": 0}, {\"time\": 0.62, \"angle\": 0}]\n"
         "    },\n";
    // The glow stays small until 0.55, while it is still invisible, and then grows to twice its
    // size as its colour keys fade it in and out.
    o << "    \"glow\": {\n"
         "      \"scale\": [{\"time\": 0, \"x\": 0.4, \"y\": 0.4}, {\"time\": 0.55, \"x\": 0.5, \"y\": 0.5}, {\"time\": 0.75, \"x\": 1.5, \"y\": 1.5}, {\"time\": 1.0, \"x\": 2.0, \"y\": 2.0}]\n"
         "    },\n";
    o << "    \"sparkle\": {\n"
         "      \"scale\": [{\"time\": 0, \"x\": 0, \"y\": 0}, {\"time\": 0.55, \"x\": 0, \"y\": 0}, {\"time\": 0.72, \"x\": 1.4, \"y\": 1.4}, {\"time\": 1.0, \"x\": 0.7, \"y\": 0.7}],\n"
         "      \"rotate\": [{\"time\": 0, \"angle\": 0}, {\"time\": 0.55, \"angle\": 0}, {\"time\": 1.0, \"angle\": 90}]\n"
         "    },\n";
    // Directions of the four stars, as factors of 78 across and 64 up. Star 0 ends at (-78, 64)
    // and star 2 at (-78, -25.6), so the upper pair flies further than the lower one.
    const double dirs[4][2] = {{-1, 1}, {1, 1}, {-1, -0.4}, {1, -0.4}};
    for (int k = 0; k < 4; ++k) {
        // The stars wait at the centre until 0.58, after the coin has begun to fade. Even stars go
        // left and odd ones right, and the sign of the turn alternates with them, so the two sides
        // mirror each other.
        o << "    \"star" << k << "\": {\n"
          << "      \"translate\": [{\"time\": 0, \"x\": 0, \"y\": 0}, {\"time\": 0.58, \"x\": 0, \"y\": 0}, {\"time\": 1.0, \"x\": "
          << num(dirs[k][0] * 78) << ", \"y\": " << num(dirs[k][1] * 64) << "}],\n"
          << "      \"rotate\": [{\"time\": 0.58, \"angle\": 0}, {\"time\": 1.0, \"angle\": " << (k % 2 ? -180 : 180) << "}],\n"
          << "      \"scale\": [{\"time\": 0.58, \"x\": 0.4, \"y\": 0.4}, {\"time\": 0.8, \"x\": 1.2, \"y\": 1.2}, {\"time\": 1.0, \"x\": 0.6, \"y\": 0.6}]\n"
          << "    }" << (k < 3 ? ",\n" : "\n");
    }
    o << "  },\n";
    o << "  \"slots\": {\n";
    // The coin fades out between 0.5 and 0.62, the last stretch of its fall, so it seems to vanish
    // into the slot.
    o << "    \"coin\": {\"color\": [{\"time\": 0, \"color\": \"ffffffff\"}, {\"time\": 0.5, \"color\": \"ffffffff\"}, {\"time\": 0.62, \"color\": \"ffffff00\"}],"
         " \"attachment\": [{\"time\": 0, \"name\": \"coin\"}]},\n";
    // The glow begins to show at 0.55 while the coin is still fading, peaks at 0.68 and is gone at
    // 1.0, which lets the two effects overlap.
    o << "    \"glow\": {\"color\": [{\"time\": 0, \"color\": \"ffffff00\"}, {\"time\": 0.55, \"color\": \"ffffff00\"}, {\"time\": 0.68, \"color\": \"ffffffff\"}, {\"time\": 1.0, \"color\": \"ffffff00\"}]},\n";
    // A stepped key holds its colour until the next key. The slot thus switches from clear to
    // opaque at 0.56 and is not blended in between.
    o << "    \"sparkle\": {\"color\": [{\"time\": 0, \"color\": \"ffffff00\"}, {\"time\": 0.55, \"color\": \"ffffff00\", \"curve\": \"stepped\"},"
         " {\"time\": 0.56, \"color\": \"ffffffff\"}, {\"time\": 0.85, \"color\": \"ffffffff\"}, {\"time\": 1.0, \"color\": \"ffffff00\"}]},\n";
    // The same switch makes the stars appear at 0.6, just after they start to move, and they fade
    // over the rest of their flight.
    for (int k = 0; k < 4; ++k)
        o << "    \"star" << k << "\": {\"color\": [{\"time\": 0, \"color\": \"ffffff00\"}, {\"time\": 0.58, \"color\": \"ffffff00\", \"curve\": \"stepped\"},"
          << " {\"time\": 0.6, \"color\": \"ffffffff\"}, {\"time\": 1.0, \"color\": \"ffffff00\"}]}" << (k < 3 ? ",\n" : "\n");
    o << "  }\n";
    o << "}}\n";
    o << "}\n";
    return o.str();
}

} // namespace

void registerEffects()
{
    // The property list names its texture without a folder, so both files have to be written to
    // the same one.
    addJob("particle", 1, 1.0, [] {
        glowTexture().save("particle/crane/particle_texture.png");
        writeFile("particle/crane/particle_texture.plist", particlePlist());
        writeFile("particle/example_Blur.fsh", kBlurShader);
    });
    // These three files depend on each other: the atlas names the page picture, and the skeleton
    // names the atlas regions. Writing them in one job keeps them in step.
    addJob("title/insert", 1, 1.0, [] {
        atlasPage().save("title/insert.png");
        writeFile("title/insert.atlas", atlasText());
        writeFile("title/insert.json", skeletonJson());
    });
}

} // namespace gen
