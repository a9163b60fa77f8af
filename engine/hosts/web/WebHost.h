#pragma once
// The browser's host services: vibration through navigator.vibrate (phones that have
// it, after the first gesture), and analytics points sent as a beacon (one JSON object
// a point, {"t":<Unix seconds>,"key":...,"value":...}) to the URL set at build time, or
// written to the console's debug level when there is none.
#include <string>

#include "engine/platform/HostBridge.h"

namespace engine {

class WebHost final : public HostBridge {
 public:
  explicit WebHost(std::string beaconUrl = {}) : beaconUrl_(std::move(beaconUrl)) {}

  void LogEvent(const std::string& key) override { Send(key, nullptr); }
  void LogEvent(const std::string& key, const std::string& value) override { Send(key, &value); }
  void Vibrate(int64_t milliseconds) override;
  int vibrations() const { return vibrations_; }  // calls the browser carried out

 private:
  void Send(const std::string& key, const std::string* value);

  std::string beaconUrl_;
  int vibrations_ = 0;
};

}  // namespace engine
