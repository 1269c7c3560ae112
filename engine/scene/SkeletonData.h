// A skeleton file read and checked: its setup pose, the default skin's attachments and its animations, with
// every name resolved to an index. Reading knows nothing of the node that plays it; SkeletonAnimation.h
// describes the JSON subset and builds its pose from this.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/base/Value.h"
#include "engine/scene/SkeletonAtlas.h"

namespace engine::skeleton {

enum class Curve { LINEAR, STEPPED };

struct Key {
    float time = 0;
    float v[4] = {0, 0, 0, 0};
    Curve curve = Curve::LINEAR;
};

enum class BoneProperty { ROTATE, TRANSLATE, SCALE };

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::ROTATE;
    std::vector<Key> keys;
};

struct ColorTimeline {
    int slot = 0;
    std::vector<Key> keys;
};

struct AttachmentKey {
    float time = 0;
    std::string name;  // empty hides the slot
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<ColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
};

struct BoneSetup {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotSetup {
    std::string name;
    int bone = 0;
    Color4F color;
    std::string attachment;
};

struct RegionAttachment {
    int slot = 0;
    std::string name;
    const AtlasRegion* region = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
};

struct Data {
    Size size;
    std::vector<BoneSetup> bones;
    std::vector<SlotSetup> slots;
    std::vector<RegionAttachment> attachments;
    std::vector<Animation> animations;

    int boneIndex(const std::string& name) const;  // -1 when there is none
    int slotIndex(const std::string& name) const;
    const RegionAttachment* findAttachment(int slot, const std::string& name) const;
};

// The document as data, positions times `scale`; nothing and one log line naming `what` and the fault when it
// breaks the subset (an attachment's region must be in `atlas`, which must outlive the data).
std::optional<Data> read(const ValueMap& root, float scale, const SkeletonAtlas& atlas, const std::string& what);

} // namespace engine::skeleton
