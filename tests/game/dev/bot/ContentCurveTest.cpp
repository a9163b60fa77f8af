/*
 * Checks the rules that judge a whole course by its measured figures: its levels, their pace, the
 * reuse of segments, the cost of a missed window and the endless stages. GoodCurve makes a
 * twelve-level course that keeps the limits of SmallRules, and the level and pace tests change
 * single figures in a copy of it. The checks return one line of text for each problem, and an
 * empty list means the course holds. Because the figures are made by hand, no level is played
 * here.
 */
#include "game/dev/bot/ContentCurve.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Rules scaled to a twelve-level course: three ideas at levels 1, 4 and 8, chances
// of 0.97 for the first three levels falling to about 0.4 at the end.
CurveRules SmallRules() {
  // Only the limits that depend on the length of the course are scaled down. Others that show up
  // in the expected messages, such as 45 s or a 150 ms window, come from the checked code, so
  // changing them there breaks these tests.
  CurveRules r;
  r.firstLevels = 3;
  r.timedFrom = 3;
  r.briskFrom = 3;
  r.minIdeas = 3;
  r.lastIdeaBy = 10;
  r.smoothSpan = 3;
  r.minSegments = 4;
  r.maxSegmentLevels = 3;
  r.newSegmentsUntil = 10;
  return r;
}

std::vector<LevelFigures> GoodCurve() {
  // The chance falls over the course but rises a little at levels 4 (0.96 to 0.97) and 8 (0.70 to
  // 0.74), because a level with a new idea must be gentler than the one before it.
  const double chance[] = {0.98, 0.97, 0.96, 0.97, 0.8, 0.75, 0.7, 0.74, 0.55, 0.5, 0.42, 0.4};
  std::vector<LevelFigures> levels;
  for (int i = 0; i < 12; ++i) {
    LevelFigures l;
    l.id = i + 1;
    l.passed = true;
    l.taps = 9 + i;
    l.timedTaps = l.taps - 1;
    // Level 1 takes 10 s, the others 18 s to 38 s. Waiting is 40% of that, under the half that
    // CheckPace allows.
    l.seconds = i == 0 ? 10 : 16 + static_cast<float>(i) * 2;
    l.waitSeconds = l.seconds * 0.4f;
    l.missCostSeconds = 1.2f;
    // Goes from 400 ms down to 180 ms in equal steps, so it stays above 150 and no two levels
    // share a width.
    l.narrowestWindowMs = 400 - static_cast<float>(i) * 20;
    l.chance = chance[i];
    l.closestCannons = 1.25f;
    // The ideas must agree with the features set below: a feature that first appears in a level
    // without an idea of its own is reported.
    l.idea = l.id == 1 ? "turning" : l.id == 4 ? "sliding" : l.id == 8 ? "ice" : "";
    l.features[static_cast<int>(CourseFeature::Turning)] = true;
    l.features[static_cast<int>(CourseFeature::Sliding)] = l.id >= 4;
    l.features[static_cast<int>(CourseFeature::Ice)] = l.id >= 8;
    levels.push_back(l);
  }
  return levels;
}

// Takes the level number as the messages print it, counted from 1; there is no level 0.
LevelFigures& Level(std::vector<LevelFigures>& levels, int id) { return levels[static_cast<size_t>(id - 1)]; }
void Set(LevelFigures& l, CourseFeature f) { l.features[static_cast<int>(f)] = true; }

TEST(ContentCurve, AGoodCurveHolds) {
  const std::vector<LevelFigures> levels = GoodCurve();
  EXPECT_EQ(ContentCurve::CheckLevels(levels, SmallRules()), std::vector<std::string>{});
  // The mean looks back from the given index. At index 0 there is nothing before it, so it is
  // level 1's chance alone; at index 11 it covers levels 10 to 12.
  EXPECT_NEAR(ContentCurve::MeanChance(levels, 0, 3), 0.98, 1e-9);
  EXPECT_NEAR(ContentCurve::MeanChance(levels, 11, 3), (0.5 + 0.42 + 0.4) / 3, 1e-9);
}

