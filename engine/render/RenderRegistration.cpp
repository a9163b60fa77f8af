/*
 * Ties names found in data to code: file suffixes to the decoders that build sprites, and
 * component names to the accessors of their fields. Both functions hand callbacks or member
 * pointers to Assets or to the registry passed in, and keep no state of their own. An entry made
 * with Property reads and writes through a getter and a setter, while one made with Field names a
 * data member and has no setter to run.
 */
#include "engine/render/RenderRegistration.h"

#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Both loaders follow one contract: return a sprite or throw AssetError, so a null asset never
// leaves them. Their second argument is unnamed because neither uses it.
void RegisterRenderAssetLoaders() {
  Assets::RegisterLoader(".png", [](const std::filesystem::path& file, const std::string&) -> std::shared_ptr<Asset> {
    std::string why;
    auto sprite = DecodePngSprite(file.string(), why);
    // A null sprite marks failure; the string passed to the decoder becomes the error's message.
    if (!sprite) throw AssetError(why);
    return sprite;
  });
  // The key holds two dots: std::filesystem's extension() gives just ".json" for
  // "star.shape.json", so a lookup by that alone would not match it.
  Assets::RegisterLoader(".shape.json", [](const std::filesystem::path& file, const std::string&) -> std::shared_ptr<Asset> {
    std::string why;
    auto sprite = DecodeShapeSprite(file.string(), why);
    if (!sprite) throw AssetError(why);
    return sprite;
  });
}

// The quoted names are separate from the C++ ones: renaming a member needs no change to them, but
// changing a string breaks data that uses the old name.
void RegisterRenderComponents(ComponentRegistry& registry) {
  using SpritePtr = std::shared_ptr<Sprite>;
  // The getters return by value, so a caller holds its own shared_ptr and not a reference into the
  // renderer. The setter moves its by-value pointer on, which saves a reference count update.
  registry.Add<SpriteRenderer>("SpriteRenderer")
      .Property<SpritePtr>("sprite", [](const SpriteRenderer& r) { return r.sprite(); },
                           [](SpriteRenderer& r, SpritePtr s) { r.SetSprite(std::move(s)); })
      .Property<Color>("color", [](const SpriteRenderer& r) { return r.color(); }, [](SpriteRenderer& r, Color c) { r.SetColor(c); })
      .Property<int>("sortingOrder", [](const SpriteRenderer& r) { return r.sortingOrder(); },
                     [](SpriteRenderer& r, int o) { r.SetSortingOrder(o); });

  // RenderStage sorts cameras by depth and clears the frame with the backgroundColor of the
  // lowest: with depths 0 and 1, the camera at 0 supplies the colour.
  registry.Add<Camera>("Camera")
      .Property<float>("orthographicSize", [](const Camera& c) { return c.orthographicSize(); },
                       [](Camera& c, float v) { c.SetOrthographicSize(v); })
      .Property<Color>("backgroundColor", [](const Camera& c) { return c.backgroundColor(); },
                       [](Camera& c, Color v) { c.SetBackgroundColor(v); })
      .Property<float>("minWidth", [](const Camera& c) { return c.minWidth(); },
                       [](Camera& c, float v) { c.SetMinWidth(v); })
      .Property<float>("extraHeightAbove", [](const Camera& c) { return c.extraHeightAbove(); },
                       [](Camera& c, float v) { c.SetExtraHeightAbove(v); })
      .Property<float>("depth", [](const Camera& c) { return c.depth(); }, [](Camera& c, float v) { c.SetDepth(v); });

  registry.Add<ParticleSystem>("ParticleSystem")
      .Property<SpritePtr>("sprite", [](const ParticleSystem& p) { return p.sprite(); },
                           [](ParticleSystem& p, SpritePtr s) { p.SetSprite(std::move(s)); })
      .Property<Color>("startColor", [](const ParticleSystem& p) { return p.startColor(); },
                       [](ParticleSystem& p, Color c) { p.SetStartColor(c); })
      .Property<float>("startSize", [](const ParticleSystem& p) { return p.startSize(); },
                       [](ParticleSystem& p, float v) { p.SetStartSize(v); })
      .Property<float>("startSpeed", [](const ParticleSystem& p) { return p.startSpeed(); },
                       [](ParticleSystem& p, float v) { p.SetStartSpeed(v); })
      .Property<float>("startLifetime", [](const ParticleSystem& p) { return p.startLifetime(); },
                       [](ParticleSystem& p, float v) { p.SetStartLifetime(v); })
      .Property<int>("burstCount", [](const ParticleSystem& p) { return p.burstCount(); },
                     [](ParticleSystem& p, int v) { p.SetBurstCount(v); })
      .Property<bool>("playOnEnable", [](const ParticleSystem& p) { return p.playOnEnable(); },
                      [](ParticleSystem& p, bool v) { p.SetPlayOnEnable(v); })
      .Property<int>("sortingOrder", [](const ParticleSystem& p) { return p.sortingOrder(); },
                     [](ParticleSystem& p, int o) { p.SetSortingOrder(o); });

  // maxStamps and sortingOrder go through setters, unlike the plain members above them, so writing
  // them runs TrailRenderer's own code.
  registry.Add<TrailRenderer>("TrailRenderer")
      .Field("sprite", &TrailRenderer::sprite)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("startSize", &TrailRenderer::startSize)
      .Field("endSize", &TrailRenderer::endSize)
      .Field("spacing", &TrailRenderer::spacing)
      .Field("lifetime", &TrailRenderer::lifetime)
      .Field("rotation", &TrailRenderer::rotation)
      .Field("spin", &TrailRenderer::spin)
      .Field("hueStep", &TrailRenderer::hueStep)
      .Field("maxStep", &TrailRenderer::maxStep)
      .Field("alignToMotion", &TrailRenderer::alignToMotion)
      .Field("emitting", &TrailRenderer::emitting)
      .Property<int>("maxStamps", [](const TrailRenderer& t) { return t.maxStamps(); },
                     [](TrailRenderer& t, int n) { t.SetMaxStamps(n); })
      .Property<int>("sortingOrder", [](const TrailRenderer& t) { return t.sortingOrder(); },
                     [](TrailRenderer& t, int o) { t.SetSortingOrder(o); });
}

}  // namespace engine
