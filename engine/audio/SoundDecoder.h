#pragma once
// Compressed sound formats belong to a backend (libvorbisfile on the desktop); WAV is
// read by AudioClip itself. A decoder returns 16-bit interleaved PCM, one or two
// channels, and throws AssetError saying what is wrong.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct DecodedSound {
  std::vector<int16_t> samples;
  int channels = 0;
  int sampleRate = 0;
};

using OggDecoder = DecodedSound (*)(std::span<const uint8_t> bytes);

// nullptr removes it: Ogg files then fail to load with a message.
void InstallOggDecoder(OggDecoder decoder);
OggDecoder InstalledOggDecoder();

// Longest clip any decoder accepts: ten minutes of stereo at 48 kHz. Guards against a
// damaged header asking for gigabytes.
constexpr int64_t kMaxClipSamples = int64_t{48000} * 2 * 600;

}  // namespace engine
