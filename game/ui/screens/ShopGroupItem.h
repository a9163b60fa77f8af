#pragma once
// One skin cell of the shop: name, picture, price, and the equip / gold / video
// buttons, or for a skin earned by play what earns it. The picture is the skin itself,
// dimmed while it is locked (the lock a badge on it); the picked cell plays the skin's
// frames in flight. Unlocking plays the lock's "Unlock" animation, then highlights the
// cell.
#include <any>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/ui/widgets/SequenceFrame.h"
#include "game/ui/screens/ScreenHost.h"
#include "game/ui/views/UIBase.h"

class ShopGroupItem : public UIBase {
 public:
  static constexpr engine::Color kLockedTint{0.5f, 0.5f, 0.56f, 0.85f};

  engine::Ref<engine::Label> lblName;
  engine::Ref<engine::Label> lblDes;
  engine::Ref<engine::UiImage> picIcon;
  engine::Ref<SequenceFrame> sequenceFrame;  // on picIcon's object: the frames of the picked skin
  engine::Ref<engine::GameObject> objEquipTip;
  engine::Ref<engine::GameObject> objSelect;
  engine::Ref<engine::GameObject> objLockTip;
  engine::Ref<engine::Button> btnEquip, btnVideo, btnGold, btnSelect;
  engine::Ref<engine::Label> lblGold;
  engine::Ref<engine::GameObject> btnEquiped;
  engine::Ref<engine::GameObject> objMilestone;  // a skin earned by play: its condition
  engine::Ref<engine::Label> lblMilestone;
  // On objLockTip: the unlock is its animation state "Unlock", not a frame sequence.
  engine::Ref<engine::Animator> unlockTween;

  ScreenSkin actorData;

  // A new cell from the item template under parent; nullptr (logged) when the template
  // is missing or broken.
  static ShopGroupItem* Create(engine::Transform& parent);

  void InitView() override;
  void OnActive() override;
  void OnDisActive() override;
  void RefreshItem(const ScreenSkin& skin, bool isNormalSelect);
  bool IsSelect() const { return isSelect; }
  void SetIsSelect(bool value);
  void OnSelectChange(const std::any& id);
  void OnActorEquip(const std::any&);
  void Unlock();

 private:
  void Select() const;
  void ShowPicture();
  bool isSelect = false;
};
