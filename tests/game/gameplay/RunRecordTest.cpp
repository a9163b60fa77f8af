/*
 * Checks that a recorded run survives being turned into a text code and back, and how two runs are
 * ranked. The tests start from one sample record and change copies of it: some go through
 * EncodeRunCode and DecodeRunCode, with the result's error, message and record compared, and
 * others are set against each other with Beats.
 */
#include "game/gameplay/RunRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

RunRecord Typical() {
  RunRecord r;
  r.gameVersion = "1.4.0";
  r.mode = RunMode::Level;
  r.level = 37;
  // The top bit is set, so a seed cut to 32 bits or squeezed through a signed type would not come
  // back equal.
  r.seed = 0xDEADBEEFCAFEF00Dull;
  r.step = 1.0f / 60;
  r.skin = 12;
  r.frames = 3600;  // a minute
  for (uint32_t f = 40; f < 3600; f += 90) r.taps.push_back(f);  // 40 taps
  r.revives = {1800};
  r.pauses = {{900, 12500}, {2000, 0}};
  r.outcome = {true, 41, 0};
  return r;
}

TEST(RunCode, EveryFieldComesBackAndATypicalLevelTakesAFewHundredCharacters) {
  // The second record covers what the first lacks: an eight-digit level, a negative number in the
  // outcome and empty tap and pause lists.
  RunRecord daily = Typical();
  daily.mode = RunMode::Daily;
  daily.level = 20270104;
  daily.outcome = {false, -3, 1234567};
  daily.taps.clear();
  daily.pauses.clear();
  for (const RunRecord& r : {Typical(), daily}) {
    const std::string code = EncodeRunCode(r);
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos)
        << code;
    // The added spaces and newline stand for a sloppy paste, which decoding has to ignore.
    const RunCodeResult read = DecodeRunCode("  " + code + "\n", "1.4.0");
    ASSERT_EQ(read.error, RunCodeError::None) << read.message;
    EXPECT_EQ(*read.record, r);
  }
  EXPECT_LT(EncodeRunCode(Typical()).size(), 200u);
}

TEST(RunCode, ADamagedOrForeignCodeIsRefusedSayingWhy) {
  const std::string good = EncodeRunCode(Typical());
  std::string flipped = good;
  // An 'A' becomes 'B' and anything else becomes 'A', so the character is sure to differ.
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  RunRecord otherFormat = Typical();
  const struct {
    const char* what;
    std::string code;
    RunCodeError error;
    const char* says;
  } cases[] = {
      {"empty", "  ", RunCodeError::Damaged, "the replay code is empty"},
      {"a character changed", flipped, RunCodeError::Damaged, "damaged or incomplete"},
      {"cut short", good.substr(0, good.size() - 5), RunCodeError::Damaged, "damaged or incomplete"},
      {"not base64url", good.substr(0, 10) + "+/=" + good.substr(13), RunCodeError::Damaged, "damaged or incomplete"},
      {"a link's other text", "#replay=" + good, RunCodeError::Damaged, "damaged or incomplete"},
      {"another game version", good, RunCodeError::OtherVersion,
       "recorded by version 1.4.0 of the game; this is version 1.5.0"},
  };
  // Every row is read as 1.5.0 although the code holds 1.4.0, so the Damaged rows also show that
  // damage is reported ahead of a version mismatch.
  for (const auto& c : cases) {
    const RunCodeResult read = DecodeRunCode(c.code, "1.5.0");
    EXPECT_EQ(read.error, c.error) << c.what;
    EXPECT_NE(read.message.find(c.says), std::string::npos) << c.what << ": " << read.message;
  }
  // Another version's record is still read, for a list to show.
  EXPECT_EQ(DecodeRunCode(good, "1.5.0").record, Typical());
  EXPECT_EQ(DecodeRunCode(good, "").error, RunCodeError::None);
}

TEST(RunCode, ARecordOutOfItsBoundsIsDamagedEvenWithAGoodChecksum) {
  RunRecord tapAfterEnd = Typical();
  // A tap at frame 3601 of a 3600-frame run.
  tapAfterEnd.taps.push_back(tapAfterEnd.frames + 1);
  RunRecord noStep = Typical();
  noStep.step = 0;
  RunRecord hugeStep = Typical();
  hugeStep.step = 5;
  for (const RunRecord& r : {tapAfterEnd, noStep, hugeStep})
    EXPECT_EQ(DecodeRunCode(EncodeRunCode(r), "").error, RunCodeError::Damaged);
}

TEST(RunRecord, CompletionBeatsGoldAndScoreWhichBeatAShorterRun) {
  RunRecord failed = Typical(), done = Typical(), richer = Typical(), faster = Typical();
  // The failed run's 90 tops the finished run's 41, yet it must still lose.
  failed.outcome = {false, 90, 0};
  richer.outcome.gold += 1;
  faster.frames -= 1;
  EXPECT_TRUE(done.Beats(failed));
  EXPECT_FALSE(failed.Beats(done));
  EXPECT_TRUE(richer.Beats(done));
  EXPECT_TRUE(faster.Beats(done));
  // Beats is strict: a tie is no win.
  EXPECT_FALSE(done.Beats(done));
}

}  // namespace
