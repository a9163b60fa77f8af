/*
 * Counts the frames of a run and notes its taps, revives, pauses and path on them, or feeds a
 * loaded replay's taps and revives back in. LoadReplay comes before Begin, which rewinds the
 * replay's cursors; Finish hands the record out and unloads the replay. Outside a run the notes
 * are ignored.
 */
#include "game/gameplay/RunRecorder.h"

#include <algorithm>
#include <cmath>

void RunRecorder::Begin(RunRecord header) {
  header.frames = 0;
  header.taps.clear();
  header.revives.clear();
  header.pauses.clear();
  header.outcome = {};
  header.step = 0;
  // replay_ is left as it is, so a replay loaded beforehand plays in this run.
  current_ = std::move(header);
  recording_ = true;
  nextTap_ = nextRevive_ = 0;
  pausedAt_ = -1;
  path_.clear();
}

void RunRecorder::NoteBall(float x, float y) {
  // With a point every 4 frames, frame 0 gives the first, 1 to 3 add none and 4 gives the second.
  if (recording_ && current_.frames / kPathEvery >= path_.size()) path_.push_back({x, y});
}

void RunRecorder::LoadReplay(RunRecord replay) {
  replay_ = std::move(replay);
  nextTap_ = nextRevive_ = 0;
}

void RunRecorder::OnRunFrame(float gameSeconds) {
  if (!recording_ || gameSeconds <= 0) return;
  // Begin leaves 0 here to mark the step as not yet known.
  if (current_.step == 0) current_.step = gameSeconds;
  ++current_.frames;
}

bool RunRecorder::Tap(bool playerTapped) {
  if (!recording_) return playerTapped;
  if (replay_) {
    const std::vector<uint32_t>& taps = replay_->taps;
    while (nextTap_ < taps.size() && taps[nextTap_] < current_.frames) ++nextTap_;  // taps of frames gone by
    playerTapped = nextTap_ < taps.size() && taps[nextTap_] == current_.frames;
    if (playerTapped) ++nextTap_;
  }
  // Replayed taps are recorded too, so a replay ends with a record of its own.
  if (playerTapped) current_.taps.push_back(current_.frames);
  return playerTapped;
}

// Unlike a tap, a revive whose frame has passed stays due until NoteRevive moves the cursor on.
bool RunRecorder::ReviveDue() const {
  return recording_ && replay_ && nextRevive_ < replay_->revives.size() &&
         replay_->revives[nextRevive_] <= current_.frames;
}

void RunRecorder::NoteRevive() {
  if (!recording_) return;
  current_.revives.push_back(current_.frames);
  if (replay_ && nextRevive_ < replay_->revives.size()) ++nextRevive_;
}

void RunRecorder::NotePause(double unscaledNow) {
  if (recording_ && !replay_) pausedAt_ = unscaledNow;
}

void RunRecorder::NoteResume(double unscaledNow) {
  if (!recording_ || pausedAt_ < 0) return;
  // A pause from 12.5 to 14.0 gives 1500; a clock that went back gives 0.
  const double millis = std::clamp((unscaledNow - pausedAt_) * 1000.0, 0.0, 4.0e9);
  current_.pauses.push_back({current_.frames, static_cast<uint32_t>(std::lround(millis))});
  pausedAt_ = -1;
}

std::optional<RunRecord> RunRecorder::Finish(const RunOutcome& outcome) {
  if (!recording_) return std::nullopt;
  recording_ = false;
  replay_.reset();
  current_.outcome = outcome;
  // path_ stays until the next Begin, so it can still be read after the run.
  return std::move(current_);
}

float RunRecorder::progress() const {
  if (!replay_ || replay_->frames == 0) return 0;
  return std::min(1.0f, static_cast<float>(current_.frames) / static_cast<float>(replay_->frames));
}
