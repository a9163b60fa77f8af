/*
 * Connects the engine's voice calls to the page's Web Audio glue. Each call updates mixer_ first,
 * which hands out the voice ids and knows their states, and is then forwarded to the glue if the
 * worklet does the mixing. Control also comes back from the page: Ended frees a voice the worklet
 * has finished, Pull mixes a block on the page, and MixHere ends the forwarding.
 */
#include "engine/audio/web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/platform/Log.h"

// webaudio.js
extern "C" {
int cc_audio_open(engine::WebAudioDevice* device, int node, int maxPullFrames);
int cc_audio_worklet_mixes();
void cc_audio_set_wanted(int running);
void cc_audio_close();
// The count is of samples over all channels, not of frames.
void cc_audio_clip(int id, const int16_t* samples, int count, int channels, int rate);
void cc_audio_forget(int id);
void cc_audio_play(int slot, double voice, int clip, float volume, int loop);
void cc_audio_stop(int slot, double voice);
void cc_audio_pause(int slot, double voice, int paused);
void cc_audio_volume(int slot, double voice, float volume);
// Only the page's script calls these three, so KEEPALIVE stops the linker from dropping them.
EMSCRIPTEN_KEEPALIVE float* cc_audio_pull(engine::WebAudioDevice* device, int frames) { return device->Pull(frames); }
EMSCRIPTEN_KEEPALIVE void cc_audio_ended(engine::WebAudioDevice* device, double voice) {
  device->Ended(engine::Voice{static_cast<uint64_t>(voice)});
}
EMSCRIPTEN_KEEPALIVE void cc_audio_mix_here(engine::WebAudioDevice* device) { device->MixHere(); }
}

namespace engine {
namespace {
bool g_open = false;  // the page's glue holds one context

// Script numbers are doubles, which hold whole numbers exactly up to 2^53, so an id below that
// comes back unchanged in cc_audio_ended.
double AsNumber(Voice voice) { return static_cast<double>(voice.id); }
}  // namespace

std::unique_ptr<AudioDevice> WebAudioDevice::Open(std::string& error, WebAudioNode node) {
  if (g_open) {
    error = "a Web Audio device is already open";
    return nullptr;
  }
  // The glue needs the device's address before the output rate is known, so the mixer starts with
  // rate 0 and is replaced once the context has opened.
  std::unique_ptr<WebAudioDevice> device(new WebAudioDevice(0));
  const int rate = cc_audio_open(device.get(), static_cast<int>(node), kMaxPullFrames);
  if (rate <= 0) {
    error = "this browser offers no Web Audio";
    return nullptr;
  }
  device->mixer_ = VoiceMixer(rate);
  device->inWorklet_ = cc_audio_worklet_mixes() != 0;
  g_open = true;
  log::Info("audio: Web Audio at {} Hz, {} voices, mixed {}", rate, VoiceMixer::kVoices,
            device->inWorklet_ ? "in an AudioWorklet" : "on the page");
  return device;
}

WebAudioDevice::WebAudioDevice(int outputRate) : mixer_(outputRate) {}

WebAudioDevice::~WebAudioDevice() {
  if (!g_open) return;  // Open failed before the context existed
  cc_audio_close();
  g_open = false;
}

int WebAudioDevice::ClipId(const std::shared_ptr<const AudioClip>& clip) {
  for (const SentClip& s : sent_) {
    // The address alone is not enough: a new clip may be allocated where a freed one stood, and
    // would then play the old samples.
    if (s.address == clip.get() && !s.clip.expired()) return s.id;
  }
  // Clips are few and kept by the asset cache: a freed one is dropped here, when another
  // is sent.
  std::erase_if(sent_, [](const SentClip& s) {
    if (!s.clip.expired()) return false;
    cc_audio_forget(s.id);
    return true;
  });
  // Ids only count up, so a forgotten clip's id is not given to another.
  const SentClip sent{clip, clip.get(), nextClipId_++};
  cc_audio_clip(sent.id, clip->samples().data(), static_cast<int>(clip->samples().size()), clip->channels(),
                clip->sampleRate());
  sent_.push_back(sent);
  return sent.id;
}

Voice WebAudioDevice::Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options) {
  if (!clip) return {};
  const std::shared_ptr<const AudioClip> played = clip;  // the mixer takes `clip`
  const Voice voice = mixer_.Play(std::move(clip), options);
  if (!voice) {
    log::Debug("audio: all {} voices busy, {} dropped", VoiceMixer::kVoices, played->assetPath());
    return voice;
  }
  if (inWorklet_) {
    // ClipId runs while the arguments are evaluated, so a new clip is sent before the call that
    // plays it.
    cc_audio_play(VoiceChannel(voice), AsNumber(voice), ClipId(played), std::clamp(options.volume, 0.0f, 1.0f),
                  options.loop ? 1 : 0);
  }
  return voice;
}

void WebAudioDevice::Stop(Voice voice) {
  // A voice that has ended is left alone here, so no message goes out for a slot that may since
  // have a new voice.
  if (mixer_.StateOf(voice) == VoiceState::Gone) return;
  mixer_.Stop(voice);
  if (inWorklet_) cc_audio_stop(VoiceChannel(voice), AsNumber(voice));
}

void WebAudioDevice::Pause(Voice voice) {
  if (mixer_.StateOf(voice) == VoiceState::Gone) return;
  mixer_.SetPaused(voice, true);
  if (inWorklet_) cc_audio_pause(VoiceChannel(voice), AsNumber(voice), 1);
}

void WebAudioDevice::Resume(Voice voice) {
  if (mixer_.StateOf(voice) == VoiceState::Gone) return;
  mixer_.SetPaused(voice, false);
  if (inWorklet_) cc_audio_pause(VoiceChannel(voice), AsNumber(voice), 0);
}

void WebAudioDevice::SetVolume(Voice voice, float volume) {
  if (mixer_.StateOf(voice) == VoiceState::Gone) return;
  mixer_.SetVolume(voice, volume);
  if (inWorklet_) cc_audio_volume(VoiceChannel(voice), AsNumber(voice), std::clamp(volume, 0.0f, 1.0f));
}

void WebAudioDevice::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // This stops or restarts the whole output; the voices' own pause flags stay as they were, so
  // StateOf does not show a device pause.
  cc_audio_set_wanted(!paused);
}

float* WebAudioDevice::Pull(int frames) {
  // Each half of blocks_ holds kMaxPullFrames floats, so a request for 5000 frames is cut to 4096
  // and a negative one to 0. The next pull overwrites the returned block.
  frames = std::clamp(frames, 0, kMaxPullFrames);
  float* left = blocks_.data();
  mixer_.Mix(left, left + kMaxPullFrames, frames);
  return left;
}

}  // namespace engine
