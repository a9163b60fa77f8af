/*
 * Gives map elements their shared life cycle and the helpers that find and tint their sprites.
 * Init makes an element active with its colliders as triggers; a player's death turns the triggers
 * off and a restart turns them on again. Derived elements collect their sprites in Init, so
 * ChangeColor has renderers to tint only after that.
 */
#include "game/gameplay/ElementBase.h"

#include "engine/render/SpriteRenderer.h"
#include "game/core/GameTool.h"

std::string ElementBase::GetName() const { return gameObject().name(); }

void ElementBase::Init() {
  SetCollider(true);
  SetActive(true);
}

void ElementBase::Init(int group, int level) {
  // The ids are stored first, so an override of the virtual Init() can already read them.
  groupId = group;
  levelId = level;
  Init();
}

void ElementBase::OnPlayerDie() { SetCollider(false); }

void ElementBase::OnPlayerRestart() { SetCollider(true); }

void ElementBase::SetCollider(bool isTrue) {
  for (auto& collider : listCollider)
    if (collider) collider->isTrigger = isTrue;
}

void ElementBase::SetActive(bool isActive) { gameObject().SetActive(isActive); }

void ElementBase::CollectSprites(const engine::GameObject& root, std::vector<engine::Ref<engine::SpriteRenderer>>& out) {
  out.clear();
  // Kept between calls: every segment handed out by the pool collects its sprites again.
  static std::vector<engine::SpriteRenderer*> found;
  // The buffer is shared by all elements and holds raw pointers from the previous call, so it must
  // be emptied before use.
  found.clear();
  root.GetComponentsInChildren(found, true);
  out.assign(found.begin(), found.end());
}

void ElementBase::Tint(const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites, std::string_view hex) {
  const engine::Color color = GameTool::HexToColor(hex);
  for (auto& s : sprites)
    if (s) s->SetColor(color);
}

void ElementBase::CollectBelow(const engine::GameObject& element, std::string_view child,
                               std::vector<engine::Ref<engine::SpriteRenderer>>& out) {
  out.clear();
  for (const auto& c : element.children())
    if (c->name() == child) {
      CollectSprites(*c, out);
      return;
    }
}
