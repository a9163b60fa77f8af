/*
 * Plays keyed clips on an object and its children. Play finds a state by name, lets Bind check its
 * tracks and resolve their targets into bound_, and shows the starting pose; Update then advances
 * time_ and ApplyTrack writes the interpolated values for each bound track. The bound entries
 * point into states, so that vector must stay unchanged while they are in use. A faulty track is
 * skipped with a warning and the rest of the state still plays.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/ColorTarget.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct Arity {
  size_t min, max;
};

// The least and most values a key may hold. The largest, 4, is also the size of the buffer in
// ApplyTrack, so the two must grow together.
Arity ArityOf(AnimProperty p) {
  switch (p) {
    case AnimProperty::Position:
    case AnimProperty::Scale: return {2, 3};
    case AnimProperty::Color: return {3, 4};
    case AnimProperty::Rotation:
    case AnimProperty::Alpha: return {1, 1};
  }
  return {0, 0};
}

const char* NameOf(AnimProperty p) {
  switch (p) {
    case AnimProperty::Position: return "position";
    case AnimProperty::Rotation: return "rotation";
    case AnimProperty::Scale: return "scale";
    case AnimProperty::Color: return "color";
    case AnimProperty::Alpha: return "alpha";
  }
  return "?";
}

// Takes the first component that can be coloured. The owner is returned as a Ref beside the plain
// interface pointer, which may be used only while that Ref still holds.
ColorTarget* FindColorTarget(GameObject& g, Ref<Component>& owner) {
  for (const auto& c : g.components()) {
    if (auto* t = dynamic_cast<ColorTarget*>(c.get())) {
      owner = c.get();
      return t;
    }
  }
  owner = nullptr;
  return nullptr;
}

}  // namespace

const std::string& Animator::currentState() const {
  static const std::string kNone;
  return current_ >= 0 ? states[static_cast<size_t>(current_)].name : kNone;
}

void Animator::OnEnable() {
  if (!defaultState.empty()) Play(defaultState);
}

void Animator::Play(std::string_view name, float from) {
  // The first state of that name wins. An unknown name leaves the state now playing untouched.
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name != name) continue;
    // The sizes differ at the first play or after states were added or removed; the marks then
    // start afresh and faults are logged again.
    if (warned_.size() != states.size()) warned_.assign(states.size(), 0);
    Bind(states[i], warned_[i] != 0);
    warned_[i] = 1;
    current_ = static_cast<int>(i);
    time_ = std::clamp(from, 0.0f, states[i].duration);
    playing_ = true;
    Apply(time_);
    return;
  }
  log::Warning("Animator on \"{}\" has no state \"{}\"", gameObject().name(), name);
}

void Animator::Stop() { playing_ = false; }

// ApplyTrack relies on these checks and does not repeat them: at least one key, equally many
// values in each, times that never go back. Two keys at the same time are allowed and make a jump.
bool Animator::CheckTrack(const AnimState& state, const AnimTrack& track, bool quiet) const {
  const Arity a = ArityOf(track.property);
  const auto bad = [&](std::string_view why) {
    if (quiet) return false;
    log::Warning("Animator on \"{}\", state \"{}\": {} track of \"{}\" skipped: {}", gameObject().name(), state.name,
                 NameOf(track.property), track.path, why);
    return false;
  };
  if (track.keys.empty()) return bad("no keys");
  const size_t n = track.keys.front().value.size();
  if (n < a.min || n > a.max) return bad(fmt::format("keys need {} to {} values", a.min, a.max));
  for (size_t k = 0; k < track.keys.size(); ++k) {
    if (track.keys[k].value.size() != n) return bad("keys differ in their number of values");
    if (k > 0 && track.keys[k].t < track.keys[k - 1].t) return bad("keys out of time order");
  }
  return true;
}

void Animator::Bind(const AnimState& state, bool quiet) {
  bound_.clear();
  for (const AnimTrack& track : state.tracks) {
    if (!CheckTrack(state, track, quiet)) continue;
    Transform* t = track.path.empty() ? &transform() : transform().Find(track.path);
    if (!t) {
      if (!quiet) log::Warning("Animator on \"{}\", state \"{}\": no child \"{}\"", gameObject().name(), state.name, track.path);
      continue;
    }
    Bound b;
    b.track = &track;
    b.transform = t;
    if (track.property == AnimProperty::Color || track.property == AnimProperty::Alpha) {
      b.color = FindColorTarget(t->gameObject(), b.colorOwner);
      if (!b.color) {
        if (!quiet) log::Warning("Animator on \"{}\", state \"{}\": \"{}\" has nothing to colour", gameObject().name(), state.name,
                     track.path);
        continue;
      }
    }
    bound_.push_back(b);
  }
}

void Animator::Update() {
  if (!playing_) return;
  const AnimState& state = states[static_cast<size_t>(current_)];
  time_ += (ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
  if (state.loop) {
    // The overshoot is kept so a loop does not drift: at a duration of 2, a time of 2.1 goes on
    // from 0.1.
    if (state.duration > 0) time_ = std::fmod(time_, state.duration);
    Apply(time_);
    return;
  }
  if (time_ < state.duration) {
    Apply(time_);
    return;
  }
  // Set to the exact end, so the final pose does not depend on the length of the last frame.
  time_ = state.duration;
  Apply(time_);
  playing_ = false;
  // Called last, with playing_ already false, so the callback may Play the next state and it keeps
  // running.
  if (onStateFinished) onStateFinished(state.name);
}

void Animator::Apply(float t) {
  for (const Bound& b : bound_) ApplyTrack(b, t);
}

void Animator::ApplyTrack(const Bound& b, float t) {
  Transform* target = b.transform.Get();
  if (!target) return;
  const std::vector<AnimKey>& keys = b.track->keys;
  // Finds the last key at or before t. For keys at 0, 1 and 3 and t = 2, k is 1, the span 2 and f
  // 0.5. Before the first key the clamp holds its value; from the last key on, k0 and k1 are the
  // same key and its value is held.
  size_t k = 0;
  while (k + 1 < keys.size() && keys[k + 1].t <= t) ++k;
  const AnimKey& k0 = keys[k];
  const AnimKey& k1 = keys[k + 1 < keys.size() ? k + 1 : k];
  const float span = k1.t - k0.t;
  const float f = span > 0 ? Clamp01((t - k0.t) / span) : 0.0f;
  const size_t n = k0.value.size();
  float v[4] = {};
  for (size_t i = 0; i < n; ++i) v[i] = Lerp(k0.value[i], k1.value[i], f);

  switch (b.track->property) {
    case AnimProperty::Position: {
      Vec3 p = target->localPosition();
      target->SetLocalPosition({v[0], v[1], n > 2 ? v[2] : p.z});
      break;
    }
    case AnimProperty::Rotation: target->SetLocalRotation(v[0]); break;
    case AnimProperty::Scale: {
      Vec3 s = target->localScale();
      target->SetLocalScale({v[0], v[1], n > 2 ? v[2] : s.z});
      break;
    }
    case AnimProperty::Color:
      if (b.colorOwner) b.color->SetColor({v[0], v[1], v[2], n > 3 ? v[3] : b.color->GetColor().a});
      break;
    case AnimProperty::Alpha:
      if (b.colorOwner) {
        Color c = b.color->GetColor();
        c.a = v[0];
        b.color->SetColor(c);
      }
      break;
  }
}

}  // namespace engine
