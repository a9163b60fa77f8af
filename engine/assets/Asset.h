#pragma once
// Base of every loadable asset (textures, sprites, templates, audio clips, raw
// bytes). Assets are shared: the loader hands out std::shared_ptr and keeps them cached.
#include <string>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  // The resource path it was loaded from ("Texture/UI/btn", no extension).
  const std::string& assetPath() const { return assetPath_; }
  void SetAssetPath(std::string p) { assetPath_ = std::move(p); }

 private:
  std::string assetPath_;
};

}  // namespace engine
