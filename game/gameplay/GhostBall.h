#pragma once
// The ghost: a translucent ball that flies the best run's path over a cleared level or
// the endless climb, so a player races their own best. One sprite, moved once a frame
// along the path the best run's ball took (sampled every few run frames), and hidden
// where that run ended. Switched by the "GhostKey" setting (on by default).
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/SingletonMono.h"

class GhostBall : public SingletonMono<GhostBall> {
 public:
  static constexpr float kAlpha = 0.35f;
  static constexpr const char* kGhostKey = "GhostKey";

  static bool Enabled();
  // A run begins: fly `path` (empty: no ghost this run) with the ball's own look.
  void Begin(std::vector<engine::Vec2> path, const engine::SpriteRenderer* ballLook, float scale);
  void Stop();
  bool showing() const;

  void Update() override;

 private:
  std::vector<engine::Vec2> path_;
  engine::Ref<engine::SpriteRenderer> sprite_;
};
