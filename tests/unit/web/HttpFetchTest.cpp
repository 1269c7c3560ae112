// Fetching over the network with limits, against a server on the loopback address that each test starts: which
// addresses may be fetched at all, bodies and their types, failures named, the size and time limits, redirects
// checked hop by hop, and the address helpers the web view decides navigation with.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ui/HttpFetch.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using testsupport::LoopbackServer;

namespace {

// Starts from the default limits and changes only what a loopback test needs: plain http to this
// machine, and three seconds for a fetch. Tests that need a tighter bound copy the result and
// change one more field.
FetchLimits testLimits()
{
    FetchLimits limits;
    limits.allowLoopbackHttp = true;
    limits.timeoutMs = 3000;
    return limits;
}

} // namespace

TEST(HttpFetch, OnlyHttpsOrTheTestsLoopbackHttpMayBeFetched)
{
    const FetchLimits normal;
    const FetchLimits test = testLimits();
    struct Case {
        const char* url;
        bool normal;
        bool test;
    };
    const Case cases[] = {
        {"https://news.example/popup/andwhatsnew.html", true, true},
        {"HTTPS://News.Example/", true, true},
        {"http://news.example/popup/andwhatsnew.html", false, false},
        {"http://127.0.0.1:8080/a", false, true},
        {"http://127.9.9.9/a", false, true},
        {"http://localhost/a", false, true},
        {"http://[::1]:8080/a", false, true},
        {"http://127.0.0.1.evil.example/a", false, false},
        {"http://128.0.0.1/a", false, false},
        {"ftp://news.example/a", false, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"/popup/andwhatsnew.html", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isFetchableURL(c.url, normal), c.normal) << c.url;
        EXPECT_EQ(isFetchableURL(c.url, test), c.test) << c.url;
    }
}

TEST(HttpFetch, APageComesWithItsTypeAndFailuresSayWhy)
{
    LoopbackServer server;
    ASSERT_TRUE(server.ok());
    server.route("/news.html", {200, "text/html; charset=utf-8", "<p>hi</p>"});
    server.route("/gone.html", {404, "text/html", "gone"});

    FetchResult r = fetchURL(server.url("/news.html"), testLimits());
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    // The route answers with "text/html; charset=utf-8"; the result keeps the bare type, without
    // its parameters.
    EXPECT_EQ(r.contentType, "text/html");
    EXPECT_EQ(r.body, "<p>hi</p>");

    r = fetchURL(server.url("/gone.html"), testLimits());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.error, "the server answered 404");
    // The server did send "gone" with the 404, but a failed fetch hands back no body, only the
    // status and the reason.
    EXPECT_TRUE(r.body.empty());

    // Plain http without the test setting is never sent at all.
    r = fetchURL(server.url("/news.html"), FetchLimits());
    EXPECT_FALSE(r.ok);
    // The one request counted is the successful fetch at the top of this test, so the refused one
    // never reached the server.
    EXPECT_EQ(server.count("/news.html"), 1);

    // The test server speaks no TLS: https to it fails the handshake instead of falling back.
    r = fetchURL("https://127.0.0.1:" + std::to_string(server.port()) + "/news.html", testLimits());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());

    // Nothing listens on a closed port.
    LoopbackServer* gone = new LoopbackServer();
    // The address has to be taken while the server is alive; deleting the server then closes the
    // port that the address names.
    const std::string closed = gone->url("/x");
    delete gone;
    r = fetchURL(closed, testLimits());
    EXPECT_FALSE(r.ok);
    // Status 0 means no HTTP answer came, which sets a failed connection apart from a server's own
    // refusal such as the 404 above.
    EXPECT_EQ(r.status, 0);
}

TEST(HttpFetch, BodiesOverTheSizeLimitAndAnswersOverTheTimeLimitFail)
{
    LoopbackServer server;
    ASSERT_TRUE(server.ok());
    const std::string big(5000, 'x');
    server.route("/sized", {200, "text/html", big});
    LoopbackServer::Answer streamed{200, "text/html", big};
    streamed.sendLength = false;  // the limit must hold while the body streams in, too
    server.route("/streamed", streamed);
    LoopbackServer::Answer slow{200, "text/html", "late"};
    slow.delayMs = 1500;
    server.route("/slow", slow);

    FetchLimits limits = testLimits();
    limits.maxBytes = 1000;
    // One answer declares its length and the other does not, yet both must end in the same error,
    // so leaving out the length is no way round the limit.
    for (const char* path : {"/sized", "/streamed"}) {
        FetchResult r = fetchURL(server.url(path), limits);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_EQ(r.error, "larger than 1000 bytes") << path;
    }
    // The limit is inclusive: a body of exactly 5000 bytes passes a limit of 5000.
    limits.maxBytes = 5000;
    EXPECT_TRUE(fetchURL(server.url("/sized"), limits).ok);

    // The answer waits 1500 ms against 200 allowed. Its four bytes fit well within the size limit
    // still set from above, so only time can make it fail.
    limits.timeoutMs = 200;
    FetchResult r = fetchURL(server.url("/slow"), limits);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "timed out");
}

