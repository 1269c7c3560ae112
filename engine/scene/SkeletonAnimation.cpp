/*
 * Plays keyframed bone animations on parallel tracks and draws the posed skeleton as textured
 * quads. Parsed JSON becomes setup data, from which the live bones and slots are built. A frame
 * first moves the track clocks and fires listeners, then rebuilds the pose from the setup values,
 * layers the tracks over it and multiplies the bone matrices down the hierarchy. Drawing reads
 * those matrices and the slots' colours and attachments. Listeners may change the tracks while the
 * clocks move, so entries carry serial numbers that reveal a replacement.
 */
#include "engine/scene/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Json.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {
constexpr double kEpsilon = 1e-6;  // frame steps of 1/60 s in float must land on key and loop times
constexpr int kMaxTracks = 16;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Wraps a turn into [-180, 180): rotations run the short way between keys.
float shortest(float delta) { return delta - 360.0f * std::floor((delta + 180.0f) / 360.0f); }
} // namespace

// Column (a, c) is where the bone's x axis ends up, so its angle is the world rotation, and a
// negative scaleX reads as a half turn.
float SkeletonAnimation::Bone::getWorldRotation() const { return std::atan2(c, a) / kDegToRad; }
float SkeletonAnimation::Bone::getWorldScaleX() const { return std::sqrt(a * a + c * c); }
float SkeletonAnimation::Bone::getWorldScaleY() const { return std::sqrt(b * b + d * d); }

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonPath, const std::string& atlasPath,
                                                         float scale)
{
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(jsonPath);
    if (full.empty() || !files->isFileExist(full)) {
        logAt(LogLevel::Warning, "skeleton: missing skeleton file %s", jsonPath.c_str());
        return nullptr;
    }
    std::unique_ptr<SkeletonAtlas> atlas = SkeletonAtlas::createFromFile(atlasPath);
    if (!atlas) return nullptr;
    return createWithJsonText(files->getStringFromFile(full), std::move(atlas), scale, jsonPath);
}

SkeletonAnimation* SkeletonAnimation::createWithJsonText(const std::string& json, std::unique_ptr<SkeletonAtlas> atlas,
                                                         float scale, const std::string& what)
{
    if (!atlas) {
        logAt(LogLevel::Warning, "skeleton: %s has no atlas", what.c_str());
        return nullptr;
    }
    Value root = Json::parse(json, what);
    if (root.getType() != Value::Type::MAP) {
        // A null root returns quietly here; another non-object, such as a list, gets the warning.
        if (!root.isNull()) logAt(LogLevel::Warning, "skeleton: %s is not a JSON object", what.c_str());
        return nullptr;
    }
    return engine::create(new SkeletonAnimation(), [&](SkeletonAnimation* skeleton) {
        // After this move the local pointer is empty, so the reader below must use the skeleton's
        // own atlas.
        skeleton->_atlas = std::move(atlas);
        skeleton->_what = what;
        if (!skeleton->Node::init()) return false;
        std::optional<skeleton::Data> data = skeleton::read(root.asValueMap(), scale, *skeleton->_atlas, what);
        if (!data) return false;
        skeleton->build(std::move(*data));
        // No track exists yet, so this leaves the setup pose with valid world matrices before the
        // first frame.
        skeleton->applyPose();
        return true;
    });
}

void SkeletonAnimation::build(skeleton::Data data)
{
    // Stored before anything plays, because track entries point into _data.animations and would
    // dangle if it were replaced. Bones and slots keep the data's order: parents, slots and
    // timelines refer to them by index.
    _data = std::move(data);
    _bones.clear();
    _slots.clear();
    for (const skeleton::BoneSetup& setup : _data.bones) {
        Bone b;
        b.name = setup.name;
        b.parent = setup.parent;
        b.setupX = setup.x;
        b.setupY = setup.y;
        b.setupRotation = setup.rotation;
        b.setupScaleX = setup.scaleX;
        b.setupScaleY = setup.scaleY;
        _bones.push_back(b);
    }
    for (const skeleton::SlotSetup& setup : _data.slots) {
        Slot s;
        s.name = setup.name;
        s.bone = setup.bone;
        s.setupColor = setup.color;
        s.setupAttachment = setup.attachment;
        _slots.push_back(s);
    }
}

