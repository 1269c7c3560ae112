// Particle effects read from a particle property list and drawn as textured quads, one batch per system.
// They run on the scene clock (scheduleUpdate) and draw every random number from engine::Random, so a seeded
// run repeats exactly.
//
// Keys read from the property list (numbers may be integers, reals or numeric strings; absent keys are 0 unless
// said otherwise):
//   emitterType             0 gravity, 1 radius
//   maxParticles            how many may live at once (at most 100000)
//   duration                seconds of emission, -1 for ever
//   emissionRate            particles per second (absent: maxParticles / particleLifespan)
//   particleLifespan(+Variance)                       seconds
//   angle, angleVariance                               degrees, counter-clockwise from +x
//   startParticleSize(+Variance), finishParticleSize(+Variance)   design units; finish -1 keeps the start size
//   startColor{Red,Green,Blue,Alpha}, startColorVariance{...}, finishColor{...}, finishColorVariance{...}  0..1
//   sourcePositionx/y       the node's position; sourcePositionVariancex/y around the emitter
//   rotationStart(+Variance), rotationEnd(+Variance)   degrees, clockwise like nodes
//   gravity mode: speed(+Variance), gravityx/y, radialAcceleration + radialAccelVariance,
//                 tangentialAcceleration + tangentialAccelVariance
//   radius mode:  maxRadius(+Variance) (start), minRadius(+Variance) (end, -1 keeps the start radius),
//                 rotatePerSecond(+Variance) degrees per second
//   blendFuncSource, blendFuncDestination              GL numbers (770 SRC_ALPHA, 1 ONE, 771 ONE_MINUS_SRC_ALPHA)
//   positionType            optional: 0 free, 1 relative, 2 grouped (default free)
//   textureFileName         looked up beside the property list first, then as an asset name
//   textureImageData        used when the file is not found: base64 text (or raw bytes) of a PNG, gzip'd or not
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/base/Value.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    // Where living particles stay when things move:
    //   FREE      in the world: moving the emitter or its parents leaves them where they are;
    //   RELATIVE  in the emitter's parent: they follow the parent but not the emitter's own moves;
    //   GROUPED   in the emitter: they move with it.
    enum class PositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };
    static constexpr float DURATION_INFINITY = -1.0f;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.0f;

    struct Particle {
        Vec2 pos;            // in the emitter's space, relative to `origin`
        Vec2 origin;         // where the emitter stood at birth: world (FREE), parent space (RELATIVE), zero (GROUPED)
        Color4F color;
        Color4F deltaColor;  // per second
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;  // degrees, clockwise
        float deltaRotation = 0;
        double timeToLive = 0;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0;
        float tangentialAccel = 0;
        // radius mode
        Vec2 center;
        float angle = 0;           // radians
        float radiansPerSecond = 0;
        float radius = 0;
        float deltaRadius = 0;
    };

    // Null and one log line when the file is missing or unreadable, or its picture cannot be found or decoded.
    static ParticleSystem* create(const std::string& plistFile);
    // An emitter with room for `count` particles, no picture (plain squares) and gravity-mode defaults.
    static ParticleSystem* createWithTotalParticles(int count);

    // `dirname` is the folder of the property list (with or without a trailing slash), where its picture is
    // looked for first.
    bool initWithDictionary(const ValueMap& dictionary, const std::string& dirname);

    // --- emission ---
    void stopSystem();
    // Clears every particle and starts emitting again from time 0.
    void resetSystem();
    bool isActive() const { return _active; }
    bool isFull() const { return static_cast<int>(_particles.size()) >= _totalParticles; }
    int getParticleCount() const { return static_cast<int>(_particles.size()); }
    void setAutoRemoveOnFinish(bool on) { _autoRemoveOnFinish = on; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    void setTotalParticles(int count);
    int getTotalParticles() const { return _totalParticles; }
    void setEmissionRate(float perSecond) { _emissionRate = perSecond; }
    float getEmissionRate() const { return _emissionRate; }
    void setDuration(float seconds) { _duration = seconds; }
    float getDuration() const { return _duration; }
    float getElapsed() const { return static_cast<float>(_elapsed); }

    void setEmitterMode(Mode mode) { _mode = mode; }
    Mode getEmitterMode() const { return _mode; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    // Where particles are born, in the emitter's space, and how far around it.
    void setSourcePosition(const Vec2& position) { _sourcePosition = position; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setPosVar(const Vec2& variance) { _posVar = variance; }
    const Vec2& getPosVar() const { return _posVar; }

    // --- every particle's start values (each with a variance: value + variance * uniform[-1, 1]) ---
    void setLife(float seconds) { _life = seconds; }
    float getLife() const { return _life; }
    void setLifeVar(float seconds) { _lifeVar = seconds; }
    float getLifeVar() const { return _lifeVar; }
    void setAngle(float degrees) { _angle = degrees; }
    float getAngle() const { return _angle; }
    void setAngleVar(float degrees) { _angleVar = degrees; }
    float getAngleVar() const { return _angleVar; }
    void setStartSize(float size) { _startSize = size; }
    float getStartSize() const { return _startSize; }
    void setStartSizeVar(float size) { _startSizeVar = size; }
    float getStartSizeVar() const { return _startSizeVar; }
    void setEndSize(float size) { _endSize = size; }
    float getEndSize() const { return _endSize; }
    void setEndSizeVar(float size) { _endSizeVar = size; }
    float getEndSizeVar() const { return _endSizeVar; }
    void setStartSpin(float degrees) { _startSpin = degrees; }
    void setStartSpinVar(float degrees) { _startSpinVar = degrees; }
    void setEndSpin(float degrees) { _endSpin = degrees; }
    void setEndSpinVar(float degrees) { _endSpinVar = degrees; }

    void setStartColor(const Color4F& color) { _startColor = color; }
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColorVar(const Color4F& color) { _startColorVar = color; }
    const Color4F& getStartColorVar() const { return _startColorVar; }
    void setEndColor(const Color4F& color) { _endColor = color; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColorVar(const Color4F& color) { _endColorVar = color; }
    const Color4F& getEndColorVar() const { return _endColorVar; }

    // gravity mode
    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    const Vec2& getGravity() const { return _gravity; }
    void setSpeed(float speed) { _speed = speed; }
    float getSpeed() const { return _speed; }
    void setSpeedVar(float speed) { _speedVar = speed; }
    float getSpeedVar() const { return _speedVar; }
    void setRadialAccel(float accel) { _radialAccel = accel; }
    float getRadialAccel() const { return _radialAccel; }
    void setRadialAccelVar(float accel) { _radialAccelVar = accel; }
    void setTangentialAccel(float accel) { _tangentialAccel = accel; }
    float getTangentialAccel() const { return _tangentialAccel; }
    void setTangentialAccelVar(float accel) { _tangentialAccelVar = accel; }

    // radius mode
    void setStartRadius(float radius) { _startRadius = radius; }
    float getStartRadius() const { return _startRadius; }
    void setStartRadiusVar(float radius) { _startRadiusVar = radius; }
    void setEndRadius(float radius) { _endRadius = radius; }
    float getEndRadius() const { return _endRadius; }
    void setEndRadiusVar(float radius) { _endRadiusVar = radius; }
    void setRotatePerSecond(float degrees) { _rotatePerSecond = degrees; }
    float getRotatePerSecond() const { return _rotatePerSecond; }
    void setRotatePerSecondVar(float degrees) { _rotatePerSecondVar = degrees; }

    // --- look ---
    // The blend as the file states it (straight-alpha terms); drawing adapts it to the premultiplied textures.
    void setBlendFunc(const BlendFunc& blend)
    {
        if (!(_blendFunc == blend)) changed();
        _blendFunc = blend;
    }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    bool isBlendAdditive() const;
    void setBlendAdditive(bool additive);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }

    // --- reading the particles (tests, effects that follow them) ---
    const std::vector<Particle>& getParticles() const { return _particles; }
    // Centre of a living particle in world design units, from the node's current transforms.
    Vec2 getParticleWorldPosition(size_t index) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    ParticleSystem();
    ~ParticleSystem() override;
    bool initWithTotalParticles(int count);
    bool initWithFile(const std::string& plistFile);

private:
    void addParticle();
    void moveParticle(Particle& p, float dt);
    Vec2 worldPosition(const Particle& p, const AffineTransform& nodeToWorld,
                       const AffineTransform& parentToWorld) const;

    std::vector<Particle> _particles;
    std::vector<Vertex> _vertices;  // reused every frame
    int _totalParticles = 0;
    float _emissionRate = 0;
    double _emitCounter = 0;
    double _elapsed = 0;
    float _duration = DURATION_INFINITY;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    Mode _mode = Mode::GRAVITY;
    PositionType _positionType = PositionType::FREE;
    Vec2 _sourcePosition;
    Vec2 _posVar;

    float _life = 1, _lifeVar = 0;
    float _angle = 90, _angleVar = 0;
    float _startSize = 16, _startSizeVar = 0, _endSize = START_SIZE_EQUAL_TO_END_SIZE, _endSizeVar = 0;
    float _startSpin = 0, _startSpinVar = 0, _endSpin = 0, _endSpinVar = 0;
    Color4F _startColor{1, 1, 1, 1}, _startColorVar{0, 0, 0, 0}, _endColor{1, 1, 1, 0}, _endColorVar{0, 0, 0, 0};

    Vec2 _gravity;
    float _speed = 0, _speedVar = 0;
    float _radialAccel = 0, _radialAccelVar = 0, _tangentialAccel = 0, _tangentialAccelVar = 0;

    float _startRadius = 0, _startRadiusVar = 0, _endRadius = 0, _endRadiusVar = 0;
    float _rotatePerSecond = 0, _rotatePerSecondVar = 0;

    BlendFunc _blendFunc = BlendFunc::alphaPremultiplied();
    Texture2D* _texture = nullptr;
};

} // namespace engine
