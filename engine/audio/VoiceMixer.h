#pragma once
// The browser device's mixer: 32 voices read 16-bit clips at their own rate and are
// summed into stereo float at the output rate, resampled on the fly (no converted copy
// of any clip is kept). Plain C++ with no browser calls, so it is tested natively.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class VoiceMixer {
 public:
  static constexpr int kVoices = 32;
  // Every voice is scaled by this, as on the desktop, so music under a few effects
  // stays below full scale.
  static constexpr float kMasterVolume = 0.5f;

  explicit VoiceMixer(int outputRate);

  // Gives the voice, or no voice when all are busy (a new sound is dropped rather than
  // cutting one off).
  Voice Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options);
  void Stop(Voice voice);
  void SetPaused(Voice voice, bool paused);
  void SetVolume(Voice voice, float volume);
  VoiceState StateOf(Voice voice) const;

  // Writes `frames` frames of output; voices that end on the way are gone afterwards.
  void Mix(float* left, float* right, int frames);
  int outputRate() const { return outputRate_; }
  int SoundingCount() const;

 private:
  struct Slot {
    uint64_t id = 0;  // 0: free
    std::shared_ptr<const AudioClip> clip;  // kept alive while it sounds
    double position = 0;  // in clip frames
    double step = 1;      // clip frames per output frame
    float volume = 1;
    bool loop = false;
    bool paused = false;
  };
  Slot* Find(Voice voice);
  const Slot* Find(Voice voice) const;
  // Adds one voice into the output; false when it ran off its end.
  bool MixVoice(Slot& s, float* left, float* right, int frames) const;

  int outputRate_;
  std::array<Slot, kVoices> slots_{};
};

}  // namespace engine
