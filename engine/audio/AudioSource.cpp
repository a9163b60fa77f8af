/*
 * Starts and steers sounds on the current device while holding just their voice handles. main_ is
 * the voice of Play and oneShots_ those of PlayOneShot. Handles of ended sounds stay until
 * replaced, pruned or cleared, which relies on the device ignoring them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  log::Warning("audio source on {}: {} ignored, the source is disabled or its object inactive", gameObject().name(),
               what);
  return false;
}

void AudioSource::PruneOneShots() {
  AudioDevice& device = Audio();
  // A paused one-shot is not Gone, so it keeps its handle and UnPause can still reach it.
  std::erase_if(oneShots_, [&device](Voice v) { return device.StateOf(v) == VoiceState::Gone; });
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again must not cut off the sound that is playing.
  if (clip == clip_) return;
  if (main_) Audio().Stop(main_);
  main_ = {};
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (main_) Audio().SetVolume(main_, volume_);
}

void AudioSource::Play() {
  // The clip is tested first, so a source without one returns with no warning.
  if (!clip_ || !CanPlay("Play")) return;
  AudioDevice& device = Audio();
  if (main_) device.Stop(main_);
  main_ = device.Play(clip_, {.loop = loop_, .volume = volume_});
}

void AudioSource::Pause() {
  AudioDevice& device = Audio();
  if (main_) device.Pause(main_);
  for (Voice v : oneShots_) device.Pause(v);
}

void AudioSource::UnPause() {
  AudioDevice& device = Audio();
  if (main_) device.Resume(main_);
  for (Voice v : oneShots_) device.Resume(v);
}

void AudioSource::Stop() {
  AudioDevice& device = Audio();
  if (main_) device.Stop(main_);
  for (Voice v : oneShots_) device.Stop(v);
  main_ = {};
  oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || !CanPlay("PlayOneShot")) return;
  PruneOneShots();
  // A volume of 0.5 with a scale of 3 gives 1.5, which is clamped to 1.
  const float volume = std::clamp(volume_ * volumeScale, 0.f, 1.f);
  if (Voice v = Audio().Play(std::move(clip), {.loop = false, .volume = volume, .oneShot = true})) oneShots_.push_back(v);
}

bool AudioSource::isPlaying() const {
  const AudioDevice& device = Audio();
  if (main_ && device.IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&device](Voice v) { return device.IsPlaying(v); });
}

}  // namespace engine
