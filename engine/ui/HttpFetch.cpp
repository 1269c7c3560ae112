/*
 * Runs HTTP transfers through libcurl and takes addresses apart with its URL parser. The blocking
 * call and the threaded task both end in fetchWithCancel, which opens a new handle for each hop,
 * passes each address through isFetchableURL before connecting, and follows redirects itself under
 * one overall deadline. A task and its thread share one reference-counted block: the cancel flag
 * travels to the thread as an atomic, and the result comes back under a mutex. The address helpers
 * at the end hold no state.
 */
#include "engine/ui/HttpFetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>

namespace engine {

namespace {

// libcurl's global set-up must not run twice at the same time, so the first caller does it while
// others arriving meanwhile wait in call_once.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string lower(std::string s)
{
    // The cast matters because tolower is undefined for negative values, which a plain char above
    // 127 may be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One part of a parsed address, or empty.
std::string urlPart(CURLU* u, CURLUPart part, unsigned flags = 0)
{
    char* value = nullptr;
    if (curl_url_get(u, part, &value, flags) != CURLUE_OK || !value) return {};
    std::string out(value);
    // The string belongs to libcurl, so it is copied first and then given back with curl_free.
    curl_free(value);
    return out;
}

// Owns one libcurl URL handle. A null handle means the address did not parse, so callers test it
// before asking for parts.
struct ParsedURL {
    CURLU* handle = nullptr;
    explicit ParsedURL(const std::string& url)
    {
        handle = curl_url();
        // With no flags set, an address lacking a scheme, or with one libcurl does not support, is
        // refused here.
        if (handle && curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
            curl_url_cleanup(handle);
            handle = nullptr;
        }
    }
    ~ParsedURL()
    {
        if (handle) curl_url_cleanup(handle);
    }
    ParsedURL(const ParsedURL&) = delete;
    ParsedURL& operator=(const ParsedURL&) = delete;
};

// Decides by the text of the host alone, without a name lookup. An IPv6 host may come with or
// without its brackets.
bool isLoopbackHost(const std::string& host)
{
    const std::string h = lower(host);
    if (h == "localhost" || h == "[::1]" || h == "::1") return true;
    // 127.0.0.0/8, written as four decimal parts (curl normalises other spellings of an IPv4 address).
    int parts = 0;
    size_t i = 0;
    int first = -1;
    while (i <= h.size()) {
        size_t dot = h.find('.', i);
        std::string piece = h.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
        // Limiting a piece to three digits also means std::stoi below cannot overflow and throw.
        if (piece.empty() || piece.size() > 3 || !std::all_of(piece.begin(), piece.end(), ::isdigit)) return false;
        int value = std::stoi(piece);
        if (value > 255) return false;
        if (parts == 0) first = value;
        ++parts;
        if (dot == std::string::npos) break;
        i = dot + 1;
    }
    return parts == 4 && first == 127;
}

// State of one hop, handed to the libcurl callbacks by pointer; it must outlive curl_easy_perform.
struct Transfer {
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // A body of exactly maxBytes passes. With a limit of 100, 90 bytes held and 20 arriving make
    // 110, so the whole piece is refused. The flag lets the caller tell this stop from other write
    // errors.
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    t->body.append(data, n);
    return n;
}

// libcurl calls this repeatedly during a transfer, also while no data moves, so a stalled fetch
// still notices the flag. A non-zero return ends it with CURLE_ABORTED_BY_CALLBACK.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    return t->cancel && t->cancel->load() ? 1 : 0;
}

// Each pass of the loop is one request. The result's url and status are overwritten after each
// transfer, so on failure they describe the last request made.
FetchResult fetchWithCancel(const std::string& start, const FetchLimits& limits, const std::atomic<bool>* cancel)
{
    initCurlOnce();
    FetchResult result;
    result.url = start;
    // A steady clock keeps the deadline unaffected by changes to the system time.
    const auto began = std::chrono::steady_clock::now();
    std::string url = start;

    for (int hop = 0;; ++hop) {
        if (!isFetchableURL(url, limits)) {
            result.error = hop == 0 ? "not an https address: " + url : "redirect to a refused address: " + url;
            return result;
        }
        const long spent = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count());
        // All hops draw on one time budget: with 10000 ms allowed and 4000 spent on the first hop,
        // the second gets 6000.
        const long left = limits.timeoutMs - spent;
        // Zero must not reach CURLOPT_TIMEOUT_MS, where it means no time limit.
        if (left <= 0) {
            result.error = "timed out";
            return result;
        }

        CURL* curl = curl_easy_init();
        if (!curl) {
            result.error = "the network library could not start";
            return result;
        }
        Transfer t;
        t.maxBytes = limits.maxBytes;
        t.cancel = cancel;
        const bool plain = schemeOf(url) == "http";
        const char* protocols = plain ? "http" : "https";
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
        // Each redirect is checked here before it is followed, so libcurl never follows one itself.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        // Fetches run on several threads, so libcurl must not use signals for its timeouts.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, left);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(left, limits.connectTimeoutMs));
        // Stops early when the server announces too large a length; onBody catches a body whose
        // length was not announced.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "grabbaroo-news/1.0");
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
        // Without this libcurl never calls the progress function, and cancelling would have no
        // effect.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

        const CURLcode code = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        char* type = nullptr;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
        char* next = nullptr;
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next);
        // Both strings point into memory owned by the handle, so they are copied before the
        // cleanup below.
        std::string nextURL = next ? next : "";
        std::string contentType = type ? lower(type) : "";
        curl_easy_cleanup(curl);

