/*
 * Reads a parsed JSON tree into skeleton data: bones, slots, attachments and animations, with
 * references between them checked. Reader walks the document in dependency order, each step
 * looking up names that earlier steps stored. The first fault is logged and stops the read, so the
 * caller gets complete data or nothing. Lengths are multiplied by the load scale here, while
 * angles and scale factors are left alone. Attachments point at regions inside the atlas, so the
 * atlas must outlive the data.
 */
#include "engine/scene/SkeletonData.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine::skeleton {

namespace {
// Treats an explicit JSON null like a missing key, so callers fall back to their default in both
// cases. The pointer leads into the map and is good only as long as the map is unchanged.
const Value* field(const ValueMap& map, const char* key)
{
    auto it = map.find(key);
    return it == map.end() || it->second.isNull() ? nullptr : &it->second;
}

float number(const ValueMap& map, const char* key, float fallback)
{
    const Value* v = field(map, key);
    return v ? v->asFloat() : fallback;
}

bool isMap(const Value* v) { return v && v->getType() == Value::Type::MAP; }
bool isVector(const Value* v) { return v && v->getType() == Value::Type::VECTOR; }

int hexDigit(char ch)
{
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// "rrggbbaa" or "rrggbb"; false for anything else.
bool parseColor(const std::string& text, Color4F& out)
{
    // The length check fixes the number of channels and keeps the pair indexing below within the
    // text.
    if (text.size() != 8 && text.size() != 6) return false;
    // Alpha starts at 1 and is overwritten only when a fourth pair is present, which makes
    // six-digit colours opaque.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = hexDigit(text[i * 2]), lo = hexDigit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        // Maps 0 to 255 onto 0 to 1: "ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha
        // left at 1.
        c[i] = (hi * 16 + lo) / 255.0f;
    }
    out = Color4F(c[0], c[1], c[2], c[3]);
    return true;
}

// The bone timelines the subset knows, and how each reads a key's values; other kinds (shear...) are skipped.
struct BoneTimelineKind {
    const char* name;
    BoneProperty property;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // Returning false makes keys() refuse the timeline.
    bool (*values)(const ValueMap& m, Key& k, float scale);
};

// boneTimelines() searches this table by name, so a kind without a row here is not read.
const BoneTimelineKind kBoneTimelines[] = {
    {"rotate", BoneProperty::ROTATE,
     [](const ValueMap& m, Key& k, float) {
         k.v[0] = number(m, "angle", 0);
         return true;
     }},
    {"translate", BoneProperty::TRANSLATE,
     [](const ValueMap& m, Key& k, float scale) {
         // A shift is a length, so it takes the load scale: x 10 at scale 0.5 is stored as 5.
         k.v[0] = number(m, "x", 0) * scale;
         k.v[1] = number(m, "y", 0) * scale;
         return true;
     }},
    {"scale", BoneProperty::SCALE,
     [](const ValueMap& m, Key& k, float) {
         // A missing factor is 1, not 0, because scale keys multiply the setup pose and 0 would
         // flatten the bone.
         k.v[0] = number(m, "x", 1);
         k.v[1] = number(m, "y", 1);
         return true;
     }},
};

// Unlike the bone readers it has no default: a key without a valid colour fails. The unnamed float
// is there because keys() passes the load scale to every reader.
bool colorValues(const ValueMap& m, Key& k, float)
{
    const Value* c = field(m, "color");
    Color4F color;
    if (!c || !parseColor(c->asString(), color)) return false;
    k.v[0] = color.r;
    k.v[1] = color.g;
    k.v[2] = color.b;
    k.v[3] = color.a;
    return true;
}

// Generic so that the same order serves both Key and AttachmentKey.
const auto byTime = [](const auto& x, const auto& y) { return x.time < y.time; };

// One document being read into `data`. Each step returns false after logging the first fault it meets.
class Reader {
public:
    // All arguments except the scale are kept by reference and must outlive the reader; read()
    // meets this by using it as a temporary within one call.
    Reader(Data& data, float scale, const SkeletonAtlas& atlas, const std::string& what)
        : _data(data), _scale(scale), _atlas(atlas), _what(what)
    {
    }

