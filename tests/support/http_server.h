// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/temp_tree.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace sorvane::testing {

// A real HTTP (or HTTPS) server on 127.0.0.1 at a free port, answering from routes a test
// adds; stopped when the object goes. An HTTPS server presents a self-signed certificate for
// 127.0.0.1 made here, which a client trusts through CertificateFile().
class TestServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    enum class Scheme { Http, Https };

    explicit TestServer(Scheme scheme = Scheme::Http);
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;
    ~TestServer();

    // "http://127.0.0.1:PORT" followed by path.
    std::string Url(const std::string& path) const;
    const std::string& CertificateFile() const { return certificateFile_; }

    // GET path answers with body and its Content-Length.
    void Serve(const std::string& path, std::string body);
    // GET of path, or of any path beginning with it when prefix is true, runs handler.
    void Handle(const std::string& path, Handler handler, bool prefix = false);

    // Requests received for path so far.
    int Requests(const std::string& path) const;
    std::string LastUserAgent() const;

    // For a handler that must keep the client waiting: returns once the server is being
    // stopped, or after bound.
    void Hold(std::chrono::milliseconds bound) const;

private:
    struct Route {
        std::string path;
        bool prefix;
        Handler handler;
    };
    void Answer(const httplib::Request& request, httplib::Response& response);

    TempTree files_;
    std::string certificateFile_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::atomic<bool> listenEnded_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable released_;
    bool stopping_ = false;
    std::vector<Route> routes_;
    std::map<std::string, int> requests_;
    std::string lastUserAgent_;
    std::thread thread_;
};

} // namespace sorvane::testing
