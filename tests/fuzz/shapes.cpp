// Any bytes as a shapes file: loaded (or refused with the format message), then a body built from every
// definition it gave; the cache is emptied again for the next input.
#include "FuzzSupport.h"

#include "PhysicsShapeCache.h"

#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& dir = fuzz::scratchDir("shapes");
    std::string path = dir + "/shapes.plist";
    fuzz::writeBytes(path, data, size);
    PhysicsShapeCache* cache = PhysicsShapeCache::getInstance();
    cache->addShapesWithFile(path, 2.0f);
    engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(path);
    auto bodies = root.find("bodies");
    if (bodies != root.end() && bodies->second.getType() == engine::Value::Type::MAP)
        for (const auto& entry : bodies->second.asValueMap()) cache->createBodyWithName(entry.first);
    cache->removeShapesWithFile(path);
    cache->removeAllShapes();
    engine::AutoreleasePool::getInstance().drain();  // the bodies, as the frame's end would
    return 0;
}
