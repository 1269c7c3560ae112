// Looks up and invokes host methods. Nothing is held across invoke(), so a host that answers through a
// callback inside the call (and that callback calling the host again) is fine.
#include "HostBridge.h"

#include "engine/base/Log.h"

#include <set>
#include <utility>

namespace {
HostBridge::Host* g_host = nullptr;
bool g_toldNoHost = false;
// A missing method is reported once, not at every tick that asks for it.
std::set<std::string> g_toldMissing;
} // namespace

void HostBridge::install(Host* host)
{
    g_host = host;
    g_toldNoHost = false;
    g_toldMissing.clear();
}

HostBridge::Host* HostBridge::installed() { return g_host; }

std::optional<int> HostBridge::dispatch(const char* method, const char* signature, Argument argument)
{
    Host* host = g_host;
    if (!host) {
        if (!g_toldNoHost) {
            engine::log("host: none installed, host calls are skipped");
            g_toldNoHost = true;
        }
        return std::nullopt;
    }
    if (!host->offers(kActivityClass, method, signature)) {
        std::string id = std::string(method) + signature;
        if (g_toldMissing.insert(id).second)
            engine::log("host: %s has no static method %s %s, call skipped", kActivityClass, method, signature);
        return std::nullopt;
    }
    Call call{kActivityClass, method, signature, std::move(argument)};
    return host->invoke(call);
}

bool HostBridge::callStatic(const char* method, const char* signature)
{
    return dispatch(method, signature, std::monostate{}).has_value();
}

bool HostBridge::callStatic(const char* method, const char* signature, int argument)
{
    return dispatch(method, signature, argument).has_value();
}

bool HostBridge::callStatic(const char* method, const char* signature, const std::string& argument)
{
    return dispatch(method, signature, argument).has_value();
}

std::optional<int> HostBridge::callStaticInt(const char* method, const char* signature)
{
    return dispatch(method, signature, std::monostate{});
}

std::optional<bool> HostBridge::callStaticBool(const char* method, const char* signature)
{
    std::optional<int> answer = dispatch(method, signature, std::monostate{});
    if (!answer) return std::nullopt;
    return *answer != 0;
}
