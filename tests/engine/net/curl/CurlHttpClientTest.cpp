// Real transfers against a server on 127.0.0.1 inside the test; nothing leaves the machine.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/net/curl/CurlHttpClient.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Returns a listening socket that the caller must close, or -1 with `port` left unchanged. Binding
// to port 0 lets the kernel pick a free port, which getsockname then reads back, so tests running
// side by side do not collide.
int ListenOnLoopback(uint16_t& port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;  // ephemeral
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 4) != 0) {
    close(fd);
    return -1;
  }
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

// Serves one canned response to each connection; an empty response means the
// server reads the request and then stays silent.
class LoopbackServer {
 public:
  explicit LoopbackServer(std::string response) : response_(std::move(response)) {
    // The port is known before the thread starts and does not change afterwards, so url() can read
    // it without a lock. Connections queue from listen() on, so a client may connect before Serve
    // first polls.
    fd_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    // The order matters: Serve polls fd_ until it sees the flag, so the socket is closed only
    // after the join.
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  std::string url(const std::string& path = "/time") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The 20 ms limit lets the loop notice stop_ even when nobody connects.
      if (poll(&p, 1, 20) <= 0) continue;
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buf[1024];
      // The request may arrive in pieces; a GET has no body, so the blank line ends it.
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = recv(client, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      // The connection stays open without a byte or a close, so only the client's own time-out or
      // cancellation can end the request.
      if (response_.empty()) {
        while (!stop_) std::this_thread::sleep_for(5ms);
      } else {
        // The client may already have hung up, for instance over an oversized body; without
        // MSG_NOSIGNAL the resulting SIGPIPE would kill the test process.
        send(client, response_.data(), response_.size(), MSG_NOSIGNAL);
      }
      // For a response without Content-Length, this close is what marks the end of the body.
      close(client);
    }
  }

  std::string response_;
  int fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A real socket needs real time; bounded so a broken client fails instead of hanging.
bool WaitDone(const HttpRequest& request) {
  for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
    if (request.isDone()) return true;
    std::this_thread::sleep_for(2ms);
  }
  // One last look catches a request that finished during the final sleep.
  return request.isDone();
}

// Without the length, the client cannot know the body's size in advance and has to count the bytes
// as they arrive.
std::string Response(const std::string& status, const std::string& body, bool withLength = true) {
  std::string head = "HTTP/1.1 " + status + "\r\nConnection: close\r\n";
  if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return head + "\r\n" + body;
}

TEST(CurlHttpClientTest, AnswersFromALocalServer) {
  struct Case {
    const char* name;
    std::string response;
    std::string text;
    std::string errorPart;  // empty: success expected
  };
  const std::string big(4096, 'x');
  const Case cases[] = {
      {"ok", Response("200 OK", "0;1798011936000"), "0;1798011936000", ""},
      {"ok without length", Response("200 OK", "body", false), "body", ""},
      {"server error", Response("500 Internal Server Error", "oops"), "", "HTTP status 500"},
      {"not found", Response("404 Not Found", ""), "", "HTTP status 404"},
      {"oversize announced", Response("200 OK", big), "", "response larger than 1024 bytes"},
      {"oversize streamed", Response("200 OK", big, false), "", "response larger than 1024 bytes"},
  };
  CurlHttpOptions options;
  options.maxResponseBytes = 1024;
  auto client = MakeCurlHttpClient(options);
  // One client serves every case, so a failed request must not spoil the next one. Each case has
  // its own server, declared before the request and so outliving it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server(c.response);
    auto request = client->Get(server.url());
    ASSERT_TRUE(WaitDone(*request));
    // The text stays empty on failure, even when the server sent a body such as "oops" with its
    // 500.
    EXPECT_EQ(request->text(), c.text);
    if (c.errorPart.empty()) {
      EXPECT_EQ(request->error(), "");
    } else {
      EXPECT_NE(request->error().find(c.errorPart), std::string::npos) << request->error();
    }
  }
}

TEST(CurlHttpClientTest, FailuresWithoutAnAnswerAreErrors) {
  uint16_t closedPort = 0;
  close(ListenOnLoopback(closedPort));  // nothing listens there any more
  LoopbackServer silent("");
  CurlHttpOptions options;
  // Far below the 5 s that WaitDone allows, so the silent server ends in the client's time-out and
  // not in the test's.
  options.totalTimeout = 300ms;
  auto client = MakeCurlHttpClient(options);

  // Four different ways to fail: a refused connection, a time-out, a scheme other than HTTP and a
  // malformed address.
  const std::string urls[] = {"http://127.0.0.1:" + std::to_string(closedPort) + "/", silent.url(),
                              "file:///etc/hostname", "not a url"};
  for (const auto& url : urls) {
    auto request = client->Get(url);
    ASSERT_TRUE(WaitDone(*request)) << url;
    EXPECT_NE(request->error(), "") << url;
    EXPECT_EQ(request->text(), "") << url;
  }
}

TEST(CurlHttpClientTest, DestroyingTheClientCancelsWhatIsPending) {
  LoopbackServer silent("");
  auto client = MakeCurlHttpClient();
  auto running = client->Get(silent.url());
  auto queued = client->Get(silent.url());
  EXPECT_FALSE(queued->isDone());
  client.reset();  // joins the worker; must not wait for the 10 s time-out
  // The test still holds both requests, so they must stay readable after the client is gone and
  // must have been finished by its destructor.
  ASSERT_TRUE(running->isDone());
  ASSERT_TRUE(queued->isDone());
  EXPECT_EQ(running->error(), "cancelled");
  EXPECT_EQ(queued->error(), "cancelled");
}

TEST(CurlHttpClientTest, LibcurlIsLoadedByTheFirstRequest) {
  constexpr const char* kLibcurl = "libcurl.so.4";
  // RTLD_NOLOAD returns a handle only if the library is already in the process, so asking does not
  // load it.
  if (dlopen(kLibcurl, RTLD_NOW | RTLD_NOLOAD)) GTEST_SKIP() << "an earlier test in this process loaded libcurl";
  auto client = MakeCurlHttpClient();
  EXPECT_EQ(dlopen(kLibcurl, RTLD_NOW | RTLD_NOLOAD), nullptr) << "a client that was asked nothing loads nothing";
  LoopbackServer server(Response("200 OK", "answer"));
  auto request = client->Get(server.url());
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_EQ(request->text(), "answer");
  EXPECT_NE(dlopen(kLibcurl, RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST(CurlHttpClientTest, WithoutLibcurlEveryRequestFailsSayingSo) {
  CurlHttpOptions options;
  options.library = "libcurl-that-is-not-installed.so.4";
  auto client = MakeCurlHttpClient(options);
  // The second round checks that a failed load is reported again and not only to the first
  // request.
  for (int i = 0; i < 2; ++i) {
    auto request = client->Get("http://127.0.0.1:1/");
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->text(), "");
    // rfind with position 0 tests for a prefix; what follows the colon is left open.
    EXPECT_EQ(request->error().rfind("cannot load libcurl-that-is-not-installed.so.4: ", 0), 0u) << request->error();
  }
}

}  // namespace
