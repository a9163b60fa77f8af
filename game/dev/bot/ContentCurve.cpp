/*
 * Turns a bot's run of a level into figures and tests lists of such figures against the course
 * rules. LevelFigures::Of condenses one CourseResult, and the checks then take those figures,
 * segment names or stage figures and return one text for a broken rule, so an empty list means the
 * rules hold. Nothing is kept between calls. The checks that compare neighbours read their list in
 * order, so levels and stages must come in playing order.
 */
#include "game/dev/bot/ContentCurve.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

// Most figures are copied from the run; the timed taps, the waiting time and the worst miss are
// worked out here from its tap list. The chance and the idea come from the caller, since the run
// knows neither.
LevelFigures LevelFigures::Of(int id, const CourseResult& run, const std::string& idea, double chance) {
  LevelFigures f;
  f.id = id;
  f.passed = run.passed;
  f.taps = run.taps;
  f.seconds = run.seconds;
  f.narrowestWindowMs = run.narrowestWindowMs;
  f.difficulty = run.difficulty;
  f.chance = chance;
  f.closestCannons = run.closestCannons;
  f.idea = idea;
  for (const LevelBot::Tap& tap : run.tapList) {
    // An open tap has no window to hit, so it counts in taps but not in timedTaps, which lowers
    // the timed share CheckLevels asks for.
    if (!tap.open && tap.windowFrames > 0) ++f.timedTaps;
    f.waitSeconds += tap.waitMs / 1000.0f;
    f.missCostSeconds = std::max(f.missCostSeconds, ContentCurve::MissCost(tap, run.dt));
  }
  std::copy(std::begin(run.features), std::end(run.features), std::begin(f.features));
  return f;
}

// Measures from the start of one window to the start of the next, in frames, and keeps the
// longest. With a cycle of 120 frames and windows starting at 10 and 40, the gaps are 30 and 90,
// so at 60 frames a second the cost is 1.5 s.
float ContentCurve::MissCost(const LevelBot::Tap& tap, float dt) {
  if (tap.open || tap.windows.empty()) return 0;
  const int n = std::max(tap.cycleFrames, 1);
  int longest = 0;
  for (size_t i = 0; i < tap.windows.size(); ++i) {
    const TapWindow& w = tap.windows[i];
    // The last window is followed by the first one of the next cycle, hence the added n. A single
    // window therefore costs a whole cycle.
    const int next = i + 1 < tap.windows.size() ? tap.windows[i + 1].first : tap.windows.front().first + n;
    longest = std::max(longest, next - w.first);
  }
  return static_cast<float>(longest) * dt;
}

// Near the start of the list the span is cut short and the sum is divided by the levels really
// there: index 9 with span 5 averages 5 to 9, index 2 averages 0 to 2. The index must lie inside
// the list.
double ContentCurve::MeanChance(const std::vector<LevelFigures>& levels, size_t index, int span) {
  const size_t from = index + 1 >= static_cast<size_t>(span) ? index + 1 - static_cast<size_t>(span) : 0;
  double sum = 0;
  for (size_t i = from; i <= index; ++i) sum += levels[i].chance;
  return sum / static_cast<double>(index - from + 1);
}