TEST(ContentCurve, EachBrokenRuleIsNamedWithItsLevel) {
  // Each case changes as little as it can to break its rule. Level 6 has 14 taps, so two thirds is
  // 9.33 and 9 timed ones are too few. Raising levels 10 and 11 to 0.95 gives levels 9-11 a mean
  // of 0.82 against 0.73 for levels 6-8.
  const struct {
    const char* rule;
    std::function<void(std::vector<LevelFigures>&)> breakIt;
  } cases[] = {
      {"level 4: the bot does not pass it", [](auto& l) { Level(l, 4).passed = false; }},
      {"level 1: the first level takes 20.0 s, not about ten", [](auto& l) { Level(l, 1).seconds = 20; }},
      {"level 8: takes 50.0 s, more than 45", [](auto& l) { Level(l, 8).seconds = 50; }},
      {"level 7: a 120 ms window, under 150", [](auto& l) { Level(l, 7).narrowestWindowMs = 120; }},
      {"level 6: two cannon centres come 0.90 apart, under 1.2", [](auto& l) { Level(l, 6).closestCannons = 0.9f; }},
      {"level 2: a 0.90 chance for the model player, under 0.95 in the first 3 levels",
       [](auto& l) { Level(l, 2).chance = 0.9; }},
      {"level 6: only 9 of its 14 taps are timed, fewer than two in three", [](auto& l) { Level(l, 6).timedTaps = 9; }},
      {"level 7: the 6th level in a row whose narrowest window is 300 ms",
       [](auto& l) {
         // Level 1 stays at 400 ms and level 8 at 260, so the row is exactly six long and ends at
         // level 7.
         for (int id = 2; id <= 7; ++id) Level(l, id).narrowestWindowMs = 300;
       }},
      {"level 7: brings self-firing without a hint of its own",
       [](auto& l) { Set(Level(l, 7), CourseFeature::SelfFiring); }},
      {"level 8: brings ice and moving walls at once", [](auto& l) { Set(Level(l, 8), CourseFeature::MovingWall); }},
      {"level 8: brings ice, but is no gentler (a 0.60 chance) than level 7 (0.70)",
       [](auto& l) { Level(l, 8).chance = 0.6; }},
      {"level 5: a new idea only 1 levels after level 4's", [](auto& l) { Level(l, 5).idea = "gates"; }},
      {"level 11: brings gates after level 10", [](auto& l) { Level(l, 11).idea = "gates"; }},
      {"level 11: levels 9-11 are cleared more often (0.82) than the 3 before (0.73)",
       [](auto& l) { Level(l, 10).chance = Level(l, 11).chance = 0.95; }},
      {"level 12: the last 3 levels' chance is 0.65, not about 0.4", [](auto& l) {
         for (int id = 10; id <= 12; ++id) Level(l, id).chance = 0.65;
       }},
      {"level 12: 2 ideas in all, fewer than 3", [](auto& l) { Level(l, 8).idea = ""; }},
  };
  for (const auto& c : cases) {
    // A fresh copy each time, so that no case sees the damage of another.
    std::vector<LevelFigures> levels = GoodCurve();
    c.breakIt(levels);
    const std::vector<std::string> broken = ContentCurve::CheckLevels(levels, SmallRules());
    bool named = false;
    // One change can break more than one rule, so any of the lines may be the match, and only its
    // beginning is compared.
    for (const std::string& line : broken) named |= line.rfind(c.rule, 0) == 0;
    EXPECT_TRUE(named) << c.rule << "\n got: " << (broken.empty() ? "nothing" : broken.front());
  }
}

