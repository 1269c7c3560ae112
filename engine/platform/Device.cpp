#include "engine/platform/Device.h"

#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/base/Log.h"

extern char** environ;

namespace engine::Device {

namespace {
std::string g_override;
bool g_headless = false;
} // namespace

std::string languageFromLocale(const std::string& locale)
{
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "en";
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code.empty() ? "en" : code;
}

std::string getLanguageCode()
{
    if (!g_override.empty()) return g_override;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return languageFromLocale(value);
    }
    return "en";
}

void setLanguageOverride(const std::string& code) { g_override = code; }

void setHeadless(bool headless) { g_headless = headless; }
bool isHeadless() { return g_headless; }

bool showErrorBox(const std::string& title, const std::string& message)
{
    if (g_headless) return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

#ifdef __EMSCRIPTEN__
// In the browser a link opens in a new tab, with no way back to the game's page; a pop-up blocker may refuse.
EM_JS(int, openInNewTab, (const char* url), {
    const tab = window.open(UTF8ToString(url), '_blank');
    if (tab) tab.opener = null;
    return tab ? 1 : 0;
});
#endif

bool openURL(const std::string& url)
{
    // Only web addresses: anything else (a leading '-', a file, a scheme handler) could make xdg-open do more.
    bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    bool clean = web && url.find_first_of(" \t\r\n\"'`") == std::string::npos;
    if (!clean) {
        logAt(LogLevel::Warning, "openURL: refused address '%s'", url.c_str());
        return false;
    }
    if (g_headless) {
        logAt(LogLevel::Info, "openURL: %s (headless, not opened)", url.c_str());
        return true;
    }
#ifdef __EMSCRIPTEN__
    const bool opened = openInNewTab(url.c_str()) != 0;
    logAt(opened ? LogLevel::Info : LogLevel::Warning, "openURL: %s%s", url.c_str(),
          opened ? "" : " (refused by the browser)");
    return opened != 0;
#else
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        logAt(LogLevel::Warning, "openURL: cannot start xdg-open for %s", url.c_str());
        return false;
    }
    logAt(LogLevel::Info, "openURL: %s", url.c_str());
    // Reaped on a side thread so the frame never waits for the browser to start.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
#endif
}

} // namespace engine::Device
