#pragma once
// Small images share a few large textures, so a frame of sprites draws from a handful
// of textures and a GPU backend submits it in a few calls (each texture change ends a
// batch). An image sits on a shelf of a 1024-pixel page with a border of its own edge
// pixels around it, so filtering at its edges samples what clamping would; images
// larger than kMaxPacked keep a texture of their own. Pages are never emptied: sprites
// stay loaded for the run, as every loaded asset does.
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureAtlas {
 public:
  static constexpr int kPageSize = 1024;  // 4 MB a page: a phone's heap holds a few
  static constexpr int kMaxPacked = 256;

  struct Placed {
    std::shared_ptr<Texture> texture;
    Rect rect;  // the image's pixels in it (origin top-left)
  };
  // Copies the image into a page (or a texture of its own when it is large).
  static Placed Place(const Image& image);
  // Pages made so far.
  static size_t pageCount();

 private:
  struct Shelf {
    int y, height, x;
  };
  struct Page {
    std::shared_ptr<Texture> texture;
    std::vector<Shelf> shelves;
    int top = 0;  // the first row no shelf uses
  };
  static std::vector<Page>& Pages();
  // A spot of w x h (border included) on the page, its top-left in `x`, `y`.
  static bool Fit(Page& page, int w, int h, int& x, int& y);
};

}  // namespace engine
