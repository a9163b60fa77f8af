#pragma once
// Puts the animated parts of the course where their animators will have them some
// time from now, and back. Transforms keep only local values and compute world poses on
// demand, so posing and restoring leaves no trace; nothing runs in between.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"

class WorldPoser {
 public:
  // Collects the playing animators under `root` (active ones only). Call Clear first
  // for a new set of roots.
  void Gather(const engine::GameObject& root);
  void Clear();

  // Every gathered track at its state time + `ahead` seconds (looping states wrap,
  // others hold their last key). Position, rotation and scale tracks only: colour does
  // not move anything.
  void PoseAhead(float ahead);
  // The local values as they were when gathered (or last remembered).
  void Restore();
  // Takes the local values as they are now for Restore: the animators have moved the
  // parts since they were gathered, a frame or more ago.
  void Remember();
  // Frames of `dt` after which every gathered looping track is back where it is now
  // (the least common multiple of their lengths), at most `cap`; 1 when nothing loops.
  int CycleFrames(float dt, int cap) const;

 private:
  struct Track {
    const engine::Animator* animator;
    const engine::AnimState* state;
    const engine::AnimTrack* track;
    engine::Transform* target;
  };
  struct Saved {
    engine::Transform* target;
    engine::Vec3 position;
    float rotation;
    engine::Vec3 scale;
  };
  void Save(engine::Transform* target);

  std::vector<engine::Animator*> found_;
  std::vector<Track> tracks_;
  std::vector<Saved> saved_;
};
