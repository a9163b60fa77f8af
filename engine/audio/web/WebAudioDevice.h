#pragma once
// The browser's sound output: a Web Audio context whose AudioWorklet mixes the voices on
// the audio thread, sent each clip once and told what to play, stop, pause and turn up,
// so a slow frame on the main thread delays a sound's start and never makes a gap.
// VoiceMixer keeps the voices' books here (ids, states); where the page may not use a
// worklet (no secure context), or it fails to load, VoiceMixer mixes them on the main
// thread for a ScriptProcessorNode instead. Phones start the context suspended: it
// resumes on the first touch or key, and it is suspended while the page is hidden or
// the device is paused.
#include <array>
#include <memory>
#include <string>
#include <vector>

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
  void Stop(Voice voice) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  VoiceState StateOf(Voice voice) const override { return mixer_.StateOf(voice); }
  void SetPaused(bool paused) override;
  bool isPaused() const override { return paused_; }

  // Called by the ScriptProcessorNode: mixes `frames` frames into the left and right
  // blocks and returns the left one (the right one follows it by kMaxPullFrames floats).
  float* Pull(int frames);
  // Called by the worklet: the voice ran off its end.
  void Ended(Voice voice) { mixer_.Stop(voice); }
  // Called when the worklet did not load: VoiceMixer mixes from here on.
  void MixHere() { inWorklet_ = false; }

 private:
  explicit WebAudioDevice(int outputRate);
  // The worklet's id of `clip`, sent to it the first time.
  int ClipId(const std::shared_ptr<const AudioClip>& clip);

  struct SentClip {
    std::weak_ptr<const AudioClip> clip;
    const AudioClip* address = nullptr;
    int id = 0;
  };

  VoiceMixer mixer_;
  bool inWorklet_ = false;
  bool paused_ = false;
  std::vector<SentClip> sent_;
  int nextClipId_ = 1;
  std::array<float, 2 * kMaxPullFrames> blocks_{};
};

}  // namespace engine
