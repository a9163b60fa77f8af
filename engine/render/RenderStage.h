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
  // What one camera drew last frame, kept: a renderer that draws one quad owns a slot
  // rewritten only when it changed; the list is built again when the camera's view or
  // the set of renderers changed.
  struct CameraDraws {
    const Camera* camera = nullptr;
    CameraView view;
    uint64_t renderersVersion = 0;
    DrawList list;
    size_t slots = 0;  // list commands [0, slots) are kept slots
    struct Kept {
      const Transform* transform;
      uint32_t slot;  // kNoSlot: collected every frame
      uint32_t drawVersion;
      uint64_t worldStamp;
      bool enabled;
    };
    std::vector<Kept> kept;  // one per registered renderer, in the registry's order
  };
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  void Rebuild(CameraDraws& d, const CameraView& view);
  void Refresh(CameraDraws& d, const CameraView& view);

  Renderer* renderer_;
  std::vector<CameraDraws> cameraDraws_;  // by position in cameraOrder_
  std::vector<Camera*> cameraOrder_;
  std::vector<DrawSource*> sourceOrder_;
  bool captureRequested_ = false;
  bool captured_ = false;
  Image capture_;
  size_t lastDrawCount_ = 0;
};

}  // namespace engine
