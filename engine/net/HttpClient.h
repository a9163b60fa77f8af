#pragma once
// One HTTPS GET with a text response and an error report. The transfer runs in the
// background; the main thread polls the request (a task waits on it), so callers never
// block and never see another thread.
#include <memory>
#include <string>

namespace engine {

class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  virtual bool isDone() const = 0;
  // Empty on success; a short description of what went wrong otherwise (network
  // failure, time-out, a status other than 2xx, a response over the size cap).
  virtual const std::string& error() const = 0;
  virtual const std::string& text() const = 0;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual std::shared_ptr<HttpRequest> Get(const std::string& url) = 0;
};

// The client the game uses: the one the platform installed (libcurl on the desktop),
// else one whose every request fails at once.
HttpClient& Http();
void InstallHttp(std::unique_ptr<HttpClient> client);  // nullptr restores the default

}  // namespace engine
