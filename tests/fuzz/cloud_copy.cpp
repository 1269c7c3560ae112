// Any bytes as the cloud copy, restored into a store that holds a sound game: nothing crashes, a refused copy
// changes nothing, and a restored one leaves a store of the game's own schema that keeps the collection rules.
#include "FuzzSupport.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/StoreCheck.h"
#include "engine/storage/UserDefault.h"

using engine::UserDefault;

namespace {
std::string listing(UserDefault& store)
{
    std::string out;
    for (const UserDefault::Entry& e : store.entries())
        out += e.key + '\t' + std::to_string(static_cast<int>(e.type)) + '\t' + e.value + '\n';
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& dir = fuzz::scratchDir("cloud-copy");
    fuzz::clearScratch(dir);
    const std::string copy = dir + "/copy.sqlite";
    fuzz::writeBytes(copy, data, size);

    UserDefault::openAt(dir + "/" + UserDefault::defaultFileName());
    UserDefault& store = *UserDefault::getInstance();
    {
        UserDefault::Batch batch;
        store.setIntegerForKey("Gold", 120);
        store.setIntegerForKey("Toy3", 1);
        store.setIntegerForKey("Room1ToyIndex1", 3);
        store.setIntegerForKey("GCCollector", 1);
    }
    const std::string before = listing(store);
    if (!store.restoreFrom(copy, desktop::checkCloudCopy)) {
        if (listing(store) != before) std::abort();  // a refused copy changed the store
    } else {
        if (!store.foreignSchema().empty()) std::abort();
        if (!desktop::checkCollection(desktop::snapshotOf(store)).empty()) std::abort();
    }
    // The store goes on working either way.
    store.setIntegerForKey("Gold", 7);
    if (store.getIntegerForKey("Gold") != 7) std::abort();
    UserDefault::destroyInstance();
    return 0;
}