        result.url = url;
        result.status = status;
        if (code != CURLE_OK) {
            if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
                result.error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
            else if (code == CURLE_ABORTED_BY_CALLBACK) result.error = "cancelled";
            else if (code == CURLE_OPERATION_TIMEDOUT) result.error = "timed out";
            else result.error = curl_easy_strerror(code);
            return result;
        }
        // A 3xx answer without a redirect address falls through and is reported as a failed
        // status.
        if (status >= 300 && status < 400 && !nextURL.empty()) {
            // With maxRedirects at 5, hops 0 to 4 may each redirect; a redirect answered on hop 5
            // fails.
            if (hop >= limits.maxRedirects) {
                result.error = "too many redirects";
                return result;
            }
            url = nextURL;
            continue;
        }
        // "text/html; charset=utf-8" becomes "text/html".
        size_t semi = contentType.find(';');
        if (semi != std::string::npos) contentType.resize(semi);
        while (!contentType.empty() && contentType.back() == ' ') contentType.pop_back();
        result.contentType = contentType;
        if (status < 200 || status >= 300) {
            result.error = "the server answered " + std::to_string(status);
            return result;
        }
        // The body is handed over only for a 2xx answer; that of an error answer is dropped.
        result.body = std::move(t.body);
        result.ok = true;
        return result;
    }
}

} // namespace

// An address that does not parse or has no host is refused whatever its scheme.
bool isFetchableURL(const std::string& url, const FetchLimits& limits)
{
    ParsedURL u(url);
    if (!u.handle) return false;
    const std::string scheme = lower(urlPart(u.handle, CURLUPART_SCHEME));
    const std::string host = urlPart(u.handle, CURLUPART_HOST);
    if (host.empty()) return false;
    if (scheme == "https") return true;
    return scheme == "http" && limits.allowLoopbackHttp && isLoopbackHost(host);
}

FetchResult fetchURL(const std::string& url, const FetchLimits& limits)
{
    // With no cancel flag, only the limits end the transfer early.
    return fetchWithCancel(url, limits, nullptr);
}

// ---- the task ----

struct FetchTask::Shared {
    // Guards result; cancel is atomic so that the progress callback can read it without the lock.
    std::mutex mutex;
    std::optional<FetchResult> result;
    std::atomic<bool> cancel{false};
};

FetchTask::FetchTask(std::string url, FetchLimits limits) : _url(std::move(url)), _shared(std::make_shared<Shared>())
{
    initCurlOnce();
    std::shared_ptr<Shared> shared = _shared;
    // The thread captures its own copies of the address, the limits and the shared pointer, so it
    // never touches the task object.
    _thread = std::thread([shared, url = _url, limits] {
        FetchResult r = fetchWithCancel(url, limits, &shared->cancel);
        // The lock is taken after the fetch has ended, so poll() and done() do not wait for the
        // network.
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->result = std::move(r);
    });
}

FetchTask::~FetchTask()
{
    // The flag must be set before joining, or the join could last until the fetch's time limit.
    _shared->cancel = true;
    if (_thread.joinable()) _thread.join();
}

std::optional<FetchResult> FetchTask::poll()
{
    if (_taken) return std::nullopt;
    std::lock_guard<std::mutex> lock(_shared->mutex);
    if (!_shared->result) return std::nullopt;
    // Moving from an optional leaves it holding a value, so this flag is what keeps a second poll
    // from returning an emptied result.
    _taken = true;
    return std::move(_shared->result);
}

bool FetchTask::done() const
{
    std::lock_guard<std::mutex> lock(_shared->mutex);
    return _taken || _shared->result.has_value();
}

// ---- addresses ----

std::string resolveURL(const std::string& base, const std::string& ref)
{
    // mailto:, tel:, javascript: and the like are absolute and not web addresses: handed back as they are.
    const std::string scheme = schemeOf(ref);
    // An http or https ref goes on to be parsed below, as does one without a scheme.
    if (!scheme.empty() && scheme != "http" && scheme != "https") return ref;
    // A place on the same page, or the same page with another query (resolved by hand: RFC 3986 keeps the path).
    if (!base.empty() && !ref.empty() && ref[0] == '#') return withoutFragment(base) + ref;
    // Base "/a?x=1#top" with ref "?y=2" gives "/a?y=2"; the old query and fragment both go.
    if (!base.empty() && !ref.empty() && ref[0] == '?') return base.substr(0, base.find_first_of("?#")) + ref;
    // With nothing to resolve against, a relative ref fails to parse and gives an empty string.
    if (base.empty()) {
        ParsedURL absolute(ref);
        return absolute.handle ? urlPart(absolute.handle, CURLUPART_URL) : std::string();
    }
    ParsedURL u(base);
    if (!u.handle) return {};
    // Relative references are resolved against the address already held.
    if (curl_url_set(u.handle, CURLUPART_URL, ref.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return {};
    return urlPart(u.handle, CURLUPART_URL, CURLU_NON_SUPPORT_SCHEME);
}

std::string originOf(const std::string& url)
{
    ParsedURL u(url);
    if (!u.handle) return {};
    const std::string scheme = lower(urlPart(u.handle, CURLUPART_SCHEME));
    const std::string host = lower(urlPart(u.handle, CURLUPART_HOST));
    // Filling in the default port makes an https address without a port equal to the same one with
    // port 443.
    const std::string port = urlPart(u.handle, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (scheme.empty() || host.empty()) return {};
    return scheme + "://" + host + ":" + port;
}

std::string withoutFragment(const std::string& url)
{
    size_t hash = url.find('#');
    return hash == std::string::npos ? url : url.substr(0, hash);
}

// Accepts only letters, digits, '+', '-' and '.' before the first colon, so a path such as "a/b:c"
// has no scheme.
std::string schemeOf(const std::string& url)
{
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    for (size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    }
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    return lower(url.substr(0, colon));
}

} // namespace engine
