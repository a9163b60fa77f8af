#pragma once
// The libcurl client: one worker thread runs the transfers one after another; the
// main thread only polls the returned requests.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"

namespace engine {

struct CurlHttpOptions {
  std::chrono::milliseconds totalTimeout{10'000};
  std::chrono::milliseconds connectTimeout{5'000};
  size_t maxResponseBytes = 64 * 1024;  // larger answers are cut off and reported as errors
  std::string library = "libcurl.so.4";  // loaded by the first request
  std::string userAgent;                 // empty: none is sent
};

// libcurl is loaded by the first request; when it cannot be, every request fails
// saying so. Certificates are verified against the system CA bundle; only http and
// https are allowed, redirects only to https. Destroying the client cancels what is
// queued, aborts the running transfer and joins the worker; cancelled requests
// complete with an error.
std::unique_ptr<HttpClient> MakeCurlHttpClient(CurlHttpOptions options = {});

}  // namespace engine
