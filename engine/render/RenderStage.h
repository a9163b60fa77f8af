#pragma once
// The Render slot of the frame. Each frame it draws every enabled camera in depth order
// (each camera's visible renderer quads, sorted by sorting order then registration
// order), then every draw source in increasing drawLayer() (the UI canvases), through
// the current Renderer.
#include <cstdint>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

namespace engine {

class Camera;
class RenderComponent;

// Something drawn after the world: a UI canvas. Sources of equal layer draw in the
// order they were added.
class DrawSource {
 public:
  virtual ~DrawSource() = default;
  virtual int drawLayer() const = 0;
  virtual void Draw(Renderer& renderer) = 0;
};

class RenderStage : public FrameStage {
 public:
  // `renderer` is not owned; it may be changed between frames (null draws nothing).
  explicit RenderStage(Renderer* renderer = nullptr);
  void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* renderer() const { return renderer_; }

  void RunStage() override;

  // The next frame's pixels are kept (read before the frame is shown).
  void CaptureNextFrame() { captureRequested_ = true; }
  // Moves the captured frame into `out`; false when none was captured.
  bool TakeCapture(Image& out);

  // World quads sent to the renderer in the last frame, over all cameras.
  size_t lastDrawCount() const { return lastDrawCount_; }

  // Registration of what is drawn. Sources and renderers are not owned and remove
  // themselves before they die.
  static void AddDrawSource(DrawSource* source);
  static void RemoveDrawSource(DrawSource* source);
  static void Register(RenderComponent* renderer);
  static void Unregister(RenderComponent* renderer);
  static void Register(Camera* camera);
  static void Unregister(Camera* camera);
  static const std::vector<Camera*>& cameras();  // in registration order
  static uint64_t NextSequence();

 private:
  // What each registered renderer drew last frame, in the registry's order: a renderer
  // that draws one quad owns the slot of its index in the world list, rewritten only
  // when its sequence (a renderer moved into the index), transform or drawVersion()
  // changed. The list is in world units and shared by every camera.
  struct Kept {
    uint64_t sequence = 0;
    const Transform* transform = nullptr;
    uint64_t worldStamp = 0;
    uint32_t drawVersion = 0;
    bool oneQuad = false;
  };
  // Brings the world list up to date with the renderers.
  void Collect();

  Renderer* renderer_;
  DrawList world_;
  std::vector<Kept> kept_;
  std::vector<Camera*> cameraOrder_;
  std::vector<DrawSource*> sourceOrder_;
  bool captureRequested_ = false;
  bool captured_ = false;
  Image capture_;
  size_t lastDrawCount_ = 0;
};

}  // namespace engine
