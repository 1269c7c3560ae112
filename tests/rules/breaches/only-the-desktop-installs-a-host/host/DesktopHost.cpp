// A dying host uninstalls itself only if it is still the installed one, so a later host's
// installation is kept.
DesktopHost::~DesktopHost()
{
    if (HostBridge::installed() == this) HostBridge::install(nullptr);
}
