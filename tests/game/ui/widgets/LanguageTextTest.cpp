#include "game/ui/widgets/LanguageText.h"

#include "game/data/DataTestSupport.h"
#include "game/data/LanguageManager.h"

namespace {

class LanguageTextTest : public DataTest {
 protected:
  void SetUp() override {
    tables.PutRows("Language_Item", {Text(1001, "Play", "开始")});
    LanguageManager::SetNormalLanguage();
    RegisterModules();
  }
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
  EXPECT_EQ(MakeLabel(4242, true).text(), "please check the config!!!");
}

}  // namespace
