#include "engine/hosts/web/WebHost.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

// platform.js
extern "C" {
int cc_host_vibrate(int milliseconds);
int cc_host_beacon(const char* url, const char* body);
}

namespace engine {

void WebHost::Vibrate(int64_t milliseconds) {
  // Browsers refuse patterns much longer than ten seconds anyway.
  const auto ms = static_cast<int>(std::clamp<int64_t>(milliseconds, 0, 10'000));
  if (ms > 0 && cc_host_vibrate(ms)) ++vibrations_;
}

void WebHost::Send(const std::string& key, const std::string* value) {
  nlohmann::json point{{"t", (SystemClock().UtcNow().ticks - kUnixEpochTicks) / kTicksPerSecond}, {"key", key}};
  if (value) point["value"] = *value;
  // Invalid UTF-8 from a caller becomes U+FFFD rather than an exception.
  const std::string body = point.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (beaconUrl_.empty()) {
    log::Debug("analytics {}", body);
  } else if (!cc_host_beacon(beaconUrl_.c_str(), body.c_str())) {
    log::Debug("analytics: the browser refused the beacon {}", body);  // a full queue; the point is dropped
  }
}

}  // namespace engine
