#pragma once
#include "engine/scene/ComponentRegistry.h"

// PoolItem, AutoDeSpawn and SpritePackerTools (with SpriteAsset) for templates.
void RegisterServicesComponents(engine::ComponentRegistry& registry);
