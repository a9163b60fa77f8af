/*
 * Keeps one registry of renderers, cameras and draw sources for the whole process and turns it
 * into draw calls once a frame. RunStage orders the cameras, brings each one's draw list up to
 * date, sorts and replays it, then lets the sources draw on top. Rebuild fills a list from
 * nothing; Refresh rewrites just the slots whose renderer changed. Refresh pairs kept entries with
 * renderers by index, so a change to the renderer list must raise renderersVersion to force a
 * rebuild.
 */
#include "engine/render/RenderStage.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

struct Registry {
  std::vector<RenderComponent*> renderers;
  std::vector<Camera*> cameras;
  std::vector<DrawSource*> sources;
  uint64_t nextSequence = 1;
  // Starts at 1 while a new CameraDraws holds 0, so a fresh entry never matches and is built
  // before it is refreshed.
  uint64_t renderersVersion = 1;  // changes whenever a renderer comes or goes
};

Registry& registry() {
  static Registry r;
  return r;
}

// Few items, and unlike std::stable_sort no temporary buffer.
template <class T, class Less>
void InsertionSort(std::vector<T>& v, Less less) {
  for (size_t i = 1; i < v.size(); ++i) {
    T item = v[i];
    size_t j = i;
    // Items move only past strictly greater ones, so equal depths or layers keep their
    // registration order.
    for (; j > 0 && less(item, v[j - 1]); --j) v[j] = v[j - 1];
    v[j] = item;
  }
}

}  // namespace

RenderStage::RenderStage(Renderer* renderer) : renderer_(renderer) {}

void RenderStage::AddDrawSource(DrawSource* source) {
  auto& v = registry().sources;
  if (std::find(v.begin(), v.end(), source) == v.end()) v.push_back(source);
}

void RenderStage::RemoveDrawSource(DrawSource* source) {
  auto& v = registry().sources;
  v.erase(std::remove(v.begin(), v.end(), source), v.end());
}

void RenderStage::Register(RenderComponent* r) {
  // The slot doubles as the registered flag: a second call neither duplicates the entry nor forces
  // a rebuild.
  if (r->registrySlot_ >= 0) return;
  auto& v = registry().renderers;
  r->registrySlot_ = static_cast<int>(v.size());
  v.push_back(r);
  ++registry().renderersVersion;
}

void RenderStage::Unregister(RenderComponent* r) {
  const int slot = r->registrySlot_;
  if (slot < 0) return;
  auto& v = registry().renderers;
  v[static_cast<size_t>(slot)] = v.back();  // order in the list does not matter: draws sort by sequence
  // When r is itself the last entry this writes its old slot back, so the reset to -1 has to come
  // afterwards.
  v[static_cast<size_t>(slot)]->registrySlot_ = slot;
  v.pop_back();
  r->registrySlot_ = -1;
  ++registry().renderersVersion;
}

void RenderStage::Register(Camera* camera) {
  auto& v = registry().cameras;
  if (std::find(v.begin(), v.end(), camera) == v.end()) v.push_back(camera);
}

void RenderStage::Unregister(Camera* camera) {
  auto& v = registry().cameras;
  v.erase(std::remove(v.begin(), v.end(), camera), v.end());
}

const std::vector<Camera*>& RenderStage::cameras() { return registry().cameras; }

uint64_t RenderStage::NextSequence() { return registry().nextSequence++; }

