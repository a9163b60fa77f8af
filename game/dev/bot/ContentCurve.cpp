/*
 * Checks measured levels and endless stages against the limits in ContentCurve and returns a
 * readable line for each rule found broken. LevelFigures::Of cuts a bot run down to the figures
 * the rules need. CheckLevels walks those figures in list order, carrying the features seen, the
 * last new idea and the stage peaks from one level to the next, so the list must be in playing
 * order. A failure does not stop the walk, and one level can add several lines.
 */
#include "game/dev/bot/ContentCurve.h"

#include <fmt/format.h>

#include <algorithm>

// The run cannot tell whether the level introduces an idea, so the caller passes that in.
LevelFigures LevelFigures::Of(int id, const CourseResult& run, bool introduces) {
  LevelFigures f;
  f.id = id;
  f.passed = run.passed;
  f.taps = run.taps;
  f.seconds = run.seconds;
  f.narrowestWindowMs = run.narrowestWindowMs;
  f.difficulty = run.difficulty;
  f.introduces = introduces;
  std::copy(std::begin(run.features), std::end(run.features), std::begin(f.features));
  return f;
}

// The first levels average over what there is: index 0 gives its own difficulty, index 1 the mean
// of two, index 4 the mean of 2, 3 and 4. `index` must lie inside the list.
float ContentCurve::Rolling(const std::vector<LevelFigures>& levels, size_t index) {
  const size_t from = index + 1 >= kRolling ? index + 1 - kRolling : 0;
  float sum = 0;
  for (size_t i = from; i <= index; ++i) sum += levels[i].difficulty;
  return sum / static_cast<float>(index - from + 1);
}

std::vector<std::string> ContentCurve::CheckLevels(const std::vector<LevelFigures>& levels) {
  std::vector<std::string> broken;
  const auto fail = [&](const LevelFigures& l, const std::string& why) {
    broken.push_back(fmt::format("level {}: {}", l.id, why));
  };
  bool seen[static_cast<int>(CourseFeature::Count)] = {};
  // A lastIdea of 0 means no new idea yet, so level ids have to start above 0.
  int lastIdea = 0, stageStart = levels.empty() ? 0 : levels.front().id;
  // A stage runs from one introducing level to just before the next. The -1 says that no stage has
  // closed yet, so the first one has no peak to beat.
  float stagePeak = 0, previousStagePeak = -1;
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelFigures& l = levels[i];
    if (!l.passed) fail(l, "the bot does not pass it");
    if (l.seconds > kMaxSeconds) fail(l, fmt::format("takes {:.1f} s, more than {:.0f}", l.seconds, kMaxSeconds));
    // A window of 0 means that every tap was open, not that the window was tight, so it is
    // skipped.
    if (l.narrowestWindowMs > 0 && l.narrowestWindowMs < kMinWindowMs)
      fail(l, fmt::format("a {:.0f} ms window, under {:.0f}", l.narrowestWindowMs, kMinWindowMs));
    if (i == 0 && (l.taps < kFirstTapsMin || l.taps > kFirstTapsMax || l.seconds < kFirstSecondsMin ||
                   l.seconds > kFirstSecondsMax))
      fail(l, fmt::format("the first level takes {} taps and {:.1f} s, not {}-{} taps in about ten seconds", l.taps,
                          l.seconds, kFirstTapsMin, kFirstTapsMax));
    // Gentle levels are counted by position in the list, not by id.
    if (static_cast<int>(i) < kGentleLevels) {
      for (int f = 0; f < static_cast<int>(CourseFeature::Count); ++f)
        if (l.features[f] && static_cast<CourseFeature>(f) != CourseFeature::Turning)
          fail(l, fmt::format("{} before level {}", FeatureName(static_cast<CourseFeature>(f)), kGentleLevels + 1));
      if (l.narrowestWindowMs > 0 && l.narrowestWindowMs < kGentleWindowMs)
        fail(l, fmt::format("a {:.0f} ms window in the first {} levels, under {:.0f}", l.narrowestWindowMs,
                            kGentleLevels, kGentleWindowMs));
    }
    // Features met here for the first time in the course. They are marked as seen even when the
    // level fails, so a later level is not blamed for the same feature.
    std::vector<std::string> fresh;
    for (int f = 0; f < static_cast<int>(CourseFeature::Count); ++f)
      if (l.features[f] && !seen[f]) {
        seen[f] = true;
        fresh.emplace_back(FeatureName(static_cast<CourseFeature>(f)));
      }
    if (!fresh.empty() && !l.introduces) fail(l, "brings " + fresh.front() + " without a hint of its own");
    if (fresh.size() > 1) fail(l, fmt::format("brings {} and {} at once", fresh[0], fresh[1]));
    if (l.introduces) {
      // With ideas at levels 6 and 8 the gap is 2 and fails; 6 and 9 pass.
      if (lastIdea && l.id - lastIdea < kIdeasApart)
        fail(l, fmt::format("a new idea only {} levels after level {}'s", l.id - lastIdea, lastIdea));
      if (i > 0 && l.difficulty >= levels[i - 1].difficulty)
        fail(l, fmt::format("a new idea, but no easier ({:.1f}) than level {} ({:.1f})", l.difficulty,
                            levels[i - 1].id, levels[i - 1].difficulty));
      if (i > 0) {  // the stage of one idea ends here
        if (previousStagePeak >= 0 && stagePeak <= previousStagePeak)
          fail(levels[i - 1], fmt::format("levels {}-{} peak at a rolling {:.1f}, no higher than the {:.1f} before",
                                          stageStart, levels[i - 1].id, stagePeak, previousStagePeak));
        previousStagePeak = stagePeak;
      }
      // The closed stage has been judged, so the new one starts here with an empty peak.
      lastIdea = stageStart = l.id;
      stagePeak = 0;
    }
    // Rolling looks back over the stage border: after difficulties 6 and 9, an introducing level
    // of 3 still counts as 6 in its own stage.
    stagePeak = std::max(stagePeak, Rolling(levels, i));
  }
  // No later idea closes the last stage, so it is judged after the loop.
  if (!levels.empty() && previousStagePeak >= 0 && stagePeak <= previousStagePeak)
    fail(levels.back(), fmt::format("levels {}-{} peak at a rolling {:.1f}, no higher than the {:.1f} before", stageStart,
                                    levels.back().id, stagePeak, previousStagePeak));
  return broken;
}

std::vector<std::string> ContentCurve::CheckStages(const std::vector<StageFigures>& stages) {
  std::vector<std::string> broken;
  // Neighbours are compared, so an empty list or a single stage breaks nothing. Equal figures
  // fail, since both must rise strictly.
  for (size_t i = 1; i < stages.size(); ++i) {
    const StageFigures& a = stages[i - 1];
    const StageFigures& b = stages[i];
    if (b.scorePerCannon <= a.scorePerCannon)
      broken.push_back(fmt::format("endless stage {}: {:.1f} a cannon, no more than stage {}'s {:.1f}", b.id,
                                   b.scorePerCannon, a.id, a.scorePerCannon));
    if (b.difficulty <= a.difficulty)
      broken.push_back(fmt::format("endless stage {}: difficulty {:.2f} a segment, no more than stage {}'s {:.2f}", b.id,
                                   b.difficulty, a.id, a.difficulty));
  }
  return broken;
}
