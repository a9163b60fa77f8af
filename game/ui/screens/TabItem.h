#pragma once
// What the main screen's bottom tabs and the shop's tabs share: each tab has a normal
// look, shown while another tab is picked, and a selected look, shown while it is;
// both are children of the tab.
#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

class TabItem {
 public:
  engine::Ref<engine::GameObject> groupNormal;
  engine::Ref<engine::GameObject> groupSelect;

 protected:
  // Finds the two looks under `tab` (either may be missing: that look is left alone).
  void FindLooks(engine::Transform* tab, const char* normalPath, const char* selectPath);
  void ShowLooks(bool picked) const;
};