int SkeletonAnimation::boneIndex(const std::string& name) const
{
    for (size_t i = 0; i < _bones.size(); ++i)
        if (_bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonAnimation::slotIndex(const std::string& name) const
{
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const SkeletonAnimation::RegionAttachment* SkeletonAnimation::findAttachment(int slot, const std::string& name) const
{
    return _data.findAttachment(slot, name);
}

const SkeletonAnimation::Animation* SkeletonAnimation::findAnimation(const std::string& name) const
{
    for (const Animation& a : _data.animations)
        if (a.name == name) return &a;
    return nullptr;
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const { return findAnimation(name) != nullptr; }

float SkeletonAnimation::getAnimationDuration(const std::string& name) const
{
    const Animation* a = findAnimation(name);
    // -1 marks an unknown name, since 0 is a possible duration.
    return a ? a->duration : -1.0f;
}

std::vector<std::string> SkeletonAnimation::getAnimationNames() const
{
    std::vector<std::string> names;
    for (const Animation& a : _data.animations) names.push_back(a.name);
    std::sort(names.begin(), names.end());
    return names;
}

const SkeletonAnimation::Bone* SkeletonAnimation::findBone(const std::string& name) const
{
    int i = boneIndex(name);
    return i < 0 ? nullptr : &_bones[static_cast<size_t>(i)];
}

const SkeletonAnimation::Slot* SkeletonAnimation::findSlot(const std::string& name) const
{
    int i = slotIndex(name);
    return i < 0 ? nullptr : &_slots[static_cast<size_t>(i)];
}

// --- tracks ---

SkeletonAnimation::Track* SkeletonAnimation::track(int index, bool create)
{
    // Accepts 0 to 15. Growing fills the gap, so asking for track 3 first also makes tracks 0 to
    // 2.
    if (index < 0 || index >= kMaxTracks) return nullptr;
    if (static_cast<size_t>(index) >= _tracks.size()) {
        if (!create) return nullptr;
        _tracks.resize(static_cast<size_t>(index) + 1);
    }
    return &_tracks[static_cast<size_t>(index)];
}

SkeletonAnimation::Entry SkeletonAnimation::makeEntry(int trackIndex, const Animation* animation, bool loop,
                                                      float delay)
{
    Entry e;
    e.animation = animation;
    // Tells two entries apart even when they play the same animation on the same track; advance()
    // relies on this after calling a listener.
    e.serial = _nextSerial++;
    e.info.trackIndex = trackIndex;
    e.info.animation = animation->name;
    e.info.loop = loop;
    e.info.duration = animation->duration;
    e.info.delay = delay;
    return e;
}

void SkeletonAnimation::fire(const Listener& listener, const TrackEntry& entry)
{
    // A copy of both: the listener may replace itself or change the track it is told about.
    Listener call = listener;
    TrackEntry copy = entry;
    if (call) call(copy);
}

void SkeletonAnimation::startEntry(Track& t, const Entry& entry)
{
    bool had = t.playing;
    TrackEntry old = t.current.info;
    t.current = entry;
    t.playing = true;
    // The pose comes before the events so that listeners find it matching the new track state, and
    // t is not touched after them because a listener may alter the tracks.
    applyPose();
    if (had) fire(_onEnd, old);
    fire(_onStart, entry.info);
}

SkeletonAnimation::Track* SkeletonAnimation::trackFor(int trackIndex, const std::string& name,
                                                     const Animation*& animation)
{
    // Looked up first, so an unknown name never creates a track.
    animation = findAnimation(name);
    if (!animation) {
        logAt(LogLevel::Warning, "skeleton: %s has no animation %s", _what.c_str(), name.c_str());
        return nullptr;
    }
    Track* t = track(trackIndex, true);
    if (!t) logAt(LogLevel::Warning, "skeleton: track %d is out of range 0..%d", trackIndex, kMaxTracks - 1);
    return t;
}

const SkeletonAnimation::TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop)
{
    const Animation* animation = nullptr;
    Track* t = trackFor(trackIndex, name, animation);
    if (!t) return nullptr;
    t->queue.clear();
    startEntry(*t, makeEntry(trackIndex, animation, loop, 0));
    // Read back from the track, since a listener may have replaced the entry just started.
    return getCurrent(trackIndex);
}

const SkeletonAnimation::TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop,
                                                                     float delay)
{
    const Animation* animation = nullptr;
    Track* t = trackFor(trackIndex, name, animation);
    if (!t) return nullptr;
    if (!t->playing) {
        startEntry(*t, makeEntry(trackIndex, animation, loop, std::max(0.0f, delay)));
        return getCurrent(trackIndex);
    }
    const Entry& previous = t->queue.empty() ? t->current : t->queue.back();
    // The delay counts from the start of the previous entry; zero or less is taken from the end of
    // one pass. After a 2 s animation, -0.5 gives 1.5 s, and -3 is held at 0.
    float startAfter = delay > 0 ? delay : std::max(0.0f, previous.info.duration + delay);
    t->queue.push_back(makeEntry(trackIndex, animation, loop, startAfter));
    // Points into the queue, so it stays valid only until the entry is promoted to current or the
    // queue is cleared.
    return &t->queue.back().info;
}

const SkeletonAnimation::TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const
{
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= _tracks.size()) return nullptr;
    const Track& t = _tracks[static_cast<size_t>(trackIndex)];
    return t.playing ? &t.current.info : nullptr;
}

void SkeletonAnimation::clearTrack(int trackIndex)
{
    Track* t = track(trackIndex, false);
    if (!t || !t->playing) return;
    TrackEntry old = t->current.info;
    t->playing = false;
    t->queue.clear();
    applyPose();
    fire(_onEnd, old);
}

void SkeletonAnimation::clearTracks()
{
    for (size_t i = 0; i < _tracks.size(); ++i) clearTrack(static_cast<int>(i));
}

float SkeletonAnimation::animationTime(const Entry& e)
{
    double d = e.info.duration;
    double t = e.info.trackTime;
    if (d <= 0) return 0;
    if (!e.info.loop) return static_cast<float>(std::min(t, d));
    // With duration 1, time 2.5 gives 2 loops and 0.5. Time 1.9999995 counts as 2 loops thanks to
    // the slack, leaving a tiny negative that the clamp turns to 0.
    double loops = std::floor((t + kEpsilon) / d);
    return static_cast<float>(std::max(0.0, t - loops * d));
}

float SkeletonAnimation::getCurrentTime(int trackIndex) const
{
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= _tracks.size()) return 0;
    const Track& t = _tracks[static_cast<size_t>(trackIndex)];
    return t.playing ? animationTime(t.current) : 0;
}

