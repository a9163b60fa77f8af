// Replays as a player and CI use them: a run of the game is kept in the save, listed
// with its code and re-simulated to its outcome; the checked-in replays verify; a
// replay whose outcome is not what the run gives fails the verify.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/gameplay/RunRecord.h"
#include "tests/e2e/GameSession.h"

namespace {

// The code column of --replays' line for `key`.
std::string CodeOf(const std::string& listing, const std::string& key) {
  // Walks the listing line by line and takes the text after the last tab of the first line that
  // starts with the key. The tab is part of the match, so Replay_Level_1 does not also pick up a
  // line for Replay_Level_10.
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(key + "\t", 0) == 0) return line.substr(line.rfind('\t') + 1);
  // A key that is not listed gives an empty string, which the caller must check before using it as
  // a code.
  return {};
}

TEST(ReplaySession, EveryCheckedInReplayReproducesItsOutcome) {
  GameSession session;
  // Counts the files so that an empty folder cannot pass: the loop would then check nothing and
  // only the minimum of 5 below would fail.
  int verified = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(CC_TEST_FIXTURES) + "/replays")) {
    const SessionRun run = session.Run({"--replay", entry.path().string(), "--verify"});
    EXPECT_EQ(run.exitCode, 0) << entry.path() << " (record again with tools/replays/record.sh when a course changed)\n"
                               << run.output;
    EXPECT_NE(run.output.find("as recorded"), std::string::npos) << run.output;
    ++verified;
  }
  EXPECT_GE(verified, 5);
}

TEST(ReplaySession, APlayedLevelIsKeptListedAndVerifiesAndAnAlteredOutcomeFails) {
  GameSession session;
  // Set before the game starts, so that the script can go straight from the main screen to level
  // 1.
  session.OpenSave()->SetInt("NewUserGuide", 0);
  EXPECT_SESSION_OK(session.Play(kPastTheCover +
                                 "click Level1/picBG\n"
                                 "waitfor 1 state Gameing\n"
                                 "bot play\n"
                                 "waitfor 30 view GameResult\n"
                                 "quit\n"));
  // Points the listing at the folder the played run was saved in.
  const SessionRun listed = session.Run({"--replays", "--data-dir", session.dir()});
  ASSERT_EQ(listed.exitCode, 0) << listed.output;
  const std::string best = CodeOf(listed.output, "Replay_Level_1");
  ASSERT_FALSE(best.empty()) << listed.output;
  // The session has played one run, so that run is both the best of level 1 and the most recent,
  // and both keys must list the same code.
  EXPECT_EQ(CodeOf(listed.output, "Replay_Recent_0"), best);

  const SessionRun verified = session.Run({"--replay", best, "--verify"});
  EXPECT_EQ(verified.exitCode, 0) << verified.output;
  EXPECT_NE(verified.output.find("replay of level 1: complete"), std::string::npos) << verified.output;

  // The altered record is encoded again, so it is still a readable code and only its claimed gold
  // is wrong. The run is therefore simulated and refuted with exit code 1, not turned away as
  // unreadable with 2. Dereferencing the record relies on this code having verified just above.
  RunRecord claimed = *DecodeRunCode(best, "").record;
  claimed.outcome.gold += 5;
  const SessionRun refuted = session.Run({"--replay", EncodeRunCode(claimed), "--verify"});
  EXPECT_EQ(refuted.exitCode, 1) << refuted.output;
  EXPECT_NE(refuted.output.find("NOT reproduced"), std::string::npos) << refuted.output;
}

TEST(ReplaySession, AClearedLevelPlayedAgainShowsItsBestRunsGhost) {
  GameSession session;
  session.OpenSave()->SetInt("NewUserGuide", 0);
  // Kept in the session's folder, and checked below only for having been written, not for what it
  // shows.
  const std::string picture = session.dir() + "/ghost.png";
  EXPECT_SESSION_OK(session.Play(kPastTheCover +
                                 "click Level1/picBG\n"
                                 "waitfor 1 state Gameing\n"
                                 "bot play\n"
                                 "waitfor 30 view GameResult\n"
                                 "bot off\n"
                                 "click btnBack\n"
                                 "waitfor 3 view Main\n"
                                 "wait 0.5\n"
                                 "click Level1/picBG\n"
                                 "waitfor 1 state Gameing\n"
                                 "wait 2.5\n"  // the ball waits in its cannon; the ghost has flown on
                                 "expect object Ghost\n"
                                 "screenshot " + picture + "\n"
                                 "quit\n"));
  // The ghost is stored under the level's replay key with Ghost_ in front.
  EXPECT_TRUE(session.OpenSave()->GetString("Ghost_Replay_Level_1").has_value());
  EXPECT_TRUE(std::filesystem::exists(picture));
}

TEST(ReplaySession, ABadReplayIsAClearErrorNeverARun) {
  GameSession session;
  const std::string file = session.dir() + "/empty.txt";
  std::FILE* f = std::fopen(file.c_str(), "w");
  std::fputs("# nothing here\n", f);
  std::fclose(f);
  // One case passes a code as the argument itself and the other a file whose only line is a
  // comment, as --replay accepts either form.
  const struct {
    std::string arg;
    const char* says;
  } cases[] = {
      {"AQUxLjAuMwACj6uhj92vneD3AYmIiDwCnwQHUg4TSHdqWAAAASYA9hL9EB", "damaged or incomplete"},
      {file, "holds no replay code"},
  };
  for (const auto& c : cases) {
    const SessionRun run = session.Run({"--replay", c.arg, "--verify"});
    // 2 means the replay could not be read, as distinct from 1 for an outcome that was not
    // reproduced.
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

TEST(ReplaySession, ADaysClimbIsTheSameForEveryoneThatDayAndAnotherTheNext) {
  GameSession session;
  // Records one bot run of the given day and decodes the first line of the file written. Bot error
  // and seed are the same in each call, so the day is all that can make two records differ.
  const auto record = [&](const std::string& day, const std::string& name) {
    const std::string file = session.dir() + "/" + name;
    const SessionRun run = session.Run({"--headless", "--daily", day, "--bot", "--bot-error", "250", "--seed", "1",
                                        "--record", file});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string code;
    std::FILE* f = std::fopen(file.c_str(), "r");
    char line[4096] = {};
    if (f && std::fgets(line, sizeof line, f)) code = line;
    if (f) std::fclose(f);
    return *DecodeRunCode(code, "").record;
  };
  const RunRecord first = record("2027-01-04", "a.txt"), again = record("2027-01-04", "b.txt"),
                  next = record("2027-01-05", "c.txt");
  // Compares the whole record, outcome included, of two separate runs of the game.
  EXPECT_EQ(first, again);
  EXPECT_EQ(first.mode, RunMode::Daily);
  // A daily run keeps its date in the level field as year, month and day digits: 2027-01-04
  // becomes 20270104.
  EXPECT_EQ(first.level, 20270104);
  // Both runs were given --seed 1, so the difference in the recorded seed comes from the day.
  EXPECT_NE(first.seed, next.seed);
}

}  // namespace
