#pragma once

namespace engine {
class ComponentRegistry;
}

// PoolItem, AutoDeSpawn and SpritePackerTools (with SpriteAsset) for templates.
void RegisterServicesComponents(engine::ComponentRegistry& registry);
