// Any bytes as the store file: opening never crashes; a file that is not a store of ours is moved aside and a
// fresh one started; whatever opened can be listed, read and written.
#include "FuzzSupport.h"

#include "engine/storage/UserDefault.h"

using engine::UserDefault;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& dir = fuzz::scratchDir("store-file");
    fuzz::clearScratch(dir);
    std::string path = dir + "/" + UserDefault::defaultFileName();
    fuzz::writeBytes(path, data, size);

    UserDefault::openAt(path);
    UserDefault* store = UserDefault::getInstance();
    for (const UserDefault::Entry& e : store->entries()) {
        store->getIntegerForKey(e.key.c_str());
        store->getFloatForKey(e.key.c_str());
        store->getBoolForKey(e.key.c_str());
        store->getStringForKey(e.key.c_str());
    }
    {
        UserDefault::Batch batch;
        store->setIntegerForKey("Gold", 10);
        store->setStringForKey("EndTime", "1700000000");
    }
    store->getIntegerForKey("Gold");
    UserDefault::destroyInstance();
    return 0;
}