    bool document(const ValueMap& root)
    {
        // The size is optional, and a "skeleton" entry of another type is passed over without an
        // error.
        if (const Value* s = field(root, "skeleton"); isMap(s))
            _data.size = Size(number(s->asValueMap(), "width", 0) * _scale,
                              number(s->asValueMap(), "height", 0) * _scale);
        // The order matters: slots look up bones, skins look up slots, and the setup and animation
        // checks need the skin's attachments. The && stops at the first step that fails.
        return bones(field(root, "bones")) && slots(field(root, "slots")) && skins(field(root, "skins"))
            && setupAttachmentsExist() && animations(field(root, "animations"));
    }

private:
    bool bad(const std::string& why)
    {
        logAt(LogLevel::Warning, "skeleton: %s: %s", _what.c_str(), why.c_str());
        return false;
    }

    bool bones(const Value* list)
    {
        if (!isVector(list) || list->asValueVector().empty()) return bad("no \"bones\" list");
        for (const Value& item : list->asValueVector()) {
            if (item.getType() != Value::Type::MAP) return bad("a bone is not an object");
            const ValueMap& m = item.asValueMap();
            const Value* name = field(m, "name");
            if (!name || name->asString().empty()) return bad("a bone has no name");
            // Names must be unique because lookups go by name and would find only the first of
            // two.
            if (_data.boneIndex(name->asString()) >= 0) return bad("bone " + name->asString() + " is listed twice");
            BoneSetup b;
            b.name = name->asString();
            if (const Value* parent = field(m, "parent")) {
                // The bone itself is not stored yet, so it cannot be its own parent. A parent's
                // index is therefore always lower than its child's, which rules out cycles and
                // lets one forward pass compute parents first.
                b.parent = _data.boneIndex(parent->asString());
                if (b.parent < 0)
                    return bad("bone " + b.name + " names parent " + parent->asString() + " before it is listed");
            }
            b.x = number(m, "x", 0) * _scale;
            b.y = number(m, "y", 0) * _scale;
            b.rotation = number(m, "rotation", 0);
            b.scaleX = number(m, "scaleX", 1);
            b.scaleY = number(m, "scaleY", 1);
            _data.bones.push_back(b);
        }
        return true;
    }

    bool slots(const Value* list)
    {
        if (!list) return true;
        if (!isVector(list)) return bad("\"slots\" is not a list");
        for (const Value& item : list->asValueVector()) {
            if (item.getType() != Value::Type::MAP) return bad("a slot is not an object");
            const ValueMap& m = item.asValueMap();
            SlotSetup s;
            const Value* name = field(m, "name");
            if (!name || name->asString().empty()) return bad("a slot has no name");
            s.name = name->asString();
            if (_data.slotIndex(s.name) >= 0) return bad("slot " + s.name + " is listed twice");
            const Value* bone = field(m, "bone");
            // A missing bone entry and an unknown name both end as -1 and are refused below, so a
            // stored slot has a valid bone index.
            s.bone = bone ? _data.boneIndex(bone->asString()) : -1;
            if (s.bone < 0) return bad("slot " + s.name + " has no known bone");
            // The name is only stored here; attachments are not read yet, so
            // setupAttachmentsExist() checks it later.
            if (const Value* a = field(m, "attachment")) s.attachment = a->asString();
            if (const Value* c = field(m, "color")) {
                if (!parseColor(c->asString(), s.color)) return bad("slot " + s.name + " colour is not rrggbbaa");
            }
            _data.slots.push_back(s);
        }
        return true;
    }

    bool skins(const Value* skins)
    {
        if (!skins) return true;
        if (!isMap(skins)) return bad("\"skins\" is not an object");
        const Value* def = field(skins->asValueMap(), "default");
        // Without a default skin there are no attachments, and the read still succeeds as long as
        // no slot or animation names one. Other skins are not looked at.
        if (!def) return true;
        if (!isMap(def)) return bad("the default skin is not an object");
        for (const auto& [slotName, attachments] : def->asValueMap()) {
            int slot = _data.slotIndex(slotName);
            if (slot < 0) return bad("the skin names an unknown slot " + slotName);
            if (attachments.getType() != Value::Type::MAP) return bad("skin entry " + slotName + " is not an object");
            for (const auto& [name, spec] : attachments.asValueMap())
                if (!attachment(slot, name, spec)) return false;
        }
        return true;
    }

