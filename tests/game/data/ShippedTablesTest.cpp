// The tables the game ships (compiled from content/tables) hold what the game
// relies on: every level playable with a finishing segment and an existing colour
// group, colour ids without gaps (their contrasts: ColourGroupsTest), a free starting
// skin with every skin's template and icons present, endless groups with segments,
// and the texts code asks for.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/RightToLeft.h"
#include "game/data/GameToolLanguage.h"
#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/data/ActorDataModule.h"
#include "game/data/ColorGroupDataModule.h"
#include "game/data/DataModuleManger.h"
#include "game/data/DataTestSupport.h"
#include "game/data/EndlessLevelDataModule.h"
#include "game/data/LanguageManager.h"
#include "game/data/LevelDataModule.h"
#include "game/tables/TableBytesSource.h"

namespace {

class ShippedTablesTest : public DataTest {
 protected:
  ShippedTablesTest() {
    SetTableBytesSource({});  // the real files under assets/
    LanguageManager::SetNormalLanguage();
    DataModuleManger::getInstance().RegisterDataModule();
  }
};

TEST_F(ShippedTablesTest, LoadWithoutAnyLogLine) {
  engine::log::Capture log;
  DataModuleManger::getInstance().RegisterDataModule();
  for (const auto& entry : log.Entries()) ADD_FAILURE() << entry.text;
}

TEST_F(ShippedTablesTest, LevelsAreConsecutiveAndFinish) {
  const LevelDataModule& levels = *DataModuleManger::GetLevelDataModule();
  const ColorGroupDataModule& colours = *DataModuleManger::GetColorGroupDataModule();
  ASSERT_GE(levels.dicData.size(), 5u);
  int expected = 1;
  for (const auto& [id, level] : levels.dicData) {
    EXPECT_EQ(id, expected++);
    EXPECT_GE(level->listMapId.size(), 2u) << "level " << id;
    EXPECT_NE(level->DataTemp().StartAndEndMap().find(';'), std::string::npos) << "level " << id;
    EXPECT_EQ(level->listMapId.back(), "1_map100") << "level " << id;
    EXPECT_NE(colours.GetData(level->DataTemp().ColorGroup), nullptr) << "level " << id;
  }
}

// A level that brings a new idea shows its hint card: the text must be there in every
// language, or the card would show an empty line.
TEST_F(ShippedTablesTest, EveryHintCardHasItsTextInBothLanguages) {
  int hints = 0;
  for (LanguageType language : {LanguageType::English, LanguageType::Chinese}) {
    LanguageManager::SetNowLanguage(language);
    for (const auto& [id, level] : DataModuleManger::GetLevelDataModule()->dicData) {
      const int hint = level->HintId();
      if (!hint) continue;
      ++hints;
      const std::string text = GameToolLanguage::ToLangeuage(hint);
      EXPECT_TRUE(!text.empty() && text != "please check the config!!!") << "level " << id << ", text " << hint;
    }
  }
  EXPECT_GT(hints, 0);
}

TEST_F(ShippedTablesTest, ColourGroupsRunFromOneAndAreHexColours) {
  const ColorGroupDataModule& colours = *DataModuleManger::GetColorGroupDataModule();
  ASSERT_GE(colours.dicData.size(), 8u);
  int expected = 1;
  for (const auto& [id, group] : colours.dicData) {
    EXPECT_EQ(id, expected++);
    const ColorGroup_Item& r = group->DataTemp();
    for (const std::string_view colour :
         {r.LeftWallColor(), r.RightWallColor(), r.CannonFixed(), r.CannonRotation(), r.CannonMobile(),
          r.CannonAuto(), r.BgColor(), r.BgBeforeColor(), r.BoxColor(), r.IceColor(), r.TrackColor(), r.GoldColor(),
          r.ActorColor()}) {
      EXPECT_EQ(colour.size(), 8u) << colour;
      EXPECT_EQ(colour.find_first_not_of("0123456789ABCDEFabcdef"), std::string::npos) << colour;
    }
  }
}

TEST_F(ShippedTablesTest, SkinOneIsFreeAndBothCurrenciesAreOffered) {
  const ActorDataModule& skins = *DataModuleManger::GetActorDataModule();
  ASSERT_NE(skins.GetData(1), nullptr);
  EXPECT_TRUE(skins.GetData(1)->IsEquip());
  bool gold = false, video = false;
  for (const auto& skin : skins.listData) {
    EXPECT_FALSE(skin->ListIcon.empty()) << skin->DataTemp().ID;
    gold |= skin->DataTemp().ID != 1 && skin->GetCurrencyType() == CurrencyType::Gold;
    video |= skin->GetCurrencyType() == CurrencyType::Video;
  }
  EXPECT_TRUE(gold);
  EXPECT_TRUE(video);
}

TEST_F(ShippedTablesTest, EverySkinHasItsTemplateAndItsShopIcons) {
  const std::filesystem::path assets = CC_ASSETS_DIR;
  for (const auto& skin : DataModuleManger::GetActorDataModule()->listData) {
    EXPECT_TRUE(std::filesystem::exists(assets / "Prefab/Game/Actor" / (std::string(skin->DataTemp().PrefabName()) + ".json")))
        << skin->DataTemp().PrefabName();
    for (const std::string& icon : skin->ListIcon)
      EXPECT_TRUE(std::filesystem::exists(assets / "Texture" / (icon + ".png"))) << icon;
  }
}

TEST_F(ShippedTablesTest, EndlessStagesDrawFromNonEmptyGroups) {
  const EndlessLevelDataModule& endless = *DataModuleManger::GetEndlessLevelDataModule();
  ASSERT_GE(endless.listItemData.size(), 2u);
  for (const auto& stage : endless.listItemData) {
    EXPECT_FALSE(stage->listGroup.empty());
    for (const EndlessLevelGroupData* group : stage->listGroup) EXPECT_FALSE(group->listMap.empty());
  }
}

TEST_F(ShippedTablesTest, TextsUsedByCodeExistInBothLanguages) {
  EXPECT_EQ(GameToolLanguage::ToLangeuage(1037), "Congratulations! You got XXX gold");
  EXPECT_EQ(GameToolLanguage::ToLangeuage(1038), "Reward");
  EXPECT_EQ(GameToolLanguage::ToLangeuage(1042), "OK");
  EXPECT_EQ(GameToolLanguage::ToLangeuage(GameConfig::ShortageOfGoldText), "Not enough gold");
  EXPECT_EQ(GameToolLanguage::ToLangeuage(GameConfig::NoVidoText), "No video available right now");
  LanguageManager::SetNowLanguage(LanguageType::Chinese);
  EXPECT_NE(GameToolLanguage::ToLangeuage(1037).find("XXX"), std::string::npos);
  EXPECT_EQ(GameToolLanguage::ToLangeuage(1042), "确定");
}

// Every text of Language_Item has its row in the comparison table, made from the text
// as it stands (the comparison table repeats its English and Chinese), translated into
// every offered language, with the placeholder a caller fills ("XXX") kept.
TEST_F(ShippedTablesTest, EveryTextIsTranslatedIntoEveryOfferedLanguage) {
  const auto texts = DataModuleManger::GetDataModule<LanguageDataModule>();
  ASSERT_GT(texts->dicDataItem.size(), 100u);
  for (const auto& [id, item] : texts->dicDataItem) {
    const auto row = texts->dicTranslations.find(id);
    if (row == texts->dicTranslations.end()) {
      ADD_FAILURE() << "text " << id << " (\"" << item->DataTemp().english()
                    << "\") has no row in Language_ComparisonTable.csv";
      continue;
    }
    const Language_ComparisonTable& translated = *row->second;
    EXPECT_TRUE(translated.english() == item->DataTemp().english() && translated.chinese() == item->DataTemp().chinese())
        << "text " << id << " was translated from \"" << translated.english() << "\", now \""
        << item->DataTemp().english() << "\": translate it again";
    const bool placeholder = item->DataTemp().english().find("XXX") != std::string_view::npos;
    for (const LanguageDataConfig* language : texts->GetListConfigData()) {
      const std::string_view text = texts->TextIn(id, language->LanguageType());
      EXPECT_FALSE(text.empty()) << "text " << id << " has no " << language->DataTemp().Name();
      if (placeholder) {
        EXPECT_NE(text.find("XXX"), std::string_view::npos)
            << "text " << id << " in " << language->DataTemp().Name() << " lost its XXX";
      }
    }
  }
}

// The faces a label of a language can draw in, in both builds: the desktop's (the asset
// root) and the browser's (the same CJK cuts, its own cut of DejaVu); the regular and
// the bold face each (LanguageFont).
std::vector<std::string> FacesOf(std::string_view font) {
  std::vector<std::string> faces;
  for (const char* weight : {"", "-Bold"}) {
    const std::string name = std::string(font) + weight;
    const bool cjk = font.starts_with("NotoSans");
    faces.push_back(std::string(CC_ASSETS_DIR "/Font/") + name + (cjk ? ".otf" : ".ttf"));
    if (!cjk) faces.push_back(std::string(CC_WEB_FONTS_DIR "/Font/") + name + ".ttf");
  }
  return faces;
}

// What the code writes into labels besides the table's texts: numbers, gold, scores
// and times (ASCII) and every other character of its string literals (codechars.py).
std::string CodeCharacters() {
  std::ifstream in(CC_CODE_CHARACTERS);
  std::string listed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string ascii;
  for (char c = 0x20; c < 0x7F; ++c) ascii.push_back(c);
  return ascii + listed.substr(0, listed.find('\n'));
}

std::string Codes(const std::u32string& characters) {
  std::string list;
  for (const char32_t c : characters) list += fmt::format(" U+{:04X}", static_cast<uint32_t>(c));
  return list;
}

// No label draws a box, in any offered language: every text of the table in that
// language, the language's own name (the picker and the settings name it in itself)
// and every character the code writes, through each face its labels may take, in both
// builds; drawn in lines no taller than the ones the labels were designed for. Labels
// without words (numbers and signs) keep DejaVu in every language.
TEST_F(ShippedTablesTest, EveryTextHasAGlyphForEveryCharacterInEveryFaceItsLabelsTake) {
  engine::Font::RegisterLoader();
  const auto texts = DataModuleManger::GetDataModule<LanguageDataModule>();
  const auto languages = texts->GetListConfigData();
  ASSERT_GE(languages.size(), 12u);
  const std::string code = CodeCharacters();
  ASSERT_NE(code.find("\u00D7"), std::string::npos) << "the video's close cross, written by the code";
  // What is drawn: Arabic in its joined forms.
  const auto check = [](const engine::Font& font, const std::string& path, const std::string& text) {
    const std::u32string missing = font.MissingCharacters(engine::DisplayOrder(text));
    EXPECT_TRUE(missing.empty()) << path << " has no glyph for" << Codes(missing) << " in \"" << text << "\"";
  };
  for (const std::string& path : FacesOf("DejaVuSans")) check(engine::Font(path), path, code);
  int drawn = 0;
  for (const LanguageDataConfig* language : languages) {
    LanguageManager::SetNowLanguage(language->LanguageType());
    // U+FFFD stands in for damaged bytes of a text (DejaVu has it; Noto CJK does not):
    // never a text the game ships.
    std::string written = code;
    if (const size_t at = written.find("\uFFFD"); at != std::string::npos) written.erase(at, 3);
    std::vector<std::string> shown = {std::string(language->DataTemp().Name()), written};
    for (const auto& [id, item] : texts->dicDataItem) shown.push_back(GameToolLanguage::ToLangeuage(id));
    for (const std::string& path : FacesOf(language->DataTemp().Font())) {
      const engine::Font font(path);
      ASSERT_TRUE(font.valid()) << path;
      // Labels are sized for DejaVu's lines; a taller line would not be drawn in them.
      const engine::Font designed(CC_ASSETS_DIR "/Font/DejaVuSans.ttf");
      for (const int size : {24, 26, 46}) EXPECT_LE(font.LineSkip(size), designed.LineSkip(size)) << path << " at " << size;
      for (const std::string& text : shown) {
        if (text.empty()) continue;
        check(font, path, text);
        std::vector<uint32_t> pixels(2048 * 64, 0);
        font.RenderLine(32, engine::Font::kNormal, text.substr(0, text.find('\n')), pixels, 2048, 64, 0, 0);
        EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p & 0xFF) != 0; }))
            << path << " draws nothing of \"" << text << "\"";
        ++drawn;
      }
    }
  }
  EXPECT_GT(drawn, 2000);
}

}  // namespace