// A track goes through its delay, its clock, its completion events and its queue, in that order.
// Listeners may change tracks at any call, so after one the code goes back to _tracks[i] instead
// of using saved references.
void SkeletonAnimation::advance(float dt)
{
    double step = static_cast<double>(dt) * _timeScale;
    for (size_t i = 0; i < _tracks.size(); ++i) {
        if (!_tracks[i].playing) continue;
        unsigned serial = _tracks[i].current.serial;
        auto same = [&] { return i < _tracks.size() && _tracks[i].playing && _tracks[i].current.serial == serial; };

        double delta = step;
        TrackEntry& info = _tracks[i].current.info;
        if (info.delay > 0) {
            info.delay -= static_cast<float>(step);
            if (info.delay > 0) continue;
            // The part of the step beyond the delay still counts: 0.05 left and a step of 0.08
            // start the clock at 0.03.
            delta = -info.delay;
            info.delay = 0;
        }
        info.trackTime += delta;

        // How many completions the entry should have reported by now: looping for 2.5 s over a 1 s
        // animation makes 2, an entry without loop makes at most 1, and a zero-length one makes 1
        // at once.
        int due;
        if (info.duration <= 0) due = 1;
        else if (info.loop) due = static_cast<int>(std::floor((info.trackTime + kEpsilon) / info.duration));
        else due = info.trackTime + kEpsilon >= info.duration ? 1 : 0;
        bool replaced = false;
        // Catches up one event at a time, so a step spanning several loops reports each of them
        // unless a listener replaces the entry.
        while (_tracks[i].current.info.completedLoops < due) {
            ++_tracks[i].current.info.completedLoops;
            fire(_onComplete, _tracks[i].current.info);
            if (!same()) {
                replaced = true;
                break;
            }
        }
        // A listener's replacement waits for the next frame; this step's time belonged to the old
        // entry.
        if (replaced || i >= _tracks.size()) continue;

        // The next queued entry takes over once this one has played for its delay.
        while (_tracks[i].playing && !_tracks[i].queue.empty() &&
               _tracks[i].current.info.trackTime + kEpsilon >= _tracks[i].queue.front().info.delay) {
            Entry next = _tracks[i].queue.front();
            _tracks[i].queue.pop_front();
            // The overshoot carries over: a delay of 1.5 reached at 1.52 starts the next entry at
            // 0.02. A large step can thus pass through several short entries in one frame.
            next.info.trackTime = std::max(0.0, _tracks[i].current.info.trackTime - next.info.delay);
            // Cleared because applyPose() and advance() read a positive delay on the current entry
            // as not started yet.
            next.info.delay = 0;
            TrackEntry ended = _tracks[i].current.info;
            _tracks[i].current = next;
            // From here same() must watch the promoted entry, or it would always report a
            // replacement.
            serial = next.serial;
            fire(_onEnd, ended);
            if (!same()) break;
            fire(_onStart, next.info);
            if (!same()) break;
        }
    }
}

