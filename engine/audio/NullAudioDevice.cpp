/*
 * Simulates playback by arithmetic on a clock instead of producing sound. Each active voice stores
 * the seconds already heard and the clock reading since it last ran, and its position, and so its
 * end, is worked out when asked. No callback fires at the end: an ended voice stays in active_,
 * hidden by Find, until the next Play drops it.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

#include "engine/scene/Engine.h"

namespace engine {

NullAudioDevice::NullAudioDevice(std::function<double()> clock) : clock_(std::move(clock)) {
  active_.reserve(kMaxVoices);
  log_.reserve(kMaxRecords);
}

double NullAudioDevice::Now() const {
  if (clock_) return clock_();
  return Engine::HasCurrent() ? Engine::Current().clock().unscaledTime() : 0.0;
}

// Paused at clock 12 after starting at 10, a voice has played = 2; resumed at 20 and asked at 21,
// it is at 2 + (21 - 20) = 3 seconds.
double NullAudioDevice::Position(const Active& a) const {
  // A clock that went backwards (a new engine) counts as no time passed.
  return Running(a) ? a.played + std::max(0.0, Now() - a.since) : a.played;
}

bool NullAudioDevice::Ended(const Active& a) const { return !a.loop && Position(a) >= a.clip->length(); }

NullAudioDevice::Active* NullAudioDevice::Find(Voice voice) {
  for (auto& a : active_)
    if (a.voice == voice) return Ended(a) ? nullptr : &a;
  return nullptr;
}

const NullAudioDevice::Active* NullAudioDevice::Find(Voice voice) const {
  return const_cast<NullAudioDevice*>(this)->Find(voice);
}

void NullAudioDevice::Hold(Active& a) {
  // The position must be read before since moves, or the time just heard would be lost.
  a.played = Position(a);
  a.since = Now();
}

void NullAudioDevice::Release(Active& a) { a.since = Now(); }

void NullAudioDevice::DropEnded() {
  std::erase_if(active_, [this](const Active& a) { return Ended(a); });
}

Voice NullAudioDevice::Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options) {
  if (!clip) return {};
  // Ended voices are cleared first so that they do not count against the voice limit.
  DropEnded();
  if (active_.size() == kMaxVoices) return {};
  if (log_.size() < kMaxRecords) log_.emplace_back();
  // The log takes its own reference to the clip before the pointer is moved into the voice below.
  log_[logNext_] = {clip, options};
  logNext_ = (logNext_ + 1) % kMaxRecords;
  logCount_ = std::min(logCount_ + 1, kMaxRecords);
  Active a{Voice{NextVoiceId(0)}, std::move(clip), options.loop, options.volume};
  a.since = Now();
  active_.push_back(std::move(a));
  return active_.back().voice;
}

void NullAudioDevice::Stop(Voice voice) {
  std::erase_if(active_, [voice](const Active& a) { return a.voice == voice; });
}

void NullAudioDevice::Pause(Voice voice) {
  Active* a = Find(voice);
  if (!a || a->paused) return;
  // Hold has to come before the flag is set, as Position adds no running time for a paused voice.
  Hold(*a);
  a->paused = true;
}

void NullAudioDevice::Resume(Voice voice) {
  Active* a = Find(voice);
  if (!a || !a->paused) return;
  a->paused = false;
  Release(*a);
}

void NullAudioDevice::SetVolume(Voice voice, float volume) {
  if (Active* a = Find(voice)) a->volume = volume;
}

VoiceState NullAudioDevice::StateOf(Voice voice) const {
  const Active* a = Find(voice);
  if (!a) return VoiceState::Gone;
  return a->paused ? VoiceState::Paused : VoiceState::Playing;
}

void NullAudioDevice::SetPaused(bool paused) {
  if (paused == paused_) return;
  // Voices paused one by one are skipped and keep their frozen position. paused_ changes last
  // because Hold still needs the device to count as running.
  for (auto& a : active_)
    if (!a.paused) paused ? Hold(a) : Release(a);
  paused_ = paused;
}

std::vector<NullAudioDevice::PlayRecord> NullAudioDevice::playLog() const {
  std::vector<PlayRecord> out;
  // Index of the oldest record. After 4097 plays logNext_ is 1 and logCount_ 4096, so it is (1 +
  // 4096 - 4096) % 4096 = 1, slot 0 having been overwritten. The max avoids a modulo by zero on an
  // empty log.
  const size_t first = (logNext_ + log_.size() - logCount_) % std::max<size_t>(1, log_.size());
  for (size_t i = 0; i < logCount_; ++i) {
    const Stored& r = log_[(first + i) % log_.size()];
    out.push_back({r.clip->assetPath(), r.options.oneShot, r.options.loop, r.options.volume});
  }
  return out;
}

int NullAudioDevice::PlayingCount() const {
  return static_cast<int>(std::count_if(active_.begin(), active_.end(),
                                        [this](const Active& a) { return !a.paused && !Ended(a); }));
}

float NullAudioDevice::VolumeOf(Voice voice) const {
  const Active* a = Find(voice);
  return a ? a->volume : -1.f;
}

}  // namespace engine
