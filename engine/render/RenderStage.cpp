/*
 * Draws a frame from process-wide lists of renderers, cameras and draw sources that the static
 * functions edit. RunStage sorts copies of the camera and source lists, lets Collect refresh the
 * one world list, replays that list through each camera, then draws the sources on top. Collect
 * compares the stamps of one-quad renderers with those in kept_ and rewrites just the slots that
 * differ, so kept_, the slots of world_ and the renderer list must share one index order.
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
  // Starts at 1 so that no sequence handed out equals the 0 of a fresh Kept entry, which Collect
  // therefore sees as changed.
  uint64_t nextSequence = 1;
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
    // The strict comparison stops at equals, which keeps their order: layers 5, 0a, 0b become 0a,
    // 0b, 5.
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
  if (r->registrySlot_ >= 0) return;
  auto& v = registry().renderers;
  r->registrySlot_ = static_cast<int>(v.size());
  v.push_back(r);
}

void RenderStage::Unregister(RenderComponent* r) {
  const int slot = r->registrySlot_;
  if (slot < 0) return;
  auto& v = registry().renderers;
  // Order in the list does not matter (draws sort by sequence): the last one takes the
  // slot, and the stage sees a renderer of another sequence there.
  v[static_cast<size_t>(slot)] = v.back();
  // When r is itself the last, this writes its own slot back, so the reset to -1 must come after.
  // With A, B, C listed, removing A leaves C, B and gives C slot 0.
  v[static_cast<size_t>(slot)]->registrySlot_ = slot;
  v.pop_back();
  r->registrySlot_ = -1;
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
  // Without a renderer, a pending capture request stays set for a later frame.
  if (!renderer_) return;
  Registry& reg = registry();
  const int w = renderer_->outputWidth(), h = renderer_->outputHeight();
  Screen::SetSize(w, h);

  cameraOrder_.assign(reg.cameras.begin(), reg.cameras.end());
  InsertionSort(cameraOrder_, [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  renderer_->BeginFrame(cameraOrder_.empty() ? Color::Black() : cameraOrder_.front()->backgroundColor());

  Collect();
  size_t drawn = 0;
  for (const Camera* camera : cameraOrder_) {
    const CameraView view = camera->ViewFor(static_cast<float>(w), static_cast<float>(h));
    const bool clipped = !view.fillsOutput();
    if (clipped) renderer_->PushClip(view.viewport);
    drawn += world_.Replay(*renderer_, view);
    if (clipped) renderer_->PopClip();
  }

  sourceOrder_.assign(reg.sources.begin(), reg.sources.end());
  InsertionSort(sourceOrder_, [](const DrawSource* a, const DrawSource* b) { return a->drawLayer() < b->drawLayer(); });
  for (DrawSource* s : sourceOrder_) s->Draw(*renderer_);
  lastDrawCount_ = drawn;

  // Read after the sources so that the UI is in the picture. The request is cleared first, so a
  // failed read is not retried next frame.
  if (captureRequested_) {
    captureRequested_ = false;
    captured_ = renderer_->ReadPixels(capture_);
  }
  renderer_->EndFrame();
}

void RenderStage::Collect() {
  const auto& renderers = registry().renderers;
  const size_t n = renderers.size();
  kept_.resize(n);
  world_.KeepFirst(n);  // the tail goes: it is collected again below
  DrawCommand quad;
  bool tail = false;
  for (size_t i = 0; i < n; ++i) {
    const RenderComponent& r = *renderers[i];
    Kept& k = kept_[i];
    if (k.sequence != r.sequence()) {
      // Another renderer in this slot (one came or went): what it is, once.
      k = {r.sequence(), &r.transform(), 0, 0, r.drawsOneQuad()};
      // A renderer that does not draw one quad still fills its slot, with a hidden command, so
      // that slot i keeps matching renderer i.
      if (!k.oneQuad) {
        quad = DrawCommand{};
        quad.sortingOrder = r.sortingOrder();
        quad.sequence = r.sequence();
        quad.shown = false;
        world_.SetSlot(i, quad);
      }
    }
    if (!k.oneQuad) {
      tail = true;
      continue;
    }
    const uint64_t stamp = k.transform->worldStamp();
    if (k.worldStamp == stamp && k.drawVersion == r.drawVersion()) continue;
    k.worldStamp = stamp;
    k.drawVersion = r.drawVersion();
    r.OneQuad(quad);
    world_.SetSlot(i, quad);
  }
  // Runs after the slot loop because these draws go behind the n slots; they are collected anew
  // each frame.
  if (tail)
    for (size_t i = 0; i < n; ++i)
      if (!kept_[i].oneQuad) renderers[i]->CollectDraws(world_);
  world_.Sort();
}

bool RenderStage::TakeCapture(Image& out) {
  if (!captured_) return false;
  out = std::move(capture_);
  // Moving an Image empties its pixels but only copies width and height, so the reset clears the
  // stale size.
  capture_ = {};
  captured_ = false;
  return true;
}

}  // namespace engine
