/*
 * Checks that labels show the words of the current language and are drawn in a font face that the
 * assets really contain. The text tests put a row in the language table, build labels around its
 * id and switch language or visibility. The font test builds a small asset root of its own, with
 * some weights left out, and sees which face a label ends up with.
 */
#include "game/ui/widgets/LanguageText.h"

#include <filesystem>

#include "engine/assets/Assets.h"
#include "game/data/DataTestSupport.h"
#include "game/data/LanguageManager.h"
#include "game/ui/widgets/LanguageFont.h"

namespace {

class LanguageTextTest : public DataTest {
 protected:
  void SetUp() override {
    tables.PutRows("Language_Item", {Text(1001, "Play", "开始")});
    LanguageManager::SetNormalLanguage();
    RegisterModules();
  }
  // Builds the label detached, so its text, active flag and id are set before it joins the scene.
  // Moving the object into the scene hands over ownership only, so the returned reference stays
  // good.
  engine::Label& MakeLabel(int id, bool active) {
    auto detached = engine::GameObject::CreateDetached("label");
    detached->SetActive(active);
    auto& label = detached->AddComponent<engine::Label>();
    label.SetText("designed");
    detached->AddComponent<LanguageText>().languageId = id;
    engine.scenes().activeScene().AddRoot(std::move(detached));
    return label;
  }
};

TEST_F(LanguageTextTest, FillsTheLabelWhenShownAndKeepsDesignedTextForNoId) {
  auto& translated = MakeLabel(1001, false);
  EXPECT_EQ(translated.text(), "designed");  // not shown yet
  translated.gameObject().SetActive(true);
  EXPECT_EQ(translated.text(), "Play");

  LanguageManager::SetNowLanguage(LanguageType::Chinese);
  EXPECT_EQ(translated.text(), "开始");  // a label showing takes the new words at once

  auto& hidden = MakeLabel(1001, true);
  hidden.gameObject().SetActive(false);
  LanguageManager::SetNowLanguage(LanguageType::English);
  EXPECT_EQ(hidden.text(), "开始");  // a hidden one when it shows again
  hidden.gameObject().SetActive(true);
  EXPECT_EQ(hidden.text(), "Play");

  EXPECT_EQ(MakeLabel(0, true).text(), "designed");
  // An id with no row shows the error text in place of the designed words, unlike id 0, which
  // leaves them alone.
  EXPECT_EQ(MakeLabel(4242, true).text(), "please check the config!!!");
}

// A build that carries one weight of a language's face (the browser's CJK faces are
// bold only) draws both kinds of label in it; with neither weight the designed face stays.
TEST(LanguageFontTest, ALabelTakesTheFacesOtherWeightWhenItsOwnIsMissing) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "cc-language-font";
  // Clears what an interrupted earlier run may have left, since copy_file fails on a file that
  // already exists.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Font");
  for (const char* face : {"DejaVuSans", "DejaVuSans-Bold"})
    std::filesystem::copy_file(std::string(CC_ASSETS_DIR "/Font/") + face + ".ttf", root / "Font" / (std::string(face) + ".ttf"));
  std::filesystem::copy_file(CC_ASSETS_DIR "/Font/NotoSansSC-Bold.otf", root / "Font" / "NotoSansSC-Bold.otf");
  engine::Assets::SetRoot(root);
  engine::Font::RegisterLoader();
  // Only the bold NotoSansSC is copied, so regular and bold labels both end in it. No NotoSansJP
  // file exists under this root, so that label keeps its designed DejaVuSans.
  const struct {
    const char* designed;
    const char* face;
    const char* drawn;
  } cases[] = {{"Font/DejaVuSans", "NotoSansSC", "Font/NotoSansSC-Bold"},
               {"Font/DejaVuSans-Bold", "NotoSansSC", "Font/NotoSansSC-Bold"},
               {"Font/DejaVuSans", "NotoSansJP", "Font/DejaVuSans"}};
  for (const auto& c : cases) {
    auto object = engine::GameObject::CreateDetached("label");
    auto& label = object->AddComponent<engine::Label>();
    label.SetFont(engine::Assets::Load<engine::Font>(c.designed));
    LanguageFont font;
    font.ApplyFace(label, c.face);
    ASSERT_NE(label.font(), nullptr);
    EXPECT_EQ(label.font()->assetPath(), c.drawn) << c.designed << " in " << c.face;
  }
  // The asset root is shared by the whole process, so it is put back before the folder it points
  // to is deleted.
  engine::Assets::SetRoot(CC_ASSETS_DIR);
  std::filesystem::remove_all(root);
}

}  // namespace
