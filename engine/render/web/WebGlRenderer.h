#pragma once
// The Renderer over a WebGL2 context on a page canvas. Quads are queued into one vertex
// buffer and drawn together until the texture or the clip changes, so a screen of UI
// with one atlas is a handful of draw calls. Textures are uploaded on first use and
// again when their revision changes; uploads unused for a while are released. A lost
// context (phones drop it in the background) is rebuilt on restore from the pixels
// every Texture keeps.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/ClipStack.h"
#include "engine/render/Renderer.h"

namespace engine {

class WebGlRenderer final : public Renderer {
 public:
  // Opens WebGL2 on the canvas matched by `selector` ("#canvas"). nullptr with `error`
  // when the browser has no WebGL2 (or refuses it).
  static std::unique_ptr<WebGlRenderer> Open(const std::string& selector, std::string& error);
  ~WebGlRenderer() override;
  WebGlRenderer(const WebGlRenderer&) = delete;
  WebGlRenderer& operator=(const WebGlRenderer&) = delete;

  void BeginFrame(const Color& clear) override;
  void DrawQuad(const Texture* texture, const Rect& uv, const QuadCorners& corners, const Color& color) override;
  // As degenerate quads of the batch (c, a, b, b): one draw call with the quads around it.
  void DrawFan(const Texture* texture, std::span<const GeometryVertex> fan, const Color& color) override;
  void PushClip(const RectInt& pixels) override;
  void PopClip() override;
  void EndFrame() override;
  int outputWidth() const override { return width_; }
  int outputHeight() const override { return height_; }
  bool ReadPixels(Image& out) override;

  // Draw calls issued in the last finished frame (batching is measured by this).
  int drawCallsLastFrame() const { return drawCallsLastFrame_; }
  size_t cachedTextureCount() const { return textures_.size(); }
  bool contextLost() const { return lost_; }

 private:
  struct Vertex {
    float x, y, u, v;
    uint32_t rgba;  // bytes r, g, b, a in memory: a normalised unsigned-byte attribute
  };
  struct Upload {
    unsigned handle = 0;
    uint64_t revision = 0;
    int width = 0, height = 0;
    uint64_t lastUsedFrame = 0;
  };

  explicit WebGlRenderer(int context);
  bool CreateDeviceObjects();  // program, buffers, the white texture; false when GL refused
  void DestroyDeviceObjects();
  unsigned Prepare(const Texture& texture);
  void Flush();
  void ApplyClip();
  void ReleaseUnused();
  static int OnContextLost(int, const void*, void* self);
  static int OnContextRestored(int, const void*, void* self);

  int context_;
  std::string selector_;
  unsigned program_ = 0, vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
  int viewScaleLocation_ = -1;
  int maxTextureSize_ = 2048;  // WebGL2 promises at least this
  std::unordered_set<uint64_t> tooLarge_;  // textures already reported
  std::unordered_map<uint64_t, Upload> textures_;
  std::vector<Vertex> vertices_;  // the batch being built
  unsigned batchTexture_ = 0;
  ClipStack clips_;
  std::vector<uint64_t> releaseScratch_;
  std::vector<uint32_t> uploadScratch_;
  std::vector<uint32_t> readScratch_;
  uint64_t frame_ = 0;
  int width_ = 0, height_ = 0;
  int drawCalls_ = 0, drawCallsLastFrame_ = 0;
  bool lost_ = false;
};

}  // namespace engine