    bool attachment(int slot, const std::string& name, const Value& spec)
    {
        if (spec.getType() != Value::Type::MAP) return bad("attachment " + name + " is not an object");
        const ValueMap& m = spec.asValueMap();
        RegionAttachment a;
        a.slot = slot;
        a.name = name;
        // The attachment's own name is the key into the atlas. The pointer kept here leads into
        // the atlas's region list.
        a.region = _atlas.findRegion(name);
        if (!a.region) return bad("attachment " + name + " has no region in the atlas");
        a.x = number(m, "x", 0) * _scale;
        a.y = number(m, "y", 0) * _scale;
        a.rotation = number(m, "rotation", 0);
        a.scaleX = number(m, "scaleX", 1);
        a.scaleY = number(m, "scaleY", 1);
        // The default is the untrimmed size, and the load scale applies to either source: an
        // original width of 200 at scale 0.5 gives 100.
        a.width = number(m, "width", static_cast<float>(a.region->originalWidth)) * _scale;
        a.height = number(m, "height", static_cast<float>(a.region->originalHeight)) * _scale;
        _data.attachments.push_back(a);
        return true;
    }

    // Runs after the skins are read. An empty name is valid and means that the slot starts out
    // showing nothing.
    bool setupAttachmentsExist()
    {
        for (const SlotSetup& s : _data.slots) {
            if (!s.attachment.empty() && !_data.findAttachment(_data.slotIndex(s.name), s.attachment))
                return bad("slot " + s.name + " shows attachment " + s.attachment + " that the skin does not have");
        }
        return true;
    }

    bool animations(const Value* all)
    {
        if (!all) return true;
        if (!isMap(all)) return bad("\"animations\" is not an object");
        for (const auto& [name, spec] : all->asValueMap()) {
            if (spec.getType() != Value::Type::MAP) return bad("animation " + name + " is not an object");
            Animation anim;
            anim.name = name;
            // Both calls add timelines to the same animation and can extend its duration; it is
            // stored only when both succeed.
            if (!boneTimelines(anim, field(spec.asValueMap(), "bones"))
                || !slotTimelines(anim, field(spec.asValueMap(), "slots")))
                return false;
            _data.animations.push_back(std::move(anim));
        }
        return true;
    }

    bool badIn(const Animation& anim, const std::string& why)
    {
        logAt(LogLevel::Warning, "skeleton: %s: animation %s: %s", _what.c_str(), anim.name.c_str(), why.c_str());
        return false;
    }

    // Keys of one timeline: time, up to four values, curve; sorted by time, and the animation lasts to the last.
    template <class ReadValues>
    bool keys(Animation& anim, const Value& list, const std::string& where, ReadValues readValues,
              std::vector<Key>& out)
    {
        if (list.getType() != Value::Type::VECTOR) return badIn(anim, where + " is not a list");
        for (const Value& item : list.asValueVector()) {
            if (item.getType() != Value::Type::MAP) return badIn(anim, where + " has a key that is not an object");
            const ValueMap& m = item.asValueMap();
            Key k;
            // A key without a time counts as time 0.
            k.time = number(m, "time", 0);
            if (!readValues(m, k, _scale)) return badIn(anim, where + " has a key with a bad value");
            const Value* curve = field(m, "curve");
            // The type is tested before the text because a curve may also be something other than
            // a string, such as a list of control points; that is read as linear.
            const bool stepped = curve && curve->getType() == Value::Type::STRING && curve->asString() == "stepped";
            k.curve = stepped ? Curve::STEPPED : Curve::LINEAR;
            out.push_back(k);
            // The maximum runs across all timelines of the animation: if a rotation ends at 0.5
            // and a colour at 1.2, the duration is 1.2.
            anim.duration = std::max(anim.duration, k.time);
        }
        // Keys may come in any order in the file. A stable sort keeps those with equal times in
        // file order, so the later one listed stays last.
        std::stable_sort(out.begin(), out.end(), byTime);
        return true;
    }

