#pragma once
// The desktop host: vibration rumbles the first connected game controller (or logs
// when there is none); analytics points are appended to a JSON-lines file.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/platform/HostBridge.h"
#include "engine/hosts/desktop/JsonLinesAnalytics.h"

struct _SDL_GameController;

namespace engine {

class DesktopHost : public HostBridge {
 public:
  explicit DesktopHost(std::filesystem::path analyticsFile);
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  void LogEvent(const std::string& key) override;
  void LogEvent(const std::string& key, const std::string& value) override;
  void Vibrate(int64_t milliseconds) override;
  bool HasController() { return Controller() != nullptr; }
  const JsonLinesAnalytics& analytics() const { return analytics_; }

 private:
  // The controller to rumble, opened on first need and dropped when unplugged.
  _SDL_GameController* Controller();

  JsonLinesAnalytics analytics_;
  bool controllers_ = false;  // SDL's controller subsystem started
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
