#pragma once
// Start-up registration of the drawing module: asset loaders and template components.
// Both may be called more than once.
namespace engine {

class ComponentRegistry;

// ".png" and ".shape.json" files load as Sprite assets (the texture is sprite->texture()).
void RegisterRenderAssetLoaders();
// SpriteRenderer, Camera and ParticleSystem with their template fields.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
