/*
 * Keeps the program's one HTTP client in Installed(), which InstallHttp replaces and Http() reads,
 * filling an empty slot with a client whose requests are already done and carry an error.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/RunWide.h"

namespace engine {
namespace {

class UnavailableRequest final : public HttpRequest {
 public:
  bool isDone() const override { return true; }
  const std::string& error() const override { return error_; }
  const std::string& text() const override { return text_; }

 private:
  std::string error_ = "this build has no HTTP client installed";
  std::string text_;
};

// What a platform without a network client answers: every request fails at once.
class UnavailableHttpClient final : public HttpClient {
 public:
  std::shared_ptr<HttpRequest> Get(const std::string&) override { return std::make_shared<UnavailableRequest>(); }
};

std::unique_ptr<HttpClient>& Installed() {
  static std::unique_ptr<HttpClient> client;
  // Being static, this enrols the reset once, on the first use of the slot.
  [[maybe_unused]] static const bool enrolled = EnrolReset([] { InstallHttp(nullptr); });
  return client;
}

}  // namespace

HttpClient& Http() {
  auto& client = Installed();
  if (!client) client = std::make_unique<UnavailableHttpClient>();
  return *client;
}

// Destroys the previous client, so a reference obtained earlier from Http() must not be used
// afterwards.
void InstallHttp(std::unique_ptr<HttpClient> client) { Installed() = std::move(client); }

}  // namespace engine
