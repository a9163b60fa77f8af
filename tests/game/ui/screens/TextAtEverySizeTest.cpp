// Every label of every shipped view template, in every language the table offers, breaks
// into the same lines at the same size on every screen as at 720 x 1280, draws inside
// its box and loses no word: phones from 360 to 1440 pixels wide at their densities, the
// browser's column on a desktop (450 x 800, 608 x 1080), a 1080p monitor's shrunk
// window (608 x 1080), a tablet and a wide window. A label whose box is another size on
// a screen of another shape is held to the last two.
#include "tests/game/ui/screens/ScreensTestEnv.h"

#include <fmt/format.h>

#include "game/data/GameToolLanguage.h"
#include "game/ui/widgets/ChangeFont.h"
#include "game/ui/widgets/LanguageFont.h"
#include "game/ui/widgets/LanguageText.h"

namespace {

struct Laid {
  std::string path;
  engine::Vec2 box;  // canvas units
  int size = 0;
  std::vector<std::string> lines;
};

// The text without the blanks and line breaks that wrapping takes or adds.
std::string Letters(std::string_view text) {
  std::string kept;
  for (const char c : text)
    if (c != ' ' && c != '\n' && c != '\r') kept.push_back(c);
  return kept;
}

std::string Joined(const std::vector<std::string>& lines) { return fmt::format("\"{}\"", fmt::join(lines, " / ")); }

class TextAtEverySizeTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    UseShippedTexts();
  }

  // Every label of every view template as the language shows it at one screen size, in
  // a fixed order; hidden labels too, with the words and face they show when shown.
  std::vector<Laid> LayOutAt(int width, int height) {
    engine::Screen::SetSize(width, height);
    std::vector<Laid> laid;
    ForEachViewTemplate([&](const std::string&, engine::GameObject& view) {
      std::vector<engine::Label*> labels;
      view.GetComponentsInChildren(labels, true);
      for (engine::Label* label : labels) {
        const auto* text = label->gameObject().GetComponent<LanguageText>();
        if (text || label->gameObject().GetComponent<ChangeFont>()) LanguageFont{}.Apply(*label);
        if (text && text->languageId > 0) label->SetText(GameToolLanguage::ToLangeuage(text->languageId));
      }
      engine::Canvas::UpdateCanvases();
      for (engine::Label* label : labels) {
        const engine::Canvas* canvas = label->canvas();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        const engine::Texture* drawn = label->texture(scale);
        const engine::Vec2 box = label->rectTransform()->rect().size();
        const std::string path = PathOf(label->transform());
        // Drawn at one texel a pixel: its width over the scale is its width in the box.
        if (drawn && label->horizontalOverflow() == engine::Label::HorizontalWrapMode::Wrap) {
          EXPECT_LE(static_cast<float>(drawn->width()) / scale, box.x + 1)
              << path << " at " << width << "x" << height << ": " << Joined(label->lines()) << " runs past its box";
        }
        EXPECT_EQ(Letters(fmt::format("{}", fmt::join(label->lines(), ""))), Letters(label->text()))
            << path << " at " << width << "x" << height << " loses words: " << Joined(label->lines());
        laid.push_back({path, box, label->usedFontSize(), label->lines()});
      }
      view.SetActive(false);  // out of the next one's way
    });
    return laid;
  }
};

TEST_F(TextAtEverySizeTest, EveryLabelBreaksAndFitsAsAt720x1280) {
  const std::vector<std::pair<int, int>> screens = {
      {360, 640},  {450, 800},  {576, 1024}, {608, 1080},  {639, 1136},  {640, 1136}, {780, 1688},
      {824, 1830}, {900, 1600}, {1080, 1920}, {1080, 2400}, {1440, 3200}, {1536, 2048}, {1600, 900}};
  const auto languages = DataModuleManger::GetDataModule<LanguageDataModule>();
  ASSERT_NE(languages, nullptr);
  int compared = 0;
  for (const LanguageDataConfig* language : languages->GetListConfigData()) {
    LanguageManager::SetNowLanguage(language->LanguageType());
    SCOPED_TRACE(std::string(language->DataTemp().Name()));
    const std::vector<Laid> reference = LayOutAt(720, 1280);
    for (const auto& [width, height] : screens) {
      const std::vector<Laid> laid = LayOutAt(width, height);
      ASSERT_EQ(laid.size(), reference.size());
      for (size_t i = 0; i < laid.size(); ++i) {
        const Laid& want = reference[i];
        const Laid& got = laid[i];
        if (std::abs(got.box.x - want.box.x) > 0.01f || std::abs(got.box.y - want.box.y) > 0.01f) continue;
        ++compared;
        EXPECT_TRUE(got.lines == want.lines && got.size == want.size)
            << got.path << " at " << width << "x" << height << ": " << Joined(got.lines) << " at size " << got.size
            << ", at 720x1280 " << Joined(want.lines) << " at size " << want.size;
      }
    }
  }
  EXPECT_GT(compared, 1000);
}

}  // namespace
