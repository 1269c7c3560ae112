// Any skeleton JSON with any atlas text (the input holds both, split at the first NUL byte): read or refused
// with one line, then posed and played for a few frames.
#include "FuzzSupport.h"

#include <string>

#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SkeletonAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t split = text.find('\0');
    std::string json = text.substr(0, split), atlasText = split == std::string::npos ? "" : text.substr(split + 1);
    const std::string& dir = fuzz::scratchDir("skeleton");
    fuzz::startEngine(dir);
    // Page pictures are not loaded: the fuzzed text names none that exist, and pictures have their own target.
    auto atlas = engine::SkeletonAtlas::createFromText(atlasText, dir, "fuzzed atlas", false);
    if (atlas) {
        if (engine::SkeletonAnimation* skeleton =
                engine::SkeletonAnimation::createWithJsonText(json, std::move(atlas), 1.0f, "fuzzed skeleton")) {
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(skeleton);
            engine::Director::getInstance()->runWithScene(scene);
            skeleton->setAnimation(0, "animation", true);
            fuzz::frames(3);
        }
    }
    fuzz::stopEngine();
    return 0;
}
