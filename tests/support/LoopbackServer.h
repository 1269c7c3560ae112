// A tiny HTTP/1.0 server on 127.0.0.1 (a free port) for the web view's tests: fixed answers by path, an optional
// delay, and a log of the paths asked for. One request per connection, answered on the server's own thread.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackServer {
public:
    struct Answer {
        int status = 200;
        std::string contentType = "text/html; charset=utf-8";
        std::string body;
        std::string location;  // a Location header, for redirects
        int delayMs = 0;       // waits this long before answering
        bool sendLength = true;  // false: no Content-Length, the body ends with the connection
    };

    LoopbackServer()
    {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(_socket, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_socket, 16) != 0) {
            ::close(_socket);
            _socket = -1;
            return;
        }
        socklen_t len = sizeof addr;
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { run(); });
    }

    ~LoopbackServer()
    {
        _stop = true;
        if (_thread.joinable()) _thread.join();
        if (_socket >= 0) ::close(_socket);
    }

    bool ok() const { return _socket >= 0; }
    int port() const { return _port; }
    // "http://127.0.0.1:port" + path
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    void route(const std::string& path, Answer answer)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _routes[path] = std::move(answer);
    }
    void page(const std::string& path, const std::string& html) { route(path, Answer{200, "text/html", html}); }

    std::vector<std::string> requests() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _requests;
    }
    int count(const std::string& path) const
    {
        int n = 0;
        for (const std::string& p : requests()) n += p == path;
        return n;
    }

private:
    void run()
    {
        while (!_stop) {
            pollfd p{_socket, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int client = ::accept(_socket, nullptr, nullptr);
            if (client < 0) continue;
            // A slow answer must not hold up the others.
            ++_busy;
            std::thread([this, client] { serve(client); }).detach();
        }
        // Let detached answers finish before the object goes.
        while (_busy.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    void serve(int client)
    {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
            // Not HTTP (a TLS hello): hang up at once rather than wait for a request that never comes.
            if (request[0] < 'A' || request[0] > 'Z') {
                ::close(client);
                --_busy;
                return;
            }
        }
        std::string path;
        size_t sp = request.find(' ');
        if (sp != std::string::npos) path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
        Answer answer{404, "text/plain", "not found"};
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _requests.push_back(path);
            auto it = _routes.find(path);
            if (it != _routes.end()) answer = it->second;
        }
        for (int waited = 0; waited < answer.delayMs && !_stop; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string head = "HTTP/1.0 " + std::to_string(answer.status) + " X\r\nContent-Type: " + answer.contentType +
                           "\r\nConnection: close\r\n";
        if (answer.sendLength) head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
        if (!answer.location.empty()) head += "Location: " + answer.location + "\r\n";
        std::string out = head + "\r\n" + answer.body;
        size_t sent = 0;
        while (sent < out.size()) {
            ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::close(client);
        --_busy;
    }

    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _busy{0};
    std::thread _thread;
    mutable std::mutex _mutex;
    std::map<std::string, Answer> _routes;
    std::vector<std::string> _requests;
};

} // namespace testsupport
