#pragma once
// The desktop device on SDL_mixer: every voice is a mixer channel playing a chunk
// converted once per clip to the output format. 32 channels, so overlapping
// one-shots, the music loop and a burst of effects never steal from each other.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerDevice final : public AudioDevice {
 public:
  static constexpr int kChannels = 32;
  // Every voice is scaled by this before mixing, so the music under two or three
  // effects at once stays below full scale instead of clipping (measured in play:
  // at full volume busy moments clipped; at one half none did).
  static constexpr float kMasterVolume = 0.5f;

  // Opens the default output (44.1 kHz stereo). Returns nullptr and sets `error` when
  // SDL has no audio device or another SdlMixerDevice is open.
  static std::unique_ptr<AudioDevice> Open(std::string& error);
  ~SdlMixerDevice() override;

  std::string_view backendName() const override { return "sdl_mixer"; }
  std::string description() const override;
  Voice Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options) override;
  void Stop(Voice voice) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  VoiceState StateOf(Voice voice) const override;
  void SetPaused(bool paused) override;
  bool isPaused() const override { return paused_; }

 private:
  // A clip in the output format. Freeing the chunk first halts any channel using it.
  struct Chunk {
    std::vector<uint8_t> pcm;
    Mix_Chunk* chunk = nullptr;
    ~Chunk();
  };
  struct Cached {
    std::weak_ptr<const AudioClip> clip;
    std::unique_ptr<Chunk> chunk;
  };
  struct Channel {
    uint64_t voice = 0;
    std::shared_ptr<const AudioClip> clip;  // kept alive while it sounds
    bool paused = false;                    // paused one by one
  };

  SdlMixerDevice(int frequency, uint16_t format, int channels);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  int ChannelOf(Voice voice) const;  // -1 when the voice is gone

  int frequency_;
  uint16_t format_;
  int outChannels_;
  bool paused_ = false;
  std::array<Channel, kChannels> channels_;
  std::unordered_map<const AudioClip*, Cached> cache_;
};

}  // namespace engine