// --- pose ---

void SkeletonAnimation::setToSetupPose()
{
    for (Bone& b : _bones) {
        b.x = b.setupX;
        b.y = b.setupY;
        b.rotation = b.setupRotation;
        b.scaleX = b.setupScaleX;
        b.scaleY = b.setupScaleY;
    }
    for (Slot& s : _slots) {
        s.color = s.setupColor;
        s.attachment = s.setupAttachment;
    }
    updateWorldTransforms();
}

void SkeletonAnimation::applyPose()
{
    // Starting from setup each time keeps offsets from piling up and returns properties no track
    // drives to their setup values.
    setToSetupPose();
    // Tracks write absolute values in index order, so where two drive the same property the higher
    // index wins.
    for (const Track& t : _tracks) {
        if (!t.playing || t.current.info.delay > 0 || !t.current.animation) continue;
        applyAnimation(*t.current.animation, animationTime(t.current));
    }
    // Needed again: the matrices made by setToSetupPose() predate the tracks' changes.
    updateWorldTransforms();
}

namespace {
// The value of a timeline at time t; false before its first key (the setup value holds).
template <class KeyT>
bool sample(const std::vector<KeyT>& keys, float t, int components, bool angle, float out[4])
{
    if (keys.empty() || t + kEpsilon < keys.front().time) return false;
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t + kEpsilon) ++i;
    const KeyT& k = keys[i];
    // The last key holds its value for good; a stepped key holds until the next one.
    bool hold = i + 1 == keys.size() || k.curve == decltype(k.curve)::STEPPED;
    if (hold) {
        for (int c = 0; c < components; ++c) out[c] = k.v[c];
        return true;
    }
    const KeyT& n = keys[i + 1];
    float span = n.time - k.time;
    // Keys of 10 at 1 s and 30 at 2 s give 15 at 1.25 s. The clamp absorbs a t that lies within
    // the slack just before k.time.
    float f = span > 0 ? std::clamp((t - k.time) / span, 0.0f, 1.0f) : 1.0f;
    for (int c = 0; c < components; ++c) {
        float delta = n.v[c] - k.v[c];
        // From 170 to -170 the raw difference is -340, which becomes +20, so the bone turns
        // through 180 instead of nearly all the way round.
        if (angle) delta = shortest(delta);
        out[c] = k.v[c] + delta * f;
    }
    return true;
}
} // namespace

