#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// Uploads not drawn for this many frames are released (textures that died or left the screen).
constexpr uint64_t kReleaseAfterFrames = 600;

// Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255.
Uint8 ToByte(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  textures_.reserve(256);
  batchVertices_.reserve(4 * 1024);
  batchIndices_.reserve(6 * 1024);
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
}

SdlRenderer::~SdlRenderer() {
  // Needs the SDL renderer still alive, since destroying that frees its textures too.
  for (auto& [id, u] : textures_) SDL_DestroyTexture(u.texture);
}

void SdlRenderer::BeginFrame(const Color& clear) {
  ++frame_;
  submissions_ = 0;
  // Quads left over from an unfinished frame are dropped, not drawn. The batch also lets go of its
  // texture before ReleaseUnused, below, can destroy it.
  batchVertices_.clear();
  batchIndices_.clear();
  batchTexture_ = nullptr;
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  clips_.Clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  SDL_RenderClear(renderer_);
  // A sweep runs every 600 frames, so an idle upload can outlive one: last used in frame 601, it
  // is 599 frames old at 1200 and goes at 1800.
  if (frame_ % kReleaseAfterFrames == 0) ReleaseUnused();
}

SDL_Texture* SdlRenderer::Prepare(const Texture& texture) {
  if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
  auto [it, inserted] = textures_.try_emplace(texture.id());
  Upload& u = it->second;
  u.lastUsedFrame = frame_;
  if (!inserted && u.revision == texture.revision() && u.texture) return u.texture;
  Flush();  // gathered quads show the pixels they were drawn with
  if (u.texture && (u.width != texture.width() || u.height != texture.height())) {
    SDL_DestroyTexture(u.texture);
    u.texture = nullptr;
  }
  const bool fresh = !u.texture;
  if (!u.texture) {
    // ARGB is the layout SDL's blitters and most GPUs take directly (the software
    // renderer has fast modulated blends only for it).
    u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texture.width(), texture.height());
    if (!u.texture) {
      log::Error("cannot create a {}x{} texture: {}", texture.width(), texture.height(), SDL_GetError());
      textures_.erase(it);
      return nullptr;
    }
    SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
    u.width = texture.width();
    u.height = texture.height();
  }
  // Only what changed since the last upload (an atlas page takes in one image at a time).
  int x = 0, y = 0, w = texture.width(), h = texture.height();
  if (fresh || !texture.ChangedSince(u.revision, x, y, w, h)) x = y = 0, w = texture.width(), h = texture.height();
  const std::vector<uint32_t>& src = texture.pixels();
  uploadScratch_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int row = 0; row < h; ++row) {
    const uint32_t* from = src.data() + static_cast<std::ptrdiff_t>(y + row) * texture.width() + x;
    uint32_t* to = uploadScratch_.data() + static_cast<std::ptrdiff_t>(row) * w;
    for (int i = 0; i < w; ++i) to[i] = (from[i] >> 8) | (from[i] << 24);  // RGBA -> ARGB
  }
  const SDL_Rect part{x, y, w, h};
  if (w > 0 && h > 0) SDL_UpdateTexture(u.texture, &part, uploadScratch_.data(), w * 4);
  u.revision = texture.revision();
  return u.texture;
}

void SdlRenderer::DrawQuad(const Texture* texture, const Rect& uv, const QuadCorners& corners, const Color& color) {
  SDL_Texture* t = texture ? Prepare(*texture) : nullptr;
  // Null means flat colour to SDL, so without this a texture that could not be prepared would show
  // as a solid block of the tint.
  if (texture && !t) return;
  if (t != batchTexture_) {
    Flush();
    batchTexture_ = t;
  }
  const SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  // Each quad is two triangles at an even place in the list, as when it went alone, so
  // SDL's software renderer still sees an upright quad as a rectangle to copy.
  const int first = static_cast<int>(batchVertices_.size());
  batchVertices_.push_back({{corners[0].x, corners[0].y}, c, {u0, v0}});
  batchVertices_.push_back({{corners[1].x, corners[1].y}, c, {u1, v0}});
  batchVertices_.push_back({{corners[2].x, corners[2].y}, c, {u1, v1}});
  batchVertices_.push_back({{corners[3].x, corners[3].y}, c, {u0, v1}});
  // Indices count from the batch's start: the second quad, with `first` 4, adds 4, 5, 6 and 4, 6,
  // 7.
  for (int i : {0, 1, 2, 0, 2, 3}) batchIndices_.push_back(first + i);
}

void SdlRenderer::DrawFan(const Texture* texture, std::span<const GeometryVertex> fan, const Color& color) {
  if (fan.size() < 3) return;
  SDL_Texture* t = texture ? Prepare(*texture) : nullptr;
  if (texture && !t) return;
  // Triangles of the batch like the quads': the same call when the texture is the same.
  if (t != batchTexture_) {
    Flush();
    batchTexture_ = t;
  }
  const SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  const int first = static_cast<int>(batchVertices_.size());
  for (const GeometryVertex& v : fan) batchVertices_.push_back({{v.position.x, v.position.y}, c, {v.uv.x, v.uv.y}});
  for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i)
    batchIndices_.insert(batchIndices_.end(), {first, first + i, first + i + 1});
}

// Keeps `batchTexture_`, so later quads with that texture simply start filling the emptied buffers
// again.
void SdlRenderer::Flush() {
  if (batchIndices_.empty()) return;
  Submit(batchTexture_, batchVertices_, batchIndices_);
  batchVertices_.clear();
  batchIndices_.clear();
}

void SdlRenderer::Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
  ++submissions_;
}

void SdlRenderer::ApplyClip() {
  const RectInt* r = clips_.top();
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect s{r->x, r->y, r->width, r->height};
  SDL_RenderSetClipRect(renderer_, &s);
}

void SdlRenderer::PushClip(const RectInt& p) {
  // SDL clips a geometry call by the rectangle set when it is made, so quads gathered under the
  // old clip must be sent before it changes.
  Flush();
  clips_.Push(p);
  ApplyClip();
}

void SdlRenderer::PopClip() {
  Flush();
  if (clips_.Pop()) ApplyClip();
}

void SdlRenderer::EndFrame() {
  Flush();
  if (presents_) SDL_RenderPresent(renderer_);
}

bool SdlRenderer::ReadPixels(Image& out) {
  Flush();
  out.width = width_;
  out.height = height_;
  out.pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  // The clip rectangle would limit the read; reading happens after every draw.
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA8888, out.pixels.data(), width_ * 4) != 0) {
    log::Error("cannot read the frame's pixels: {}", SDL_GetError());
    return false;
  }
  // Puts back the clip on top of the stack, so drawing can go on after a read in mid-frame.
  ApplyClip();
  return true;
}

void SdlRenderer::ReleaseUnused() {
  releaseScratch_.clear();
  // Ids are collected first because erasing an entry inside this loop would invalidate its
  // iterator.
  for (const auto& [id, u] : textures_)
    if (frame_ - u.lastUsedFrame >= kReleaseAfterFrames) releaseScratch_.push_back(id);
  for (uint64_t id : releaseScratch_) {
    SDL_DestroyTexture(textures_[id].texture);
    textures_.erase(id);
  }
}

}  // namespace engine
