/*
 * Mixes a fixed table of slots into stereo float blocks. Play fills the first free slot and hands
 * out an id that carries the slot's index; the other voice calls go through Find, which gives the
 * slot back only while the id still matches, so a stale handle does nothing. Mix advances the
 * unpaused slots and clears those that ran out, which frees them for Play. There is no locking, so
 * calls on one mixer must not overlap.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceMixer::VoiceMixer(int outputRate) : outputRate_(std::max(1, outputRate)) {}

Voice VoiceMixer::Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options) {
  if (!clip || clip->frameCount() == 0) return {};
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (s.id) continue;
    s.id = NextVoiceId(static_cast<int>(i));
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output steps by 0.5, so each
    // clip frame spans two output frames.
    s.step = static_cast<double>(clip->sampleRate()) / outputRate_;
    s.clip = std::move(clip);
    s.position = 0;
    s.volume = std::clamp(options.volume, 0.0f, 1.0f);
    s.loop = options.loop;
    s.paused = false;
    return Voice{s.id};
  }
  return {};
}

VoiceMixer::Slot* VoiceMixer::Find(Voice voice) {
  return const_cast<Slot*>(static_cast<const VoiceMixer*>(this)->Find(voice));
}

const VoiceMixer::Slot* VoiceMixer::Find(Voice voice) const {
  if (!voice) return nullptr;
  // The index in the id saves a search; comparing the whole id then rejects a voice whose slot was
  // freed or given to a newer sound.
  const auto i = static_cast<size_t>(VoiceChannel(voice));
  return i < slots_.size() && slots_[i].id == voice.id ? &slots_[i] : nullptr;
}

void VoiceMixer::Stop(Voice voice) {
  // A fresh Slot has id 0, which frees the place, and lets go of the clip.
  if (Slot* s = Find(voice)) *s = Slot{};
}

void VoiceMixer::SetPaused(Voice voice, bool paused) {
  if (Slot* s = Find(voice)) s->paused = paused;
}

void VoiceMixer::SetVolume(Voice voice, float volume) {
  if (Slot* s = Find(voice)) s->volume = std::clamp(volume, 0.0f, 1.0f);
}

VoiceState VoiceMixer::StateOf(Voice voice) const {
  const Slot* s = Find(voice);
  if (!s) return VoiceState::Gone;
  return s->paused ? VoiceState::Paused : VoiceState::Playing;
}

int VoiceMixer::SoundingCount() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.id && !s.paused; }));
}

bool VoiceMixer::MixVoice(Slot& s, float* left, float* right, int frames) const {
  const std::vector<int16_t>& pcm = s.clip->samples();
  const int channels = s.clip->channels();
  const auto length = static_cast<double>(s.clip->frameCount());
  const float gain = s.volume * kMasterVolume / 32768.0f;
  for (int f = 0; f < frames; ++f) {
    if (s.position >= length) {
      if (!s.loop) return false;
      // fmod keeps the fraction past the end, so the loop stays in time: with length 100 and step
      // 1.5, position 99 moves to 100.5 and goes on at 0.5.
      s.position = std::fmod(s.position, length);
    }
    // Linear interpolation towards the next frame (the first again when looping).
    const auto i = static_cast<size_t>(s.position);
    const float t = static_cast<float>(s.position - static_cast<double>(i));
    size_t j = i + 1;
    // On the last frame of a one-shot j stays at i, which holds the final sample instead of
    // reading past the buffer.
    if (j >= static_cast<size_t>(length)) j = s.loop ? 0 : i;
    const size_t a = i * static_cast<size_t>(channels), b = j * static_cast<size_t>(channels);
    const float l = pcm[a] + (pcm[b] - pcm[a]) * t;
    const float r = channels == 2 ? pcm[a + 1] + (pcm[b + 1] - pcm[a + 1]) * t : l;
    left[f] += l * gain;
    right[f] += r * gain;
    s.position += s.step;
  }
  // A one-shot that ends exactly with the block is reported now, so its slot is free before the
  // next Mix.
  return s.loop || s.position < length;
}

void VoiceMixer::Mix(float* left, float* right, int frames) {
  std::fill(left, left + frames, 0.0f);
  std::fill(right, right + frames, 0.0f);
  for (Slot& s : slots_) {
    if (!s.id || s.paused) continue;
    if (!MixVoice(s, left, right, frames)) s = Slot{};
  }
  // Clamped only after all voices are summed: three full-scale voices in phase reach 1.5 and are
  // cut to 1.
  for (int f = 0; f < frames; ++f) {
    left[f] = std::clamp(left[f], -1.0f, 1.0f);
    right[f] = std::clamp(right[f], -1.0f, 1.0f);
  }
}

}  // namespace engine
