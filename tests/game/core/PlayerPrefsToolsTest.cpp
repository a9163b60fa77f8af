/*
 * Checks how typed values reach the preference store through PlayerPrefsTools and come back. The
 * argument's type picks the stored form: a bool becomes the int 0 or 1, a double becomes text, and
 * ints, floats and strings pass through. Some checks read the store directly, because the stored
 * form matters as well as the round trip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsTools.h"
#include "tests/game/core/Fakes.h"

namespace {

using PlayerPrefsToolsTest = fakes::CoreTest;

TEST_F(PlayerPrefsToolsTest, BoolsAreOneAndZero) {
  EXPECT_TRUE(PlayerPrefsTools::GetData(PlayerPrefsKey::SoundKey, true));
  PlayerPrefsTools::SetData(PlayerPrefsKey::SoundKey, false);
  EXPECT_FALSE(PlayerPrefsTools::GetData(PlayerPrefsKey::SoundKey, true));
  EXPECT_EQ(store->GetInt(PlayerPrefsKey::SoundKey), 0);
  PlayerPrefsTools::SetData(PlayerPrefsKey::SoundKey, true);
  EXPECT_EQ(store->GetInt(PlayerPrefsKey::SoundKey), 1);
  // Only 1 reads as true: 2 gives false even though the default passed is true.
  store->SetInt(PlayerPrefsKey::SoundKey, 2);
  EXPECT_FALSE(PlayerPrefsTools::GetData(PlayerPrefsKey::SoundKey, true));
}

TEST_F(PlayerPrefsToolsTest, IntsFloatsAndStringsPassThroughWithTheirDefaults) {
  EXPECT_EQ(PlayerPrefsTools::GetData(PlayerPrefsKey::NowLanguage, -1), -1);
  EXPECT_EQ(PlayerPrefsTools::GetData("f", 0.5f), 0.5f);
  EXPECT_EQ(PlayerPrefsTools::GetData("s", "none"), "none");
  PlayerPrefsTools::SetData(PlayerPrefsKey::CurrLevel, 12);
  PlayerPrefsTools::SetData("f", 2.25f);
  // Overload rules prefer turning a const char* into bool over building a std::string, so strings
  // need a form that catches literals first.
  PlayerPrefsTools::SetData("s", "text");  // a literal must not turn into the bool form
  EXPECT_EQ(PlayerPrefsTools::GetData(PlayerPrefsKey::CurrLevel, 1), 12);
  EXPECT_EQ(PlayerPrefsTools::GetData("f", 0.0f), 2.25f);
  EXPECT_EQ(PlayerPrefsTools::GetData("s", ""), "text");
  EXPECT_EQ(store->GetString("s"), "text");
}

TEST_F(PlayerPrefsToolsTest, DoublesRoundTripExactlyAsLocaleFreeText) {
  // Equality is exact, so the text must hold enough digits to rebuild each value. The default -1.0
  // is not in the list, so a lost write would show.
  for (double v : {0.1, 1234567.891, -2.5e-7, 1e21, 1700000000.0, std::numeric_limits<double>::max()}) {
    PlayerPrefsTools::SetData("d", v);
    EXPECT_EQ(PlayerPrefsTools::GetData("d", -1.0), v);
  }
  PlayerPrefsTools::SetData("d", 1234.5);
  EXPECT_EQ(store->GetString("d"), "1234.5");
  PlayerPrefsTools::SetData("d", 1700000000.0);
  EXPECT_EQ(store->GetString("d"), "1700000000");
}

TEST_F(PlayerPrefsToolsTest, DoubleDefaultsOnlyWhenAbsent) {
  EXPECT_EQ(PlayerPrefsTools::GetData(PlayerPrefsKey::EndLessBestScore, 7.0), 7.0);
  // The key exists, so the default 7.0 is not used: unreadable text gives 0.
  store->SetString(PlayerPrefsKey::EndLessBestScore, "not a number");
  EXPECT_EQ(PlayerPrefsTools::GetData(PlayerPrefsKey::EndLessBestScore, 7.0), 0.0);
  store->SetString(PlayerPrefsKey::EndLessBestScore, " 1,250.5 ");
  EXPECT_EQ(PlayerPrefsTools::GetData(PlayerPrefsKey::EndLessBestScore, 7.0), 1250.5);
  store->SetInt(PlayerPrefsKey::EndLessBestScore, 3);  // another form reads as no text
  EXPECT_EQ(PlayerPrefsTools::GetData(PlayerPrefsKey::EndLessBestScore, 7.0), 0.0);
}

}  // namespace
