// Every word a player reads on a view comes from the text table: a label that shows
// letters carries a LanguageText whose id the table has. Numbers and signs the code
// writes ("0", "+0", "%") need none.
#include "tests/game/ui/screens/ScreensTestEnv.h"

#include <fmt/format.h>

#include "game/ui/widgets/LanguageText.h"

namespace {

bool HasLetters(std::string_view text) {
  // Any byte of a multi-byte character counts: every script beyond ASCII is words.
  return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80); });
}

// The labels below `root` whose words are typed into the template, and the
// LanguageText ids the table lacks, one line each.
std::vector<std::string> TypedInLabels(engine::GameObject& root) {
  std::vector<std::string> found;
  std::vector<engine::Label*> labels;
  root.GetComponentsInChildren(labels, true);
  for (const engine::Label* label : labels) {
    const auto* text = label->gameObject().GetComponent<LanguageText>();
    if (text && text->languageId > 0) {
      if (!DataModuleManger::GetDataModule<LanguageDataModule>()->GetItemDataById(text->languageId))
        found.push_back(fmt::format("{}: text {} is not in the table", PathOf(label->transform()), text->languageId));
    } else if (HasLetters(label->text())) {
      found.push_back(fmt::format("{}: typed in \"{}\"", PathOf(label->transform()), label->text()));
    }
  }
  return found;
}

class TemplateTextsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    UseShippedTexts();
  }
};

TEST_F(TemplateTextsTest, ATypedInLabelIsFoundAndATableTextOrANumberIsNot) {
  engine::GameObject& root = engine::CreateGameObject("Root");
  const auto label = [&root](const char* name, const char* text, int id) {
    engine::GameObject& o = engine::CreateGameObject(name);
    o.transform().SetParent(&root.transform(), false);
    o.AddComponent<engine::Label>().SetText(text);
    if (id) o.AddComponent<LanguageText>().languageId = id;
  };
  label("typed", "PLAY", 0);
  label("fromTable", "PLAY", 1001);
  label("unknownId", "PLAY", 999999);
  label("number", "+125 %", 0);
  label("chinese", "开始", 0);
  EXPECT_EQ(TypedInLabels(root), (std::vector<std::string>{"Root/typed: typed in \"PLAY\"",
                                                           "Root/unknownId: text 999999 is not in the table",
                                                           "Root/chinese: typed in \"开始\""}));
}

TEST_F(TemplateTextsTest, EveryViewTemplateReadsItsWordsFromTheTable) {
  const int templates = ForEachViewTemplate([](const std::string&, engine::GameObject& view) {
    for (const std::string& problem : TypedInLabels(view)) ADD_FAILURE() << problem;
  });
  EXPECT_GE(templates, 14);
}

}  // namespace
