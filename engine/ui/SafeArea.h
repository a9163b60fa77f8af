#pragma once
// Fills its parent less the screen's safe-area margins (a notch, rounded corners, the
// system's bars: Screen::safeInsets), so what is anchored to its edges stays seen and
// pressable. Put it on a full-screen object under a canvas; it follows changes of
// the margins and of the canvas scale.
#include "engine/render/Screen.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class SafeArea final : public Behaviour {
 public:
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();

  Screen::Insets applied_{-1, -1, -1, -1};
  float appliedScale_ = -1;
};

}  // namespace engine
