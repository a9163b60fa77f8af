/*
 * Connects a VoiceMixer to the page's audio output through the cc_audio functions. Open creates
 * the device, has the page start its side and rebuilds the mixer at the rate it reports. From then
 * on cc_audio_pull fetches blocks through Pull, while the voice calls change that same mixer.
 */
#include "engine/audio/web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/platform/Log.h"

// webaudio.js
extern "C" {
int cc_audio_open(engine::WebAudioDevice* device, int node, int maxPullFrames);
void cc_audio_set_wanted(int running);
void cc_audio_close();
// Called from the page's script and not from C++, so it needs EMSCRIPTEN_KEEPALIVE to survive
// linking.
EMSCRIPTEN_KEEPALIVE float* cc_audio_pull(engine::WebAudioDevice* device, int frames) { return device->Pull(frames); }
}

namespace engine {
namespace {
bool g_open = false;  // the page's glue holds one context
}  // namespace

std::unique_ptr<AudioDevice> WebAudioDevice::Open(std::string& error, WebAudioNode node) {
  if (g_open) {
    error = "a Web Audio device is already open";
    return nullptr;
  }
  // cc_audio_open needs the device's address before the rate is known, so the mixer starts with 0,
  // which it raises to 1, and is replaced below.
  std::unique_ptr<WebAudioDevice> device(new WebAudioDevice(0));
  const int rate = cc_audio_open(device.get(), static_cast<int>(node), kMaxPullFrames);
  if (rate <= 0) {
    error = "this browser offers no Web Audio";
    return nullptr;
  }
  device->mixer_ = VoiceMixer(rate);
  g_open = true;
  log::Info("audio: Web Audio at {} Hz, {} voices", rate, VoiceMixer::kVoices);
  return device;
}

WebAudioDevice::WebAudioDevice(int outputRate) : mixer_(outputRate) {}

WebAudioDevice::~WebAudioDevice() {
  if (!g_open) return;  // Open failed before the context existed
  cc_audio_close();
  g_open = false;
}

Voice WebAudioDevice::Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options) {
  if (!clip) return {};
  const AudioClip& played = *clip;  // the mixer holds it from here, or it stays with the caller
  const Voice voice = mixer_.Play(clip, options);
  if (!voice) log::Debug("audio: all {} voices busy, {} dropped", VoiceMixer::kVoices, played.assetPath());
  return voice;
}

void WebAudioDevice::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  cc_audio_set_wanted(!paused);
}

float* WebAudioDevice::Pull(int frames) {
  // The right block starts at index 4096 however few frames are asked for; the clamp keeps left
  // from running into it and right inside blocks_.
  frames = std::clamp(frames, 0, kMaxPullFrames);
  float* left = blocks_.data();
  mixer_.Mix(left, left + kMaxPullFrames, frames);
  return left;
}

}  // namespace engine
