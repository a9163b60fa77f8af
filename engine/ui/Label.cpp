/*
 * Turns a string into lines, the lines into one texture, and draws that texture as a single quad.
 * Draw asks texture() for an up-to-date image: a changed text or rectangle runs LayOut and then
 * Rasterize, while a changed scale runs Rasterize alone on the lines already broken. The setters
 * only mark the text dirty, and most also ask for a layout rebuild. GetLayoutSizes breaks the text
 * separately and leaves the drawn lines untouched.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RunWide.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RightToLeft.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

size_t CodepointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray continuation byte counts alone
}

// Ideographs and kana break anywhere.
bool BreaksAfter(std::string_view cp) {
  if (cp.size() < 3) return false;
  const auto b0 = static_cast<unsigned char>(cp[0]);
  // The second byte test starts the range at U+2E80 (E2 BA 80), so a curly quote such as E2 80 99
  // stays with its word.
  return b0 >= 0xE2 && !(b0 == 0xE2 && static_cast<unsigned char>(cp[1]) < 0xBA);
}

std::string_view LastCodepoint(std::string_view s) {
  // Steps back over continuation bytes (10xxxxxx), which leaves the lead byte at `at - 1`.
  size_t at = s.size();
  while (at > 0 && (static_cast<unsigned char>(s[at - 1]) & 0xC0) == 0x80) --at;
  return at > 0 ? s.substr(at - 1) : s;
}

// A box sized to its text by a layout group comes back within rounding of the width the
// text measured; half a unit more keeps such a line whole.
constexpr float kLayoutSlack = 0.5f;

// A right-to-left line set to the left starts at the right, where it is read from.
float AnchorXFor(TextAnchor alignment, bool rightToLeft) {
  const float x = AnchorX(alignment);
  return rightToLeft && x == 0.0f ? 1.0f : x;
}

}  // namespace

bool Label::BreakLines(std::string_view text, float maxWidth, const std::function<float(std::string_view)>& measure,
                       std::vector<std::string>& out) {
  out.clear();
  bool splitWord = false;
  size_t start = 0;
  // The `<=` lets a final newline produce one more empty line, and empty text produce a single
  // one.
  while (start <= text.size()) {
    const size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (maxWidth <= 0) {
      out.emplace_back(para);
    } else {
      std::string line;
      size_t lastBreak = 0;  // bytes of `line` up to the last break opportunity
      for (size_t i = 0; i < para.size();) {
        // Limits a sequence cut off by the end of the paragraph to the bytes that are there.
        const size_t n = std::min(CodepointLength(static_cast<unsigned char>(para[i])), para.size() - i);
        const std::string_view cp = para.substr(i, n);
        i += n;
        if (cp == " " && line.empty()) continue;  // no leading blanks on wrapped lines
        std::string next = line;
        next.append(cp);
        // A line's first character is taken unmeasured, so even a width below one character makes
        // progress. Spaces never force a break; those at the end are trimmed when the line is
        // stored.
        if (!line.empty() && cp != " " && measure(next) > maxWidth) {
          if (lastBreak > 0) {
            // With one unit per character and a width of 4, "ab cd" overflows at "d": lastBreak is
            // 3, "ab" is stored, and "c" is carried over to become "cd".
            std::string rest = line.substr(lastBreak);
            line.resize(lastBreak);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out.push_back(line);
            line = rest;
          } else {
            // A cut next to a character that allows breaks is an ordinary break, not a split word.
            splitWord = splitWord || (!BreaksAfter(cp) && !BreaksAfter(LastCodepoint(line)));
            out.push_back(line);
            line.clear();
          }
          // The old offset belonged to the line just stored; the new line has no break opportunity
          // until the check below finds one.
          lastBreak = 0;
          line.append(cp);
        } else {
          line = std::move(next);
        }
        if (cp == " " || BreaksAfter(cp)) lastBreak = line.size();
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out.push_back(line);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return splitWord;
}

void Label::Changed() {
  // Makes the next texture() call lay the text out again; the rebuild request is needed because
  // the preferred size may have changed too.
  textDirty_ = true;
  GameObject::NoteWatchedChange();
  if (auto* rt = rectTransform()) Layout::MarkForRebuild(*rt);
}

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}
void Label::SetFont(std::shared_ptr<Font> f) {
  font_ = std::move(f);
  Changed();
}
void Label::SetFontSize(int size) {
  size = std::max(1, size);
  if (size == fontSize_) return;
  fontSize_ = size;
  Changed();
}
void Label::SetFontStyle(FontStyle s) {
  if (s == fontStyle_) return;
  fontStyle_ = s;
  Changed();
}
void Label::SetAlignment(TextAnchor a) {
  if (a == alignment_) return;
  alignment_ = a;
  // Line offsets are baked into the texture, so it must be redrawn, but the text's size stays the
  // same and the layout need not be rebuilt.
  textDirty_ = true;
  GameObject::NoteWatchedChange();
}
void Label::SetHorizontalOverflow(HorizontalWrapMode m) {
  hWrap_ = m;
  Changed();
}
void Label::SetVerticalOverflow(VerticalWrapMode m) {
  vWrap_ = m;
  Changed();
}
void Label::SetLineSpacing(float s) {
  lineSpacing_ = s;
  Changed();
}
void Label::SetResizeTextForBestFit(bool on) {
  bestFit_ = on;
  Changed();
}
void Label::SetResizeTextMinSize(int s) {
  bestMin_ = std::max(1, s);
  Changed();
}
void Label::SetResizeTextMaxSize(int s) {
  bestMax_ = std::max(1, s);
  Changed();
}

const Font* Label::activeFont() const {
  if (font_) return font_.get();
  // Dropped with the run: its faces came from the rasterizer installed then.
  static std::shared_ptr<Font> fallback;
  [[maybe_unused]] static const bool enrolled = EnrolReset([] { fallback.reset(); });
  if (!fallback) fallback = Font::Default();
  return fallback.get();
}

const Texture* Label::texture() {
  const Canvas* c = canvas();
  return texture(c ? c->scaleFactor() : 1.0f);
}

const Texture* Label::texture(float scale) {
  const RectTransform* rt = rectTransform();
  const Vec2 size = rt ? rt->rect().size() : Vec2{};
  // builtRect_ starts at (-1, -1), which an ordinary rectangle's size does not match.
  if (textDirty_ || size != builtRect_) {
    LayOut(size);
    Rasterize(scale, size);
  } else if (scale != builtScale_) {
    Rasterize(scale, size);
  }
  // Rasterize empties a texture rather than dropping it, so zero width means there is nothing to
  // show.
  return texture_ && texture_->width() > 0 ? texture_.get() : nullptr;
}

void Label::LayOut(Vec2 rectSize) {
  lines_.clear();
  usedSize_ = fontSize_;
  rightToLeft_ = HasRightToLeft(text_);
  const Font* font = activeFont();
  if (text_.empty() || !font) return;
  const int style = static_cast<int>(fontStyle_);
  const bool wrap = hWrap_ == HorizontalWrapMode::Wrap;
  // Zero tells BreakLines to break at newlines only. Thanks to the slack, a wrapping label in a
  // zero-width rectangle still passes 0.5 and wraps.
  const float maxW = wrap ? rectSize.x + kLayoutSlack : 0;
  const float maxH = rectSize.y + kLayoutSlack;
  const int hi = bestFit_ ? bestMax_ : fontSize_;
  // A minimum set above the maximum is lowered to it, so the loop below runs at least once.
  const int lo = bestFit_ ? std::min(bestMin_, hi) : fontSize_;
  // Tries sizes from the largest down, breaking the lines afresh at each one. If none fits, the
  // lines of the smallest size remain.
  for (int size = hi; size >= lo; --size) {
    const auto sizeUnits = static_cast<float>(size);
    // Lines break in reading order and measure as they are drawn (joined Arabic letters).
    const auto measure = [&](std::string_view s) {
      return rightToLeft_ ? font->LayoutWidth(sizeUnits, style, DisplayOrder(s)) : font->LayoutWidth(sizeUnits, style, s);
    };
    const bool splitWord = BreakLines(text_, maxW, measure, lines_);
    usedSize_ = size;
    if (!bestFit_) break;
    // The largest size whose lines fit the box, each word whole on its line.
    bool fits = !splitWord && font->LayoutLineSkip(sizeUnits) * lineSpacing_ * static_cast<float>(lines_.size()) <= maxH;
    // BreakLines may return a line wider than the box, for example a single wide character, so
    // widths are checked again here.
    for (const auto& l : lines_) fits = fits && (!wrap || measure(l) <= maxW);
    if (fits) break;
  }
  // Best fit never drops a line: at its smallest size the text runs past the box rather
  // than losing words.
  if (vWrap_ == VerticalWrapMode::Truncate && !bestFit_) {
    const float skip = font->LayoutLineSkip(static_cast<float>(usedSize_)) * lineSpacing_;
    // Only whole lines count: a box 50 high with a skip of 20 gives 50.5 / 20, so 2 lines. A box
    // lower than one line leaves none, and the label shows nothing.
    const auto fit = static_cast<size_t>(std::max(0.0f, std::floor(maxH / skip)));
    if (lines_.size() > fit) lines_.resize(fit);
  }
}

void Label::Rasterize(float scale, Vec2 rectSize) {
  // Recorded before the early returns, so a label with nothing to draw is not laid out again on
  // every call.
  textDirty_ = false;
  builtScale_ = scale;
  builtRect_ = rectSize;
  textSize_ = {};
  const Font* font = activeFont();
  if (lines_.empty() || !font || scale <= 0) {
    if (texture_ && texture_->width() > 0) texture_->SetPixels(0, 0, {});
    return;
  }
  ++rasterCount_;
  const int style = static_cast<int>(fontStyle_);
  const int nominal = std::max(1, static_cast<int>(std::lround(static_cast<float>(usedSize_) * scale)));
  int px = nominal;
  int width = 0;
  std::vector<int>& widths = widths_;
  // The lines as they are drawn: right-to-left ones joined and in display order.
  const std::vector<std::string>* shown = &lines_;
  if (rightToLeft_) {
    shownLines_.clear();
    // Reordered before measuring, because joined letters can differ in width from separate ones.
    for (const auto& l : lines_) shownLines_.push_back(DisplayOrder(l));
    shown = &shownLines_;
  }
  const auto measureLines = [&] {
    widths.clear();
    width = 0;
    for (const auto& l : *shown) {
      widths.push_back(font->MeasureWidth(px, style, l));
      width = std::max(width, widths.back());
    }
  };
  measureLines();
  // A small face draws a line up to a few percent wider than the layout measured it
  // (whole pixels, hinting): that line is drawn a pixel size smaller, never past its box.
  const float boxPixels = (rectSize.x + kLayoutSlack) * scale;
  if (hWrap_ == HorizontalWrapMode::Wrap)
    while (static_cast<float>(width) > boxPixels && px > 1 && px * 10 > nominal * 9) {
      --px;
      measureLines();
    }
  const int skip = std::max(1, static_cast<int>(std::lround(static_cast<float>(font->LineSkip(px)) * lineSpacing_)));
  // Line spacing applies between baselines only. With a line skip of 30, a spacing of 1.5 and
  // three lines, the height is 45 * 2 + 30 = 120.
  const int height = skip * static_cast<int>(lines_.size() - 1) + font->LineSkip(px);
  if (width <= 0 || height <= 0) {
    if (texture_ && texture_->width() > 0) texture_->SetPixels(0, 0, {});
    return;
  }
  // Starts as transparent white, the colour RenderLine writes, so only alpha varies across the
  // texture.
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFFFFFF00u);
  const float ax = AnchorXFor(alignment_, rightToLeft_);
  for (size_t i = 0; i < shown->size(); ++i) {
    // Aligns each line within the widest one: a 60 pixel line in a 100 pixel texture starts at 20
    // when the anchor is 0.5.
    const int x = static_cast<int>(std::lround(static_cast<float>(width - widths[i]) * ax));
    font->RenderLine(px, style, (*shown)[i], pixels_, width, height, x, skip * static_cast<int>(i));
  }
  if (!texture_) texture_ = std::make_shared<Texture>(width, height, pixels_);
  else texture_->SetPixels(width, height, pixels_);
  // Back to canvas units, so Draw can place the quad in the rectangle whatever the scale.
  textSize_ = {static_cast<float>(width) / scale, static_cast<float>(height) / scale};
}

void Label::Draw(UiDrawList& list, float alpha) {
  const Texture* tex = texture(list.scaleFactor());
  const RectTransform* rt = rectTransform();
  if (!tex || !rt) return;
  const UiRect r = rt->rect();
  // The texture is only as wide as its widest line, so the block is aligned here with the same
  // anchor. Text wider than the rectangle gives a negative offset: 140 in 100 at anchor 0.5 starts
  // 20 to the left and overhangs both sides equally.
  const float x = r.x + (r.width - textSize_.x) * AnchorXFor(alignment_, rightToLeft_);
  const float y = r.y + (r.height - textSize_.y) * AnchorY(alignment_);
  Color c = color() * tint();
  c.a *= alpha;
  list.SetTransform(transform());
  list.Add({UiRect{x, y, textSize_.x, textSize_.y}, Rect{0, 0, 1, 1}}, tex, c);
}

LayoutSizes Label::GetLayoutSizes(int axis) const {
  const Font* font = activeFont();
  if (!font || text_.empty()) return {};
  const int style = static_cast<int>(fontStyle_);
  // Uses the set font size, not the one best fit chose, so the reported size does not depend on an
  // earlier shrink.
  const auto size = static_cast<float>(fontSize_);
  std::vector<std::string> lines;
  const bool rightToLeft = HasRightToLeft(text_);
  const auto measure = [&](std::string_view s) {
    return rightToLeft ? font->LayoutWidth(size, style, DisplayOrder(s)) : font->LayoutWidth(size, style, s);
  };
  if (axis == 0) {
    // The width is that of the unwrapped text, its longest paragraph on one line.
    BreakLines(text_, 0, measure, lines);
    float w = 0;
    for (const auto& l : lines) w = std::max(w, measure(l));
    return {0, w, 0};
  }
  const RectTransform* rt = rectTransform();
  // The height depends on the current rectangle width, so the width has to be settled before this
  // axis is asked for.
  const float maxW = hWrap_ == HorizontalWrapMode::Wrap && rt ? rt->rect().width + kLayoutSlack : 0;
  BreakLines(text_, maxW, measure, lines);
  const float skip = font->LayoutLineSkip(size) * lineSpacing_;
  return {0, lines.empty() ? 0 : skip * static_cast<float>(lines.size() - 1) + font->LayoutLineSkip(size), 0};
}

}  // namespace engine
