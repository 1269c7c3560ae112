// A small skeletal animation player: bones, slots with region attachments from a text atlas (SkeletonAtlas.h),
// and animations played on tracks over the scene clock. It reads exactly this JSON subset (other keys are
// ignored; the asset generator writes this and nothing more):
//
//   { "skeleton": { "width": W, "height": H },
//     "bones": [ { "name": "root" },
//                { "name": "arm", "parent": "root", "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1 } ],
//     "slots": [ { "name": "arm", "bone": "arm", "attachment": "arm", "color": "rrggbbaa" } ],
//     "skins": { "default": { "<slot>": { "<attachment>": { "x", "y", "rotation", "scaleX", "scaleY",
//                                                             "width", "height" } } } },
//     "animations": { "<name>": {
//         "bones": { "<bone>": { "rotate":    [ { "time", "angle", "curve"? } ],
//                                "translate": [ { "time", "x", "y", "curve"? } ],
//                                "scale":     [ { "time", "x", "y", "curve"? } ] } },
//         "slots": { "<slot>": { "attachment": [ { "time", "name" } ],        name null hides the slot
//                                "color":      [ { "time", "color": "rrggbbaa", "curve"? } ] } } } } }
//
// Units and rules: positions in the skeleton's units times the load scale, y up; rotations in degrees,
// counter-clockwise (the opposite of node rotation); bones listed parents first; an attachment name is the
// name of its atlas region; "width"/"height" default to the region's original size, scale to 1, the rest to 0;
// slot colour defaults to "ffffffff" (six digits mean opaque). Timeline values are applied on the setup pose:
// rotate and translate add to it, scale multiplies it. A key's "curve" says how it runs to the next key:
// absent means linear, "stepped" holds the key's value; any other curve is read as linear. Rotations run the
// short way round between keys. Before a timeline's first key the setup value holds, after its last key the
// last value. An animation lasts until its latest key.
// Slots draw in their listed order; each region is a textured quad tinted by the slot colour and the node's
// displayed colour and opacity.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SkeletonAtlas.h"
#include "engine/scene/SkeletonData.h"

namespace engine {

class SkeletonAnimation : public Node {
public:
    struct Bone {
        std::string name;
        int parent = -1;
        float setupX = 0, setupY = 0, setupRotation = 0, setupScaleX = 1, setupScaleY = 1;
        // The pose of this frame, in the parent bone's space.
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        // Bone to skeleton space (the node's own space): p' = (a*x + b*y + worldX, c*x + d*y + worldY).
        float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

        float getWorldRotation() const;  // degrees, counter-clockwise
        float getWorldScaleX() const;
        float getWorldScaleY() const;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        Color4F setupColor;
        std::string setupAttachment;
        Color4F color;           // this frame's
        std::string attachment;  // this frame's; empty draws nothing
    };
    struct TrackEntry {
        int trackIndex = 0;
        std::string animation;
        bool loop = false;
        float duration = 0;       // the animation's
        double trackTime = 0;     // seconds since the entry started playing
        float delay = 0;          // seconds to wait, for a queued entry measured from the start of the one before
        int completedLoops = 0;
    };
    using Listener = std::function<void(const TrackEntry&)>;

    // Null and one log line naming the file when either file is missing or malformed.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonPath, const std::string& atlasPath,
                                                 float scale = 1.0f);
    // The same from text (fuzzing, tests); `what` names it in log lines.
    static SkeletonAnimation* createWithJsonText(const std::string& json, std::unique_ptr<SkeletonAtlas> atlas,
                                                 float scale, const std::string& what);

    // Plays the animation on the track from its start, replacing what played there (which ends) and anything
    // queued. Null (and a log line) when there is no animation of that name. The pose at time 0 applies at once.
    const TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    // Queues the animation after the track's last one; a delay of 0 or less counts from that one's end (its
    // animation played once). On an empty track it starts at once, after the delay.
    const TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    const TrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTrack(int trackIndex = 0);
    void clearTracks();
    // The time within the animation of the track's current entry (wrapped when looping, held at the end when
    // not); 0 when the track is empty.
    float getCurrentTime(int trackIndex = 0) const;
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Called when an entry starts, each time it reaches the end of its animation, and when it is replaced or
    // cleared. Listeners may set or clear animations.
    void setStartListener(Listener listener) { _onStart = std::move(listener); }
    void setCompleteListener(Listener listener) { _onComplete = std::move(listener); }
    void setEndListener(Listener listener) { _onEnd = std::move(listener); }

    bool hasAnimation(const std::string& name) const;
    // -1 when there is no such animation.
    float getAnimationDuration(const std::string& name) const;
    std::vector<std::string> getAnimationNames() const;
    const Size& getSkeletonSize() const { return _data.size; }

    const Bone* findBone(const std::string& name) const;
    const Slot* findSlot(const std::string& name) const;
    const std::vector<Bone>& getBones() const { return _bones; }
    const std::vector<Slot>& getSlots() const { return _slots; }
    // Back to the setup pose; the tracks keep playing from the next frame.
    void setToSetupPose();

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    SkeletonAnimation();
    ~SkeletonAnimation() override;

private:
    using Curve = skeleton::Curve;
    using Key = skeleton::Key;
    using BoneProperty = skeleton::BoneProperty;
    using BoneTimeline = skeleton::BoneTimeline;
    using ColorTimeline = skeleton::ColorTimeline;
    using AttachmentTimeline = skeleton::AttachmentTimeline;
    using Animation = skeleton::Animation;
    using RegionAttachment = skeleton::RegionAttachment;
    struct Entry {
        TrackEntry info;
        const Animation* animation = nullptr;
        unsigned serial = 0;
    };
    struct Track {
        bool playing = false;
        Entry current;
        std::deque<Entry> queue;
    };

    // The node's bones and slots in their setup pose, from the file's data (which it keeps).
    void build(skeleton::Data data);
    const Animation* findAnimation(const std::string& name) const;
    const RegionAttachment* findAttachment(int slot, const std::string& name) const;
    int boneIndex(const std::string& name) const;
    int slotIndex(const std::string& name) const;
    Track* track(int index, bool create);
    // The track an animation is to be set or queued on, with the animation it names; null (and logged) when
    // either is missing.
    Track* trackFor(int trackIndex, const std::string& name, const Animation*& animation);
    Entry makeEntry(int trackIndex, const Animation* animation, bool loop, float delay);
    void startEntry(Track& t, const Entry& entry);
    void advance(float dt);
    void applyPose();
    void applyAnimation(const Animation& animation, float time);
    void updateWorldTransforms();
    static float animationTime(const Entry& e);
    void fire(const Listener& listener, const TrackEntry& entry);

    std::unique_ptr<SkeletonAtlas> _atlas;  // before _data, whose attachments point into it
    skeleton::Data _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    uint64_t _poseHash = 0;  // of the last pose shown, to tell a pose that changed from one that holds
    std::vector<Track> _tracks;
    unsigned _nextSerial = 1;
    float _timeScale = 1.0f;
    Listener _onStart, _onComplete, _onEnd;
    std::vector<Vertex> _vertices;
    std::string _what;
};

} // namespace engine
