#include "game/data/LanguageDataModule.h"
#include "game/data/GameToolLanguage.h"

#include "engine/storage/SettingsStore.h"
#include "game/data/DataTestSupport.h"
#include "game/data/LanguageManager.h"

namespace {

class LanguageTest : public DataTest {
 protected:
  void Register() {
    tables.PutRows("Language_Item", {Text(1042, "OK", "确定"), Text(7, "first", "一"), Text(7, "second", "二")});
    tables.PutRows("Language_Config", {{int32_t{1}, int32_t{0}, std::string("English"), std::string("flag_en"),
                                        std::string("DejaVuSans")},
                                       {int32_t{2}, int32_t{1}, std::string("中文"), std::string("flag_cn"),
                                        std::string("DejaVuSans")}});
    LanguageManager::SetNormalLanguage();
    RegisterModules();
  }
};

TEST_F(LanguageTest, TextInTheCurrentLanguage) {
  Register();
  EXPECT_EQ(GameToolLanguage::ToLangeuage(1042), "OK");
  LanguageManager::SetNowLanguage(LanguageType::Chinese);
  EXPECT_EQ(engine::Settings().GetInt("NowLanguage"), 1);
  EXPECT_EQ(GameToolLanguage::ToLangeuage(1042), "确定");
  LanguageManager::SetNowLanguage(LanguageType::German);  // no column in the text table
  EXPECT_EQ(GameToolLanguage::ToLangeuage(1042), "");
}

TEST_F(LanguageTest, MissingTextAndLaterDuplicates) {
  EXPECT_EQ(GameToolLanguage::ToLangeuage(1042), "please check the config!!!");  // before registration
  Register();
  EXPECT_EQ(GameToolLanguage::ToLangeuage(1042), "OK");
  EXPECT_EQ(GameToolLanguage::ToLangeuage(5), "please check the config!!!");
  EXPECT_EQ(GameToolLanguage::ToLangeuage(7), "second");
}

TEST_F(LanguageTest, EveryStartSelectsEnglish) {
  EXPECT_EQ(LanguageManager::NowLanguage(), static_cast<LanguageType>(-1));  // absent
  engine::Settings().SetInt("NowLanguage", 5);  // left by an earlier run
  Register();
  EXPECT_EQ(LanguageManager::NowLanguage(), LanguageType::English);
  EXPECT_EQ(GameToolLanguage::ToLangeuage(1042), "OK");
}

TEST_F(LanguageTest, LanguageRowsCarryTheirType) {
  Register();
  const auto languages = DataModuleManger::GetDataModule<LanguageDataModule>()->GetListConfigData();
  ASSERT_EQ(languages.size(), 2u);
  EXPECT_EQ(languages[1]->LanguageType(), LanguageType::Chinese);
  EXPECT_EQ(languages[1]->DataTemp().Name(), "中文");
  EXPECT_EQ(LanguageManager::GetFont(), "");  // no font registered
}

}  // namespace
