/*
 * Resets run-wide state before installing codecs and registering components, so the reset cannot
 * undo them.
 */
#include "support/FreshRun.h"

#include "engine/base/RunWide.h"
#include "engine/hosts/desktop/DesktopPlatform.h"
#include "game/app/GameSetup.h"
#include "game/dev/DevRegistration.h"

void StartFreshRun() {
  engine::ResetRunWide();
  engine::InstallDesktopCodecs();
  RegisterAllComponents({RegisterDevComponents});
}
