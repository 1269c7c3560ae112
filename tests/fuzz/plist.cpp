// Any bytes as a property list, XML or binary: parsed into values or refused with one line, never a crash.
#include "FuzzSupport.h"

#include "engine/io/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    engine::FileUtils::parsePlist(bytes, size, "fuzzed plist");
    engine::FileUtils::getInstance()->getValueMapFromData(bytes, size);
    return 0;
}
