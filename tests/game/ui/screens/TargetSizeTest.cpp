// Every button of every shipped view template is at least 88 x 88 reference units
// (44 points on a phone): what a thumb can hit without also hitting its neighbour.
#include "tests/game/ui/screens/ScreensTestEnv.h"

#include <filesystem>
#include <fmt/format.h>

#include "engine/scene/Prefab.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kMinTarget = 88;

class TargetSizeTest : public ScreensTest {};

TEST_F(TargetSizeTest, EveryButtonOfEveryTemplateIsAThumbWide) {
  int buttons = 0;
  ForEachViewTemplate([&](const std::string&, engine::GameObject& view) {
    Run(1);  // at rest: opening tweens have run
    engine::Canvas::UpdateCanvases();
    std::vector<engine::Button*> found;
    view.GetComponentsInChildren(found, true);
    for (const engine::Button* button : found) {
      const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
      if (!rect) continue;
      ++buttons;
      const engine::UiRect r = rect->WorldRect();  // the root canvas scales 1:1 at 720 x 1280
      EXPECT_TRUE(r.width >= kMinTarget - 0.5f && r.height >= kMinTarget - 0.5f)
          << PathOf(button->transform()) << ": " << fmt::format("{:.0f} x {:.0f}", r.width, r.height);
    }
  });
  EXPECT_GT(buttons, 30);
}

}  // namespace
