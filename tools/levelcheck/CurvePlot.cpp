/*
 * Draws the course's figures into one image in memory and saves it as a PNG. Later drawing covers
 * earlier drawing, so grids and limits go down before the bars, lines and markers that belong on
 * top of them. Three panels for the levels are stacked over one shared horizontal scale, and the
 * endless stages get a column of their own at the right with two vertical scales. Each panel has a
 * small function from a value to a pixel row, where a larger value gives a smaller row because
 * rows count downwards.
 */
#include "CurvePlot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/ImageCodec.h"
#include "engine/ui/Font.h"

namespace {

// Written as 0xRRGGBBAA: Blend mixes the three upper bytes and sets the lowest, the alpha, to 255.
constexpr uint32_t kBackground = 0x10172AFF, kGrid = 0x2A3550FF, kText = 0xC8D2E8FF, kBar = 0x4FC3F7FF,
                   kIdea = 0xFFD23FFF, kLine = 0xFF6B8BFF, kWindow = 0x3DDC97FF, kOpen = 0x2F5F50FF,
                   kLimit = 0xFF4D6DFF, kGentle = 0x8C7BFFFF;

class Canvas {
 public:
  Canvas(int w, int h) : font_(engine::Font::Default()) {
    image_.width = w;
    image_.height = h;
    image_.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), kBackground);
    // As large as the image, so one index means the same pixel in both when Text blends.
    scratch_.resize(image_.pixels.size());
  }
  const engine::Image& image() const { return image_; }

  // Takes the corners in either order and leaves out the far edge: x from 3 to 5 paints columns 3
  // and 4. The clipping here is what keeps Put inside the image.
  void Fill(int x0, int y0, int x1, int y1, uint32_t c) {
    for (int y = std::max(0, std::min(y0, y1)); y < std::min(image_.height, std::max(y0, y1)); ++y)
      for (int x = std::max(0, std::min(x0, x1)); x < std::min(image_.width, std::max(x0, x1)); ++x) Put(x, y, c);
  }
  void Line(float x0, float y0, float x1, float y1, uint32_t c, int width = 2) {
    // One step more than the longer side in pixels, so the stamped squares leave no gap; the + 1
    // also keeps the division below from being by zero when both ends are the same point.
    const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t)), y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
      Fill(x - width / 2, y - width / 2, x - width / 2 + width, y - width / 2 + width, c);
    }
  }
  // Text with its left (or, with `right`, its right) end at x and its top at y.
  void Text(const std::string& s, int x, int y, int size, uint32_t c, bool right = false) {
    if (!font_) return;
    if (right) x -= font_->MeasureWidth(size, engine::Font::kNormal, s);
    // The scratch still holds the previous text, which would be painted again in this colour if it
    // were not cleared.
    std::fill(scratch_.begin(), scratch_.end(), 0u);
    font_->RenderLine(size, engine::Font::kNormal, s, scratch_, image_.width, image_.height, x, y);
    // Only the alpha of the rendered text is used, as the weight of `c`; a pixel with alpha 0
    // keeps what is under it.
    for (size_t i = 0; i < scratch_.size(); ++i)
      if (const uint32_t a = scratch_[i] & 0xFFu) image_.pixels[i] = Blend(image_.pixels[i], c, a);
  }

 private:
  // Mixes by `a` out of 255: 200 over 16 at 128 gives (200 * 128 + 16 * 127) / 255 = 108. At 0 the
  // lower colour stays, at 255 the upper one replaces it.
  static uint32_t Blend(uint32_t under, uint32_t over, uint32_t a) {
    uint32_t out = 0xFF;
    for (int shift = 8; shift <= 24; shift += 8) {
      const uint32_t u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
      out |= ((o * a + u * (255 - a)) / 255) << shift;
    }
    return out;
  }
  // Does not check its position, so call it only through something that clips, as Fill does.
  void Put(int x, int y, uint32_t c) { image_.pixels[static_cast<size_t>(y) * static_cast<size_t>(image_.width) + static_cast<size_t>(x)] = c; }

  engine::Image image_;
  std::vector<uint32_t> scratch_;
  std::shared_ptr<engine::Font> font_;
};

