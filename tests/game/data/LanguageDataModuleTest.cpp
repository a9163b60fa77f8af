/*
 * Checks how a text id turns into a string in the current language, and how that language is
 * chosen at start and by the player. The fixture serves three small tables from memory and
 * registers the data modules over them; the tests then go through the static calls of
 * LanguageManager and GameToolLanguage. The language is shared state, kept in the settings under
 * "NowLanguage", with the player's own choice apart from it under "ChosenLanguage". Real texts are
 * found only after Register() has run.
 */
#include "game/data/LanguageDataModule.h"
#include "game/data/GameToolLanguage.h"

#include "engine/storage/SettingsStore.h"
#include "game/data/DataTestSupport.h"
#include "game/data/LanguageManager.h"
#include "support/EventRecorder.h"

#include <optional>
#include <string>
#include <vector>

namespace {

class LanguageTest : public DataTest {
 protected:
  void Register() {
    // Id 7 comes twice so that a test can see the later row win, and it gets no row in the
    // comparison table, which makes it the case for falling back.
    tables.PutRows("Language_Item", {Text(1042, "OK", "确定"), Text(7, "first", "一"), Text(7, "second", "二")});
    // The other languages' columns, in LanguageType order after the notes; Korean is
    // not translated yet.
    TableRow translated = {int32_t{1042}, std::string("confirm"), std::string("OK"), std::string("确定")};
    // A text's place in the row decides its language, so an untranslated one needs its empty
    // string: without it every later text would move to the wrong language.
    for (const char* text : {"Va bene", "Aceptar", "Tamam", "", "", "Confirmar", "確定", "Einverstanden", "D'accord",
                             "", "了解", "Хорошо"})
      translated.emplace_back(std::string(text));
    tables.PutRows("Language_ComparisonTable", {translated});
    // The second cell is the LanguageType number, 0 for English and 1 for Chinese. Only these two
    // languages count as offered, though the comparison table above holds texts for more.
    tables.PutRows("Language_Config", {{int32_t{1}, int32_t{0}, std::string("English"), std::string("flag_en"),
                                        std::string("DejaVuSans")},
                                       {int32_t{2}, int32_t{1}, std::string("中文"), std::string("flag_cn"),
                                        std::string("NotoSansSC")}});
    LanguageManager::SetNormalLanguage();
    // Comes last, because the modules are registered over the tables put so far.
    RegisterModules();
  }
};

TEST_F(LanguageTest, TextInTheCurrentLanguage) {
  Register();
  EXPECT_EQ(GameToolLanguage::ToLangeuage(1042), "OK");
  LanguageManager::SetNowLanguage(LanguageType::Chinese);
  EXPECT_EQ(engine::Settings().GetInt("NowLanguage"), 1);
  EXPECT_EQ(GameToolLanguage::ToLangeuage(1042), "确定");
  // The other languages from the comparison table, English where a text is missing there.
  const std::pair<LanguageType, const char*> others[] = {
      {LanguageType::Italian, "Va bene"},        {LanguageType::Traditionalchinese, "確定"},
      {LanguageType::German, "Einverstanden"},   {LanguageType::Japanese, "了解"},
      {LanguageType::Russian, "Хорошо"},         {LanguageType::Korean, "OK"}};
  for (const auto& [language, text] : others) {
    LanguageManager::SetNowLanguage(language);
    EXPECT_EQ(GameToolLanguage::ToLangeuage(1042), text) << static_cast<int>(language);
  }
  // The loop ended on Korean, so this falls back to English, and to the later of the two rows with
  // id 7.
  EXPECT_EQ(GameToolLanguage::ToLangeuage(7), "second");  // no row in the comparison table
  LanguageManager::SetNowLanguage(static_cast<LanguageType>(40));  // no such language
  EXPECT_EQ(GameToolLanguage::ToLangeuage(1042), "OK");
}

TEST_F(LanguageTest, MissingTextAndLaterDuplicates) {
  // Must stay ahead of Register(): with no modules the lookup returns the same fixed string as for
  // an unknown id, such as 5 below.
  EXPECT_EQ(GameToolLanguage::ToLangeuage(1042), "please check the config!!!");  // before registration
  Register();
  EXPECT_EQ(GameToolLanguage::ToLangeuage(1042), "OK");
  EXPECT_EQ(GameToolLanguage::ToLangeuage(5), "please check the config!!!");
  EXPECT_EQ(GameToolLanguage::ToLangeuage(7), "second");
}

// The third case shows the order: German is skipped for want of a Language_Config row, zh-Hans-CN
// matches Chinese, and en_GB is never needed.
TEST_F(LanguageTest, AStartTakesTheChoiceElseTheFirstPreferredLanguageTheTableHasElseEnglish) {
  Register();
  const struct {
    std::optional<int> chosen;  // under "ChosenLanguage"
    std::vector<std::string> preferred;
    LanguageType expected;
  } cases[] = {
      {std::nullopt, {}, LanguageType::English},
      {std::nullopt, {"zh_CN.UTF-8"}, LanguageType::Chinese},
      {std::nullopt, {"de_DE.UTF-8", "zh-Hans-CN", "en_GB"}, LanguageType::Chinese},  // no German row
      {std::nullopt, {"de_DE", "fr"}, LanguageType::English},
      {std::nullopt, {"zh_TW.UTF-8"}, LanguageType::English},  // traditional: no row
      {1, {"en_US.UTF-8"}, LanguageType::Chinese},
      {0, {"zh_CN"}, LanguageType::English},
      {9, {"zh_CN"}, LanguageType::Chinese},  // a choice the table no longer has falls through
  };
  for (const auto& c : cases) {
    // The cases share one settings store, so a choice left by the case before would decide this
    // one.
    engine::Settings().DeleteKey("ChosenLanguage");
    if (c.chosen) engine::Settings().SetInt("ChosenLanguage", *c.chosen);
    // No case expects 5, so a start that merely took over the old "NowLanguage" would fail in each
    // of them.
    engine::Settings().SetInt("NowLanguage", 5);  // left by an earlier run
    LanguageManager::SelectStartLanguage(c.preferred);
    EXPECT_EQ(LanguageManager::NowLanguage(), c.expected) << (c.preferred.empty() ? "-" : c.preferred[0]);
  }
}

TEST_F(LanguageTest, TheChoiceIsKeptUnderItsOwnKeyAndAnnouncedOnce) {
  Register();
  // Has to exist before the first Choose(), or the one announcement would be missed.
  EventRecorder changes(EventNames::OnLanguageChange);
  LanguageManager::Choose(LanguageType::Chinese);
  EXPECT_EQ(engine::Settings().GetInt("ChosenLanguage"), 1);
  EXPECT_EQ(LanguageManager::NowLanguage(), LanguageType::Chinese);
  EXPECT_EQ(LanguageManager::GetFont(), "NotoSansSC");
  LanguageManager::Choose(LanguageType::Chinese);  // no change: not announced again
  EXPECT_EQ(changes.payloads.size(), 1u);
}

// Needs no fixture, as the locale string alone decides. Letter case, "_" or "-", and endings such
// as ".UTF-8" or "@euro" make no difference; for Chinese, TW or Hant selects the traditional
// script. Unknown names give nullopt rather than English.
TEST(LanguageLocaleTest, LocaleNamesNameTheirLanguage) {
  const std::pair<const char*, std::optional<LanguageType>> cases[] = {
      {"en", LanguageType::English},      {"en_US.UTF-8", LanguageType::English},
      {"EN-gb", LanguageType::English},   {"zh_CN.UTF-8", LanguageType::Chinese},
      {"zh-Hans", LanguageType::Chinese}, {"zh_TW", LanguageType::Traditionalchinese},
      {"zh-Hant-HK", LanguageType::Traditionalchinese}, {"ja_JP@euro", LanguageType::Japanese},
      {"pt_BR", LanguageType::Portuguese}, {"C", std::nullopt}, {"", std::nullopt}, {"xx_YY", std::nullopt}};
  for (const auto& [locale, expected] : cases) EXPECT_EQ(LanguageManager::FromLocale(locale), expected) << locale;
}

TEST_F(LanguageTest, LanguageRowsCarryTheirType) {
  Register();
  const auto languages = DataModuleManger::GetDataModule<LanguageDataModule>()->GetListConfigData();
  ASSERT_EQ(languages.size(), 2u);
  EXPECT_EQ(languages[1]->LanguageType(), LanguageType::Chinese);
  EXPECT_EQ(languages[1]->DataTemp().Name(), "中文");
  // The font follows the current language, still English here, and not the row looked at last.
  EXPECT_EQ(LanguageManager::GetFont(), "DejaVuSans");  // English's
}

}  // namespace
