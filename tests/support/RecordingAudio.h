#pragma once
// Sounds that play on the recording null device: every clip the game asks for is a
// short silent one named "Sound/<name>", so tests can count what was played.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/services/SoundManager.h"

class RecordingAudio {
 public:
  RecordingAudio() {
    auto device = std::make_unique<engine::NullAudioDevice>();
    device_ = device.get();
    engine::InstallAudio(std::move(device));
    SoundManager::getInstance().SetClipSource([](std::string_view name) {
      auto clip = std::make_shared<engine::AudioClip>(std::vector<int16_t>(441, 0), 1, 44100);
      clip->SetAssetPath("Sound/" + std::string(name));
      return clip;
    });
  }

  // How often the sound was played since the log was last cleared.
  int Plays(std::string_view sound) const {
    int n = 0;
    for (const auto& played : device_->playLog()) n += played.clipPath == "Sound/" + std::string(sound);
    return n;
  }
  size_t PlayCount() const { return device_->playLog().size(); }
  void Clear() { device_->ClearLog(); }

 private:
  engine::NullAudioDevice* device_;
};
