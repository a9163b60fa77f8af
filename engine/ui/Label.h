#pragma once
// UI text: UTF-8, one of nine alignments, wrapped to the rectangle's width or left to
// run over, optionally shrunk to fit (best fit). Arabic lines are joined and drawn right
// to left (RightToLeft.h); set to the left, they start at the right. Lines and the best-fit size are decided
// in layout units (canvas units, measured on one large face), so a label breaks and fits
// alike at every screen size and density; only drawing depends on the pixel size. The
// text is rasterised into a texture only when what it shows changes (text, font, size,
// style, rectangle, canvas scale); the colour is applied at draw time and never
// re-rasterises.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

class Label : public Graphic, public ILayoutSource {
 public:
  // Text rarely takes the pointer; a label over a button lets the press through.
  Label() { raycastTarget = false; }

  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };
  enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> f);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  HorizontalWrapMode horizontalOverflow() const { return hWrap_; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return vWrap_; }
  void SetVerticalOverflow(VerticalWrapMode m);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool on);
  int resizeTextMinSize() const { return bestMin_; }
  void SetResizeTextMinSize(int s);
  int resizeTextMaxSize() const { return bestMax_; }
  void SetResizeTextMaxSize(int s);

  // The rasterised text, brought up to date; null when there is nothing to show.
  const Texture* texture();
  // The same at a known canvas scale (the draw pass knows it).
  const Texture* texture(float scale);
  // How many times the text has been rasterised (diagnostics and tests).
  uint64_t rasterCount() const { return rasterCount_; }
  // The font size of the last layout, in canvas units (best fit may shrink it).
  int usedFontSize() const { return usedSize_; }
  // The lines the last layout shows (after wrapping, and truncation when it applies).
  const std::vector<std::string>& lines() const { return lines_; }

  void Draw(UiDrawList& list, float alpha) override;
  LayoutSizes GetLayoutSizes(int axis) const override;

  // Greedy line breaking of UTF-8 text: at spaces, after CJK characters, inside a word
  // only when it is longer than a line. maxWidth <= 0 breaks at newlines only. True when
  // a word had to be broken inside.
  static bool BreakLines(std::string_view text, float maxWidth, const std::function<float(std::string_view)>& measure,
                         std::vector<std::string>& out);

 private:
  void Changed();
  void LayOut(Vec2 rectSize);
  void Rasterize(float scale, Vec2 rectSize);
  const Font* activeFont() const;

  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 24;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vWrap_ = VerticalWrapMode::Truncate;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  int bestMin_ = 10;
  int bestMax_ = 40;

  std::shared_ptr<Texture> texture_;
  bool textDirty_ = true;
  float builtScale_ = 0;
  Vec2 builtRect_{-1, -1};
  Vec2 textSize_{};  // canvas units
  int usedSize_ = 0;
  uint64_t rasterCount_ = 0;
  std::vector<std::string> lines_;
  bool rightToLeft_ = false;              // the text holds Arabic: lines are drawn joined, right to left
  std::vector<std::string> shownLines_;  // those lines in display order, reused
  std::vector<int> widths_;  // each line's pixels, reused
  std::vector<uint32_t> pixels_;
};

}  // namespace engine
