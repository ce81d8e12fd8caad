// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/http_server.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <thread>

namespace sorvane::testing {
namespace {

// Runs an httplib server on a thread of its own and answers GET requests from a route list that
// tests can extend while it runs. For HTTPS it first builds a self-signed certificate in memory
// and writes it out for the client to trust. Requests arrive on the server's threads while the
// test calls in from its own, so routes, counts, the last user agent and the stopping flag share
// one mutex. Handlers run outside that mutex.
void AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A self-signed certificate for the address 127.0.0.1, valid for a day.
X509* MakeCertificate(EVP_PKEY* key) {
    X509* certificate = X509_new();
    // Versions count from zero, so 2 means X.509 v3, the first that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Starting an hour back makes the certificate valid already at the first handshake.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    AddExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
    // Clients match an IP address against this extension, so the common name alone would not do.
    AddExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1");
    // The signature covers the fields above, so a change made after it would invalidate the
    // certificate.
    X509_sign(certificate, key, EVP_sha256());
    return certificate;
}

std::unique_ptr<httplib::Server> MakeHttpsServer(const std::string& certificateFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = MakeCertificate(key);
    std::FILE* file = std::fopen(certificateFile.c_str(), "w");
    if (file == nullptr)
        throw std::runtime_error("cannot write the test certificate");
    PEM_write_X509(file, certificate);
    std::fclose(file);
    auto server = std::make_unique<httplib::SSLServer>(certificate, key);
    // The server's TLS context holds references of its own, so these two only give up ours.
    X509_free(certificate);
    EVP_PKEY_free(key);
    return server;
}

} // namespace

TestServer::TestServer(Scheme scheme) {
    if (scheme == Scheme::Https) {
        certificateFile_ = files_.Path("certificate.pem");
        server_ = MakeHttpsServer(certificateFile_);
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    server_->set_keep_alive_max_count(1000000);
    server_->set_tcp_nodelay(true);
    // One catch-all pattern sends each GET to Answer, which looks the route up per request; so
    // routes added after the start work too.
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response);
    });
    // Binding here, before the thread starts, fixes port_ by the time Url can be called.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("the test server found no free port");
    // The socket listens from here on; connections wait until the loop accepts them.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only ends a loop that has started: a test that never calls the server would
    // otherwise leave the loop blocked in accept() and the destructor waiting for it.
    const auto start = std::chrono::steady_clock::now();
    while (!server_->is_running()) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10))
            throw std::runtime_error("the test server did not start");
        std::this_thread::yield();
    }
}

TestServer::~TestServer() {
    {
        // Set under the mutex, so that a Hold between its check and its sleep cannot miss the
        // notification. Waiting handlers are released before the join, which would otherwise last
        // until their bound runs out.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    server_->stop();
    thread_.join();
}

std::string TestServer::Url(const std::string& path) const {
    return (certificateFile_.empty() ? "http://127.0.0.1:" : "https://127.0.0.1:") +
           std::to_string(port_) + path;
}

void TestServer::Serve(const std::string& path, std::string body) {
    Handle(path, [body = std::move(body)](const httplib::Request&, httplib::Response& response) {
        response.set_content(body, "application/octet-stream");
    });
}

void TestServer::Handle(const std::string& path, Handler handler, bool prefix) {
    std::lock_guard lock(mutex_);
    // The newest route goes first and the first match wins: "/a" as a prefix and then "/a/b"
    // leaves "/a/b" to its own handler, while the other order hides it.
    routes_.insert(routes_.begin(), {path, prefix, std::move(handler)});
}

int TestServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = requests_.find(path);
    return found == requests_.end() ? 0 : found->second;
}

std::string TestServer::LastUserAgent() const {
    std::lock_guard lock(mutex_);
    return lastUserAgent_;
}

void TestServer::Hold(std::chrono::milliseconds bound) const {
    std::unique_lock lock(mutex_);
    released_.wait_for(lock, bound, [this] { return stopping_; });
}

void TestServer::Answer(const httplib::Request& request, httplib::Response& response) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // Counted before the lookup, so requests that end in 404 count too.
        ++requests_[request.path];
        lastUserAgent_ = request.get_header_value("User-Agent");
        for (const Route& route : routes_) {
            if (route.prefix ? request.path.starts_with(route.path) : request.path == route.path) {
                // A copy, so the handler runs after the lock is released: it may call Hold or
                // Requests, which take the same mutex, and a Handle meanwhile may move the routes.
                handler = route.handler;
                break;
            }
        }
    }
    if (handler)
        handler(request, response);
    else
        response.status = 404;
}

} // namespace sorvane::testing
