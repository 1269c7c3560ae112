// Carries "a cloud restore has finished" from the host's callback to the lobby, which then restarts the game
// so that everything is read again from the restored store.
#pragma once

class CloudKeyManager {
public:
    static CloudKeyManager* getInstance();
    static void releaseInstance();

    // The host's restore-finished callback.
    void LoadEnd() { loadEnded = 1; }

    int loadEnded = 0;  // 1 from the callback until the lobby's next tick clears it

private:
    CloudKeyManager() = default;
    ~CloudKeyManager() = default;
    CloudKeyManager(const CloudKeyManager&) = delete;
    CloudKeyManager& operator=(const CloudKeyManager&) = delete;
};
