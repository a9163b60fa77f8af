/*
 * Packs small images into shared textures and tells where each one landed. Place offers the image
 * to the pages in order, and Fit claims a spot on the first with room; when none has any, a blank
 * page is added. A bordered copy is then written there, and the caller gets the rectangle inside
 * the border.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kBorder = 1;  // pixels of edge copied around each image

}  // namespace

std::vector<TextureAtlas::Page>& TextureAtlas::Pages() {
  static std::vector<Page> pages;
  return pages;
}

size_t TextureAtlas::pageCount() { return Pages().size(); }

// Success claims the spot by moving the shelf's `x` or the page's `top`, so each successful call
// must be followed by a write there. A shelf 40 high takes heights 20 to 40.
bool TextureAtlas::Fit(Page& page, int w, int h, int& x, int& y) {
  // The first shelf tall enough that does not waste more than half its height.
  for (Shelf& shelf : page.shelves)
    if (h <= shelf.height && h * 2 >= shelf.height && shelf.x + w <= kPageSize) {
      x = shelf.x, y = shelf.y;
      shelf.x += w;
      return true;
    }
  if (page.top + h > kPageSize) return false;
  page.shelves.push_back({page.top, h, w});
  x = 0, y = page.top;
  page.top += h;
  return true;
}

TextureAtlas::Placed TextureAtlas::Place(const Image& image) {
  const int w = image.width, h = image.height;
  if (w > kMaxPacked || h > kMaxPacked || w <= 0 || h <= 0)
    return {std::make_shared<Texture>(w, h, image.pixels), Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}};
  const int bw = w + 2 * kBorder, bh = h + 2 * kBorder;
  std::vector<Page>& pages = Pages();
  int x = 0, y = 0;
  Page* page = nullptr;
  for (Page& p : pages)
    if (Fit(p, bw, bh, x, y)) {
      page = &p;
      break;
    }
  if (!page) {
    pages.push_back({std::make_shared<Texture>(
                         kPageSize, kPageSize, std::vector<uint32_t>(static_cast<size_t>(kPageSize) * kPageSize, 0)),
                     {}, 0});
    // Taken after the push, which may move the pages in memory.
    page = &pages.back();
    // An empty page has room: the largest bordered image is 258 a side, against 1024.
    Fit(*page, bw, bh, x, y);
  }
  // The image with its edge rows and columns repeated once around it.
  std::vector<uint32_t> bordered(static_cast<size_t>(bw) * static_cast<size_t>(bh));
  for (int row = 0; row < bh; ++row) {
    // Clamping repeats the edges: with h = 3 the five rows read 0, 0, 1, 2, 2.
    const int from = std::clamp(row - kBorder, 0, h - 1);
    for (int col = 0; col < bw; ++col)
      bordered[static_cast<size_t>(row) * static_cast<size_t>(bw) + static_cast<size_t>(col)] =
          image.At(std::clamp(col - kBorder, 0, w - 1), from);
  }
  page->texture->SetPixelsIn(x, y, bw, bh, bordered.data(), bw);
  return {page->texture, Rect{static_cast<float>(x + kBorder), static_cast<float>(y + kBorder), static_cast<float>(w),
                              static_cast<float>(h)}};
}

}  // namespace engine
