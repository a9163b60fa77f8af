// The words of every shipped view template read against what they sit on: 4.5:1 or
// more, or 3:1 for text of 24 reference pixels and larger (the accessibility
// guidelines' large text), in every state the view can show (every object switched on).
// What a label sits on is the pictures drawn before it that cover its middle, laid over
// one another by their alpha, on a dark course where nothing covers it.
#include "tests/game/ui/screens/ScreensTestEnv.h"

#include <fmt/format.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "tests/support/Contrast.h"

namespace {

constexpr engine::Color kNight{0.06f, 0.08f, 0.17f, 1};  // behind every view: a dark course

class ReadableTextTest : public ScreensTest {};

void SwitchAllOn(engine::GameObject& o) {
  o.SetActive(true);
  for (int i = 0; i < o.transform().childCount(); ++i) SwitchAllOn(o.transform().GetChild(i)->gameObject());
}

engine::Color Over(const engine::Color& top, const engine::Color& below) {
  const float a = top.a;
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

struct Painted {
  const engine::Graphic* graphic;
  engine::UiRect rect;
};

// Graphics in the order they are drawn: a parent before its children, siblings in turn.
void InPaintOrder(const engine::GameObject& o, std::vector<Painted>& out) {
  if (const auto* g = o.GetComponent<engine::Graphic>())
    if (const auto* r = o.GetComponent<engine::RectTransform>()) out.push_back({g, r->WorldRect()});
  for (int i = 0; i < o.transform().childCount(); ++i) InPaintOrder(o.transform().GetChild(i)->gameObject(), out);
}

bool Contains(const engine::UiRect& r, float x, float y) {
  return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

TEST_F(ReadableTextTest, EveryLabelReadsAgainstWhatItSitsOn) {
  UseShippedTexts();
  int labels = 0;
  std::vector<std::string> faint;
  ForEachViewTemplate([&](const std::string& asset, engine::GameObject& view) {
    SwitchAllOn(view);
    Run(1);
    engine::Canvas::UpdateCanvases();
    std::vector<Painted> painted;
    InPaintOrder(view, painted);
    for (size_t i = 0; i < painted.size(); ++i) {
      const auto* label = dynamic_cast<const engine::Label*>(painted[i].graphic);
      // A title's shadow is its drawing, not words to read.
      if (!label || label->color().a <= 0 || label->gameObject().name().ends_with("Shadow")) continue;
      const float x = painted[i].rect.x + painted[i].rect.width / 2, y = painted[i].rect.y + painted[i].rect.height / 2;
      engine::Color behind = kNight;
      for (size_t j = 0; j < i; ++j) {
        const engine::Graphic* g = painted[j].graphic;
        if (dynamic_cast<const engine::Label*>(g) || !Contains(painted[j].rect, x, y)) continue;
        if (!dynamic_cast<const engine::UiImage*>(g)) continue;
        behind = Over(g->color(), behind);
      }
      ++labels;
      const double ratio = contrast::Ratio(contrast::Luminance(Over(label->color(), behind)), contrast::Luminance(behind));
      const double least = label->fontSize() >= 24 ? 3.0 : 4.5;
      if (ratio < least)
        faint.push_back(fmt::format("{}: {} at {} px is {:.2f}:1 on its background, under {}:1", asset,
                                    PathOf(label->transform()), label->fontSize(), ratio, least));
    }
  });
  for (const std::string& f : faint) ADD_FAILURE() << f;
  EXPECT_GT(labels, 80);
}

}  // namespace
