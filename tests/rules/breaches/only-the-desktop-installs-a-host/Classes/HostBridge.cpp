// Keeps a bare pointer and takes no ownership, so a host must outlive its installation; null
// clears it.
void HostBridge::install(Host* host) { g_host = host; }
