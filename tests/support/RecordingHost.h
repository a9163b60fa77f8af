#pragma once
// A host that records every analytics point and vibration instead of sending them.
// Install() puts a fresh one in place for the rest of the test (the run-wide reset
// puts the default host back).
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"

class RecordingHost final : public engine::HostBridge {
 public:
  struct Point {
    std::string key;
    std::optional<std::string> value;  // nullopt: the one-argument form
    bool operator==(const Point&) const = default;
  };

  static RecordingHost& Install() {
    auto host = std::make_unique<RecordingHost>();
    RecordingHost& installed = *host;
    engine::InstallHost(std::move(host));
    return installed;
  }

  void LogEvent(const std::string& key) override { Record({key, std::nullopt}); }
  void LogEvent(const std::string& key, const std::string& value) override { Record({key, value}); }
  void Vibrate(int64_t milliseconds) override { vibrations.push_back(milliseconds); }

  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const Point& p : points) keys.push_back(p.key);
    return keys;
  }

  std::vector<Point> points;
  std::vector<int64_t> vibrations;  // milliseconds, in order
  bool fail = false;                // analytics calls throw, as a host without the method does

 private:
  void Record(Point point) {
    if (fail) throw std::runtime_error("host has no analytics method");
    points.push_back(std::move(point));
  }
};

// Prints a point as key or key=value in failure messages.
inline void PrintTo(const RecordingHost::Point& p, std::ostream* os) {
  *os << p.key;
  if (p.value) *os << '=' << *p.value;
}
