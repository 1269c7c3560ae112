// Any command line (arguments split at NUL bytes): parsed or refused with one line naming the option.
#include "FuzzSupport.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args;
    std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\0', start);
        if (end == std::string::npos) end = text.size();
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::string error;
    auto options = desktop::parseOptions(args, error);
    if (!options && error.empty()) std::abort();
    if (options) {
        for (const desktop::StoreSetting& s : options->storeSets)
            if (s.key.find_first_of("\t\n\r") != std::string::npos) std::abort();  // --dump-store lines stay whole
        if (options->now && (*options->now < 0 || *options->now > 4102444799)) std::abort();
    }
    return 0;
}