TEST(HttpFetch, RedirectsAreCheckedHopByHop)
{
    LoopbackServer server;
    ASSERT_TRUE(server.ok());
    server.page("/new.html", "<p>moved here</p>");
    server.route("/old.html", {301, "text/html", "", server.url("/new.html")});
    server.route("/relative.html", {302, "text/html", "", "/new.html"});
    server.route("/away.html", {302, "text/html", "", "http://news.example/new.html"});
    server.route("/loop.html", {302, "text/html", "", server.url("/loop.html")});

    FetchResult r = fetchURL(server.url("/old.html"), testLimits());
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "<p>moved here</p>");
    // The result carries the address that finally answered, not the one asked for.
    EXPECT_EQ(r.url, server.url("/new.html"));
    EXPECT_TRUE(fetchURL(server.url("/relative.html"), testLimits()).ok);

    // Plain http is only for the loopback server: a redirect out of it is refused, not followed.
    r = fetchURL(server.url("/away.html"), testLimits());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "redirect to a refused address: http://news.example/new.html");

    FetchLimits limits = testLimits();
    limits.maxRedirects = 3;
    r = fetchURL(server.url("/loop.html"), limits);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "too many redirects");
    // With three redirects allowed the page is asked for four times: the first request plus three
    // followed hops. The fourth answer redirects again and ends the fetch.
    EXPECT_EQ(server.count("/loop.html"), 4);
}

TEST(HttpFetch, ATaskFetchesOnItsOwnThreadAndCanBeDroppedMidway)
{
    LoopbackServer server;
    ASSERT_TRUE(server.ok());
    server.page("/a.html", "<p>a</p>");
    LoopbackServer::Answer slow{200, "text/html", "late"};
    slow.delayMs = 2000;
    server.route("/slow", slow);

    // Declared after the server, so it is destroyed before it, and the task never outlives the
    // server it talks to.
    FetchTask task(server.url("/a.html"), testLimits());
    std::optional<FetchResult> r;
    // An empty poll means the answer is not in yet. 300 tries 10 ms apart give it about three
    // seconds, matching the fetch's own time limit.
    for (int i = 0; i < 300 && !r; ++i) {
        r = task.poll();
        if (!r) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->ok);
    EXPECT_EQ(r->body, "<p>a</p>");
    EXPECT_FALSE(task.poll().has_value());  // given once
    // Taking the result does not reset the task: it stays done while further polls give nothing,
    // so a caller must keep what the first successful poll returned.
    EXPECT_TRUE(task.done());

    // Dropped while the server still waits: the destructor cancels rather than waiting out the answer.
    auto dropped = std::make_unique<FetchTask>(server.url("/slow"), testLimits());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(dropped->done());
    dropped.reset();
}

TEST(HttpFetch, AddressesResolveAndCompareByOrigin)
{
    const std::string base = "https://news.example/popup/andwhatsnew.html";
    struct Case {
        const char* ref;
        const char* resolved;
    };
    // A relative path replaces the last segment of the base: "../img/a.png" drops
    // andwhatsnew.html, then climbs out of /popup/ to give /img/a.png. A lone query or fragment
    // keeps the document name instead.
    const Case cases[] = {
        {"other.html", "https://news.example/popup/other.html"},
        {"../img/a.png", "https://news.example/img/a.png"},
        {"/top.html?x=1", "https://news.example/top.html?x=1"},
        {"//cdn.example/s.css", "https://cdn.example/s.css"},
        {"https://elsewhere.example/", "https://elsewhere.example/"},
        {"mailto:team@news.example", "mailto:team@news.example"},
        {"#top", "https://news.example/popup/andwhatsnew.html#top"},
        {"?page=2", "https://news.example/popup/andwhatsnew.html?page=2"},
    };
    for (const Case& c : cases) EXPECT_EQ(resolveURL(base, c.ref), c.resolved) << c.ref;
    EXPECT_EQ(resolveURL("", "https://news.example/a"), "https://news.example/a");
    // With no base a relative reference has nothing to stand on and gives an empty string, while a
    // complete address stands by itself.
    EXPECT_EQ(resolveURL("", "a.html"), "");

    // An origin is scheme, lower-cased host and port, with the scheme's default port written out,
    // so an address with :443 and one without compare equal as strings.
    EXPECT_EQ(originOf("https://News.Example/a/b"), "https://news.example:443");
    EXPECT_EQ(originOf("https://news.example:443/"), originOf("https://news.example/x"));
    EXPECT_NE(originOf("https://news.example/"), originOf("https://news.example:8443/"));
    EXPECT_NE(originOf("https://news.example/"), originOf("http://news.example/"));
    EXPECT_NE(originOf("https://news.example/"), originOf("https://evil.news.example/"));
    // Two unreadable addresses both give an empty origin and would compare equal, so an empty one
    // must not be taken for a match.
    EXPECT_EQ(originOf("not an address"), "");
    EXPECT_EQ(withoutFragment("https://a.example/p#x"), "https://a.example/p");
    EXPECT_EQ(schemeOf("MAILTO:x"), "mailto");
    // A colon after a slash belongs to the path and does not end a scheme.
    EXPECT_EQ(schemeOf("/path:x"), "");
}
