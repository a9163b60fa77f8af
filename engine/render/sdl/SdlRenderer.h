#pragma once
// The Renderer over an SDL_Renderer (a window's, or a software one on a surface).
// Quads go through SDL_RenderGeometry, so rotated and mirrored sprites need no
// special path. Consecutive quads and fans with the same texture (and clip: the blend is
// always the same) are gathered and submitted as one geometry call, since each call
// costs far more than its vertices; sprites share a few atlas pages (TextureAtlas), so a
// frame is a few calls. Textures are uploaded on first use and again, only what changed,
// when their revision changes; uploads unused for a while are released.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/ClipStack.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlRenderer : public Renderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);  // not owned; must outlive this
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void BeginFrame(const Color& clear) override;
  void DrawQuad(const Texture* texture, const Rect& uv, const QuadCorners& corners, const Color& color) override;
  void DrawFan(const Texture* texture, std::span<const GeometryVertex> fan, const Color& color) override;
  void PushClip(const RectInt& pixels) override;
  void PopClip() override;
  void EndFrame() override;
  int outputWidth() const override { return width_; }
  int outputHeight() const override { return height_; }
  bool ReadPixels(Image& out) override;

  // Whether EndFrame shows the frame (a window) or leaves it in the target (a surface).
  void SetPresents(bool presents) { presents_ = presents; }
  size_t cachedTextureCount() const { return textures_.size(); }
  // Geometry calls made since BeginFrame.
  int submissions() const { return submissions_; }

 private:
  struct Upload {
    SDL_Texture* texture = nullptr;
    uint64_t revision = 0;
    int width = 0, height = 0;
    uint64_t lastUsedFrame = 0;
  };
  SDL_Texture* Prepare(const Texture& texture);
  void ApplyClip();
  void ReleaseUnused();
  // Sends the gathered quads as one call.
  void Flush();
  void Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Upload> textures_;
  ClipStack clips_;
  std::vector<uint64_t> releaseScratch_;
  std::vector<uint32_t> uploadScratch_;
  // Kept between frames: no allocation once grown.
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  SDL_Texture* batchTexture_ = nullptr;  // of the gathered quads (null: flat colour)
  uint64_t frame_ = 0;
  int submissions_ = 0;
  int width_ = 0, height_ = 0;
  bool presents_ = true;
};

}  // namespace engine
