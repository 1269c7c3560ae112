/*
 * Builds a particle emitter from a property list or a particle count, then simulates it on the
 * scene clock and draws it as textured quads in one batch. Setup fills base values and variances;
 * each birth turns them into a start state plus per-second rates, so later frames only add rate
 * times dt. The update step ages and removes particles before it emits new ones and advances the
 * emitter's clock, and drawing reads the resulting list without changing it. Particle positions
 * stay in emitter space with a birth origin beside them, and the mapping to world space happens
 * only when a position is asked for or drawn.
 */
#include "engine/scene/ParticleSystem.h"

#include <zlib.h>

#include <algorithm>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/SceneContext.h"

namespace engine {

namespace {
constexpr double kEpsilon = 1e-6;  // float frame steps must not cost a particle or a frame of life
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// The shift gives 64 MiB. inflateAll tests it after each chunk is appended, so the buffer can pass
// it by at most one chunk before the stream is refused.
constexpr size_t kMaxInflated = 64u << 20;  // an embedded picture larger than this is refused, not inflated
constexpr int kMaxParticles = 100000;       // a file asking for more gets this many (and a log line)

float rnd() { return Random::minus1to1(); }

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// A key that is present but null counts as absent, so both give the fallback.
float number(const ValueMap& map, const char* key, float fallback = 0)
{
    auto it = map.find(key);
    return it == map.end() || it->second.isNull() ? fallback : it->second.asFloat();
}

// A whole number from the file; anything out of range (or not a number) is the fallback.
int whole(const ValueMap& map, const char* key, int fallback)
{
    // The range test comes before the cast because converting an out-of-range float to int is
    // undefined. NaN fails both comparisons and so also gives the fallback. Fractions are cut
    // toward zero: 1.9 becomes 1.
    float v = number(map, key, static_cast<float>(fallback));
    return v >= -1e9f && v <= 1e9f ? static_cast<int>(v) : fallback;
}

// Each absent channel reads as 0, alpha included, so a list that leaves out startColorAlpha starts
// its particles fully transparent unless the variance lifts them.
Color4F colorFrom(const ValueMap& map, const std::string& prefix)
{
    return Color4F(number(map, (prefix + "Red").c_str()), number(map, (prefix + "Green").c_str()),
                   number(map, (prefix + "Blue").c_str()), number(map, (prefix + "Alpha").c_str()));
}

// The draws go into named locals because C++ leaves the evaluation order of constructor arguments
// in parentheses unspecified. Clamping here means the rates in addParticle are computed between
// two valid colours.
Color4F randomColor(const Color4F& base, const Color4F& var)
{
    // One draw per channel, in r g b a order, so seeded runs repeat.
    float r = clamp01(base.r + var.r * rnd());
    float g = clamp01(base.g + var.g * rnd());
    float b = clamp01(base.b + var.b * rnd());
    float a = clamp01(base.a + var.a * rnd());
    return Color4F(r, g, b, a);
}

// Each character adds 6 bits and a byte leaves as soon as 8 are waiting. "TQ==" gives T=19 and
// Q=16, 12 bits in all: the top 8 are 0x4D and the remaining 4 are dropped at the '='. Whitespace
// is skipped because property lists wrap long text; another foreign character makes the whole
// result empty.
std::vector<uint8_t> base64Decode(const std::string& text)
{
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+') v = 62;
        else if (c == '/') v = 63;
        else if (c == '=') break;
        else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        else return {};
        // Old bits shift out of the top of the 32-bit buffer unharmed, since at most 7 unread bits
        // are ever waiting after the byte step.
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

// Gzip is known by its two magic bytes. A zlib header has method 8 in the low nibble and its first
// two bytes, read as a big-endian number, divide by 31: 0x789C is 30876, or 31 * 996. Base64 text
// of a gzip stream begins "H4", 0x4834, which leaves remainder 8, so it is not taken for zlib.
bool isGzipOrZlib(const std::vector<uint8_t>& d)
{
    if (d.size() >= 2 && d[0] == 0x1F && d[1] == 0x8B) return true;
    return d.size() >= 2 && (d[0] & 0x0F) == 8 && ((d[0] << 8) | d[1]) % 31 == 0;
}

bool isPng(const std::vector<uint8_t>& d)
{
    return d.size() >= 4 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G';
}

// gzip or zlib stream to bytes; empty when the stream is damaged or too large.
std::vector<uint8_t> inflateAll(const std::vector<uint8_t>& in)
{
    z_stream zs{};
    // Window bits of 15 allow the largest window, and the added 32 makes zlib detect a gzip or
    // zlib header by itself, so one path serves both.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return {};
    std::vector<uint8_t> out;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        // Only the filled part of the chunk is kept. The last call returns Z_STREAM_END with data
        // still in the chunk, so the append has to come before the loop condition is tested again.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        if (out.size() > kMaxInflated) {
            rc = Z_MEM_ERROR;
            break;
        }
        // Used-up input with room left in the chunk means the stream was cut short. With a full
        // chunk, zlib may still hold output, so the loop goes round once more even though no input
        // remains.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_DATA_ERROR;  // input ended before the stream did
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return {};
    return out;
}

// The picture bytes of textureImageData: property lists give base64 text in a string, or raw bytes for <data>.
std::vector<uint8_t> embeddedPicture(const std::string& field)
{
    // The signatures are tested on the raw bytes first, since decoding real binary as base64 would
    // destroy it. Unpacking comes last and applies to both routes: base64 text of a gzip'd PNG is
    // decoded, then inflated. Bytes that match no signature after decoding are returned as they
    // are, for the image loader to judge.
    std::vector<uint8_t> bytes(field.begin(), field.end());
    if (!isGzipOrZlib(bytes) && !isPng(bytes)) bytes = base64Decode(field);
    if (isGzipOrZlib(bytes)) bytes = inflateAll(bytes);
    return bytes;
}

// An empty folder stays empty; adding a slash would turn a relative name into one at the file
// system root.
std::string withSlash(const std::string& dir)
{
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + "/";
}
} // namespace

ParticleSystem::ParticleSystem() = default;

// Gives back the reference that setTexture took.
ParticleSystem::~ParticleSystem()
{
    if (_texture) _texture->release();
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    return engine::create(new ParticleSystem(), &ParticleSystem::initWithFile, plistFile);
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count)
{
    return engine::create(new ParticleSystem(), &ParticleSystem::initWithTotalParticles, count);
}

// Runs before any particle settings are read, so the rate uses the default life of 1 second: a
// count of 50 emits 50 per second. A later setLife leaves that rate alone.
bool ParticleSystem::initWithTotalParticles(int count)
{
    if (!Node::init()) return false;
    _totalParticles = std::clamp(count, 0, kMaxParticles);
    // Reserves for 1024 at most, so a large limit costs no memory until that many particles really
    // live.
    _particles.reserve(static_cast<size_t>(std::min(_totalParticles, 1024)));
    _emissionRate = _life > 0 ? _totalParticles / _life : 0;
    _active = true;
    return true;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // Here rather than at init: a system taken off with cleanup and added again must run again.
    if (!_updateScheduled) scheduleUpdate();
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(plistFile);
    if (full.empty() || !files->isFileExist(full)) {
        logAt(LogLevel::Warning, "particle: missing file %s", plistFile.c_str());
        return false;
    }
    ValueMap dict = files->getValueMapFromFile(full);
    if (dict.empty()) {
        logAt(LogLevel::Warning, "particle: %s is not a particle property list", plistFile.c_str());
        return false;
    }
    // The slash is kept, so "fx/fire.plist" gives "fx/". The resolved path is used rather than the
    // name passed in, because the picture is looked for where the list was actually found.
    size_t slash = full.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
    if (!initWithDictionary(dict, dir)) {
        logAt(LogLevel::Warning, "particle: cannot make an effect from %s", plistFile.c_str());
        return false;
    }
    return true;
}

bool ParticleSystem::initWithDictionary(const ValueMap& d, const std::string& dirname)
{
    float asked = number(d, "maxParticles");
    // Written as a negated test so that NaN becomes 0 along with negative numbers. The upper limit
    // is also applied while the value is still a float, which keeps the cast to int below in
    // range.
    if (!(asked >= 0)) asked = 0;
    if (asked > kMaxParticles) {
        logAt(LogLevel::Warning, "particle: maxParticles %g in %s is more than %d; using %d", asked,
              dirname.empty() ? "." : dirname.c_str(), kMaxParticles, kMaxParticles);
        asked = kMaxParticles;
    }
    if (!initWithTotalParticles(static_cast<int>(asked))) return false;

    _duration = number(d, "duration", DURATION_INFINITY);
    _blendFunc.src = static_cast<uint32_t>(whole(d, "blendFuncSource", BlendFunc::ONE));
    _blendFunc.dst = static_cast<uint32_t>(whole(d, "blendFuncDestination", BlendFunc::ONE_MINUS_SRC_ALPHA));

    _startColor = colorFrom(d, "startColor");
    _startColorVar = colorFrom(d, "startColorVariance");
    _endColor = colorFrom(d, "finishColor");
    _endColorVar = colorFrom(d, "finishColorVariance");

    _startSize = number(d, "startParticleSize");
    _startSizeVar = number(d, "startParticleSizeVariance");
    _endSize = number(d, "finishParticleSize");
    _endSizeVar = number(d, "finishParticleSizeVariance");

    // The file's source position moves the node itself. _sourcePosition is not touched, so births
    // are centred on that offset within the node, zero by default.
    setPosition(number(d, "sourcePositionx"), number(d, "sourcePositiony"));
    _posVar = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));

    _angle = number(d, "angle");
    _angleVar = number(d, "angleVariance");
    _startSpin = number(d, "rotationStart");
    _startSpinVar = number(d, "rotationStartVariance");
    _endSpin = number(d, "rotationEnd");
    _endSpinVar = number(d, "rotationEndVariance");

    int mode = whole(d, "emitterType", 0);
    _mode = mode == 1 ? Mode::RADIUS : Mode::GRAVITY;
    _gravity = Vec2(number(d, "gravityx"), number(d, "gravityy"));
    _speed = number(d, "speed");
    _speedVar = number(d, "speedVariance");
    _radialAccel = number(d, "radialAcceleration");
    // Both spellings of the key are accepted, and the short one wins when both are present.
    _radialAccelVar = number(d, "radialAccelVariance", number(d, "radialAccelerationVariance"));
    _tangentialAccel = number(d, "tangentialAcceleration");
    _tangentialAccelVar = number(d, "tangentialAccelVariance", number(d, "tangentialAccelerationVariance"));
    _startRadius = number(d, "maxRadius");
    _startRadiusVar = number(d, "maxRadiusVariance");
    _endRadius = number(d, "minRadius");
    _endRadiusVar = number(d, "minRadiusVariance");
    _rotatePerSecond = number(d, "rotatePerSecond");
    _rotatePerSecondVar = number(d, "rotatePerSecondVariance");

    int positionType = whole(d, "positionType", 0);
    _positionType = positionType == 1 ? PositionType::RELATIVE
                  : positionType == 2 ? PositionType::GROUPED
                                      : PositionType::FREE;

    _life = number(d, "particleLifespan");
    _lifeVar = number(d, "particleLifespanVariance");
    // A rate given in the file is used as it stands, even 0. Otherwise the rate is the one that
    // keeps the system just full: 200 particles living 4 seconds need 50 births per second. A life
    // of 0 would divide by zero, so the full count per frame at 60 frames a second is used
    // instead.
    auto rate = d.find("emissionRate");
    if (rate != d.end() && !rate->second.isNull()) _emissionRate = rate->second.asFloat();
    else _emissionRate = _life > 0 ? _totalParticles / _life : static_cast<float>(_totalParticles) * 60.0f;

    // The picture: the named file beside the list, then the named asset, then the embedded copy.
    FileUtils* files = FileUtils::getInstance();
    TextureCache* cache = SceneContext::get().textures;
    auto textureName = d.find("textureFileName");
    std::string name = textureName == d.end() ? std::string() : textureName->second.asString();
    Texture2D* texture = nullptr;
    if (!name.empty()) {
        std::vector<std::string> candidates;
        // The file beside the list comes first, so an effect's own picture wins over an asset of
        // the same name. An image that exists but does not load falls through to the next
        // candidate.
        if (!FileUtils::isAbsolutePath(name) && !dirname.empty()) candidates.push_back(withSlash(dirname) + name);
        candidates.push_back(name);
        for (const std::string& candidate : candidates) {
            std::string full = files->fullPathForFilename(candidate);
            if (full.empty() || !files->isFileExist(full)) continue;
            texture = cache->addImage(full);
            if (texture) break;
        }
    }
    auto embedded = d.find("textureImageData");
    if (!texture && embedded != d.end() && !embedded->second.asString().empty()) {
        const std::string field = embedded->second.asString();
        // Kept in the texture cache (so it is uploaded again after a context loss) under a key of its content.
        std::string key = "particle-embedded:" + std::to_string(std::hash<std::string>{}(field));
        // Effects carrying the same embedded text share one texture, and a cache hit skips
        // decoding altogether.
        texture = cache->getTextureForKey(key);
        if (!texture) {
            std::vector<uint8_t> picture = embeddedPicture(field);
            if (picture.empty()) {
                logAt(LogLevel::Warning, "particle: the embedded picture%s%s is not base64 PNG data (plain or gzip'd)",
                      name.empty() ? "" : " of ", name.c_str());
            } else if ((texture = Texture2D::createWithImageData(picture, name.empty() ? key : name))) {
                cache->addTexture(key, texture);
            }
        }
    }
    if (!texture) {
        logAt(LogLevel::Warning, "particle: no picture for the effect (textureFileName '%s' in %s)", name.c_str(),
              dirname.empty() ? "." : dirname.c_str());
        return false;
    }
    setTexture(texture);
    return true;
}

