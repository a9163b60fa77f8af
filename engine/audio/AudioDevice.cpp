#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/base/RunWide.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& Current() {
  static std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
  [[maybe_unused]] static const bool enrolled = EnrolReset([] { InstallAudio(nullptr); });
  return device;
}

uint64_t g_voiceSerial = 0;

}  // namespace

AudioDevice& Audio() { return *Current(); }

void InstallAudio(std::unique_ptr<AudioDevice> device) {
  Current() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

std::unique_ptr<AudioDevice> OpenAudioDevice(const AudioDeviceOpener& opener) {
  std::string error;
  if (auto device = opener(error)) return device;
  log::Warning("audio: no sound output ({}); the game runs silent", error.empty() ? "unknown error" : error);
  return std::make_unique<NullAudioDevice>();
}

uint64_t NextVoiceId(int channel) {
  return (++g_voiceSerial << kVoiceChannelBits) | static_cast<uint64_t>(channel);
}

int VoiceChannel(Voice voice) { return static_cast<int>(voice.id & ((1u << kVoiceChannelBits) - 1)); }

}  // namespace engine