    bool boneTimelines(Animation& anim, const Value* bones)
    {
        if (!bones) return true;
        if (!isMap(bones)) return badIn(anim, "\"bones\" is not an object");
        for (const auto& [boneName, timelines] : bones->asValueMap()) {
            int bone = _data.boneIndex(boneName);
            if (bone < 0) return badIn(anim, "unknown bone " + boneName);
            if (timelines.getType() != Value::Type::MAP)
                return badIn(anim, "bone " + boneName + " timelines are not an object");
            for (const auto& [kindName, list] : timelines.asValueMap()) {
                // Named, not captured as a binding: clang before 16 cannot capture structured bindings.
                const std::string& name = kindName;
                auto kind = std::find_if(std::begin(kBoneTimelines), std::end(kBoneTimelines),
                                         [&](const BoneTimelineKind& k) { return name == k.name; });
                // Skipped before its content is looked at, so an unknown kind cannot fail the read
                // and does not lengthen the animation.
                if (kind == std::end(kBoneTimelines)) continue;
                BoneTimeline t;
                t.bone = bone;
                t.property = kind->property;
                if (!keys(anim, list, boneName + " " + kind->name, kind->values, t.keys)) return false;
                // An empty key list still gives a timeline, so code that plays these must allow
                // for one without keys.
                anim.bones.push_back(std::move(t));
            }
        }
        return true;
    }

    bool slotTimelines(Animation& anim, const Value* slots)
    {
        if (!slots) return true;
        if (!isMap(slots)) return badIn(anim, "\"slots\" is not an object");
        for (const auto& [slotName, timelines] : slots->asValueMap()) {
            int slot = _data.slotIndex(slotName);
            if (slot < 0) return badIn(anim, "unknown slot " + slotName);
            if (timelines.getType() != Value::Type::MAP)
                return badIn(anim, "slot " + slotName + " timelines are not an object");
            // Colour and attachment are fetched by name and other slot timelines are ignored. A
            // null list counts as absent.
            if (const Value* list = field(timelines.asValueMap(), "color")) {
                ColorTimeline t;
                t.slot = slot;
                if (!keys(anim, *list, slotName + " color", colorValues, t.keys)) return false;
                anim.colors.push_back(std::move(t));
            }
            if (const Value* list = field(timelines.asValueMap(), "attachment")) {
                if (!attachmentTimeline(anim, slot, slotName, list)) return false;
            }
        }
        return true;
    }

    // Separate from keys() because these keys hold a name instead of numbers and have no curve.
    bool attachmentTimeline(Animation& anim, int slot, const std::string& slotName, const Value* list)
    {
        if (!isVector(list)) return badIn(anim, slotName + " attachment is not a list");
        AttachmentTimeline t;
        t.slot = slot;
        for (const Value& item : list->asValueVector()) {
            if (item.getType() != Value::Type::MAP)
                return badIn(anim, slotName + " attachment has a key that is not an object");
            const ValueMap& m = item.asValueMap();
            AttachmentKey k;
            k.time = number(m, "time", 0);
            // A null or missing name leaves k.name empty, which hides the slot from that time on;
            // the check below lets it through.
            if (const Value* n = field(m, "name")) k.name = n->asString();
            // The lookup uses this slot, so an attachment that the skin lists only under another
            // slot is refused.
            if (!k.name.empty() && !_data.findAttachment(slot, k.name))
                return badIn(anim, "slot " + slotName + " switches to attachment " + k.name
                                       + " that the skin does not have");
            t.keys.push_back(k);
            // Switches count towards the duration too, so a last key at 2.0 makes the animation
            // last at least 2.0.
            anim.duration = std::max(anim.duration, k.time);
        }
        std::stable_sort(t.keys.begin(), t.keys.end(), byTime);
        anim.attachments.push_back(std::move(t));
        return true;
    }

    Data& _data;
    float _scale;
    const SkeletonAtlas& _atlas;
    const std::string& _what;
};
} // namespace

// Linear search for an exact name, -1 when absent. Slots, parents and timelines store the
// resulting index, so the list must not be reordered after reading.
int Data::boneIndex(const std::string& name) const
{
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int Data::slotIndex(const std::string& name) const
{
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

// Slot and name together identify an attachment, since two slots may use the same name. The
// pointer leads into the attachments vector and does not survive a change that reallocates it.
const RegionAttachment* Data::findAttachment(int slot, const std::string& name) const
{
    for (const RegionAttachment& a : attachments)
        if (a.slot == slot && a.name == name) return &a;
    return nullptr;
}

std::optional<Data> read(const ValueMap& root, float scale, const SkeletonAtlas& atlas, const std::string& what)
{
    Data data;
    // On failure the partly filled data is dropped here; the reason has already been logged by the
    // reader.
    if (!Reader(data, scale, atlas, what).document(root)) return std::nullopt;
    return data;
}

} // namespace engine::skeleton
