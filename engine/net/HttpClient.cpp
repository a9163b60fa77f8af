#include "engine/net/HttpClient.h"

#include "engine/net/CurlHttpClient.h"

namespace engine {
namespace {

// Empty until first use, so a run that never asks the network starts no thread.
std::unique_ptr<HttpClient>& Installed() {
  static std::unique_ptr<HttpClient> client;
  return client;
}

}  // namespace

HttpClient& Http() {
  auto& client = Installed();
  if (!client) client = MakeCurlHttpClient();
  return *client;
}

void InstallHttp(std::unique_ptr<HttpClient> client) { Installed() = std::move(client); }

}  // namespace engine
