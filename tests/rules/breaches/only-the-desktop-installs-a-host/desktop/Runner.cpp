    // The bridge gets a bare pointer while _host keeps ownership, so _host must outlive its use
    // there.
    HostBridge::install(_host.get());
