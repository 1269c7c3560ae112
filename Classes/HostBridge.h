// The game's one door to the host activity: static methods called by class, name and signature with at most
// one int or string argument. A method the host does not offer, or no host at all, means the call is skipped.
#pragma once

#include <optional>
#include <string>
#include <variant>

class HostBridge {
public:
    // The class every host method of the game lives on.
    static constexpr const char* kActivityClass = "com/quorvintide/grabbaroo/AppActivity";
    // Names the game gives two nodes of an open popup, so that a host laying its own notes over the screen can
    // tell them: the dimmer, which leaves everything drawn before it out of play, and the panel's title ribbon.
    static constexpr const char* kPopupDimmerName = "popup-dimmer";
    static constexpr const char* kPopupTitleName = "popup-title";

    // No argument, an int or a string, as the signature says: "()V", "(I)V", "(Ljava/lang/String;)V".
    using Argument = std::variant<std::monostate, int, std::string>;

    struct Call {
        std::string className;
        std::string method;
        std::string signature;
        Argument argument;
    };

    // What a platform (the desktop host, a phone build, a test) implements. The host may call the game's
    // exported callbacks from inside invoke(); the bridge keeps no state across a call, so that is safe.
    class Host {
    public:
        virtual ~Host() = default;
        // Whether a static method of that class, name and signature exists.
        virtual bool offers(const std::string& className, const std::string& method,
                            const std::string& signature) = 0;
        // Runs it. The result is the method's int or boolean answer ("()I", "()Z"); 0 for void methods.
        virtual int invoke(const Call& call) = 0;
    };

    // The host in use, not owned; nullptr (the default) removes it and every call is skipped.
    static void install(Host* host);
    static Host* installed();

    // Void calls; false when the call was skipped.
    static bool callStatic(const char* method, const char* signature);
    static bool callStatic(const char* method, const char* signature, int argument);
    static bool callStatic(const char* method, const char* signature, const std::string& argument);
    // Calls with an answer ("()I", "()Z"); empty when skipped.
    static std::optional<int> callStaticInt(const char* method, const char* signature);
    static std::optional<bool> callStaticBool(const char* method, const char* signature);

private:
    static std::optional<int> dispatch(const char* method, const char* signature, Argument argument);
};
