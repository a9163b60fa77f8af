/*
 * Holds the one current sound device and opens new ones, either at once or on a separate thread.
 * Both ways end in OpenedOrSilent, which logs the outcome and substitutes a silent device on
 * failure. Opening does not install: the caller passes the result to InstallAudio, which destroys
 * the previous device, so references from Audio() must not be kept across it.
 */
#include "engine/audio/AudioDevice.h"

#include <chrono>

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

namespace {
std::unique_ptr<AudioDevice> OpenedOrSilent(std::unique_ptr<AudioDevice> device, const std::string& error) {
  if (device) {
    log::Info("audio: {}", device->description());
    return device;
  }
  log::Warning("audio: no sound output ({}); the game runs silent", error.empty() ? "unknown error" : error);
  return std::make_unique<NullAudioDevice>();
}
}  // namespace

std::unique_ptr<AudioDevice> OpenAudioDevice(const AudioDeviceOpener& opener) {
  std::string error;
  auto device = opener(error);
  return OpenedOrSilent(std::move(device), error);
}

AudioDeviceOpening::AudioDeviceOpening(AudioDeviceOpener opener)
    : result_(std::async(std::launch::async, [opener = std::move(opener)] {
        Result r;
        r.device = opener(r.error);
        return r;
      })) {}

AudioDeviceOpening::~AudioDeviceOpening() {
  if (result_.valid()) result_.wait();
}

bool AudioDeviceOpening::ready() const {
  return result_.valid() && result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::unique_ptr<AudioDevice> AudioDeviceOpening::Take() {
  if (!ready()) return nullptr;
  Result r = result_.get();
  return OpenedOrSilent(std::move(r.device), r.error);
}

// Serial 5 on channel 3 gives 5 * 256 + 3 = 1283, and VoiceChannel masks the 3 back out. The
// serial starts at 1, so no id is 0, the "no voice" value. Channels must lie in 0..255 or they
// would spill into the serial.
uint64_t NextVoiceId(int channel) {
  return (++g_voiceSerial << kVoiceChannelBits) | static_cast<uint64_t>(channel);
}

int VoiceChannel(Voice voice) { return static_cast<int>(voice.id & ((1u << kVoiceChannelBits) - 1)); }

}  // namespace engine
