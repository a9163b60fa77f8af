/*
 * Readies a pooled segment for use and passes the ball's death and revive on to its elements. Init
 * stores the ids, restores the normal pace, then initialises and recolours the elements one by
 * one. SetChangeColor picks the colours by the element's kind, and for cannons by their type as
 * well.
 */
#include "game/gameplay/MapItem.h"

#include <array>

#include "engine/anim/Animator.h"
#include "game/data/ColorGroupDataModule.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/ElementBase.h"

void MapItem::Init(const ColorGroupDataItem* colorGroupData, int group, int level) {
  groupId = group;
  levelId = level;
  // A reused segment may still carry the pace and pass count of its last use.
  SetOvertime(0, 1);
  for (auto& element : listElement) {
    if (!element) continue;
    element->Init(group, level);
    SetChangeColor(*element, colorGroupData);
  }
}

void MapItem::SetOvertime(int passes, float speed) {
  overtime = passes;
  pace = speed;
  std::vector<engine::Animator*> animators;
  gameObject().GetComponentsInChildren(animators);
  for (engine::Animator* a : animators) a->speed = speed;
}

void MapItem::SetChangeColor(ElementBase& element, const ColorGroupDataItem* colorGroupData) {
  // Without a colour group the element is left with the colours it has.
  if (!colorGroupData) return;
  const ColorGroup_Item& c = colorGroupData->DataTemp();
  auto apply = [&element](const auto&... colors) {
    // The span handed on views this local array, so ChangeColor must not keep it after returning.
    const std::array<std::string_view, sizeof...(colors)> list{colors...};
    element.ChangeColor(list);
  };
  switch (element.elementType) {
    case ElementType::BackGround: apply(c.LeftWallColor(), c.RightWallColor(), c.BgBeforeColor()); break;
    case ElementType::Wall: apply(c.BoxColor()); break;
    case ElementType::Gold: apply(c.GoldColor()); break;
    case ElementType::Ice: apply(c.IceColor()); break;
    case ElementType::EndTrigger: break;
    case ElementType::Cannon: {
      auto* cannon = dynamic_cast<Element_Cannon_Base*>(&element);
      // An element marked Cannon that is not an Element_Cannon_Base takes the fixed cannon's
      // colour.
      switch (cannon ? cannon->cannonType : CannonType::Fixed) {
        case CannonType::Fixed: apply(c.CannonFixed()); break;
        case CannonType::Rotation: apply(c.CannonRotation()); break;
        case CannonType::Moblile: apply(c.CannonMobile(), c.TrackColor()); break;
        case CannonType::FixedAuto: apply(c.CannonAuto()); break;
      }
      break;
    }
  }
}

void MapItem::OnPlayerDie() {
  for (auto& element : listElement)
    if (element) element->OnPlayerDie();
}

void MapItem::OnPlayerRestart() {
  for (auto& element : listElement)
    if (element) element->OnPlayerRestart();
}
