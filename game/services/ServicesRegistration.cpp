#include "game/services/ServicesRegistration.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/services/AutoDeSpawn.h"
#include "game/services/PoolItem.h"
#include "game/services/SpritePackerTools.h"

void RegisterServicesComponents(engine::ComponentRegistry& registry) {
  registry.Add<PoolItem>("PoolItem").Field("key", &PoolItem::key);
  registry.Add<AutoDeSpawn>("AutoDeSpawn").Field("time", &AutoDeSpawn::time);
  registry.Struct<SpriteAsset>("SpriteAsset").Field("name", &SpriteAsset::name).Field("asset", &SpriteAsset::asset);
  // Materials are per-renderer values in the engine, not assets, so ListMaterial is
  // filled in code only.
  registry.Add<SpritePackerTools>("SpritePackerTools").Field("ListSprite", &SpritePackerTools::ListSprite);
}
