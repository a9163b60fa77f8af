#include "game/ui/screens/VideoButton.h"

#include "engine/scene/GameObject.h"
#include "game/ui/screens/ScreenHost.h"

// Readiness can change at any time (a network loads a video); only a change is applied.
void VideoButton::Refresh() {
  const int ready = ScreenHost::Current().IsVideoReady() ? 1 : 0;
  if (ready == shownReady) return;
  shownReady = ready;
  if (!looked) {
    looked = true;
    group = gameObject().GetComponent<engine::CanvasGroup>();
    if (engine::Transform* t = transform().Find("NoVideo")) mark = &t->gameObject();
  }
  if (group) group->alpha = ready ? 1 : unavailableAlpha;
  if (mark) mark->SetActive(!ready);
}
