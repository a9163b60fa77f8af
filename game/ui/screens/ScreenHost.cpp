/*
 * Holds the one ScreenHost that Current returns, made on first use. Install swaps it, putting a
 * default host in place of null, so Current can dereference without a check.
 */
#include "game/ui/screens/ScreenHost.h"

#include "engine/base/RunWide.h"
#include "game/ui/popups/PopupBoxManager.h"

namespace {

std::unique_ptr<ScreenHost>& Installed() {
  static std::unique_ptr<ScreenHost> host = std::make_unique<ScreenHost>();
  // Static, so the reset is enrolled only once.
  [[maybe_unused]] static const bool enrolled = engine::EnrolReset([] { ScreenHost::Install(nullptr); });
  return host;
}

}  // namespace

ScreenHost& ScreenHost::Current() { return *Installed(); }

void ScreenHost::Install(std::unique_ptr<ScreenHost> host) {
  Installed() = host ? std::move(host) : std::make_unique<ScreenHost>();
}

void ScreenHost::ShowTip(const std::string& text) { PopupBoxManager::ShowTip(text); }
