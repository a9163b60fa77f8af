/*
 * Checks how an argument list becomes either a filled CommandLine or a refusal with one exact
 * sentence. The tests send their arguments through Parse, which returns both outcomes together, so
 * a test asserts that options are present, printing the error if not, before it reads any field.
 * The refusals sit in one table and are compared as whole messages, so a change to a limit, a
 * wording or the quoting in the parser must be made here too.
 */
#include "game/app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// On success options is set; on a refusal it is empty and error holds the message for the user.
struct Parsed {
  std::optional<CommandLine> options;
  std::string error;
};

// Takes the list by value so that it can put a program name in front, where main has argv[0]. The
// count passed on includes that name. No null pointer follows the last argument, so the parser has
// to stop at the count.
Parsed Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "cannon-climb");
  Parsed p;
  p.options = ParseCommandLine(static_cast<int>(args.size()), args.data(), p.error);
  return p;
}

TEST(CommandLine, TakesEveryOptionWithItsValue) {
  // Mixes both ways of giving a value, "--dt=0.05" and "--frames 20". The bare flags --headless
  // and --bot stand before other options, which shows that they don't swallow the next argument.
  // The seed is 2^64 - 1, the largest that fits 64 unsigned bits.
  const Parsed p = Parse({"--headless", "--frames", "20", "--dt=0.05", "--seed", "18446744073709551615", "--data-dir",
                          "saves", "--script", "s.txt", "--analytics-out", "a.jsonl", "--screenshot", "shot.png",
                          "--ads", "never", "--bot", "--size", "1080x2400"});
  ASSERT_TRUE(p.options) << p.error;
  const CommandLine& cl = *p.options;
  EXPECT_TRUE(cl.app.headless);
  EXPECT_EQ(cl.app.frames, 20);
  EXPECT_FLOAT_EQ(cl.app.dt, 0.05f);
  EXPECT_TRUE(cl.app.hasSeed);
  EXPECT_EQ(cl.app.seed, 18446744073709551615u);
  EXPECT_EQ(cl.dataDir, "saves");
  EXPECT_EQ(cl.script, "s.txt");
  EXPECT_EQ(cl.analyticsOut, "a.jsonl");
  EXPECT_EQ(cl.app.screenshotPath, "shot.png");
  EXPECT_FALSE(cl.adsReady);
  EXPECT_TRUE(cl.bot);
  EXPECT_EQ(cl.app.width, 1080);
  EXPECT_EQ(cl.app.height, 2400);
  EXPECT_TRUE(cl.app.sizeGiven);
  // The bot alone does not make a developer start; --level and --endless do, as the next test
  // shows.
  EXPECT_FALSE(cl.devRun);
}

TEST(CommandLine, DeveloperStarts) {
  // --bot-error is accepted here because --bot is given as well; alone it is refused.
  const Parsed level = Parse({"--level", "3", "--bot", "--bot-error", "60", "--headless", "--frames", "100"});
  ASSERT_TRUE(level.options) << level.error;
  EXPECT_TRUE(level.options->devRun);
  EXPECT_EQ(level.options->botErrorMs, 60);
  EXPECT_EQ(level.options->dev.level, 3);
  EXPECT_FALSE(level.options->dev.endless);
  const Parsed endless = Parse({"--endless"});
  ASSERT_TRUE(endless.options) << endless.error;
  EXPECT_TRUE(endless.options->devRun && endless.options->dev.endless);
}

