#include "engine/net/curl/CurlHttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

#include <fmt/format.h>

namespace engine {
namespace {

const std::string& Empty() {
  static const std::string empty;
  return empty;
}

// The worker writes text_ and error_, then sets done_ with release order; the main
// thread reads them only after seeing done_ with acquire order.
class CurlRequest final : public HttpRequest {
 public:
  explicit CurlRequest(std::string url) : url_(std::move(url)) {}

  bool isDone() const override { return done_.load(std::memory_order_acquire); }
  const std::string& error() const override { return isDone() ? error_ : Empty(); }
  const std::string& text() const override { return isDone() ? text_ : Empty(); }

  const std::string& url() const { return url_; }
  void Finish(std::string text, std::string error) {
    text_ = std::move(text);
    error_ = std::move(error);
    done_.store(true, std::memory_order_release);
  }

 private:
  const std::string url_;
  std::string text_;
  std::string error_;
  std::atomic<bool> done_{false};
};

struct Sink {
  std::string body;
  size_t cap = 0;
  bool overflow = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->body.size() + n > sink->cap) {
    sink->overflow = true;
    return 0;  // makes curl abort with CURLE_WRITE_ERROR
  }
  sink->body.append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;  // non-zero aborts
}

// libcurl is opened by the first request rather than linked: with what it links (TLS,
// Kerberos, LDAP, SSH: some thirty libraries) it made every start load for about 10 ms,
// and most runs make no request at all.
struct Curl {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_easy_reset) easyReset = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
};

// Fills `curl` from `library` (kept loaded for the rest of the run); false with `error`
// saying why when it cannot be.
bool OpenCurl(const std::string& library, Curl& curl, std::string& error) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = fmt::format("cannot load {}: {}", library, why ? why : "unknown error");
    return false;
  }
  bool complete = true;
  const auto take = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
    if (!function) complete = false;
  };
  take(curl.globalInit, "curl_global_init");
  take(curl.easyInit, "curl_easy_init");
  take(curl.easyCleanup, "curl_easy_cleanup");
  take(curl.easyReset, "curl_easy_reset");
  take(curl.easySetopt, "curl_easy_setopt");
  take(curl.easyPerform, "curl_easy_perform");
  take(curl.easyGetinfo, "curl_easy_getinfo");
  take(curl.easyStrerror, "curl_easy_strerror");
  if (!complete) {
    error = fmt::format("{} is not a usable libcurl", library);
    return false;
  }
  static std::once_flag once;
  std::call_once(once, [&curl] { curl.globalInit(CURL_GLOBAL_DEFAULT); });
  return true;
}

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(CurlHttpOptions options) : options_(options) {}

  ~CurlHttpClient() override {
    if (!worker_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }

  std::shared_ptr<HttpRequest> Get(const std::string& url) override {
    auto request = std::make_shared<CurlRequest>(url);
    // Started on first use, so a run that never asks starts no thread and loads no libcurl.
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(request);
    }
    wake_.notify_one();
    return request;
  }

 private:
  void Run() {
    std::string failure;
    CURL* easy = nullptr;  // one handle, so connections are reused
    if (OpenCurl(options_.library, curl_, failure)) {
      easy = curl_.easyInit();
      if (easy == nullptr) failure = "cannot start an HTTP transfer";
    }
    for (;;) {
      std::shared_ptr<CurlRequest> request;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        request = std::move(queue_.front());
        queue_.pop_front();
      }
      if (easy == nullptr) {
        request->Finish({}, failure);
      } else {
        Transfer(easy, *request);
      }
    }
    std::lock_guard lock(mutex_);
    for (auto& request : queue_) request->Finish({}, "cancelled");
    queue_.clear();
    if (easy != nullptr) curl_.easyCleanup(easy);
  }

  void Transfer(CURL* easy, CurlRequest& request) {
    Sink sink;
    sink.cap = options_.maxResponseBytes;
    char curlError[CURL_ERROR_SIZE] = {};
    curl_.easyReset(easy);
    curl_.easySetopt(easy, CURLOPT_URL, request.url().c_str());
    curl_.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_.easySetopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_.easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_.easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
    curl_.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
    curl_.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxResponseBytes));
    curl_.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
    if (!options_.userAgent.empty()) curl_.easySetopt(easy, CURLOPT_USERAGENT, options_.userAgent.c_str());
    curl_.easySetopt(easy, CURLOPT_ERRORBUFFER, curlError);
    curl_.easySetopt(easy, CURLOPT_WRITEFUNCTION, OnData);
    curl_.easySetopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_.easySetopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_.easySetopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_.easySetopt(easy, CURLOPT_XFERINFODATA, &stopping_);

    const CURLcode rc = curl_.easyPerform(easy);
    long status = 0;
    curl_.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_.easySetopt(easy, CURLOPT_ERRORBUFFER, nullptr);  // curlError dies with this frame

    if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
      request.Finish({}, fmt::format("response larger than {} bytes", options_.maxResponseBytes));
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
      request.Finish({}, "cancelled");
    } else if (rc != CURLE_OK) {
      request.Finish({}, curlError[0] != '\0' ? fmt::format("{}: {}", curl_.easyStrerror(rc), curlError)
                                              : std::string(curl_.easyStrerror(rc)));
    } else if (status < 200 || status > 299) {
      request.Finish({}, fmt::format("HTTP status {}", status));
    } else {
      request.Finish(std::move(sink.body), {});
    }
  }

  const CurlHttpOptions options_;
  Curl curl_;  // the worker's: loaded when it starts
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<CurlRequest>> queue_;
  // Written under mutex_ but also read by the progress callback without it.
  std::atomic<bool> stopping_{false};
  std::thread worker_;  // last: starts after everything it uses exists
};

}  // namespace

std::unique_ptr<HttpClient> MakeCurlHttpClient(CurlHttpOptions options) {
  return std::make_unique<CurlHttpClient>(options);
}

}  // namespace engine
