// Fetching the web view's pages, style sheets and pictures over https, with a time limit, a size limit and
// redirects checked one by one; and the address helpers the view decides navigation with. The only place the
// engine talks to libcurl.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine {

struct FetchLimits {
    long timeoutMs = 10000;           // the whole transfer, redirects included
    long connectTimeoutMs = 5000;
    size_t maxBytes = 2u << 20;       // the body; a larger one fails the fetch
    int maxRedirects = 5;
    // Plain http, for a test server on the loopback address only (127.0.0.0/8, ::1, localhost). Never for a
    // page of the internet: every other address must be https.
    bool allowLoopbackHttp = false;
};

struct FetchResult {
    bool ok = false;          // a 2xx answer within the limits
    long status = 0;          // the last HTTP status, 0 when no answer came
    std::string url;          // the address the body came from (after redirects)
    std::string contentType;  // lower case, parameters cut ("text/html")
    std::string body;
    std::string error;        // why it failed, one line
};

// Whether an address may be fetched under these limits: https anywhere; http only to loopback when allowed.
bool isFetchableURL(const std::string& url, const FetchLimits& limits);

// Blocks until the body is in or a limit is hit. Any thread.
FetchResult fetchURL(const std::string& url, const FetchLimits& limits);

// One fetch on its own thread; poll() from the thread that made it. Destroying it cancels the transfer (the
// destructor waits a moment for the thread to notice).
class FetchTask {
public:
    FetchTask(std::string url, FetchLimits limits);
    ~FetchTask();
    FetchTask(const FetchTask&) = delete;
    FetchTask& operator=(const FetchTask&) = delete;

    const std::string& url() const { return _url; }
    // The result once, when the fetch has ended; empty before and after.
    std::optional<FetchResult> poll();
    bool done() const;

private:
    struct Shared;
    std::string _url;
    std::shared_ptr<Shared> _shared;
    std::thread _thread;
    bool _taken = false;
};

// ---- addresses ----

// ref resolved against base (RFC 3986); empty when either cannot be parsed. A fragment is kept.
std::string resolveURL(const std::string& base, const std::string& ref);
// "scheme://host:port" with the default port made explicit and the host in lower case; empty when unparsable.
std::string originOf(const std::string& url);
// The address without its "#fragment".
std::string withoutFragment(const std::string& url);
// The scheme in lower case ("https", "mailto"), empty when there is none.
std::string schemeOf(const std::string& url);

} // namespace engine
