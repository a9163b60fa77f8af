#include "game/gameplay/HitEffect.h"

#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/data/ColorGroupDataModule.h"
#include "game/gameplay/ElementBase.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/PlayerControl.h"
#include "game/ui/widgets/SequenceFrame.h"
#include "game/services/PoolManager.h"

void HitEffect::Show() {
  if (LevelDataBase* level = MapControl::Instance().GetCurrLevelData())
    if (const ColorGroupDataItem* group = level->ColorGroup(); group && sprite)
      sprite->SetColor(GameTool::HexToColor(group->DataTemp().CannonFixed()));
  gameObject().SetActive(true);
  // Set once: each entry into a cannon replays the flash without a new callback.
  if (SequenceFrame && !SequenceFrame->onComplete)
    SequenceFrame->onComplete = [self = engine::Ref<HitEffect>(this)] {
      if (self) self->OnDes();
    };
}

HitEffect* HitEffect::Show(const ElementBase& element) {
  HitEffect* effect = nullptr;
  try {
    effect = PoolManager::Spawn<HitEffect>(TemplateName, GameConfig::EffectPath, {});
  } catch (const std::exception& e) {
    engine::log::Error("{}", e.what());
  }
  if (!effect) return nullptr;
  effect->Show();
  if (element.elementType == ElementType::BackGround) {
    engine::Transform& ball = PlayerControl::Instance().transform();
    const engine::Vec3 at = ball.position();
    effect->transform().SetRotation(at.x > 0 ? 90.0f : -90.0f);
    effect->transform().SetPosition(at);
  }
  return effect;
}

// A pooled copy (a frame death's flash) goes back to the pool, which hides it; a
// cannon's own flash is only hidden.
void HitEffect::OnDes() {
  PoolManager::Despawn(gameObject());
  gameObject().SetActive(false);
}