void SkeletonAnimation::applyAnimation(const Animation& animation, float time)
{
    float v[4];
    // Keys are relative to setup: rotation and position are added, scale is multiplied. A setup
    // rotation of 30 with a key of 15 gives 45. Bone indices are used as they come, so they must
    // fit _bones.
    for (const BoneTimeline& t : animation.bones) {
        Bone& b = _bones[static_cast<size_t>(t.bone)];
        switch (t.property) {
        case BoneProperty::ROTATE:
            if (sample(t.keys, time, 1, true, v)) b.rotation = b.setupRotation + v[0];
            break;
        case BoneProperty::TRANSLATE:
            if (sample(t.keys, time, 2, false, v)) {
                b.x = b.setupX + v[0];
                b.y = b.setupY + v[1];
            }
            break;
        case BoneProperty::SCALE:
            if (sample(t.keys, time, 2, false, v)) {
                b.scaleX = b.setupScaleX * v[0];
                b.scaleY = b.setupScaleY * v[1];
            }
            break;
        }
    }
    for (const ColorTimeline& t : animation.colors) {
        if (sample(t.keys, time, 4, false, v))
            _slots[static_cast<size_t>(t.slot)].color = Color4F(v[0], v[1], v[2], v[3]);
    }
    // Attachments switch at a key and are not blended; an empty name leaves the slot undrawn.
    for (const AttachmentTimeline& t : animation.attachments) {
        if (t.keys.empty() || time + kEpsilon < t.keys.front().time) continue;
        size_t i = 0;
        while (i + 1 < t.keys.size() && t.keys[i + 1].time <= time + kEpsilon) ++i;
        _slots[static_cast<size_t>(t.slot)].attachment = t.keys[i].name;
    }
}

void SkeletonAnimation::updateWorldTransforms()
{
    for (Bone& b : _bones) {
        float r = b.rotation * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        float la = cs * b.scaleX, lb = -sn * b.scaleY, lc = sn * b.scaleX, ld = cs * b.scaleY;
        if (b.parent < 0) {
            b.a = la;
            b.b = lb;
            b.c = lc;
            b.d = ld;
            b.worldX = b.x;
            b.worldY = b.y;
            continue;
        }
        const Bone& p = _bones[static_cast<size_t>(b.parent)];  // listed before its children
        b.a = p.a * la + p.b * lc;
        b.b = p.a * lb + p.b * ld;
        b.c = p.c * la + p.d * lc;
        b.d = p.c * lb + p.d * ld;
        // An unscaled root parent at (10, 0) turned by 90 degrees has a = 0 and c = 1, so a child
        // at (5, 0) lands at (10, 5).
        b.worldX = p.a * b.x + p.b * b.y + p.worldX;
        b.worldY = p.c * b.x + p.d * b.y + p.worldY;
    }
}

// --- frame ---

void SkeletonAnimation::onEnter()
{
    Node::onEnter();
    // Here rather than at creation: a skeleton taken off with cleanup and added again must play again.
    if (!_updateScheduled) scheduleUpdate();
}

