#pragma once
// A sound player on a scene object. `clip` is what Play starts (from the beginning,
// looping when `loop` is set); PlayOneShot layers further sounds on top without
// touching the main one. Pause and UnPause act on everything the source plays;
// disabling or destroying the source stops it.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioSource final : public Behaviour {
 public:
  AudioSource() { oneShots_.reserve(8); }

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A new clip stops the one playing, as a source plays one main clip at a time.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1, applied to what is sounding

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  // The main clip or any one-shot is sounding (paused sounds are not).
  bool isPlaying() const;

  void OnDisable() override { Stop(); }

 private:
  bool CanPlay(const char* what) const;
  void PruneOneShots();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  Voice main_;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
