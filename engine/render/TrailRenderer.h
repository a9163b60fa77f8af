#pragma once
// A trail left by a moving object: while `emitting`, it stamps its sprite at the
// object's world position every `spacing` units of travel. Each stamp shrinks from
// startSize to endSize and fades from startColor to endColor over `lifetime` seconds,
// stays where it was stamped, and is turned like the motion when `alignToMotion` (its
// up along the way it went, then `rotation` degrees more), turning on at `spin`
// degrees a second; `hueStep` turns each stamp's hue that many degrees from the one
// before (a rainbow). Stamps live in a ring sized once (`maxStamps`), so a trail
// allocates nothing while it plays. A jump longer than `maxStep` in one frame (a
// revive, a respawn) starts the trail afresh instead of drawing a line across it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderComponent.h"
#include "engine/render/Sprite.h"

namespace engine {

class TrailRenderer : public RenderComponent {
 public:
  static constexpr int kMaxStamps = 256;

  std::shared_ptr<Sprite> sprite;  // none: flat squares
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float startSize = 0.2f, endSize = 0.05f;  // world units
  float spacing = 0.08f;                    // world units of travel between stamps
  float lifetime = 0.35f;                   // seconds
  float rotation = 0;                       // degrees, added to each stamp's turn
  float spin = 0;                           // degrees a second
  float hueStep = 0;                        // degrees of hue from one stamp to the next
  float maxStep = 1;                        // world units a frame; a longer jump starts afresh
  bool alignToMotion = false;
  bool emitting = true;

  int maxStamps() const { return maxStamps_; }
  void SetMaxStamps(int n);  // clamped to 1..kMaxStamps
  int stampCount() const { return count_; }
  // Forgets every stamp and where the object was.
  void Clear();

  void OnEnable() override;
  void LateUpdate() override;
  void CollectDraws(DrawList& list) const override;

  struct Stamp {
    Vec2 position;
    float age = 0;
    float angle = 0;     // degrees, at the stamp's birth
    uint32_t index = 0;  // stamps made since the trail began, for the hue step
  };
  // i-th live stamp, the oldest first.
  const Stamp& stamp(int i) const;

 private:
  void Add(Vec2 at, float angle, float age);

  int maxStamps_ = 32;
  std::vector<Stamp> stamps_;
  int head_ = 0;  // the oldest stamp
  int count_ = 0;
  uint32_t made_ = 0;
  Vec2 last_;
  bool hasLast_ = false;
  float sinceStamp_ = 0;  // units travelled since the last stamp
};

}  // namespace engine
