#include "host/HostText.h"

#include "engine/platform/Device.h"

namespace host {

namespace {
enum class Words { English, Korean, Japanese };

Words deviceWords()
{
    const std::string lang = engine::Device::getLanguageCode();
    if (lang == "ko") return Words::Korean;
    if (lang == "ja") return Words::Japanese;
    return Words::English;
}
} // namespace

std::string say(const char* english, const char* korean, const char* japanese)
{
    switch (deviceWords()) {
    case Words::Korean: return korean;
    case Words::Japanese: return japanese;
    default: return english;
    }
}

const char* hostFont()
{
    // The same faces the game reads its own labels in; the narrow Latin face has no Hangul or kana.
    switch (deviceWords()) {
    case Words::Korean: return "fonts/BusanBada.ttf";
    case Words::Japanese: return "fonts/Spoqa Han Sans JP Regular_subset.ttf";
    default: return "fonts/Teko-Light.ttf";
    }
}

} // namespace host
