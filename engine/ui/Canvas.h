#pragma once
// A canvas draws the UI tree below it. Root canvases are sized to the window (see
// CanvasScaler) and draw after the world, in order of sortingOrder (ties: the canvas
// enabled first draws first). A nested canvas draws as part of its parent unless it
// overrides sorting, in which case it draws on its own at its own order. Inside a
// canvas, children draw after (over) their parents, siblings in child order.
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderStage.h"
#include "engine/scene/Behaviour.h"
#include "engine/base/Object.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class CanvasGroup;
class RawImage;
class RectTransform;

class Canvas final : public Behaviour, public DrawSource {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on);
  // The UI camera of a camera canvas; null draws as a screen overlay. Camera canvases
  // fill the screen, so the camera does not change where UI lands.
  Camera* worldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Screen pixels per canvas unit (the root's, for nested canvases).
  float scaleFactor() const;
  // The order this canvas draws at: its own when root or overriding, else its parent's.
  int effectiveSortingOrder() const;

  ~Canvas() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Draw source: root and sorting-overriding canvases draw their batch.
  int drawLayer() const override { return effectiveSortingOrder(); }
  void Draw(Renderer& renderer) override;
  // Quads sent to the renderer by this canvas in its last draw.
  size_t lastQuadCount() const { return lastQuadCount_; }

  // Screen pixels (origin top-left, y down) to UI world space (origin bottom-left, y up)
  // and back; both use the current Screen size.
  static Vec2 ScreenToUiWorld(Vec2 screen);
  static Vec2 UiWorldToScreen(Vec2 ui);
  // Root canvases and sorting-overriding nested canvases, in drawing order.
  static const std::vector<Canvas*>& DrawOrder();
  // Fits root canvases to the screen and runs pending layout. Call before reading
  // positions of a frame (the event system and the draw pass do).
  static void UpdateCanvases();

  // A canvas keeps what it drew and sends it again while nothing in the UI changed
  // (GameObject::WatchedChanges, the screen, the scale, its groups' alpha, its raw
  // images' source rectangles). With a check set, every kept frame is also drawn
  // afresh and compared, and the check is told of any difference (tests set one).
  using KeptDrawsCheck = std::function<void(std::string_view canvas)>;
  static void SetKeptDrawsCheck(KeptDrawsCheck check);
  // Whether this canvas's last draw sent what it kept.
  bool lastDrawWasKept() const { return lastDrawKept_; }

 private:
  friend class CanvasScaler;
  void FitToScreen();
  static void MarkOrderDirty();
  // Walks the tree into `out`; returns the quads sent.
  size_t Record(UiDrawOps& out, float scale);
  // Whether what was kept still shows what the tree would draw.
  bool KeptStillHolds(Vec2 screen, float scale) const;
  void RememberInputs(Vec2 screen, float scale);

  // What the last draw sent, and what it depended on beyond the watched objects.
  struct Kept {
    UiDrawOps ops;
    size_t quads = 0;
    bool valid = false;
    uint64_t changes = 0;  // GameObject::WatchedChanges() after recording
    Vec2 screen{-1, -1};
    float scale = 0;
    std::vector<std::pair<const CanvasGroup*, float>> groups;  // on and above the canvas
    std::vector<std::pair<const RawImage*, Rect>> rawImages;
  };
  Kept kept_;
  // Reused by RememberInputs, so a redraw allocates nothing once they have grown.
  std::vector<CanvasGroup*> foundGroups_;
  std::vector<RawImage*> foundImages_;
  bool lastDrawKept_ = false;

  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  Ref<Camera> worldCamera_;
  bool registered_ = false;
  size_t lastQuadCount_ = 0;
  uint64_t sequence_ = 0;
  float scaleFactor_ = 1;
  Vec2 fittedScreen_{-1, -1};
};

}  // namespace engine
