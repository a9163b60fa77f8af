#pragma once
// Shows the player's gold on the label of its object while the object is shown, kept up
// to date as gold changes (the shop's header, where a free-gold video pays).
#include <any>

#include "engine/ui/Label.h"
#include "game/core/MonoBase.h"

class GoldText : public MonoBase {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ITEM_NUM_CHANGE(const std::any& value);
  void Refresh();

  engine::Ref<engine::Label> label;
};