TEST(ContentCurve, ThePaceHoldsUnlessALevelIsShortOrWaitsLong) {
  std::vector<LevelFigures> levels = GoodCurve();
  EXPECT_EQ(ContentCurve::CheckPace(levels, SmallRules()), std::vector<std::string>{});
  Level(levels, 5).seconds = 12;
  // Lowered along with the length, to a third of it, so that level 5 is reported for being short
  // and not for waiting too.
  Level(levels, 5).waitSeconds = 4;
  // Level 9 takes 32 s, so half is 16 and a wait of 17 is just too long.
  Level(levels, 9).waitSeconds = 17;
  Level(levels, 10).missCostSeconds = 4.8f;
  EXPECT_EQ(ContentCurve::CheckPace(levels, SmallRules()),
            (std::vector<std::string>{"level 5: takes 12.0 s, less than 15",
                                      "level 9: the bot waits 17.0 of its 32.0 s, more than half",
                                      "level 10: a missed window waits 4.8 s for the next, more than 2.5"}));
}

TEST(ContentCurve, SegmentsAreManyAndNoneIsWornOut) {
  const CurveRules rules = SmallRules();
  std::vector<std::vector<std::string>> levels(10, {"a", "b"});
  levels[0] = {"a", "b", "c", "a"};  // twice in one level counts once
  // Segments d and e first appear in level 10, which satisfies newSegmentsUntil and leaves the two
  // worn-out segments as the only problems. Level 10 has no a or b, hence 9 levels for each.
  levels[9] = {"d", "e"};
  EXPECT_EQ(ContentCurve::CheckSegments(levels, rules),
            (std::vector<std::string>{"segments: a is in 9 levels, more than 3", "segments: b is in 9 levels, more than 3"}));
  // Four different segments are enough and none is in more than two levels, but level 4 only
  // repeats a, so the last new one is d in level 3.
  levels.assign({{"a", "b"}, {"c"}, {"d"}, {"a"}});
  EXPECT_EQ(ContentCurve::CheckSegments(levels, rules),
            (std::vector<std::string>{"segments: the last new one comes in level 3, before level 10"}));
  levels.assign({{"a"}, {"b"}});
  EXPECT_EQ(ContentCurve::CheckSegments(levels, rules).front(), "segments: 2 in the levels, fewer than 4");
}

// A missed window costs the wait to the next one: the longest gap between window starts
// of the cycle, the wrap round included.
TEST(ContentCurve, AMissCostsTheLongestGapToTheNextWindow) {
  LevelBot::Tap tap;
  tap.cycleFrames = 120;
  tap.windows = {{10, 20}, {40, 50}};
  // The starts are 30 frames apart one way and 90 the other, round the end of the cycle. The
  // second argument is the seconds a frame lasts, so the cost is 45 s.
  EXPECT_FLOAT_EQ(ContentCurve::MissCost(tap, 0.5f), 90 * 0.5f);  // from 40 round to 130
  tap.windows = {{10, 20}};
  // With a single window the next chance is the same one a whole cycle later: 120 frames of 0.5 s.
  EXPECT_FLOAT_EQ(ContentCurve::MissCost(tap, 0.5f), 60.0f);
  tap.open = true;
  // An open tap can be made at any time, so it costs nothing even though its windows and cycle are
  // still set.
  EXPECT_EQ(ContentCurve::MissCost(tap, 0.5f), 0);
}

TEST(ContentCurve, EndlessStagesPayMoreAndAskMoreAsTheyGo) {
  const std::vector<StageFigures> good = {{1, 1, 0.01f}, {2, 2, 0.02f}, {3, 4, 0.04f}};
  EXPECT_TRUE(ContentCurve::CheckStages(good).empty());
  // Each stage is compared with the one just before it, not with the highest so far: stage 4's
  // risk of 0.0152 is below stage 2's 0.02 but above stage 3's 0.015, so it is not reported. Equal
  // pay already counts as a problem, as stage 2 shows.
  const std::vector<StageFigures> flat = {{1, 1, 0.01f}, {2, 1, 0.02f}, {3, 4, 0.015f}, {4, 5, 0.0152f}};
  EXPECT_EQ(ContentCurve::CheckStages(flat),
            (std::vector<std::string>{"endless stage 2: 1.0 a cannon, no more than stage 1's 1.0",
                                      "endless stage 3: a 0.015 risk a segment, less than stage 2's 0.020"}));
}

}  // namespace
