// The desktop's web request against a tiny server on 127.0.0.1: an answer, a refusal, a silence.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/native/curl_web_request.h"

using namespace engine;

namespace {

// Listens on a free loopback port; answers each connection with `reply`, or says nothing at all.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 4);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[2048];
            (void)!read(c, buf, sizeof buf);
            if (!reply_.empty()) (void)!write(c, reply_.data(), reply_.size());
            while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            close(c);
        });
    }
    ~LoopbackServer() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/probe"; }

private:
    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Whether a library whose file name holds `name` is mapped into this process.
bool libraryLoaded(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(name) != std::string::npos) return true;
    return false;
}

// libcurl and what it pulls in cost the start several megabytes: they come with the first request.
// (First in this file: no other test of the program makes a request before it.)
TEST(CurlWebRequest, OpensLibcurlOnlyAtTheFirstRequest) {
    EXPECT_FALSE(libraryLoaded("libcurl")) << "libcurl is loaded at program start";
    CurlWebRequest web(1000);
    EXPECT_FALSE(libraryLoaded("libcurl")) << "libcurl is loaded before any request";
    LoopbackServer ok("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    EXPECT_TRUE(web.get(ok.url()).ok);
    EXPECT_TRUE(libraryLoaded("libcurl"));
}

TEST(CurlWebRequest, AnswersRefusalsAndSilences) {
    CurlWebRequest web(1000);
    {
        LoopbackServer ok("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
        WebResponse r = web.get(ok.url());
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, "hello");
    }
    {
        LoopbackServer missing("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        WebResponse r = web.get(missing.url());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, 404);
    }
    {
        LoopbackServer silent("");
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(web.get(silent.url()).ok);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4))
            << "the time limit holds";
    }
    EXPECT_FALSE(web.get("file:///etc/passwd").ok) << "only web addresses";
}

} // namespace