void RenderStage::RunStage() {
  if (!renderer_) return;
  Registry& reg = registry();
  const int w = renderer_->outputWidth(), h = renderer_->outputHeight();
  Screen::SetSize(w, h);

  // Sorting a copy leaves cameras() in registration order.
  cameraOrder_.assign(reg.cameras.begin(), reg.cameras.end());
  InsertionSort(cameraOrder_, [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  renderer_->BeginFrame(cameraOrder_.empty() ? Color::Black() : cameraOrder_.front()->backgroundColor());

  size_t drawn = 0;
  if (cameraDraws_.size() < cameraOrder_.size()) cameraDraws_.resize(cameraOrder_.size());
  for (size_t i = 0; i < cameraOrder_.size(); ++i) {
    const Camera* camera = cameraOrder_[i];
    const CameraView view = camera->ViewFor(static_cast<float>(w), static_cast<float>(h));
    CameraDraws& d = cameraDraws_[i];
    // Entries go by draw position, so two cameras that swap depths both mismatch here and are
    // rebuilt.
    if (d.camera != camera || !(d.view == view) || d.renderersVersion != reg.renderersVersion) {
      d.camera = camera;
      d.view = view;
      d.renderersVersion = reg.renderersVersion;
      Rebuild(d, view);
    } else {
      Refresh(d, view);
    }
    d.list.Sort();
    const bool clipped = !view.fillsOutput();
    if (clipped) renderer_->PushClip(view.viewport);
    drawn += d.list.Replay(*renderer_);
    if (clipped) renderer_->PopClip();
  }

  // The copy also keeps this loop valid if a source adds another one while drawing.
  sourceOrder_.assign(reg.sources.begin(), reg.sources.end());
  InsertionSort(sourceOrder_, [](const DrawSource* a, const DrawSource* b) { return a->drawLayer() < b->drawLayer(); });
  for (DrawSource* s : sourceOrder_) s->Draw(*renderer_);
  lastDrawCount_ = drawn;

  // The request is spent even when ReadPixels fails; TakeCapture then returns false.
  if (captureRequested_) {
    captureRequested_ = false;
    captured_ = renderer_->ReadPixels(capture_);
  }
  renderer_->EndFrame();
}

void RenderStage::Rebuild(CameraDraws& d, const CameraView& view) {
  const auto& renderers = registry().renderers;
  d.list.Clear();
  d.list.SetBounds(view.width, view.height);
  d.kept.resize(renderers.size());
  DrawCommand quad;
  for (size_t i = 0; i < renderers.size(); ++i) {
    const RenderComponent& r = *renderers[i];
    CameraDraws::Kept& k = d.kept[i];
    // Marks a renderer collected every frame. Its other fields are not filled in, so slot must be
    // tested before they are read.
    k.slot = kNoSlot;
    if (!r.drawsOneQuad()) continue;
    const Transform& t = r.transform();
    // The slot is the list's size before AddSlot appends, so the first is 0. A quad that is not
    // shown takes one too, which lets Refresh show it later without a rebuild.
    k = {&t, static_cast<uint32_t>(d.list.size()), r.drawVersion(), t.worldStamp(), r.isActiveAndEnabled()};
    r.OneQuad(quad, view);
    quad.shown = quad.shown && k.enabled;
    d.list.AddSlot(quad);
  }
  d.slots = d.list.size();
  // A second pass, because the kept slots must fill [0, slots) without gaps: Refresh cuts the list
  // there and collects the rest again.
  for (size_t i = 0; i < renderers.size(); ++i)
    if (d.kept[i].slot == kNoSlot && renderers[i]->isActiveAndEnabled()) renderers[i]->CollectDraws(d.list, view);
}

void RenderStage::Refresh(CameraDraws& d, const CameraView& view) {
  const auto& renderers = registry().renderers;
  d.list.KeepFirst(d.slots);
  DrawCommand quad;
  for (size_t i = 0; i < renderers.size(); ++i) {
    const RenderComponent& r = *renderers[i];
    CameraDraws::Kept& k = d.kept[i];
    if (k.slot == kNoSlot) {
      if (r.isActiveAndEnabled()) r.CollectDraws(d.list, view);
      continue;
    }
    const uint64_t stamp = k.transform->worldStamp();
    const bool enabled = r.isActiveAndEnabled();
    if (stamp == k.worldStamp && r.drawVersion() == k.drawVersion && enabled == k.enabled) continue;
    k = {k.transform, k.slot, r.drawVersion(), stamp, enabled};
    r.OneQuad(quad, view);
    quad.shown = quad.shown && enabled;
    d.list.SetSlot(k.slot, quad);
  }
}

bool RenderStage::TakeCapture(Image& out) {
  if (!captured_) return false;
  out = std::move(capture_);
  // Moving an Image empties the pixels but leaves width and height, so the reset keeps them in
  // agreement.
  capture_ = {};
  captured_ = false;
  return true;
}

}  // namespace engine
