#pragma once
// The shop over the main screen: a skin page (one ShopGroupItem per skin) and a coin
// page paying gold for a video, chosen by two tabs.
#include <array>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/tasks/TaskRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/ui/screens/TabItem.h"
#include "game/ui/views/UIBase.h"

enum class TagState : int32_t { Tag1 = 0, Tag2 = 1 };

class ShopGroupItem;

class TagItem : public TabItem {
 public:
  engine::Ref<engine::Transform> transform;
  TagState tagState = TagState::Tag1;
  engine::Ref<engine::Button> btnTag;

  void Init(engine::Transform* tab, TagState state);
  void SetTagState(TagState tag);
};

// The skin page.
class GroupInfo {
 public:
  engine::Ref<engine::Transform> transform;
  engine::Ref<engine::Transform> content;
  std::vector<engine::Ref<ShopGroupItem>> listItem;

  void Init(engine::Transform* page);
  void OnRefresh();
};

// The coin page: gold for a video, as often as the player likes.
class CoinBox {
 public:
  engine::Ref<engine::Transform> transform;
  engine::Ref<engine::Label> lblGold;
  engine::Ref<engine::Button> btnFree;

  void Init(engine::Transform* page);
  void OnRefresh();
};

class Shop : public UIBase {
 public:
  static constexpr float kCloseTime = 0.75f;  // length of "ShopClose" / "ShopCoinClose"

  std::array<TagItem, 2> tagItems;
  static constexpr std::array<TagState, 2> tagStates = {TagState::Tag1, TagState::Tag2};
  engine::Ref<engine::Button> btnClose;
  GroupInfo groupInfo;
  CoinBox coinBox;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::UiImage> picCloseMask;
  TagState curTag = TagState::Tag1;

  void InitView() override;
  // values: [0] the TagState to show.
  void Open(const ViewValues& values) override;
  void Close(float time) override;
  void OnShopTagStateChange(TagState tag, bool isOpen);
};
