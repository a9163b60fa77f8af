#pragma once
// The run being played, as a record: every run is recorded from its start to its end,
// or, when a replay is loaded, the ball takes its taps and revives from that record
// and the player's own taps do nothing.
//
// A run frame is a frame of the run whose game time moved (a paused frame is none),
// counted by the ball's Update, where taps are read: so the frame a tap or a revive is
// recorded on is the frame it is replayed on, whatever the frames around it did.
#include <optional>

#include <vector>

#include "engine/math/Vec.h"
#include "game/core/SingleBase.h"
#include "game/gameplay/RunRecord.h"

class RunRecorder : public SingleBase<RunRecorder> {
 public:
  // A run begins: `header` says which (mode, level, seed, step, skin); recorded from here.
  void Begin(RunRecord header);
  // The next run plays `replay` back instead of recording (until the run ends).
  void LoadReplay(RunRecord replay);
  bool replaying() const { return replay_.has_value(); }
  const RunRecord* replay() const { return replay_ ? &*replay_ : nullptr; }
  bool recording() const { return recording_; }
  // The run being recorded (its header: mode, level, seed...), nullptr between runs.
  const RunRecord* current() const { return recording_ ? &current_ : nullptr; }

  // The ball's Update, once a frame while a run is on, with the frame's game time (0
  // while paused: no run frame). The first run frame's step is the record's.
  void OnRunFrame(float gameSeconds);
  // Whether the ball fires this frame: the player's tap, recorded; in a replay, the
  // record's tap on this frame.
  bool Tap(bool playerTapped);
  // In a replay, whether the ball revives now (after this run frame).
  bool ReviveDue() const;
  // In a replay, whether a revive is still to come (a death is not the end yet).
  bool RevivesLeft() const { return replay_ && nextRevive_ < replay_->revives.size(); }
  void NoteRevive();
  void NotePause(double unscaledNow);
  void NoteResume(double unscaledNow);

  // The run ended with `outcome`: its record (nullopt when none was being recorded or
  // played). A replay is unloaded.
  std::optional<RunRecord> Finish(const RunOutcome& outcome);

  uint32_t frame() const { return current_.frames; }

  // Every kPathEvery run frames the ball's place is kept: the path a ghost of this run
  // flies (kept beside its replay code, docs/replays.md).
  static constexpr uint32_t kPathEvery = 4;
  void NoteBall(float x, float y);
  // The last finished run's path.
  const std::vector<engine::Vec2>& path() const { return path_; }
  // A replay's share of its frames played, 0..1.
  float progress() const;

 private:
  friend class SingleBase<RunRecorder>;
  RunRecorder() = default;

  RunRecord current_;
  bool recording_ = false;
  std::optional<RunRecord> replay_;
  size_t nextTap_ = 0, nextRevive_ = 0;
  double pausedAt_ = -1;
  std::vector<engine::Vec2> path_;
};
