/*
 * Get logs the URL, picks an answer by exact URL, then the fallback, then an error, and either
 * finishes the request at once or parks it in held_ until Release.
 */
#include "engine/net/FakeHttpClient.h"

namespace engine {

class FakeHttpClient::Request final : public HttpRequest {
 public:
  bool isDone() const override { return done_; }
  const std::string& error() const override { return error_; }
  const std::string& text() const override { return text_; }

  void Finish(const FakeResponse& response) {
    text_ = response.text;
    error_ = response.error;
    done_ = true;
  }

 private:
  std::string text_;
  std::string error_;
  bool done_ = false;
};

std::shared_ptr<HttpRequest> FakeHttpClient::Get(const std::string& url) {
  requests_.push_back(url);
  auto it = byUrl_.find(url);
  // A copy, so scripting the URL again later does not change the answer of a request already held.
  FakeResponse response = it != byUrl_.end() ? it->second
                          : fallback_        ? *fallback_
                                             : FakeResponse::Error("no scripted response for " + url);
  auto request = std::make_shared<Request>();
  if (response.held) {
    held_.emplace_back(request, std::move(response));
  } else {
    request->Finish(response);
  }
  return request;
}

void FakeHttpClient::Release() {
  // held_ shares ownership, so a request its caller has dropped is still valid here.
  for (auto& [request, response] : held_) request->Finish(response);
  held_.clear();
}

}  // namespace engine
