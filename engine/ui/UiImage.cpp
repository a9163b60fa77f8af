/*
 * Turns a sprite and its settings into quads or one triangle fan on the object's rectangle, and
 * hands them to the draw list. The setters only store a value and mark the vertices dirty; Draw
 * rebuilds the cached shapes when that flag, the rectangle's version or the texture's revision
 * says so, and otherwise submits them again. Colour and alpha stay outside the cache, so fading
 * costs no rebuild. RawImage keeps no cache and works out its single quad on every draw.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Canvas pixels covered by one sprite unit: at 50 pixels per unit, a sprite 64 pixels wide is 128
// wide on the canvas.
constexpr float kCanvasPixelsPerUnit = 100;
// The part of `uv` that the sub-rectangle `s` of `r` shows (uv origin top-left).
Rect SubUv(const UiRect& r, const Rect& uv, const UiRect& s) {
  // An empty rectangle would divide by zero below.
  if (r.width == 0 || r.height == 0) return uv;
  const float fx = (s.x - r.x) / r.width;
  // v grows downwards but y grows upwards, so the offset is taken between the top edges: the
  // bottom 25 of a height of 100 start at (100 - 25) / 100 = 0.75.
  const float fy = (r.yMax() - s.yMax()) / r.height;
  return {uv.x + fx * uv.width, uv.y + fy * uv.height, s.width / r.width * uv.width, s.height / r.height * uv.height};
}

// Crops the texture to `s` instead of squeezing it in, and drops empty pieces so callers need not
// test for them.
void AddSub(std::vector<UiQuad>& out, const UiRect& r, const Rect& uv, const UiRect& s) {
  if (s.width <= 0 || s.height <= 0) return;
  out.push_back({s, SubUv(r, uv, s)});
}

// Radial fill as one triangle fan: the centre, then the rectangle's border walked from
// the origin to the cut, through the corners it passes. Worked out for an origin at
// the top turning clockwise in a square [-1, 1] frame, then mirrored and turned onto
// the real origin. The texture follows the rectangle linearly, so every triangle
// shows exactly its part of the sprite and neighbours meet on shared edges.
void RadialFan(UiFan& out, const UiRect& r, const Rect& uv, float amount, int origin, bool clockwise) {
  const Vec2 c = r.center();
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  const auto add = [&](Vec2 p) {  // p in the top-origin clockwise frame
    // Mirroring has to come before the turn: done afterwards, it would swap the Left and Right
    // origins.
    if (!clockwise) p.x = -p.x;
    // The mask keeps any int within the four cases; 5 acts as 1, Right.
    switch (static_cast<UiImage::Origin360>(origin & 3)) {
      case UiImage::Origin360::Top: break;
      case UiImage::Origin360::Bottom: p = {-p.x, -p.y}; break;
      case UiImage::Origin360::Right: p = {p.y, -p.x}; break;
      case UiImage::Origin360::Left: p = {-p.y, p.x}; break;
    }
    const Vec2 local{c.x + p.x * hw, c.y + p.y * hh};
    const float fu = r.width != 0 ? (local.x - r.x) / r.width : 0;
    const float fv = r.height != 0 ? (r.yMax() - local.y) / r.height : 0;
    out.Add(local, {uv.x + fu * uv.width, uv.y + fv * uv.height});
  };
  // At most seven points follow: centre, start, four corners and the cut.
  out.count = 0;
  const float theta = amount * 360.0f;
  add({0, 0});
  add({0, 1});
  static constexpr Vec2 kCorners[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};  // at 45, 135, 225, 315 degrees
  // Half full is 180 degrees, past 45 and 135, so two corners are added. The test is strict
  // because at exactly 45 the cut is the corner itself and would be added twice.
  for (int i = 0; i < 4 && theta > 45.0f + 90.0f * static_cast<float>(i); ++i) add(kCorners[i]);
  const float rad = theta * kDegToRad;
  const Vec2 dir{std::sin(rad), std::cos(rad)};
  // Dividing by the larger part moves the direction out to the square's border: 30 degrees gives
  // (0.5, 0.87), then (0.58, 1). That part is at least about 0.7, so it is never zero.
  add(dir / std::max(std::abs(dir.x), std::abs(dir.y)));  // where the cut meets the border
}

}  // namespace

void UiImage::SetSprite(std::shared_ptr<Sprite> s) {
  if (s == sprite_) return;
  // Taken before the swap, because NativeSize reads sprite_.
  const Vec2 before = NativeSize();
  sprite_ = std::move(s);
  SetVerticesDirty();
  // Frame animations swap same-sized sprites every few frames: no layout for those.
  if (NativeSize() != before)
    if (auto* rt = rectTransform()) Layout::MarkForRebuild(*rt);
}
void UiImage::SetType(Type t) {
  type_ = t;
  SetVerticesDirty();
}
void UiImage::SetFillMethod(FillMethod m) {
  fillMethod_ = m;
  SetVerticesDirty();
}
// Stored unchecked: the radial fill uses the low two bits, the straight fills only ask whether it
// is 1.
void UiImage::SetFillOrigin(int origin) {
  fillOrigin_ = origin;
  SetVerticesDirty();
}
void UiImage::SetFillAmount(float amount) {
  // Clamped before comparing, so setting 1.2 again and again on a full bar causes no rebuild.
  amount = Clamp01(amount);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  SetVerticesDirty();
}
void UiImage::SetFillClockwise(bool cw) {
  fillClockwise_ = cw;
  SetVerticesDirty();
}
void UiImage::SetPreserveAspect(bool on) {
  preserveAspect_ = on;
  SetVerticesDirty();
}
void UiImage::SetFillCenter(bool on) {
  fillCenter_ = on;
  SetVerticesDirty();
}

Vec2 UiImage::NativeSize() const {
  if (!sprite_) return {0, 0};
  const float k = kCanvasPixelsPerUnit / sprite_->pixelsPerUnit();
  return {sprite_->rect().width * k, sprite_->rect().height * k};
}

void UiImage::SetNativeSize() {
  if (!sprite_) return;
  if (auto* rt = rectTransform()) {
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(NativeSize());
  }
}

UiRect UiImage::DrawnRect(const RectTransform& rt) const {
  UiRect r = rt.rect();
  // Sliced images always fill the whole rectangle. The height tests protect the divisions below.
  if (preserveAspect_ && sprite_ && type_ != Type::Sliced && sprite_->rect().height > 0 && r.height > 0) {
    const float aspect = sprite_->rect().width / sprite_->rect().height;
    const Vec2 c = r.center();
    // A square sprite in a 200 by 100 rectangle gives 2 > 1, so it becomes 100 by 100, centred
    // with 50 free on each side.
    if (r.width / r.height > aspect) r = {c.x - r.height * aspect * 0.5f, r.y, r.height * aspect, r.height};
    else r = {r.x, c.y - r.width / aspect * 0.5f, r.width, r.width / aspect};
  }
  return r;
}

void UiImage::GenerateQuads(std::vector<UiQuad>& out) const {
  // Cleared first, so every early return leaves an empty list and not the previous shape.
  out.clear();
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const UiRect r = DrawnRect(*rt);
  const Rect uv = sprite_ ? sprite_->uv() : Rect{0, 0, 1, 1};
  switch (type_) {
    case Type::Simple:
      AddSub(out, r, uv, r);
      return;
    case Type::Sliced: {
      if (!sprite_) {
        AddSub(out, r, uv, r);
        return;
      }
      const Sprite::Border& b = sprite_->border();
      const float k = kCanvasPixelsPerUnit / sprite_->pixelsPerUnit();
      float bl = b.left * k, br = b.right * k, bb = b.bottom * k, bt = b.top * k;
      // Borders larger than the rectangle shrink together, all four by the same factor,
      // so round corners stay round in a thin bar.
      float fit = 1;
      // Borders of 30 and 30 in a width of 40 give 40 / 60, so each becomes 20 and the middle
      // column vanishes.
      if (bl + br > r.width && bl + br > 0) fit = std::min(fit, r.width / (bl + br));
      if (bb + bt > r.height && bb + bt > 0) fit = std::min(fit, r.height / (bb + bt));
      bl *= fit, br *= fit, bb *= fit, bt *= fit;
      const float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
      const float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
      const float tw = sprite_->texture() ? static_cast<float>(sprite_->texture()->width()) : 1.0f;
      const float th = sprite_->texture() ? static_cast<float>(sprite_->texture()->height()) : 1.0f;
      // Uses the unshrunk borders in texture pixels: a shrunk corner still shows its whole
      // artwork, only smaller.
      const float us[4] = {uv.x, uv.x + b.left / tw, uv.x + uv.width - b.right / tw, uv.x + uv.width};
      // Runs from the bottom up to match ys, so the values fall and a cell's top-left v is vs[y +
      // 1].
      const float vs[4] = {uv.y + uv.height, uv.y + uv.height - b.bottom / th, uv.y + b.top / th, uv.y};
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
          if (x == 1 && y == 1 && !fillCenter_) continue;
          const UiRect cell = UiRect::MinMax({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]});
          // A sprite without borders ends up here for all but the centre cell.
          if (cell.width <= 0 || cell.height <= 0) continue;
          out.push_back({cell, Rect{us[x], vs[y + 1], us[x + 1] - us[x], vs[y] - vs[y + 1]}});
        }
      return;
    }
    case Type::Filled: {
      const float f = fillAmount_;
      if (f <= 0) return;
      switch (fillMethod_) {
        case FillMethod::Horizontal: {
          const float w = r.width * f;
          // A width of 200 at 0.25 with origin 1 covers the last 50, from 150 to 200; any other
          // origin starts at the left.
          AddSub(out, r, uv, fillOrigin_ == 1 ? UiRect{r.xMax() - w, r.y, w, r.height} : UiRect{r.x, r.y, w, r.height});
          return;
        }
        case FillMethod::Vertical: {
          const float h = r.height * f;
          AddSub(out, r, uv, fillOrigin_ == 1 ? UiRect{r.x, r.yMax() - h, r.width, h} : UiRect{r.x, r.y, r.width, h});
          return;
        }
        case FillMethod::Radial360:
          if (f >= 1) AddSub(out, r, uv, r);  // a part of it is a fan (GenerateFan)
          return;
      }
    }
  }
}

bool UiImage::GenerateFan(UiFan& out) const {
  out.count = 0;
  // The exact complement of the radial case in GenerateQuads, so a radial image never produces
  // both a quad and a fan.
  if (type_ != Type::Filled || fillMethod_ != FillMethod::Radial360 || fillAmount_ <= 0 || fillAmount_ >= 1) return false;
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  RadialFan(out, DrawnRect(*rt), sprite_ ? sprite_->uv() : Rect{0, 0, 1, 1}, fillAmount_, fillOrigin_, fillClockwise_);
  return true;
}

void UiImage::Draw(UiDrawList& list, float alpha) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const uint64_t rectVersion = rt->version();
  const uint64_t texRevision = sprite_ && sprite_->texture() ? sprite_->texture()->revision() : 0;
  if (verticesDirty_ || rectVersion != quadsRectVersion_ || texRevision != quadsTextureRevision_) {
    // Both run on every rebuild: each empties its own output, so a change of type leaves no old
    // fan or quad behind.
    GenerateQuads(quads_);
    GenerateFan(fan_);
    quadsRectVersion_ = rectVersion;
    quadsTextureRevision_ = texRevision;
    verticesDirty_ = false;
  }
  Color c = color() * tint();
  c.a *= alpha;
  const Texture* tex = sprite_ ? sprite_->texture().get() : nullptr;
  list.SetTransform(transform());
  for (const UiQuad& q : quads_) list.Add(q, tex, c);
  if (fan_.count) list.Add(fan_, tex, c);
}

LayoutSizes UiImage::GetLayoutSizes(int axis) const {
  // The layout depends on the native size, which is why SetSprite asks for a rebuild when it
  // changes.
  const Vec2 n = NativeSize();
  return {0, axis == 0 ? n.x : n.y, 0};
}

void RawImage::Draw(UiDrawList& list, float alpha) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Color c = color() * tint();
  c.a *= alpha;
  list.SetTransform(transform());
  // Taken from a sprite, uvRect is within the sprite's part of its (maybe shared) texture.
  Rect uv = uvRect;
  // If the texture is no longer the source sprite's own, uvRect applies to the whole texture.
  if (source_ && source_->texture() == texture_) {
    const Rect s = source_->uv();
    uv = {s.x + uvRect.x * s.width, s.y + uvRect.y * s.height, uvRect.width * s.width, uvRect.height * s.height};
  }
  list.Add({rt->rect(), uv}, texture_.get(), c);
}

LayoutSizes RawImage::GetLayoutSizes(int axis) const {
  if (!texture_) return {};
  // The same test as in Draw, so the reported size belongs to the part that is drawn.
  const bool ofSprite = source_ && source_->texture() == texture_;
  const float pixels = ofSprite ? (axis == 0 ? source_->rect().width : source_->rect().height)
                                : static_cast<float>(axis == 0 ? texture_->width() : texture_->height());
  // Half of a 256 pixel texture reports 128. Unlike NativeSize, this ignores pixels per unit.
  return {0, pixels * (axis == 0 ? uvRect.width : uvRect.height), 0};
}

}  // namespace engine