// Shrinking cuts the end of the list. Births append and removal keeps the order, so the youngest
// particles go first. The emission rate is not recomputed.
void ParticleSystem::setTotalParticles(int count)
{
    _totalParticles = std::clamp(count, 0, kMaxParticles);
    if (static_cast<int>(_particles.size()) > _totalParticles) _particles.resize(static_cast<size_t>(_totalParticles));
}

// The new texture is retained before the old one is released, so a reference held only through the
// old one cannot vanish in between. Null is accepted and leaves the system without a picture.
void ParticleSystem::setTexture(Texture2D* texture)
{
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    changed();
}

bool ParticleSystem::isBlendAdditive() const
{
    return _blendFunc.dst == BlendFunc::ONE &&
           (_blendFunc.src == BlendFunc::SRC_ALPHA || _blendFunc.src == BlendFunc::ONE);
}

// Turning additive off selects the premultiplied-alpha blend, not whatever blend was set before.
void ParticleSystem::setBlendAdditive(bool additive)
{
    setBlendFunc(additive ? BlendFunc::additive() : BlendFunc::alphaPremultiplied());
}

// Ends births only: living particles keep moving in update until their time runs out. resetSystem
// starts emission again.
void ParticleSystem::stopSystem()
{
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem()
{
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

// Adds without checking for room; update limits how many times it is called.
void ParticleSystem::addParticle()
{
    Particle p;
    // The order of the random draws is fixed: a seeded run gives the same particles.
    double life = std::max(0.0f, _life + _lifeVar * rnd());
    p.timeToLive = life;
    Vec2 spawn = _sourcePosition + Vec2(_posVar.x * rnd(), _posVar.y * rnd());

    Color4F start = randomColor(_startColor, _startColorVar);
    Color4F end = randomColor(_endColor, _endColorVar);
    p.color = start;

    // Sizes are floored at 0 because a wide variance can draw below it, and a negative size would
    // turn the quad inside out.
    float startSize = std::max(0.0f, _startSize + _startSizeVar * rnd());
    p.size = startSize;
    // The sentinel skips the random draw as well as the calculation, so switching it on or off
    // shifts the later draws of a seeded run.
    float endSize =
        _endSize == START_SIZE_EQUAL_TO_END_SIZE ? startSize : std::max(0.0f, _endSize + _endSizeVar * rnd());

    float startSpin = _startSpin + _startSpinVar * rnd();
    float endSpin = _endSpin + _endSpinVar * rnd();
    p.rotation = startSpin;

    // Rates are the difference divided by life: size 16 to 4 over 2 seconds gives -6 per second. A
    // life of 0 gets zero rates instead of a division by zero, and the particle is removed at the
    // next update.
    float inv = life > 0 ? static_cast<float>(1.0 / life) : 0.0f;
    p.deltaColor =
        Color4F((end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv, (end.a - start.a) * inv);
    p.deltaSize = (endSize - startSize) * inv;
    p.deltaRotation = (endSpin - startSpin) * inv;

    // Records where the emitter stands in the space the particle must stay fixed to. worldPosition
    // compares this with the emitter's present place to cancel its later moves.
    switch (_positionType) {
    case PositionType::FREE: p.origin = convertToWorldSpace(Vec2()); break;
    case PositionType::RELATIVE: p.origin = _position; break;
    case PositionType::GROUPED: p.origin = Vec2(); break;
    }

    float angle = (_angle + _angleVar * rnd()) * kDegToRad;
    if (_mode == Mode::GRAVITY) {
        float speed = _speed + _speedVar * rnd();
        p.pos = spawn;
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = _radialAccel + _radialAccelVar * rnd();
        p.tangentialAccel = _tangentialAccel + _tangentialAccelVar * rnd();
    } else {
        float startRadius = _startRadius + _startRadiusVar * rnd();
        float endRadius =
            _endRadius == START_RADIUS_EQUAL_TO_END_RADIUS ? startRadius : _endRadius + _endRadiusVar * rnd();
        p.center = spawn;
        p.angle = angle;
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * inv;
        p.radiansPerSecond = (_rotatePerSecond + _rotatePerSecondVar * rnd()) * kDegToRad;
        // The offset is subtracted, so the angle points from the particle toward the centre: angle
        // 0 with radius 10 starts 10 units to the left. moveParticle uses the same formula, and
        // the two must agree or particles would jump on their first step.
        p.pos = p.center + Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    _particles.push_back(p);
}

// Reads the system's current mode, while a particle carries only the motion values of the mode it
// was born in, so the mode belongs before the first birth.
void ParticleSystem::moveParticle(Particle& p, float dt)
{
    if (_mode == Mode::GRAVITY) {
        // Radial means away from the emitter's origin, not from the spawn point. Tangential is
        // that direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 radial = p.pos.normalized();
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + _gravity;
        // Velocity changes before position, so the step uses the new speed. With dt 0.1, gravity
        // -100 and upward speed 50, speed drops to 40 and the particle rises 4.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.radiansPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The position is rebuilt from angle and radius instead of accumulated, so rounding cannot
        // pull the particle off its orbit.
        p.pos = p.center + Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    // Colour may drift slightly outside 0..1 here through rounding; draw clamps it.
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt)
{
    // Particles that live move every frame; the last one gone is the last change.
    if (!_particles.empty()) changed();
    // Living particles age first, so one born this frame shows with its full start values.
    for (Particle& p : _particles) {
        p.timeToLive -= dt;
        if (p.timeToLive > kEpsilon) moveParticle(p, dt);
    }
    // The dead leave before emission, so their places can be filled in the same frame. Survivors
    // keep their birth order.
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.timeToLive <= kEpsilon; }),
                     _particles.end());

    if (_active && _emissionRate > 0) {
        int room = _totalParticles - static_cast<int>(_particles.size());
        if (room > 0) {
            // Time counts toward births only while there is room. At rate 10, 0.25 seconds makes
            // 2.5 due: 2 are born and 0.05 seconds carries over. With room for one, a single
            // particle is born and the same 0.05 remains.
            _emitCounter += dt;
            double due = std::floor(_emitCounter * _emissionRate + kEpsilon);
            int count = static_cast<int>(std::min<double>(due, room));
            for (int i = 0; i < count; ++i) addParticle();
            if (count > 0) changed();
            // What could not be born for lack of room is dropped, not saved up as a burst for later.
            _emitCounter = std::max(0.0, _emitCounter - due / _emissionRate);
        }
    }
    if (_active) {
        _elapsed += dt;
        // The clock is checked after emission, so the closing frame still gives its births and a
        // duration of 0 emits for one update. A negative duration never ends.
        if (_duration >= 0 && _elapsed >= _duration - kEpsilon) stopSystem();
    }

    // Both conditions matter: a stopped system still shows its last particles, and an active one
    // may be empty between births.
    if (!_active && _particles.empty() && _autoRemoveOnFinish && getParent()) {
        // Called from the scheduler: stay alive until the frame ends.
        retain();
        removeFromParent();
        autorelease();
    }
}

Vec2 ParticleSystem::worldPosition(const Particle& p, const AffineTransform& nodeToWorld,
                                   const AffineTransform& parentToWorld) const
{
    Vec2 here = nodeToWorld.apply(p.pos);
    switch (_positionType) {
    // The node's rotation and scale still act on the particle's offset; only the shift of its
    // origin is undone. Born at world x 100 with offset 5, and with the emitter now at 130, the
    // particle maps to 135 and comes back by 30 to 105.
    case PositionType::FREE: return here + (p.origin - nodeToWorld.apply(Vec2()));
    case PositionType::RELATIVE: {
        Vec2 back = p.origin - _position;  // how far the emitter moved in its parent since the birth
        // The shift is a direction, so the parent's translation is left out. A shift of -30 under
        // a parent scaled by 2 moves the particle -60 in the world.
        return here + Vec2(parentToWorld.a * back.x + parentToWorld.c * back.y,
                           parentToWorld.b * back.x + parentToWorld.d * back.y);
    }
    case PositionType::GROUPED: break;
    }
    return here;
}

// An index past the end gives the zero vector, which looks the same as a particle at the world
// origin. Indices slide down as earlier particles die, so one index does not follow one particle
// across updates.
Vec2 ParticleSystem::getParticleWorldPosition(size_t index) const
{
    if (index >= _particles.size()) return Vec2();
    AffineTransform parent = getParent() ? getParent()->getNodeToWorldTransform() : AffineTransform::identity();
    return worldPosition(_particles[index], getNodeToWorldTransform(), parent);
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (_particles.empty()) return;
    // Textures hold premultiplied colour: a straight-alpha source factor becomes ONE with the vertex colour
    // premultiplied, which gives the file's intended result (additive stays additive).
    BlendFunc blend = _blendFunc;
    // Works on a copy of the blend, so getBlendFunc still reports what was set. With a source
    // factor other than SRC_ALPHA or ONE the vertex colour stays straight.
    bool premultiply = true;
    if (blend.src == BlendFunc::SRC_ALPHA) blend.src = BlendFunc::ONE;
    else if (blend.src != BlendFunc::ONE) premultiply = false;

    // Only the node's own world transform arrives here, so the parent's is recovered by undoing
    // the node's local step. RELATIVE particles need it.
    AffineTransform parentToWorld = transform * getNodeToParentTransform().inverse();
    float nodeAlpha = _displayedOpacity / 255.0f;
    float tintR = _displayedColor.r / 255.0f, tintG = _displayedColor.g / 255.0f, tintB = _displayedColor.b / 255.0f;

    _vertices.clear();
    _vertices.reserve(_particles.size() * 6);
    for (const Particle& p : _particles) {
        Vec2 c = worldPosition(p, transform, parentToWorld);
        float half = p.size * 0.5f;
        float rad = p.rotation * kDegToRad;
        float cs = std::cos(rad), sn = std::sin(rad);
        // Corner offsets rotated clockwise, then through the node's rotation and scale.
        auto corner = [&](float ox, float oy) {
            float rx = ox * cs + oy * sn, ry = -ox * sn + oy * cs;
            // The centre is already in world space, so the corner offset takes the transform
            // without its translation; adding that again would displace the quad.
            return Vec2(c.x + transform.a * rx + transform.c * ry, c.y + transform.b * rx + transform.d * ry);
        };
        Vec2 bl = corner(-half, -half), br = corner(half, -half), tl = corner(-half, half), tr = corner(half, half);
        float a = clamp01(p.color.a) * nodeAlpha;
        // White at alpha 0.5 is sent as 0.5 in each colour channel, which rounds to 128. The alpha
        // includes the node's opacity, so fading the node darkens the premultiplied colour in
        // step.
        float k = premultiply ? a : 1.0f;
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); };
        uint8_t r = byte(clamp01(p.color.r) * tintR * k), g = byte(clamp01(p.color.g) * tintG * k),
                b = byte(clamp01(p.color.b) * tintB * k), al = byte(a);
        // Two triangles share the edge from top left to bottom right, both wound the same way.
        // Texture v is 1 at the bottom and 0 at the top.
        Vertex quad[6] = {
            {bl.x, bl.y, r, g, b, al, 0, 1}, {br.x, br.y, r, g, b, al, 1, 1}, {tl.x, tl.y, r, g, b, al, 0, 0},
            {tl.x, tl.y, r, g, b, al, 0, 0}, {br.x, br.y, r, g, b, al, 1, 1}, {tr.x, tr.y, r, g, b, al, 1, 0},
        };
        _vertices.insert(_vertices.end(), quad, quad + 6);
    }
    renderer->drawTriangles(_vertices.data(), _vertices.size(), _texture, blend);
}

} // namespace engine
