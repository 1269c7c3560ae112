// The restore-finished flag's singleton.
#include "CloudKeyManager.h"

namespace {
CloudKeyManager* g_instance = nullptr;
}

CloudKeyManager* CloudKeyManager::getInstance()
{
    if (!g_instance) g_instance = new CloudKeyManager();
    return g_instance;
}

void CloudKeyManager::releaseInstance()
{
    delete g_instance;
    // Cleared so the next getInstance builds a new object, with loadEnded 0, instead of returning
    // freed memory.
    g_instance = nullptr;
}
