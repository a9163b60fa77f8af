#pragma once
// The browser's sound output: a Web Audio context whose output node pulls stereo blocks
// that VoiceMixer mixes in C++ on the main thread (no threads, no shared memory). The
// node is an AudioWorklet fed by messages where the page may use one (a secure
// context), else a ScriptProcessorNode. Phones start the context suspended: it resumes
// on the first touch or key, and it is suspended while the page is hidden or the
// device is paused.
#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

enum class WebAudioNode { Automatic, Worklet, ScriptProcessor };

class WebAudioDevice final : public AudioDevice {
 public:
  // The most frames one pull may ask for.
  static constexpr int kMaxPullFrames = 4096;

  // nullptr with `error` when the browser has no Web Audio or a device is already open.
  static std::unique_ptr<AudioDevice> Open(std::string& error, WebAudioNode node = WebAudioNode::Automatic);
  ~WebAudioDevice() override;
  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;

  std::string_view backendName() const override { return "webaudio"; }
  Voice Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options) override;
  void Stop(Voice voice) override { mixer_.Stop(voice); }
  void Pause(Voice voice) override { mixer_.SetPaused(voice, true); }
  void Resume(Voice voice) override { mixer_.SetPaused(voice, false); }
  void SetVolume(Voice voice, float volume) override { mixer_.SetVolume(voice, volume); }
  VoiceState StateOf(Voice voice) const override { return mixer_.StateOf(voice); }
  void SetPaused(bool paused) override;
  bool isPaused() const override { return paused_; }

  // Called by the output node: mixes `frames` frames into the left and right blocks
  // and returns the left one (the right one follows it by kMaxPullFrames floats).
  float* Pull(int frames);

 private:
  explicit WebAudioDevice(int outputRate);

  VoiceMixer mixer_;
  bool paused_ = false;
  std::array<float, 2 * kMaxPullFrames> blocks_{};
};

}  // namespace engine
