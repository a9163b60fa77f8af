#pragma once
// A burst of particles: when enabled (or on Play) it emits `burstCount` particles at its
// object's world position, in random directions at `startSpeed`; they fly straight
// (no gravity), fade out over `startLifetime` seconds and are drawn as quads of
// `sprite` (or flat squares) tinted by `startColor`. Particles live in a pool sized
// once, so bursts allocate nothing. Directions come from the system's own generator,
// so effects never shift the game's random sequence.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderComponent.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem : public RenderComponent {
 public:
  // A burst never holds more: a mistyped count in a template must not claim gigabytes.
  static constexpr int kMaxBurstCount = 10000;

  Color startColor() const { return startColor_; }
  void SetStartColor(const Color& c) { startColor_ = c; }
  float startSize() const { return startSize_; }  // world units
  void SetStartSize(float s) { startSize_ = s; }
  float startSpeed() const { return startSpeed_; }  // world units per second
  void SetStartSpeed(float s) { startSpeed_ = s; }
  float startLifetime() const { return startLifetime_; }  // seconds
  void SetStartLifetime(float s) { startLifetime_ = s > 0 ? s : startLifetime_; }
  int burstCount() const { return burstCount_; }
  void SetBurstCount(int n);  // clamped to 0..kMaxBurstCount
  bool playOnEnable() const { return playOnEnable_; }
  void SetPlayOnEnable(bool p) { playOnEnable_ = p; }
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }

  // Emits a new burst (replacing the particles still alive).
  void Play();
  void Stop();  // removes every particle
  bool isPlaying() const { return alive_ > 0; }
  int particleCount() const { return alive_; }

  void OnEnable() override;
  void Update() override;
  void CollectDraws(DrawList& list) const override;

  struct Particle {
    Vec2 position, velocity;
    float age = 0;
  };
  const Particle& particle(int i) const { return particles_[static_cast<size_t>(i)]; }

 private:
  float NextUnit();  // [0, 1)

  Color startColor_ = Color::White();
  float startSize_ = 0.1f;
  float startSpeed_ = 2;
  float startLifetime_ = 0.5f;
  int burstCount_ = 12;
  bool playOnEnable_ = true;
  std::shared_ptr<Sprite> sprite_;
  std::vector<Particle> particles_;
  int alive_ = 0;
  uint64_t rng_ = 0;
};

}  // namespace engine
