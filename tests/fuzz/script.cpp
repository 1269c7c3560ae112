// Any text as a script: events read in frame order, or every bad line named; never a crash.
#include "FuzzSupport.h"

#include <cstdlib>
#include <string>

#include "desktop/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    auto events = desktop::parseScript(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!events && error.empty()) std::abort();  // a refusal always says why
    if (events)
        for (size_t i = 1; i < events->size(); ++i)
            if ((*events)[i - 1].frame > (*events)[i].frame) std::abort();
    return 0;
}