// One pass over the levels, carrying the features seen, the last idea and the run of equal windows
// from level to level; the totals are judged after it. A level can break several rules and then
// gets a line for each.
std::vector<std::string> ContentCurve::CheckLevels(const std::vector<LevelFigures>& levels, const CurveRules& r) {
  std::vector<std::string> broken;
  const auto fail = [&](const LevelFigures& l, const std::string& why) {
    broken.push_back(fmt::format("level {}: {}", l.id, why));
  };
  bool seen[static_cast<int>(CourseFeature::Count)] = {};
  int lastIdea = 0, ideas = 0, sameRun = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelFigures& l = levels[i];
    if (!l.passed) fail(l, "the bot does not pass it");
    if (l.seconds > r.maxSeconds) fail(l, fmt::format("takes {:.1f} s, more than {:.0f}", l.seconds, r.maxSeconds));
    if (i == 0 && (l.seconds < r.firstSecondsMin || l.seconds > r.firstSecondsMax))
      fail(l, fmt::format("the first level takes {:.1f} s, not about ten", l.seconds));
    // A narrowest window of 0 means there was no timed window, so it is not held to the minimum.
    if (l.narrowestWindowMs > 0 && l.narrowestWindowMs < r.minWindowMs)
      fail(l, fmt::format("a {:.0f} ms window, under {:.0f}", l.narrowestWindowMs, r.minWindowMs));
    // The small tolerance keeps rounding from failing cannons placed exactly at the minimum; 0
    // stands for fewer than two cannons and is skipped.
    if (l.closestCannons > 0 && l.closestCannons < r.minSpacing - 1e-3f)
      fail(l, fmt::format("two cannon centres come {:.2f} apart, under {:.1f}", l.closestCannons, r.minSpacing));
    if (l.id <= r.firstLevels && l.chance < r.firstChance)
      fail(l, fmt::format("a {:.2f} chance for the model player, under {:.2f} in the first {} levels", l.chance,
                          r.firstChance, r.firstLevels));
    // Two in three, kept in whole numbers: of 10 taps, 6 timed give 18 against 20 and fail, 7 give
    // 21 and pass.
    if (l.id >= r.timedFrom && l.timedTaps * 3 < l.taps * 2)
      fail(l, fmt::format("only {} of its {} taps are timed, fewer than two in three", l.timedTaps, l.taps));
    // Windows less than half a millisecond apart count as the same. sameRun counts repeats, not
    // levels, so with a limit of 5 the sixth equal level in a row is the first to fail.
    if (i > 0 && std::fabs(l.narrowestWindowMs - levels[i - 1].narrowestWindowMs) < 0.5f) {
      if (++sameRun >= r.sameNarrowest)
        fail(l, fmt::format("the {}th level in a row whose narrowest window is {:.0f} ms", sameRun + 1,
                            l.narrowestWindowMs));
    } else {
      sameRun = 0;
    }

    std::vector<std::string> fresh;
    for (int f = 0; f < static_cast<int>(CourseFeature::Count); ++f)
      if (l.features[f] && !seen[f]) {
        // Marked even when the level fails for it, so a feature is reported at its first
        // appearance and not again in later levels.
        seen[f] = true;
        fresh.emplace_back(FeatureName(static_cast<CourseFeature>(f)));
      }
    if (!fresh.empty() && !l.introduces()) fail(l, "brings " + fresh.front() + " without a hint of its own");
    if (fresh.size() > 1) fail(l, fmt::format("brings {} and {} at once", fresh[0], fresh[1]));
    if (l.introduces()) {
      // The gap is measured in level ids from the last idea: after one in level 10, level 12 is
      // too early and level 13 will do. lastIdea is 0 until the first idea, which skips the test.
      ++ideas;
      if (lastIdea && l.id - lastIdea < r.ideasApart)
        fail(l, fmt::format("a new idea only {} levels after level {}'s", l.id - lastIdea, lastIdea));
      // Gentler than the level before, or cleared as often as a level can well be.
      if (i > 0 && l.chance <= levels[i - 1].chance && l.chance < r.gentleChance)
        fail(l, fmt::format("brings {}, but is no gentler (a {:.2f} chance) than level {} ({:.2f})", l.idea, l.chance,
                            levels[i - 1].id, levels[i - 1].chance));
      if (l.id > r.lastIdeaBy) fail(l, fmt::format("brings {} after level {}", l.idea, r.lastIdeaBy));
      lastIdea = l.id;
    }
    // The chance falls smoothly: a span's mean never climbs much above the span before.
    const size_t span = static_cast<size_t>(r.smoothSpan);
    // Needs two full spans that do not overlap. With a span of 5, index 9 compares levels 5 to 9
    // with levels 0 to 4 of the list.
    if (static_cast<int>(l.id) > r.firstLevels && i + 1 >= 2 * span) {
      const double now = MeanChance(levels, i, r.smoothSpan), before = MeanChance(levels, i - span, r.smoothSpan);
      if (now > before + r.smoothRise)
        fail(l, fmt::format("levels {}-{} are cleared more often ({:.2f}) than the {} before ({:.2f})",
                            levels[i + 1 - span].id, l.id, now, span, before));
    }
  }
  if (!levels.empty()) {
    const LevelFigures& last = levels.back();
    if (ideas < r.minIdeas) fail(last, fmt::format("{} ideas in all, fewer than {}", ideas, r.minIdeas));
    const double end = MeanChance(levels, levels.size() - 1, r.smoothSpan);
    if (end < r.endChanceMin || end > r.endChanceMax)
      fail(last, fmt::format("the last {} levels' chance is {:.2f}, not about 0.4 ({:.2f}-{:.2f})", r.smoothSpan, end,
                             r.endChanceMin, r.endChanceMax));
  }
  return broken;
}

