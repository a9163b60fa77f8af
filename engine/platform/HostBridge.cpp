/*
 * Holds the one host that game code reaches for analytics and vibration, starting with one that
 * only writes debug lines. Host and InstallHost share an owned pointer; installing destroys the
 * previous host, so references from Host end there.
 */
#include "engine/platform/HostBridge.h"

#include "engine/base/RunWide.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Stands in until the desktop host is installed: everything goes to the debug log.
class LogHost final : public HostBridge {
 public:
  void LogEvent(const std::string& key) override { log::Debug("analytics {}", key); }
  void LogEvent(const std::string& key, const std::string& value) override { log::Debug("analytics {} {}", key, value); }
  void Vibrate(int64_t milliseconds) override { log::Debug("vibrate {} ms", milliseconds); }
};

std::unique_ptr<HostBridge>& Installed() {
  static std::unique_ptr<HostBridge> host = std::make_unique<LogHost>();
  [[maybe_unused]] static const bool enrolled = EnrolReset([] { InstallHost(nullptr); });
  return host;
}

}  // namespace

HostBridge& Host() { return *Installed(); }

void InstallHost(std::unique_ptr<HostBridge> host) {
  // The pointer is never left null, which is what lets Host dereference it unchecked.
  Installed() = host ? std::move(host) : std::make_unique<LogHost>();
}

}  // namespace engine
