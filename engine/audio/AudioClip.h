#pragma once
// A sound decoded into memory: signed 16-bit interleaved samples at the file's own
// rate, one or two channels. Devices convert to their output format once, when the
// clip is first played. Clips are shared between sources and kept by the asset cache.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AudioClip final : public Asset {
 public:
  AudioClip(std::vector<int16_t> samples, int channels, int sampleRate);

  // Decodes a WAV (integer PCM or float) or Ogg Vorbis file, told apart by content.
  // Throws AssetError saying what is wrong (the asset loader's form).
  static std::shared_ptr<AudioClip> Parse(std::span<const uint8_t> bytes);
  static std::shared_ptr<AudioClip> ParseFile(const std::filesystem::path& file);
  // The same, returning nullptr and logging an error that names `name` (or the file)
  // instead of throwing. The asset path is set to that name.
  static std::shared_ptr<AudioClip> Decode(std::span<const uint8_t> bytes, const std::string& name);
  static std::shared_ptr<AudioClip> LoadFile(const std::string& filePath);

  const std::vector<int16_t>& samples() const { return samples_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  int64_t frameCount() const { return static_cast<int64_t>(samples_.size()) / channels_; }
  double length() const { return static_cast<double>(frameCount()) / sampleRate_; }  // seconds

 private:
  std::vector<int16_t> samples_;
  int channels_;
  int sampleRate_;
};

}  // namespace engine
