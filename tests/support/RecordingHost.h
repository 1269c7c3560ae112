// A host activity for tests: offers the game's host methods with their signatures, records every call in order,
// and can answer a call with a value or with a callback made from inside the call, as a real host may.
#pragma once

#include "HostBridge.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class RecordingHost : public HostBridge::Host {
public:
    struct Record {
        std::string method;
        std::string signature;
        HostBridge::Argument argument;

        // "method(arg)" for readable comparisons: "openLeaderboard(2)", "share(text)", "CloudTest()".
        std::string text() const
        {
            std::string arg;
            if (const int* i = std::get_if<int>(&argument)) arg = std::to_string(*i);
            else if (const std::string* s = std::get_if<std::string>(&argument)) arg = *s;
            return method + "(" + arg + ")";
        }
    };

    RecordingHost()
    {
        // The host class's static methods, by name and signature.
        _methods = {
            {"unityadcanshow", "(I)V"},  {"unityadstart", "(I)V"},      {"JniopenAdmob", "()V"},
            {"JniSettingNoti", "(I)V"},  {"JniCancelNoti", "()V"},      {"openLeaderboard", "(I)V"},
            {"submitScoreToLeaderboard", "(I)V"}, {"openLeaderboardUI", "()V"}, {"openAchievement", "(I)V"},
            {"updateAchievement", "(I)V"}, {"showAchievements", "()V"}, {"CloudTest", "()V"},
            {"share", "(Ljava/lang/String;)V"}, {"isGPGSupported", "()Z"}, {"collectScore", "()I"},
            {"openBannerLink", "(I)V"},
        };
    }

    // The host no longer offers this method.
    void remove(const std::string& method) { _methods.erase(method); }
    // What the method does when called; its result is the call's answer.
    void onCall(const std::string& method, std::function<int(const HostBridge::Call&)> reaction)
    {
        _reactions[method] = std::move(reaction);
    }

    bool offers(const std::string& className, const std::string& method, const std::string& signature) override
    {
        auto it = _methods.find(method);
        return className == HostBridge::kActivityClass && it != _methods.end() && it->second == signature;
    }

    int invoke(const HostBridge::Call& call) override
    {
        calls.push_back({call.method, call.signature, call.argument});
        auto it = _reactions.find(call.method);
        return it != _reactions.end() ? it->second(call) : 0;
    }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const Record& r : calls) out.push_back(r.text());
        return out;
    }

    std::vector<Record> calls;

private:
    std::map<std::string, std::string> _methods;
    std::map<std::string, std::function<int(const HostBridge::Call&)>> _reactions;
};