void SkeletonAnimation::update(float dt)
{
    advance(dt);
    applyPose();
    // A finished or held animation poses the same every frame: only a pose that differs is a change on screen.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    for (const Bone& b : _bones) {
        const float pose[6] = {b.a, b.b, b.c, b.d, b.worldX, b.worldY};
        mix(pose, sizeof pose);
    }
    for (const Slot& s : _slots) {
        const float color[4] = {s.color.r, s.color.g, s.color.b, s.color.a};
        mix(color, sizeof color);
        // The added byte is the terminating null, so an empty name contributes too.
        mix(s.attachment.data(), s.attachment.size() + 1);
    }
    if (hash != _poseHash) changed();
    _poseHash = hash;
}

void SkeletonAnimation::draw(Renderer* renderer, const AffineTransform& transform)
{
    float nodeR = _displayedColor.r / 255.0f, nodeG = _displayedColor.g / 255.0f, nodeB = _displayedColor.b / 255.0f;
    float nodeA = _displayedOpacity / 255.0f;
    Texture2D* batchTexture = nullptr;
    _vertices.clear();
    auto flush = [&] {
        if (!_vertices.empty()) renderer->drawTriangles(_vertices.data(), _vertices.size(), batchTexture,
                                                        BlendFunc::alphaPremultiplied());
        _vertices.clear();
    };
    // Clamped first, since a value above 1 would wrap around in eight bits.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };

    // Slots are drawn in list order, later over earlier, so batching may join neighbours that
    // share a texture but never reorders them.
    for (size_t s = 0; s < _slots.size(); ++s) {
        const Slot& slot = _slots[s];
        if (slot.attachment.empty()) continue;
        const RegionAttachment* att = findAttachment(static_cast<int>(s), slot.attachment);
        if (!att || !att->region) continue;
        const AtlasRegion& region = *att->region;
        const Bone& bone = _bones[static_cast<size_t>(slot.bone)];

        // The packed part of the picture inside the attachment's full rectangle, centred on (x, y).
        float sx = att->width / region.originalWidth, sy = att->height / region.originalHeight;
        // A picture 100 wide, packed as 60 from offset 10 and shown 200 wide, has sx 2 and runs
        // from -80 to 40.
        float left = -att->width / 2 + region.offsetX * sx, bottom = -att->height / 2 + region.offsetY * sy;
        float right = left + region.width * sx, top = bottom + region.height * sy;
        float r = att->rotation * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        // The order matters: attachment scale, rotation and offset, then the bone's world matrix,
        // then the node's transform.
        auto place = [&](float px, float py) {
            px *= att->scaleX;
            py *= att->scaleY;
            float bx = att->x + cs * px - sn * py, by = att->y + sn * px + cs * py;
            Vec2 local(bone.a * bx + bone.b * by + bone.worldX, bone.c * bx + bone.d * by + bone.worldY);
            return transform.apply(local);
        };
        Vec2 bl = place(left, bottom), br = place(right, bottom), tl = place(left, top), tr = place(right, top);

        float a = std::clamp(slot.color.a, 0.0f, 1.0f) * nodeA;
        // Colour is multiplied by alpha to suit the premultiplied blend: full red on a white node
        // at alpha 0.5 becomes 128, with alpha 128.
        uint8_t cr = byte(slot.color.r * nodeR * a), cg = byte(slot.color.g * nodeG * a),
                cb = byte(slot.color.b * nodeB * a), ca = byte(a);
        if (region.texture != batchTexture) {
            // Must run before the switch, because flush() draws with batchTexture.
            flush();
            batchTexture = region.texture;
        }
        Vertex quad[6] = {
            {bl.x, bl.y, cr, cg, cb, ca, region.u0, region.v1}, {br.x, br.y, cr, cg, cb, ca, region.u1, region.v1},
            {tl.x, tl.y, cr, cg, cb, ca, region.u0, region.v0}, {tl.x, tl.y, cr, cg, cb, ca, region.u0, region.v0},
            {br.x, br.y, cr, cg, cb, ca, region.u1, region.v1}, {tr.x, tr.y, cr, cg, cb, ca, region.u1, region.v0},
        };
        _vertices.insert(_vertices.end(), quad, quad + 6);
    }
    flush();
}

} // namespace engine
