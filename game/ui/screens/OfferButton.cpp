#include "game/ui/screens/OfferButton.h"

#include "engine/scene/GameObject.h"
#include "game/ui/screens/ScreenHost.h"

// Readiness can change at any time (a network loads a video, a reward pays gold); only
// a change is applied.
void OfferButton::Refresh() {
  const int ready = Available() ? 1 : 0;
  if (ready == shownReady) return;
  shownReady = ready;
  if (!looked) {
    looked = true;
    group = gameObject().GetComponent<engine::CanvasGroup>();
    if (engine::Transform* t = transform().Find(badgeName_)) badge = &t->gameObject();
  }
  if (group) group->alpha = ready ? 1 : unavailableAlpha;
  if (badge) badge->SetActive(!ready);
}

bool VideoButton::Available() const { return ScreenHost::Current().IsVideoReady(); }

bool GoldButton::Available() const {
  const double gold = ScreenHost::Current().Gold();
  return strictly ? gold > price : gold >= price;
}
