/*
 * Plays clips on a fixed set of SDL_mixer channels. Play gets a chunk in the output format from
 * ChunkFor, which converts a clip on first use and caches it, then starts it on a free channel and
 * records a new voice id there. The other voice calls find their channel through ChannelOf and do
 * nothing for a voice that has ended. Pausing the device is kept apart from each channel's own
 * pause flag, so lifting one leaves the other in force.
 */
#include "engine/audio/sdl/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/Log.h"

namespace engine {
namespace {

bool g_open = false;  // SDL_mixer has one output; a second device would share it

// Rounds to the nearest step of the mixer's 0 to 128 scale: 0.7 gives 89.6 + 0.5, cut to 90. The
// clamp also matters because a negative volume makes Mix_Volume only report the current one.
int MixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

// The body runs before pcm is destroyed, so the mixer lets go of the samples while they still
// exist.
SdlMixerDevice::Chunk::~Chunk() {
  if (chunk) Mix_FreeChunk(chunk);
}

std::unique_ptr<AudioDevice> SdlMixerDevice::Open(std::string& error) {
  if (g_open) {
    error = "the SDL_mixer device is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_MasterVolume(MixerVolume(kMasterVolume));
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may open with another rate or channel count than requested; clips are converted to
  // what it reports.
  Mix_QuerySpec(&frequency, &format, &channels);
  g_open = true;
  return std::unique_ptr<AudioDevice>(new SdlMixerDevice(frequency, format, channels));
}

SdlMixerDevice::SdlMixerDevice(int frequency, uint16_t format, int channels)
    : frequency_(frequency), format_(format), outChannels_(channels) {}

std::string SdlMixerDevice::description() const {
  return fmt::format("{} Hz, {} channels, {} mixer channels", frequency_, outChannels_, kChannels);
}

SdlMixerDevice::~SdlMixerDevice() {
  Mix_HaltChannel(-1);
  for (auto& c : channels_) c.clip.reset();
  // Chunks must be freed while the mixer is open; left to the member destructors, they would go
  // after Mix_CloseAudio.
  cache_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

Mix_Chunk* SdlMixerDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = cache_.find(clip.get());
  // An expired entry at this address belonged to a clip that is gone.
  if (it != cache_.end() && !it->second.clip.expired()) return it->second.chunk->chunk;
  // A sounding clip cannot expire, since its channel holds a reference, so this frees no chunk in
  // use.
  std::erase_if(cache_, [](const auto& entry) { return entry.second.clip.expired(); });

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(), format_,
                        static_cast<Uint8>(outChannels_), frequency_) < 0) {
    log::Error("audio clip {}: cannot convert to the output format ({})", clip->assetPath(), SDL_GetError());
    return nullptr;
  }
  auto chunk = std::make_unique<Chunk>();
  const size_t bytes = clip->samples().size() * sizeof(int16_t);
  // SDL converts in place, so the buffer must have room for len_mult times the source bytes.
  chunk->pcm.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(chunk->pcm.data(), clip->samples().data(), bytes);
  size_t length = bytes;
  if (cvt.needed) {
    cvt.buf = chunk->pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) < 0) {
      log::Error("audio clip {}: conversion failed ({})", clip->assetPath(), SDL_GetError());
      return nullptr;
    }
    length = static_cast<size_t>(cvt.len_cvt);
  }
  chunk->pcm.resize(length);
  // Mix_QuickLoad_RAW keeps this pointer instead of copying, so pcm must not be resized from here
  // on. Moving the unique_ptr into the cache leaves the buffer where it is.
  chunk->chunk = Mix_QuickLoad_RAW(chunk->pcm.data(), static_cast<Uint32>(length));
  if (!chunk->chunk) {
    log::Error("audio clip {}: {}", clip->assetPath(), Mix_GetError());
    return nullptr;
  }
  Mix_Chunk* raw = chunk->chunk;
  cache_[clip.get()] = Cached{clip, std::move(chunk)};
  return raw;
}

Voice SdlMixerDevice::Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options) {
  if (!clip) return {};
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return {};
  int ch = 0;
  while (ch < kChannels && Mix_Playing(ch)) ++ch;  // paused channels count as playing
  if (ch == kChannels) {
    log::Debug("audio: all {} channels busy, {} dropped", kChannels, clip->assetPath());
    return {};
  }
  // Set before the start, or the first samples could sound at the previous voice's volume.
  Mix_Volume(ch, MixerVolume(options.volume));
  if (Mix_PlayChannel(ch, chunk, options.loop ? -1 : 0) < 0) {
    log::Debug("audio: {} did not start ({})", clip->assetPath(), Mix_GetError());
    return {};
  }
  if (paused_) Mix_Pause(ch);
  Channel& c = channels_[static_cast<size_t>(ch)];
  c.voice = NextVoiceId(ch);
  c.clip = std::move(clip);
  c.paused = false;
  return Voice{c.voice};
}

int SdlMixerDevice::ChannelOf(Voice voice) const {
  if (!voice) return -1;
  const int ch = VoiceChannel(voice);
  // The id differs once a newer voice has taken the channel; Mix_Playing catches a one-shot that
  // ended by itself.
  if (ch >= kChannels || channels_[static_cast<size_t>(ch)].voice != voice.id || !Mix_Playing(ch)) return -1;
  return ch;
}

void SdlMixerDevice::Stop(Voice voice) {
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channels_[static_cast<size_t>(ch)].voice = 0;
}

void SdlMixerDevice::Pause(Voice voice) {
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  channels_[static_cast<size_t>(ch)].paused = true;
  Mix_Pause(ch);
}

void SdlMixerDevice::Resume(Voice voice) {
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  channels_[static_cast<size_t>(ch)].paused = false;
  // While the device is paused only the flag changes; SetPaused(false) then starts the channel.
  if (!paused_) Mix_Resume(ch);
}

void SdlMixerDevice::SetVolume(Voice voice, float volume) {
  const int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

VoiceState SdlMixerDevice::StateOf(Voice voice) const {
  const int ch = ChannelOf(voice);
  if (ch < 0) return VoiceState::Gone;
  return channels_[static_cast<size_t>(ch)].paused ? VoiceState::Paused : VoiceState::Playing;
}

void SdlMixerDevice::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    return;
  }
  for (int ch = 0; ch < kChannels; ++ch)
    if (!channels_[static_cast<size_t>(ch)].paused) Mix_Resume(ch);
}

}  // namespace engine
