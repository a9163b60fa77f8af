#pragma once
// Base of every obstacle, pickup and cannon of a map segment.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/base/Object.h"
#include "game/core/MonoBase.h"
#include "game/gameplay/IElement.h"

namespace engine {
class SpriteRenderer;
}

enum class ElementType : int32_t { BackGround = 0, Wall = 1, Cannon = 2, Gold = 3, Ice = 4, EndTrigger = 5 };

class ElementBase : public MonoBase, public IElement {
 public:
  // Template field "ElementType": picks the colours and the contact rule.
  ElementType elementType = ElementType::BackGround;
  std::vector<engine::Ref<engine::Collider>> listCollider;
  int groupId = 0;
  int levelId = 0;

  std::string GetName() const override;
  void Init() override;
  void Init(int groupId, int levelId) override;
  virtual void OnPlayerDie();
  virtual void OnPlayerRestart();
  void ChangeColor(std::span<const std::string_view> colors) override = 0;
  virtual void SetCollider(bool isTrue);
  void SetActive(bool isActive);

 protected:
  // The sprite renderers of `root` and its descendants, active or not.
  static void CollectSprites(const engine::GameObject& root, std::vector<engine::Ref<engine::SpriteRenderer>>& out);
  // The same below the direct child named `child`; empty when there is no such child.
  static void CollectBelow(const engine::GameObject& element, std::string_view child,
                           std::vector<engine::Ref<engine::SpriteRenderer>>& out);
  static void Tint(const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites, std::string_view hex);
};
