#pragma once
// The headless device: plays nothing, keeps time with the engine's unscaled clock so
// sounds end when a real device would end them, and records every sound it starts so
// tests can check what the game played.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
 public:
  struct PlayRecord {
    std::string clipPath;
    bool oneShot;
    bool loop;
    float volume;
  };
  // Older records are dropped beyond this, so long headless runs stay small.
  static constexpr size_t kMaxRecords = 4096;
  // Like a mixer's channels: with this many sounding, further sounds are dropped.
  static constexpr size_t kMaxVoices = 32;

  // `clock` gives seconds; the default reads the running engine's unscaled time.
  explicit NullAudioDevice(std::function<double()> clock = {});

  std::string_view backendName() const override { return "null"; }
  Voice Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options) override;
  void Stop(Voice voice) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  VoiceState StateOf(Voice voice) const override;
  void SetPaused(bool paused) override;
  bool isPaused() const override { return paused_; }

  // The records in the order played (a copy: for tests and tools, not per frame).
  std::vector<PlayRecord> playLog() const;
  void ClearLog() { logCount_ = 0; }
  // Voices sounding now (not ended, stopped or paused one by one).
  int PlayingCount() const;
  float VolumeOf(Voice voice) const;  // -1 for an unknown voice

 private:
  struct Active {
    Voice voice;
    std::shared_ptr<const AudioClip> clip;
    bool loop;
    float volume;
    bool paused = false;
    double played = 0;  // seconds heard before `since`
    double since = 0;   // clock reading when it last started running
  };
  double Now() const;
  bool Running(const Active& a) const { return !a.paused && !paused_; }
  double Position(const Active& a) const;
  bool Ended(const Active& a) const;
  Active* Find(Voice voice);
  const Active* Find(Voice voice) const;
  void Hold(Active& a);       // freezes its position
  void Release(Active& a);    // runs it again from the frozen position
  void DropEnded();

  std::function<double()> clock_;
  std::vector<Active> active_;
  // A ring of the latest records; clips are held, not their paths copied, so
  // playing allocates nothing.
  struct Stored {
    std::shared_ptr<const AudioClip> clip;
    PlayOptions options;
  };
  std::vector<Stored> log_;
  size_t logNext_ = 0;
  size_t logCount_ = 0;
  bool paused_ = false;
};

}  // namespace engine
