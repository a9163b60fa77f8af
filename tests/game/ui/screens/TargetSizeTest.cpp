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

std::string PathOf(const engine::Transform& t) {
  return t.parent() ? PathOf(*t.parent()) + "/" + t.gameObject().name() : t.gameObject().name();
}

class TargetSizeTest : public ScreensTest {};

TEST_F(TargetSizeTest, EveryButtonOfEveryTemplateIsAThumbWide) {
  engine::GameObject& root = engine::CreateGameObject("Root");
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Canvas>();
  root.AddComponent<engine::CanvasScaler>();
  const std::filesystem::path views = std::filesystem::path(CC_ASSETS_DIR) / "Prefab/UI/View";
  int buttons = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(views)) {
    if (entry.path().extension() != ".json") continue;
    const std::string asset =
        "Prefab/UI/View/" + std::filesystem::relative(entry.path(), views).replace_extension().string();
    SCOPED_TRACE(asset);
    const auto prefab = engine::Assets::Load<engine::Prefab>(asset);
    ASSERT_NE(prefab, nullptr);
    engine::GameObject& view = engine::Instantiate(*prefab, &root.transform(), false);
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
  }
  EXPECT_GT(buttons, 30);
}

}  // namespace
