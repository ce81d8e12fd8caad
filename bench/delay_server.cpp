// SPDX-License-Identifier: GPL-3.0-or-later
// An HTTP/1.1 server on 127.0.0.1 that holds every answer back by a fixed delay, for the
// download benchmark: nginx answers at once, and a program that keeps several requests in
// flight only shows what it gains when each answer takes a while.
//
// Usage: bench_delay_server ROOT DELAY_MS [LOG_FILE]
// Reads every file under ROOT into memory and serves it at its path below ROOT, to GET and
// HEAD, with Content-Length over keep-alive connections. Prints the port it listens on as one
// line, then serves until it is killed. The delay counts from the moment a request's header
// has arrived. Logs nothing unless LOG_FILE is given.
//
// Each connection has a thread of its own that blocks on its socket: an idle connection
// costs nothing, and a thousand connections at once are served side by side.
#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <string>
#include <string_view>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <unordered_map>

namespace {

struct Setup {
    std::unordered_map<std::string, std::string> files; // by path, "/small/f0001.bin"
    long delayNanoseconds = 0;
    int logFile = -1;
};

const Setup* setup = nullptr;

std::unordered_map<std::string, std::string> ReadTree(const std::filesystem::path& root) {
    std::unordered_map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string path = "/";
        path += entry.path().lexically_relative(root).generic_string();
        files.emplace(std::move(path), std::move(bytes));
    }
    return files;
}

// Sleeps until delayNanoseconds after start on the monotonic clock.
void SleepUntil(timespec start, long delayNanoseconds) {
    start.tv_nsec += delayNanoseconds;
    start.tv_sec += start.tv_nsec / 1000000000;
    start.tv_nsec %= 1000000000;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &start, nullptr) != 0) {
    }
}

bool SendAll(int socket, std::string_view bytes, int flags) {
    while (!bytes.empty()) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), flags | MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

std::string Lowercase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// The value of a header field in a request's header, lowercase; empty when it is missing.
std::string FieldValue(std::string_view header, std::string_view name) {
    const std::string lower = Lowercase(header);
    const std::string key = "\r\n" + std::string(name) + ":";
    const size_t at = lower.find(key);
    if (at == std::string::npos)
        return {};
    size_t begin = at + key.size();
    const size_t end = lower.find("\r\n", begin);
    while (begin < end && (lower[begin] == ' ' || lower[begin] == '\t'))
        ++begin;
    return lower.substr(begin, end - begin);
}

// Answers one request whose header is given, the final empty line left off; false when the
// connection ends after it.
bool Answer(int socket, std::string_view header, timespec arrived) {
    const size_t lineEnd = header.find("\r\n");
    const std::string_view line = header.substr(0, lineEnd);
    const size_t space1 = line.find(' ');
    const size_t space2 = line.rfind(' ');
    if (space1 == std::string_view::npos || space2 <= space1)
        return false;
    const std::string_view method = line.substr(0, space1);
    std::string_view path = line.substr(space1 + 1, space2 - space1 - 1);
    path = path.substr(0, path.find('?'));
    const std::string_view version = line.substr(space2 + 1);
    const std::string connection = FieldValue(header, "connection");
    const bool keepAlive = version == "HTTP/1.1"
                               ? connection.find("close") == std::string::npos
                               : connection.find("keep-alive") != std::string::npos;

    int status = 200;
    std::string_view body;
    if (method != "GET" && method != "HEAD") {
        status = 405;
    } else if (const auto file = setup->files.find(std::string(path)); file != setup->files.end()) {
        body = file->second;
    } else {
        status = 404;
    }
    SleepUntil(arrived, setup->delayNanoseconds);

    std::string head = std::string(version == "HTTP/1.0" ? "HTTP/1.0 " : "HTTP/1.1 ") +
                       (status == 200   ? "200 OK"
                        : status == 404 ? "404 Not Found"
                                        : "405 Method Not Allowed") +
                       "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\n" +
                       (keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n") +
                       "\r\n";
    const bool withBody = method != "HEAD" && !body.empty();
    if (!SendAll(socket, head, withBody ? MSG_MORE : 0) || (withBody && !SendAll(socket, body, 0)))
        return false;
    if (setup->logFile >= 0) {
        const std::string entry = std::string(method) + " " + std::string(path) + " " +
                                  std::to_string(status) + " " +
                                  std::to_string(withBody ? body.size() : 0) + "\n";
        [[maybe_unused]] const ssize_t written = write(setup->logFile, entry.data(), entry.size());
    }
    return keepAlive && status != 405;
}

void* Serve(void* argument) {
    const int socket = static_cast<int>(reinterpret_cast<intptr_t>(argument));
    const int yes = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    std::string received;
    char chunk[16384];
    for (;;) {
        const size_t end = received.find("\r\n\r\n");
        if (end == std::string::npos) {
            if (received.size() > 65536)
                break;
            const ssize_t count = recv(socket, chunk, sizeof chunk, 0);
            if (count <= 0)
                break;
            received.append(chunk, static_cast<size_t>(count));
            continue;
        }
        timespec arrived;
        clock_gettime(CLOCK_MONOTONIC, &arrived);
        const std::string header = received.substr(0, end);
        received.erase(0, end + 4);
        if (!Answer(socket, header, arrived))
            break;
    }
    close(socket);
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s ROOT DELAY_MS [LOG_FILE]\n", argv[0]);
        return 2;
    }
    static Setup configured;
    configured.files = ReadTree(argv[1]);
    configured.delayNanoseconds = std::stol(argv[2]) * 1000000L;
    if (argc > 3) {
        configured.logFile = open(argv[3], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (configured.logFile < 0) {
            std::perror(argv[3]);
            return 1;
        }
    }
    setup = &configured;

    const int listening = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listening, SOMAXCONN) != 0 ||
        getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("listening on 127.0.0.1");
        return 1;
    }
    std::printf("%d\n", ntohs(address.sin_port));
    std::fflush(stdout);

    // The threads made from here on take these: a sleep that ends within a microsecond of its
    // time rather than the default 50, and a stack of a size a thousand threads can afford.
    prctl(PR_SET_TIMERSLACK, 1000UL);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    for (;;) {
        const int connection = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) { // out of descriptors, most likely: wait for some to close
            usleep(1000);
            continue;
        }
        pthread_t thread;
        if (pthread_create(&thread, &attributes, Serve,
                           reinterpret_cast<void*>(static_cast<intptr_t>(connection))) != 0)
            close(connection);
    }
}