// The waiting share is tested as a product, so a level of zero seconds needs no division and is
// left out of that rule.
std::vector<std::string> ContentCurve::CheckPace(const std::vector<LevelFigures>& levels, const CurveRules& r) {
  std::vector<std::string> broken;
  const auto fail = [&](const LevelFigures& l, const std::string& why) {
    broken.push_back(fmt::format("level {}: {}", l.id, why));
  };
  for (const LevelFigures& l : levels) {
    if (l.id >= r.briskFrom && l.seconds < r.minSeconds)
      fail(l, fmt::format("takes {:.1f} s, less than {:.0f}", l.seconds, r.minSeconds));
    if (l.seconds > 0 && l.waitSeconds > r.maxWaitShare * l.seconds)
      fail(l, fmt::format("the bot waits {:.1f} of its {:.1f} s, more than half", l.waitSeconds, l.seconds));
    if (l.missCostSeconds > r.maxMissCost)
      fail(l, fmt::format("a missed window waits {:.1f} s for the next, more than {:.1f}", l.missCostSeconds,
                          r.maxMissCost));
  }
  return broken;
}

std::vector<std::string> ContentCurve::CheckSegments(const std::vector<std::vector<std::string>>& segments,
                                                     const CurveRules& r) {
  std::vector<std::string> broken;
  std::map<std::string, int> levels, first;
  int lastNew = 0;
  for (size_t i = 0; i < segments.size(); ++i) {
    // The set drops repeats, so a segment used twice in one level counts as one level.
    const std::set<std::string> in(segments[i].begin(), segments[i].end());
    for (const std::string& s : in) {
      // The map starts a new name at 0, so the old count is 0 just once, at the first level
      // holding the segment. Levels are numbered here by their place in the list, from 1.
      if (levels[s]++ == 0) {
        first[s] = static_cast<int>(i) + 1;
        lastNew = static_cast<int>(i) + 1;
      }
    }
  }
  if (static_cast<int>(levels.size()) < r.minSegments)
    broken.push_back(fmt::format("segments: {} in the levels, fewer than {}", levels.size(), r.minSegments));
  for (const auto& [name, count] : levels)
    if (count > r.maxSegmentLevels)
      broken.push_back(fmt::format("segments: {} is in {} levels, more than {}", name, count, r.maxSegmentLevels));
  if (!segments.empty() && lastNew < r.newSegmentsUntil)
    broken.push_back(fmt::format("segments: the last new one comes in level {}, before level {}", lastNew,
                                 r.newSegmentsUntil));
  return broken;
}

// Compares each stage with the one before, so a list of none or one passes. Equal pay fails, while
// risk may drop by the slack: after 0.0100, a risk of 0.0096 passes and 0.0094 does not.
std::vector<std::string> ContentCurve::CheckStages(const std::vector<StageFigures>& stages) {
  std::vector<std::string> broken;
  for (size_t i = 1; i < stages.size(); ++i) {
    const StageFigures& a = stages[i - 1];
    const StageFigures& b = stages[i];
    if (b.scorePerCannon <= a.scorePerCannon)
      broken.push_back(fmt::format("endless stage {}: {:.1f} a cannon, no more than stage {}'s {:.1f}", b.id,
                                   b.scorePerCannon, a.id, a.scorePerCannon));
    if (b.risk + kRiskSlack < a.risk)  // stages of near-certain segments may tie
      broken.push_back(fmt::format("endless stage {}: a {:.3f} risk a segment, less than stage {}'s {:.3f}", b.id,
                                   b.risk, a.id, a.risk));
  }
  return broken;
}