TEST(CommandLine, AFlagGivenAgainReplacesItsValue) {
  // The repeats are interleaved, so a value is replaced even when another option stands between. A
  // second --level also does not count as two developer starts, unlike --level with --endless.
  const Parsed p = Parse({"--seed", "1", "--level", "2", "--seed", "7", "--level", "4"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_EQ(p.options->app.seed, 7u);
  EXPECT_EQ(p.options->dev.level, 4);
}

TEST(CommandLine, AValueThatStartsWithADashIsGivenInline) {
  // As a separate argument, a value that looks like an option is refused; after the equals sign it
  // is taken as it stands.
  const Parsed p = Parse({"--data-dir=--odd", "--screenshot=-x.png"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_EQ(p.options->dataDir, "--odd");
  EXPECT_EQ(p.options->app.screenshotPath, "-x.png");
}

TEST(CommandLine, RefusesWhatItCannotTakeAsMeant) {
  const struct {
    // The numbers sit on the edges. 4294967296 is 2^32, which cut to 32 bits would become 0, a
    // valid frame count, so the size must be checked before narrowing. The refused seed is one
    // above the largest accepted. "nan" is neither below 0.0001 nor above 1, so a check for those
    // two cases alone would let it through.
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--data-dir", "--frames", "20"},
       "--data-dir needs a value, but '--frames' is an option (a value that starts with '-' is given as "
       "--data-dir=VALUE)"},
      {{"--screenshot", "-h"}, "--screenshot needs a value, but '-h' is an option (a value that starts with '-' is "
                               "given as --screenshot=VALUE)"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "4294967296"}, "--frames: '4294967296' is too large (at most 2147483647)"},
      {{"--level", "99999999999"}, "--level: '99999999999' is too large (at most 2147483647)"},
      {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616' is too large (at most 18446744073709551615)"},
      {{"--frames", "-1"}, "--frames: '-1' is not a frame count (0 or more)"},
      {{"--frames", "-99999999999"}, "--frames: '-99999999999' is not a frame count (0 or more)"},
      {{"--frames", "+5"}, "--frames: '+5' is not a frame count (0 or more)"},
      {{"--frames", ""}, "--frames: '' is not a frame count (0 or more)"},
      {{"--seed", "-1"}, "--seed: '-1' is not a seed (a whole number, 0 or more)"},
      {{"--level", "0"}, "--level: '0' is not a level id (1 or more)"},
      {{"--dt", "0"}, "--dt: '0' is not a step in seconds (from 0.0001 to 1)"},
      {{"--dt", "1e-30"}, "--dt: '1e-30' is not a step in seconds (from 0.0001 to 1)"},
      {{"--dt", "inf"}, "--dt: 'inf' is not a step in seconds (from 0.0001 to 1)"},
      {{"--dt", "nan"}, "--dt: 'nan' is not a step in seconds (from 0.0001 to 1)"},
      {{"--dt", " 0.1"}, "--dt: ' 0.1' is not a step in seconds (from 0.0001 to 1)"},
      {{"--ads", "sometimes"}, "--ads: 'sometimes' is not always or never"},
      {{"--size", "1080"}, "--size: '1080' is not a size WxH (each side 64 to 8192, e.g. 1080x2400)"},
      {{"--size", "10x10"}, "--size: '10x10' is not a size WxH (each side 64 to 8192, e.g. 1080x2400)"},
      {{"--size", "1080x"}, "--size: '1080x' is not a size WxH (each side 64 to 8192, e.g. 1080x2400)"},
      {{"--size", "1080x2400x3"}, "--size: '1080x2400x3' is not a size WxH (each side 64 to 8192, e.g. 1080x2400)"},
      {{"--data-dir="}, "--data-dir: '' is not a directory"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--level", "1", "--endless"}, "--level, --endless, --daily and --replay are developer starts: give one"},
      {{"--endless", "--script", "s.txt"},
       "--script has no effect in a developer start (--level, --endless, --daily, --replay), which plays without the save, the screens "
       "and the ads"},
      {{"--level", "2", "--data-dir", "d"},
       "--data-dir has no effect in a developer start (--level, --endless, --daily, --replay), which plays without the save, the "
       "screens and the ads"},
      {{"--bot-error", "60"}, "--bot-error sets how the bot plays: give --bot too"},
      {{"--bot", "--bot-error", "-5"}, "--bot-error: '-5' is not an error in milliseconds (0 or more)"},
      {{"--fly"}, "unknown option '--fly' (see --help)"},
      {{"--fly=high"}, "unknown option '--fly=high' (see --help)"},
      {{"--frames", "12\x1b[2J\x1b]0;owned\a"}, "--frames: '12\\x1b[2J\\x1b]0;owned\\x07' is not a frame count (0 or more)"},
      {{"--\xc2\x9b" "31m"}, "unknown option '--\\u009b31m' (see --help)"},
  };
  for (const auto& c : cases) {
    const Parsed p = Parse(c.args);
    EXPECT_FALSE(p.options) << c.error;
    // Compares the text, not the pointers, because p.error is a std::string.
    EXPECT_EQ(p.error, c.error);
  }
}

}  // namespace
