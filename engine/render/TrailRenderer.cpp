/*
 * Lays stamps along an object's path and draws them as they age. LateUpdate ages the ring, drops
 * expired stamps from its old end, then adds new ones for the distance moved since the last frame;
 * CollectDraws only reads the result. OnEnable must have sized the ring before Add stores
 * anything.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr float kDegrees = 1 / kDegToRad;

// The colour with its hue turned by `degrees` (its saturation and value kept).
Color TurnHue(const Color& c, float degrees) {
  const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b}), chroma = high - low;
  // A grey has no hue, and its zero chroma would divide below.
  if (chroma <= 0) return c;
  float hue = high == c.r ? std::fmod((c.g - c.b) / chroma, 6.0f) : high == c.g ? (c.b - c.r) / chroma + 2 : (c.r - c.g) / chroma + 4;
  hue = std::fmod(hue * 60 + degrees, 360.0f);
  // fmod keeps the sign, so a hue of -30 becomes 330 here.
  if (hue < 0) hue += 360;
  const float x = chroma * (1 - std::abs(std::fmod(hue / 60, 2.0f) - 1));
  // Red turned by 120 gives sector 2 and x = 0, which is pure green. The % 6 catches a hue that
  // rounds up to 360.
  const int sector = static_cast<int>(hue / 60) % 6;
  const float parts[6][3] = {{chroma, x, 0}, {x, chroma, 0}, {0, chroma, x}, {0, x, chroma}, {x, 0, chroma}, {chroma, 0, x}};
  const float m = high - chroma;
  return {parts[sector][0] + m, parts[sector][1] + m, parts[sector][2] + m, c.a};
}

}  // namespace

void TrailRenderer::SetMaxStamps(int n) {
  // At least 1, since the ring's indices are taken modulo this.
  maxStamps_ = std::clamp(n, 1, kMaxStamps);
  Clear();
}

// `made_` is left alone, so the hue steps run on from where they were.
void TrailRenderer::Clear() {
  head_ = count_ = 0;
  hasLast_ = false;
  sinceStamp_ = 0;
}

const TrailRenderer::Stamp& TrailRenderer::stamp(int i) const {
  return stamps_[static_cast<size_t>((head_ + i) % maxStamps_)];
}

void TrailRenderer::OnEnable() {
  RenderComponent::OnEnable();
  // The ring is sized here, once: a trail that plays allocates nothing.
  if (stamps_.size() != static_cast<size_t>(maxStamps_)) stamps_.assign(static_cast<size_t>(maxStamps_), Stamp{});
  Clear();
}

void TrailRenderer::Add(Vec2 at, float angle, float age) {
  // After SetMaxStamps picks another size, stamps are dropped until OnEnable resizes the ring, so
  // no index passes its end.
  if (stamps_.size() != static_cast<size_t>(maxStamps_)) return;
  if (count_ == maxStamps_) {  // full: the oldest makes room
    head_ = (head_ + 1) % maxStamps_;
    --count_;
  }
  stamps_[static_cast<size_t>((head_ + count_) % maxStamps_)] = {at, age, angle, made_++};
  ++count_;
}

void TrailRenderer::LateUpdate() {
  const float dt = Time::deltaTime();
  // Ageing comes before laying: new stamps get their exact age in Add and must not gain a whole
  // frame more.
  for (int i = 0; i < count_; ++i) stamps_[static_cast<size_t>((head_ + i) % maxStamps_)].age += dt;
  while (count_ > 0 && stamp(0).age >= lifetime) {
    head_ = (head_ + 1) % maxStamps_;
    --count_;
  }
  const Vec2 now = transform().position().xy();
  // The first update after a Clear only notes the position, as there is no earlier one to measure
  // from.
  if (!hasLast_) {
    last_ = now;
    hasLast_ = true;
    return;
  }
  const Vec2 step = now - last_;
  const float length = std::sqrt(step.x * step.x + step.y * step.y);
  if (length > maxStep || !emitting) {
    // Stamps already laid stay and fade; `last_` still follows the object, so the next step is
    // measured from where it landed.
    sinceStamp_ = 0;
  } else if (length > 0 && spacing > 0) {
    const Vec2 way = step * (1 / length);
    // Moving up gives 0, right -90 and left 90.
    const float angle = alignToMotion ? std::atan2(-way.x, way.y) * kDegrees : 0;
    // Stamps fall every `spacing` along the way; the ones laid earlier in the frame are
    // that much older already.
    float at = spacing - sinceStamp_;
    // With spacing 0.08, 0.03 already travelled and a step of 0.2, stamps fall at 0.05 and 0.13,
    // aged 0.75 and 0.35 of dt; 0.07 carries over to the next frame.
    for (; at <= length; at += spacing) Add(last_ + way * at, angle, dt * (length - at) / length);
    sinceStamp_ = length - (at - spacing);
  }
  last_ = now;
}

void TrailRenderer::CollectDraws(DrawList& list) const {
  DrawCommand c;
  c.sortingOrder = sortingOrder();
  c.sequence = sequence();
  c.texture = sprite ? sprite->texture().get() : nullptr;
  c.uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
  for (int i = 0; i < count_; ++i) {
    const Stamp& s = stamp(i);
    // A stamp laid early in a long frame can already be older than `lifetime`, as expiry ran
    // before it; the clamp holds it at its end look.
    const float t = std::clamp(s.age / lifetime, 0.0f, 1.0f);
    const float half = Lerp(startSize, endSize, t) * 0.5f;
    const Turn turn = Turn::Degrees(s.angle + rotation + spin * s.age);
    const auto at = [&](float x, float y) { return s.position + Rotate({x, y}, turn); };
    c.subIndex = static_cast<uint32_t>(i);
    c.SetCorners({at(-half, half), at(half, half), at(half, -half), at(-half, -half)});
    // Set afresh from the lerp for each stamp, so hue turns do not pile up in the reused command.
    c.color = Lerp(startColor, endColor, t);
    if (hueStep != 0) c.color = TurnHue(c.color, hueStep * static_cast<float>(s.index));
    list.Add(c);
  }
}

}  // namespace engine
