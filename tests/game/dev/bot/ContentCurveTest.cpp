#include "game/dev/bot/ContentCurve.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Twelve levels that keep every rule: a ten-second first level, wide windows in the
// first five, and new ideas at levels 3 (turning), 6 (sliding) and 9 (ice), each a
// dip, each stage peaking higher than the one before.
std::vector<LevelFigures> GoodCurve() {
  const float difficulty[] = {4, 5, 4.5f, 6, 7, 6, 8, 9, 8.5f, 10, 11, 12};
  std::vector<LevelFigures> levels;
  for (int i = 0; i < 12; ++i) {
    LevelFigures l;
    l.id = i + 1;
    l.passed = true;
    l.taps = 4 + i;
    l.seconds = 10 + static_cast<float>(i) * 2;
    l.narrowestWindowMs = i < 5 ? 0 : 400 - static_cast<float>(i) * 15;
    l.difficulty = difficulty[i];
    l.introduces = l.id == 3 || l.id == 6 || l.id == 9;
    l.features[static_cast<int>(CourseFeature::Turning)] = l.id >= 3;
    l.features[static_cast<int>(CourseFeature::Sliding)] = l.id >= 6;
    l.features[static_cast<int>(CourseFeature::Ice)] = l.id >= 9;
    levels.push_back(l);
  }
  return levels;
}

LevelFigures& Level(std::vector<LevelFigures>& levels, int id) { return levels[static_cast<size_t>(id - 1)]; }
void Set(LevelFigures& l, CourseFeature f) { l.features[static_cast<int>(f)] = true; }

TEST(ContentCurve, AGoodCurveHolds) {
  const std::vector<LevelFigures> levels = GoodCurve();
  EXPECT_EQ(ContentCurve::CheckLevels(levels), std::vector<std::string>{});
  EXPECT_FLOAT_EQ(ContentCurve::Rolling(levels, 0), 4);
  EXPECT_FLOAT_EQ(ContentCurve::Rolling(levels, 1), 4.5f);
  EXPECT_FLOAT_EQ(ContentCurve::Rolling(levels, 4), (4.5f + 6 + 7) / 3);
}

TEST(ContentCurve, EachBrokenRuleIsNamedWithItsLevel) {
  const struct {
    const char* rule;
    std::function<void(std::vector<LevelFigures>&)> breakIt;
  } cases[] = {
      {"level 4: the bot does not pass it", [](auto& l) { Level(l, 4).passed = false; }},
      {"level 1: the first level takes 7 taps and 10.0 s", [](auto& l) { Level(l, 1).taps = 7; }},
      {"level 1: the first level takes 4 taps and 20.0 s", [](auto& l) { Level(l, 1).seconds = 20; }},
      {"level 2: a 300 ms window in the first 5 levels, under 400", [](auto& l) { Level(l, 2).narrowestWindowMs = 300; }},
      {"level 7: a 120 ms window, under 150", [](auto& l) { Level(l, 7).narrowestWindowMs = 120; }},
      {"level 8: takes 50.0 s, more than 45", [](auto& l) { Level(l, 8).seconds = 50; }},
      {"level 2: sliding before level 6", [](auto& l) { Set(Level(l, 2), CourseFeature::Sliding); }},
      {"level 7: brings self-firing without a hint of its own",
       [](auto& l) { Set(Level(l, 7), CourseFeature::SelfFiring); }},
      {"level 9: brings ice and moving walls at once", [](auto& l) { Set(Level(l, 9), CourseFeature::MovingWall); }},
      {"level 6: a new idea, but no easier (7.5) than level 5 (7.0)", [](auto& l) { Level(l, 6).difficulty = 7.5f; }},
      {"level 4: a new idea only 1 levels after level 3's", [](auto& l) { Level(l, 4).introduces = true; }},
      {"level 8: levels 6-8 peak at a rolling 5.7, no higher than the 5.8 before",
       [](auto& l) { Level(l, 6).difficulty = Level(l, 7).difficulty = Level(l, 8).difficulty = 4; }},
      {"level 12: levels 9-12 peak at a rolling 7.7, no higher than the 7.7 before", [](auto& l) {
         for (int id = 9; id <= 12; ++id) Level(l, id).difficulty = 6;
       }},
  };
  for (const auto& c : cases) {
    std::vector<LevelFigures> levels = GoodCurve();
    c.breakIt(levels);
    const std::vector<std::string> broken = ContentCurve::CheckLevels(levels);
    bool named = false;
    for (const std::string& line : broken) named |= line.rfind(c.rule, 0) == 0;
    EXPECT_TRUE(named) << c.rule << "\n got: " << (broken.empty() ? "nothing" : broken.front());
  }
}

TEST(ContentCurve, EndlessStagesPayMoreAndAskMoreAsTheyGo) {
  const std::vector<StageFigures> good = {{1, 1, 3}, {2, 2, 3.5f}, {3, 4, 4}};
  EXPECT_TRUE(ContentCurve::CheckStages(good).empty());
  const std::vector<StageFigures> flat = {{1, 1, 3}, {2, 1, 3.5f}, {3, 4, 3.5f}};
  EXPECT_EQ(ContentCurve::CheckStages(flat),
            (std::vector<std::string>{"endless stage 2: 1.0 a cannon, no more than stage 1's 1.0",
                                      "endless stage 3: difficulty 3.50 a segment, no more than stage 2's 3.50"}));
}

}  // namespace
