#pragma once
// A scripted client for tests: every Get answers from a script at once, or stays
// pending until the test releases it. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

struct FakeResponse {
  std::string text;
  std::string error;  // non-empty: the request fails with it
  bool held = false;  // stays pending until Release()

  static FakeResponse Text(std::string t, bool heldUntilRelease = false) { return {std::move(t), {}, heldUntilRelease}; }
  static FakeResponse Error(std::string e, bool heldUntilRelease = false) { return {{}, std::move(e), heldUntilRelease}; }
};

class FakeHttpClient final : public HttpClient {
 public:
  // Answer for one URL; replaces an earlier script for it.
  void Respond(const std::string& url, FakeResponse response) { byUrl_[url] = std::move(response); }
  // Answer for URLs without a script of their own. Without either, a Get fails with
  // "no scripted response".
  void RespondToAny(FakeResponse response) { fallback_ = std::move(response); }

  std::shared_ptr<HttpRequest> Get(const std::string& url) override;

  // Completes every held request with its scripted answer.
  void Release();
  // Every URL asked for, in order.
  const std::vector<std::string>& requests() const { return requests_; }

 private:
  class Request;
  std::map<std::string, FakeResponse> byUrl_;
  std::optional<FakeResponse> fallback_;
  std::vector<std::string> requests_;
  std::vector<std::pair<std::shared_ptr<Request>, FakeResponse>> held_;
};

}  // namespace engine
