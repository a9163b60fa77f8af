/*
 * Holds what sets walls, backgrounds, coins and ice apart from the base element. Each collects its
 * sprites in Init and takes its tint from fixed positions in the colour list, leaving the sprites
 * as they are when the list is too short. Coins and ice also have a contact rule: they hide
 * themselves, then give their feedback, and a coin first credits its worth to the current level.
 */
#include "game/gameplay/Elements.h"

#include "engine/render/ParticleSystem.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/data/ActorDataModule.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/services/PoolManager.h"
#include "game/services/SoundManager.h"


void Element_BackGround::Init() {
  ElementBase::Init();
  CollectBelow(gameObject(), "Wall_L", leftWall);
  CollectBelow(gameObject(), "Wall_R", rightWall);
  CollectBelow(gameObject(), "Decorated", bgBefore);
  CollectBelow(gameObject(), "Floor", floor);
}

void Element_BackGround::ChangeColor(std::span<const std::string_view> colors) {
  // The three colours are applied together or not at all; the floor shares the third with the
  // decoration.
  if (colors.size() < 3) return;
  Tint(leftWall, colors[0]);
  Tint(rightWall, colors[1]);
  Tint(bgBefore, colors[2]);
  Tint(floor, colors[2]);
}

void Element_Wall::Init() {
  ElementBase::Init();
  CollectSprites(gameObject(), wallArray);
}

void Element_Wall::ChangeColor(std::span<const std::string_view> colors) {
  if (!colors.empty()) Tint(wallArray, colors[0]);
}

void Element_Gold::Init() {
  ElementBase::Init();
  CollectSprites(gameObject(), goldArray);
}

void Element_Gold::ChangeColor(std::span<const std::string_view> colors) {
  if (!colors.empty()) Tint(goldArray, colors[0]);
}

// Unlike the base element, a coin stays a trigger when the player dies instead of becoming solid.
void Element_Gold::OnPlayerDie() { SetCollider(true); }

void Element_Gold::OnPlayerRestart() { SetCollider(true); }

void Element_Gold::OnTriggerGold() {
  double amount = 1;
  if (const ActorDataItem* skin = PlayerInfo::getInstance().CurrActor()) {
    auto it = skin->DicAttribute.find(AttributeType::Gold);
    if (it != skin->DicAttribute.end()) amount = it->second + 1;
  }
  // A run of Perfect taps raises a coin's worth while it lasts.
  if (LevelDataBase* level = MapControl::Instance().GetCurrLevelData())
    level->OnTriggerGold(amount * level->Tally().CoinMultiplier());
  // OnPlayerRestart does not make the coin active again; Init does.
  SetActive(false);
  EventManager::Call(EventNames::OnTriggerGold);
  SoundManager::getInstance().PlaySound(SoundName::TriggerGold, false);
  SoundManager::getInstance().Vibrate(SoundManager::Haptic::Light);
}

void Element_Ice::Init() {
  ElementBase::Init();
  CollectSprites(gameObject(), iceArray);
}

void Element_Ice::ChangeColor(std::span<const std::string_view> colors) {
  if (colors.empty()) return;
  // Kept as a member because OnTriggerIce gives the burst of particles the same colour.
  color = GameTool::HexToColor(colors[0]);
  for (auto& s : iceArray)
    if (s) s->SetColor(color);
}

void Element_Ice::OnTriggerIce() {
  SetActive(false);
  SoundManager::getInstance().PlaySound(SoundName::TriggerIce, false);
  // The effect is only decoration: if it cannot be spawned the error is logged and the ice still
  // counts as touched.
  try {
    if (auto* effect = PoolManager::Spawn<engine::ParticleSystem>("EffectTriggerIce", GameConfig::EffectPath,
                                                                  transform().position()))
      effect->SetStartColor(color);
  } catch (const std::exception& e) {
    engine::log::Error("{}", e.what());
  }
}
