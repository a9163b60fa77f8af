/*
 * Moves transforms to a future animation pose and puts them back. Gather lists the tracks of
 * playing animators and saves their targets' local values; PoseAhead writes sampled values
 * straight into the transforms, and Restore writes the saved ones back. Call Remember only while
 * the parts are unposed, or Restore would bring back a predicted pose. The lists hold plain
 * pointers, so Clear them before the gathered objects go.
 */
#include "game/gameplay/WorldPoser.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/scene/Transform.h"

namespace {

// The value of a track at time t, interpolated like the animator does.
void Sample(const engine::AnimTrack& track, float t, float out[3], size_t& n) {
  const auto& keys = track.keys;
  // Finds the last key at or before t. Ahead of the first key f clamps to 0; past the last, k1 is
  // k0 and the span 0, so both ends hold their key.
  size_t k = 0;
  while (k + 1 < keys.size() && keys[k + 1].t <= t) ++k;
  const engine::AnimKey& k0 = keys[k];
  const engine::AnimKey& k1 = keys[k + 1 < keys.size() ? k + 1 : k];
  const float span = k1.t - k0.t;
  const float f = span > 0 ? std::clamp((t - k0.t) / span, 0.0f, 1.0f) : 0.0f;
  n = std::min<size_t>(k0.value.size(), 3);
  for (size_t i = 0; i < n; ++i) out[i] = engine::Lerp(k0.value[i], k1.value[i], f);
}

bool Moves(engine::AnimProperty p) {
  return p == engine::AnimProperty::Position || p == engine::AnimProperty::Rotation ||
         p == engine::AnimProperty::Scale;
}

}  // namespace

void WorldPoser::Clear() {
  tracks_.clear();
  saved_.clear();
}

void WorldPoser::Gather(const engine::GameObject& root) {
  // Only the scratch list is emptied; tracks add up over several roots until Clear.
  found_.clear();
  root.GetComponentsInChildren(found_);
  for (engine::Animator* a : found_) {
    if (!a->isActiveAndEnabled() || !a->IsPlaying()) continue;
    const engine::AnimState* state = nullptr;
    for (const auto& s : a->states)
      if (s.name == a->currentState()) state = &s;
    if (!state) continue;
    for (const auto& track : state->tracks) {
      if (!Moves(track.property) || track.keys.empty()) continue;
      engine::Transform* target = track.path.empty() ? &a->transform() : a->transform().Find(track.path);
      if (!target) continue;
      Save(target);
      tracks_.push_back({a, state, &track, target});
    }
  }
}

void WorldPoser::Save(engine::Transform* target) {
  // A part with several tracks is saved once, since one entry holds all three values.
  for (const Saved& s : saved_)
    if (s.target == target) return;
  saved_.push_back({target, target->localPosition(), target->localRotation(), target->localScale()});
}

void WorldPoser::PoseAhead(float ahead) {
  for (const Track& tr : tracks_) {
    // Reckoned from the animator's own time, not the current pose, so repeated calls do not add
    // up.
    float t = tr.animator->stateTime() + ahead * tr.animator->speed;
    if (tr.state->loop) {
      // Time 1.5 in a loop of 2 s, posed 1 s ahead at speed 1, wraps to 0.5.
      if (tr.state->duration > 0) t = std::fmod(t, tr.state->duration);
    } else {
      t = std::min(t, tr.state->duration);
    }
    float v[3] = {};
    size_t n = 0;
    Sample(*tr.track, t, v, n);
    engine::Transform& target = *tr.target;
    switch (tr.track->property) {
      case engine::AnimProperty::Position: {
        const engine::Vec3 p = target.localPosition();
        // A track of two values leaves z as it is.
        target.SetLocalPosition({v[0], v[1], n > 2 ? v[2] : p.z});
        break;
      }
      case engine::AnimProperty::Rotation: target.SetLocalRotation(v[0]); break;
      case engine::AnimProperty::Scale: {
        const engine::Vec3 s = target.localScale();
        target.SetLocalScale({v[0], v[1], n > 2 ? v[2] : s.z});
        break;
      }
      default: break;
    }
  }
}

void WorldPoser::Restore() {
  for (const Saved& s : saved_) {
    s.target->SetLocalPosition(s.position);
    s.target->SetLocalRotation(s.rotation);
    s.target->SetLocalScale(s.scale);
  }
}

void WorldPoser::Remember() {
  for (Saved& s : saved_) {
    s.position = s.target->localPosition();
    s.rotation = s.target->localRotation();
    s.scale = s.target->localScale();
  }
}

int WorldPoser::CycleFrames(float dt, int cap) const {
  long cycle = 1;
  for (const Track& tr : tracks_) {
    if (!tr.state->loop || tr.state->duration <= 0 || dt <= 0) continue;
    const float speed = tr.animator->speed > 0 ? tr.animator->speed : 1;
    // With dt at 1/60, loops of 1 s and 1.5 s take 60 and 90 frames and meet after 180.
    const long frames = std::max(1L, std::lround(tr.state->duration / speed / dt));
    cycle = std::lcm(cycle, frames);
    // Leaving at the cap also keeps the multiple from growing with each further track.
    if (cycle >= cap) return cap;
  }
  return static_cast<int>(cycle);
}
