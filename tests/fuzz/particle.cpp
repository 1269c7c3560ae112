// Any property list as a particle effect: read with its embedded picture (base64, often gzipped PNG bytes), then
// emitted and visited for a few frames.
#include "FuzzSupport.h"

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& dir = fuzz::scratchDir("particle");
    engine::ValueMap dict = engine::FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data), size);
    if (dict.empty()) return 0;
    fuzz::startEngine(dir);
    engine::ParticleSystem* particles = engine::ParticleSystem::createWithTotalParticles(1);
    if (particles && particles->initWithDictionary(dict, dir)) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(particles);
        engine::Director::getInstance()->runWithScene(scene);
        fuzz::frames(4);
    }
    fuzz::stopEngine();
    return 0;
}
