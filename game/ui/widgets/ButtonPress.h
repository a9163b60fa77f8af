#pragma once
// A pressed look for a button: the Press sprite and a small drop while held.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/base/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "game/core/MonoBase.h"

struct ButtonState {
  float offPos = 2;  // canvas units the button drops while held
  std::shared_ptr<engine::Sprite> Normal;
  std::shared_ptr<engine::Sprite> Press;
};

class ButtonPress : public MonoBase, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  ButtonState buttonState;

  engine::Button* Btn();
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 private:
  void Apply(const std::shared_ptr<engine::Sprite>& sprite, float dy);
  engine::Ref<engine::Button> button;
};
