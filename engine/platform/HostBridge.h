#pragma once
// What the game asks of the device it runs on, beyond drawing and sound: analytics
// points and vibration. Desktop hosts append analytics as JSON lines and rumble a
// game controller; tests install a recording host.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  // The two forms of an analytics point. Throwing reports a failed host call.
  virtual void LogEvent(const std::string& key) = 0;
  virtual void LogEvent(const std::string& key, const std::string& value) = 0;
  virtual void Vibrate(int64_t milliseconds) = 0;
};

HostBridge& Host();
void InstallHost(std::unique_ptr<HostBridge> host);  // nullptr restores the default (logs only)

}  // namespace engine
