// Installs a host at launch; as a function static it outlives the call, so the installed pointer
// stays valid.
bool AppDelegate::applicationDidFinishLaunching()
{
    static DesktopHost host;
    HostBridge::install(&host);
}
