#pragma once
// The sound output. Sources ask the device to start a clip and get a voice back: a
// handle that stays valid (and harmless) after the sound has ended or the channel
// has been reused. Backends: SDL_mixer (sdl/) and a null device that plays nothing
// and records what it was asked to play (null/).
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

struct Voice {
  uint64_t id = 0;  // 0: no voice (nothing could play)
  explicit operator bool() const { return id != 0; }
  bool operator==(const Voice&) const = default;
};

enum class VoiceState { Gone, Playing, Paused };

struct PlayOptions {
  bool loop = false;
  float volume = 1;     // 0..1
  bool oneShot = false; // fire-and-forget; recorded as such by the null device
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string_view backendName() const = 0;
  // What was opened, for the log (the backend's name unless it says more).
  virtual std::string description() const { return std::string(backendName()); }

  // Starts the clip from its beginning. The device keeps the clip alive while it sounds.
  virtual Voice Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options) = 0;
  // These ignore voices that have ended or belong to another device.
  virtual void Stop(Voice voice) = 0;
  virtual void Pause(Voice voice) = 0;
  virtual void Resume(Voice voice) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  // Gone once it has ended or been stopped; Paused only by Pause(voice): a whole-device
  // pause leaves voices Playing.
  virtual VoiceState StateOf(Voice voice) const = 0;
  bool IsPlaying(Voice voice) const { return StateOf(voice) == VoiceState::Playing; }

  // Pauses or resumes all output (the app while it is in the background). Voices paused
  // one by one stay paused on resume.
  virtual void SetPaused(bool paused) = 0;
  virtual bool isPaused() const = 0;
};

// The device the game uses; a null device until the app installs another. The app
// installs nullptr at shutdown, before SDL itself is shut down.
AudioDevice& Audio();
void InstallAudio(std::unique_ptr<AudioDevice> device);  // nullptr restores a fresh null device

// Opens an output device; returns nullptr and sets `error` when there is none.
using AudioDeviceOpener = std::function<std::unique_ptr<AudioDevice>(std::string& error)>;
// The device `opener` makes when it opens, else the null device with one warning.
std::unique_ptr<AudioDevice> OpenAudioDevice(const AudioDeviceOpener& opener);

// Runs `opener` on a thread of its own: finding the sound output (a sound server's
// answer, or ALSA giving up on a machine with none) can take a tenth of a second, which
// no frame should wait for. The opener must not log (the log is the main thread's);
// Take() logs what became of it.
class AudioDeviceOpening {
 public:
  explicit AudioDeviceOpening(AudioDeviceOpener opener);
  ~AudioDeviceOpening();  // waits for the opener to return
  AudioDeviceOpening(const AudioDeviceOpening&) = delete;
  AudioDeviceOpening& operator=(const AudioDeviceOpening&) = delete;

  bool ready() const;
  // Once ready: the device, or the null device with one warning; null before, and after
  // it was taken.
  std::unique_ptr<AudioDevice> Take();

 private:
  struct Result {
    std::unique_ptr<AudioDevice> device;
    std::string error;
  };
  std::future<Result> result_;
};

// A fresh voice id for `channel`: a process-wide serial above the channel bits, so ids
// are never reused, not even across devices.
uint64_t NextVoiceId(int channel);
int VoiceChannel(Voice voice);
constexpr int kVoiceChannelBits = 8;

}  // namespace engine
