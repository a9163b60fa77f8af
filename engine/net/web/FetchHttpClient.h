#pragma once
// The browser's HTTP client: each Get is one fetch() with an abort timer, answered on
// the main thread when the browser resolves it, so no thread is involved. The server
// must allow the page's origin (CORS); a refusal reads as a network failure.
#include <chrono>
#include <cstddef>
#include <memory>

#include "engine/net/HttpClient.h"

namespace engine {

struct FetchHttpOptions {
  std::chrono::milliseconds totalTimeout{10'000};
  size_t maxResponseBytes = 64 * 1024;  // larger answers are cut off and reported as errors
};

// Only http and https URLs are fetched, redirects only to https. Destroying the client
// aborts its transfers; their requests complete with "cancelled".
std::unique_ptr<HttpClient> MakeFetchHttpClient(FetchHttpOptions options = {});

}  // namespace engine