// A round upper bound for an axis: 1, 2 or 5 times a power of ten.
float NiceTop(float v) {
  // Callers divide by the result, so an empty or all-zero set of figures must still get a top
  // above 0.
  if (v <= 0) return 1;
  // The power of ten at or below v: for 34 that is 10, and the loop tries 10 and 20 before it
  // settles on 50.
  const float p = std::pow(10.0f, std::floor(std::log10(v)));
  for (float m : {1.0f, 2.0f, 5.0f, 10.0f})
    if (m * p >= v) return m * p;
  return 10 * p;
}

}  // namespace

bool WriteCurvePlot(const std::string& path, const std::vector<PlotLevel>& levels,
                    const std::vector<StageFigures>& stages, std::string& error) {
  constexpr int W = 1400, H = 1040, left = 70, right = 1040, top = 70, mid = 430, chanceTop = 470, chanceBottom = 700,
                bottom = 980;
  Canvas c(W, H);
  // At least one slot, so an empty list does not divide by zero. With 100 levels a slot is 970 /
  // 100 = 9.7 pixels wide.
  const int n = std::max<int>(1, static_cast<int>(levels.size()));
  const float slot = static_cast<float>(right - left) / static_cast<float>(n);
  float maxD = 0;
  for (const PlotLevel& l : levels) maxD = std::max({maxD, l.figures.difficulty, l.rolling});
  const float topD = NiceTop(maxD);
  const int plotTop = top + 44;  // the rows of idea names above
  // 0 lies on row 430 and topD on row 114: with a top of 10, a difficulty of 5 lands on 430 - 0.5
  // * 316 = 272.
  const auto yD = [&](float d) { return static_cast<float>(mid) - d / topD * static_cast<float>(mid - plotTop); };
  const auto xAt = [&](int i) { return static_cast<float>(left) + slot * (static_cast<float>(i) + 0.5f); };

  c.Text("The perfect bot: difficulty of each level (bars) and its rolling mean over 3 levels (line)", left, 12, 18,
         kText);
  c.Text("purple: the first ten levels; yellow: a level that brings a new idea", left, 36, 14, kText);
  for (int k = 0; k <= 4; ++k) {
    const float d = topD * static_cast<float>(k) / 4;
    const int y = static_cast<int>(yD(d));
    c.Fill(left, y, right, y + 1, kGrid);
    c.Text(fmt::format("{:g}", d), left - 8, y - 9, 14, kText, true);
  }
  int ideas = 0;
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    const PlotLevel& l = levels[static_cast<size_t>(i)];
    const float x = xAt(i);
    // A new idea wins over the colour of the first levels, which goes by the place in the list and
    // not by the level's id.
    const uint32_t colour = !l.idea.empty() ? kIdea : i < CurveRules{}.firstLevels ? kGentle : kBar;
    c.Fill(static_cast<int>(x - slot * 0.35f), static_cast<int>(yD(l.figures.difficulty)),
           static_cast<int>(x + slot * 0.35f), mid, colour);
    if (!l.idea.empty()) {  // names on two rows above the bars, taking turns, so neighbours never overlap
      const int row = top + 4 + (ideas++ % 2) * 18;
      c.Line(x, static_cast<float>(row + 16), x, yD(l.figures.difficulty) - 2, kGrid, 1);
      c.Text(l.idea, static_cast<int>(x) - 4, row, 13, kIdea);
    }
    // Drawn once both bars it joins are there, so the line stays visible across them.
    if (i > 0) c.Line(xAt(i - 1), yD(levels[static_cast<size_t>(i) - 1].rolling), x, yD(l.rolling), kLine, 3);
  }

  // The model player's chance of clearing each level, 0 to 1.
  const CurveRules rules;
  // The 24 pixels taken off keep a chance of 1 at row 494, clear of the caption; 0 lies on row
  // 700.
  const auto yC = [&](double p) {
    return static_cast<float>(chanceBottom) - static_cast<float>(p) * static_cast<float>(chanceBottom - chanceTop - 24);
  };
  c.Text(fmt::format("The model player ({:.0f} ms error): chance of clearing each level without a death; red: {:.2f} "
                     "and 0.4", 60.0, rules.firstChance),
         left, chanceTop - 10, 16, kText);
  for (double p : {0.0, 0.5, 1.0}) {
    const int y = static_cast<int>(yC(p));
    c.Fill(left, y, right, y + 1, kGrid);
    c.Text(fmt::format("{:g}", p), left - 8, y - 9, 14, kText, true);
  }
  for (double p : {rules.firstChance, 0.4}) {
    const int y = static_cast<int>(yC(p));
    c.Fill(left, y, right, y + 2, kLimit);
  }
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    const PlotLevel& l = levels[static_cast<size_t>(i)];
    const float x = xAt(i), y = yC(l.figures.chance);
    if (i > 0) c.Line(xAt(i - 1), yC(levels[static_cast<size_t>(i) - 1].figures.chance), x, y, kWindow, 2);
    // A level with a new idea gets a marker 8 pixels wide, the others 4.
    const int r = l.idea.empty() ? 2 : 4;
    c.Fill(static_cast<int>(x) - r, static_cast<int>(y) - r, static_cast<int>(x) + r, static_cast<int>(y) + r,
           l.idea.empty() ? kWindow : kIdea);
  }

  // Narrowest windows, on a scale that stops at one second (an open level fills it).
  constexpr float kWindowTop = 1000;
  // The scale is 220 pixels high: 150 ms is 33 pixels, and whatever exceeds 1000 ms is cut to the
  // full height.
  const auto yW = [&](float ms) {
    return static_cast<float>(bottom) - std::min(ms, kWindowTop) / kWindowTop * static_cast<float>(bottom - chanceBottom - 60);
  };
  c.Text("Narrowest tap window (ms; a full dark bar: every tap open); red: 150 ms", left, chanceBottom + 30, 16, kText);
  for (float ms : {rules.minWindowMs}) {
    const int y = static_cast<int>(yW(ms));
    c.Fill(left, y, right, y + 2, kLimit);
    c.Text(fmt::format("{:.0f}", ms), left - 8, y - 9, 14, kText, true);
  }
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    const LevelFigures& f = levels[static_cast<size_t>(i)].figures;
    // A narrowest window of 0 means that no tap needs timing, so it is drawn as a full bar and not
    // as an empty one.
    const bool open = f.narrowestWindowMs <= 0;
    const float x = xAt(i);
    c.Fill(static_cast<int>(x - slot * 0.3f), static_cast<int>(yW(open ? kWindowTop : f.narrowestWindowMs)),
           static_cast<int>(x + slot * 0.3f), bottom, open ? kOpen : kWindow);
    // Slots are too narrow for a number under each bar, so the first level and every fifth are
    // labelled.
    if ((i + 1) % 5 == 0 || i == 0) c.Text(std::to_string(f.id), static_cast<int>(x), bottom + 8, 14, kText);
  }
  c.Text("level", right - 40, bottom + 30, 14, kText);

  // Endless stages: score a cannon and risk a segment, each against its own top.
  constexpr int sl = 1110, sr = 1370;
  c.Text("Endless stages", sl, 18, 18, kText);
  c.Text("bars: risk a segment (model player)", sl, 42, 14, kBar);
  c.Text("line: score a cannon", sl, 60, 14, kLine);
  float maxS = 0, maxSD = 0;
  for (const StageFigures& s : stages) {
    maxS = std::max(maxS, s.scorePerCannon);
    maxSD = std::max(maxSD, s.risk);
  }
  const float sslot = static_cast<float>(sr - sl) / static_cast<float>(std::max<size_t>(1, stages.size()));
  const auto sx = [&](size_t i) { return static_cast<float>(sl) + sslot * (static_cast<float>(i) + 0.5f); };
  // Risk and score share the panel but each has its own top. The highest point is row 100, so a
  // label 22 pixels above it starts at row 78, under the captions.
  const auto sy = [&](float v, float top_) { return static_cast<float>(bottom) - v / NiceTop(top_) * static_cast<float>(bottom - top - 30); };
  for (size_t i = 0; i < stages.size(); ++i) {
    const float x = sx(i);
    c.Fill(static_cast<int>(x - sslot * 0.3f), static_cast<int>(sy(stages[i].risk, maxSD)),
           static_cast<int>(x + sslot * 0.3f), bottom, kBar);
    if (i > 0) c.Line(sx(i - 1), sy(stages[i - 1].scorePerCannon, maxS), x, sy(stages[i].scorePerCannon, maxS), kLine, 3);
    c.Text(std::to_string(stages[i].id), static_cast<int>(x) - 4, bottom + 8, 14, kText);
    c.Text(fmt::format("{:.1f}", stages[i].scorePerCannon), static_cast<int>(x) - 8,
           static_cast<int>(sy(stages[i].scorePerCannon, maxS)) - 22, 13, kLine);
  }
  c.Text("stage", sr - 40, bottom + 30, 14, kText);
  return engine::SavePng(c.image(), path, error);
}
