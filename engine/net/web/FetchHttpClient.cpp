/*
 * Hands each HTTP request to JavaScript and completes it when the script calls back. Get files a
 * weak reference under a fresh id and passes that id and the client pointer to cc_http_get;
 * cc_http_done brings both back, and Done uses the id to find the request to fill. The caller
 * holds the lasting reference, so dropping a request does not stop its transfer, it only discards
 * the answer.
 */
#include "engine/net/web/FetchHttpClient.h"

#include <emscripten/emscripten.h>

#include <string_view>
#include <unordered_map>

namespace engine {
class FetchHttpClient;
}

// fetch.js
extern "C" {
void cc_http_get(engine::FetchHttpClient* client, int id, const char* url, int urlLength, int timeoutMs, int maxBytes);
void cc_http_cancel_all(engine::FetchHttpClient* client);
}

namespace engine {
namespace {

class FetchRequest final : public HttpRequest {
 public:
  bool isDone() const override { return done_; }
  const std::string& error() const override { return error_; }
  const std::string& text() const override { return text_; }
  void Finish(std::string text, std::string error) {
    text_ = std::move(text);
    error_ = std::move(error);
    done_ = true;
  }

 private:
  std::string text_, error_;
  bool done_ = false;
};

}  // namespace

// Kept outside the unnamed namespace because the extern "C" functions take a pointer to this same
// type.
class FetchHttpClient final : public HttpClient {
 public:
  explicit FetchHttpClient(FetchHttpOptions options) : options_(options) {}
  ~FetchHttpClient() override {
    cc_http_cancel_all(this);
    for (auto& [id, request] : pending_)
      if (auto r = request.lock()) r->Finish({}, "cancelled");
  }

  std::shared_ptr<HttpRequest> Get(const std::string& url) override {
    auto request = std::make_shared<FetchRequest>();
    const int id = ++lastId_;
    // Filed before the call below, so that an answer finds its id already in the map.
    pending_.emplace(id, request);
    cc_http_get(this, id, url.data(), static_cast<int>(url.size()), static_cast<int>(options_.totalTimeout.count()),
                static_cast<int>(options_.maxResponseBytes));
    return request;
  }

  // Called by fetch.js once per request; a request its caller dropped is forgotten.
  void Done(int id, std::string_view text, std::string_view error) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    // The views point at memory owned by whoever called cc_http_done, so the request gets its own
    // copies.
    if (auto r = it->second.lock()) r->Finish(std::string(text), std::string(error));
    pending_.erase(it);
  }

 private:
  FetchHttpOptions options_;
  std::unordered_map<int, std::weak_ptr<FetchRequest>> pending_;
  int lastId_ = 0;
};

std::unique_ptr<HttpClient> MakeFetchHttpClient(FetchHttpOptions options) { return std::make_unique<FetchHttpClient>(options); }

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void cc_http_done(engine::FetchHttpClient* client, int id, const char* text, int textLength,
                                                  const char* error, int errorLength) {
  client->Done(id, {text, static_cast<size_t>(textLength)}, {error, static_cast<size_t>(errorLength)});
}
