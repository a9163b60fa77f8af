#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Longest clip we accept: ten minutes of stereo at 48 kHz. Guards against a damaged
// header asking for gigabytes.
constexpr int64_t kMaxSamples = int64_t{48000} * 2 * 600;

bool StartsWith(std::span<const uint8_t> bytes, size_t at, const char* tag) {
  const size_t n = std::strlen(tag);
  return bytes.size() >= at + n && std::memcmp(bytes.data() + at, tag, n) == 0;
}

std::shared_ptr<AudioClip> DecodeWav(std::span<const uint8_t> bytes, const std::string& name) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
    log::Error("audio clip {}: not a readable WAV file ({})", name, SDL_GetError());
    return nullptr;
  }
  const int channels = spec.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, static_cast<Uint8>(channels),
                        spec.freq) < 0) {
    log::Error("audio clip {}: unsupported WAV format ({})", name, SDL_GetError());
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    log::Error("audio clip {}: WAV conversion failed ({})", name, SDL_GetError());
    return nullptr;
  }
  const size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  std::vector<int16_t> samples(outBytes / sizeof(int16_t));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));  // a cut-off last frame
  if (samples.empty() || spec.freq < 1) {
    log::Error("audio clip {}: WAV file holds no samples", name);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(samples), channels, spec.freq);
}

struct MemoryCursor {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  auto& c = *static_cast<MemoryCursor*>(source);
  if (size == 0) return 0;
  const size_t n = std::min(count, (c.bytes.size() - c.at) / size);
  std::memcpy(out, c.bytes.data() + c.at, n * size);
  c.at += n * size;
  return n;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto& c = *static_cast<MemoryCursor*>(source);
  const auto size = static_cast<ogg_int64_t>(c.bytes.size());
  ogg_int64_t to = offset;
  if (whence == SEEK_CUR) to += static_cast<ogg_int64_t>(c.at);
  if (whence == SEEK_END) to += size;
  if (to < 0 || to > size) return -1;
  c.at = static_cast<size_t>(to);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryCursor*>(source)->at); }

std::shared_ptr<AudioClip> DecodeOgg(std::span<const uint8_t> bytes, const std::string& name) {
  MemoryCursor cursor{bytes};
  OggVorbis_File file;
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  if (ov_open_callbacks(&cursor, &file, nullptr, 0, callbacks) != 0) {
    log::Error("audio clip {}: not a readable Ogg Vorbis file", name);
    return nullptr;
  }
  const vorbis_info* info = ov_info(&file, -1);
  const int sourceChannels = info ? info->channels : 0;
  const int rate = info ? static_cast<int>(info->rate) : 0;
  if (sourceChannels < 1 || rate < 1) {
    ov_clear(&file);
    log::Error("audio clip {}: Ogg Vorbis stream without channels or rate", name);
    return nullptr;
  }
  const int channels = sourceChannels >= 2 ? 2 : 1;
  std::vector<int16_t> samples;
  std::vector<int16_t> block(4096 * static_cast<size_t>(sourceChannels));
  int section = 0;
  bool failed = false;
  for (;;) {
    const long got = ov_read(&file, reinterpret_cast<char*>(block.data()), static_cast<int>(block.size() * 2),
                             SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      failed = true;
      break;
    }
    const size_t frames = static_cast<size_t>(got) / 2 / static_cast<size_t>(sourceChannels);
    for (size_t f = 0; f < frames; ++f)
      for (int ch = 0; ch < channels; ++ch) samples.push_back(block[f * static_cast<size_t>(sourceChannels) + static_cast<size_t>(ch)]);
    if (static_cast<int64_t>(samples.size()) > kMaxSamples) {
      failed = true;
      break;
    }
  }
  ov_clear(&file);
  if (failed || samples.empty()) {
    log::Error("audio clip {}: damaged Ogg Vorbis data", name);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(samples), channels, rate);
}

}  // namespace

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int sampleRate)
    : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
  if (channels_ < 1 || channels_ > 2 || sampleRate_ < 1 || samples_.size() % static_cast<size_t>(channels_) != 0)
    throw std::invalid_argument("AudioClip: bad channel count, rate or sample count");
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, const std::string& name) {
  std::shared_ptr<AudioClip> clip;
  if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) {
    clip = DecodeWav(bytes, name);
  } else if (StartsWith(bytes, 0, "OggS")) {
    clip = DecodeOgg(bytes, name);
  } else {
    log::Error("audio clip {}: neither a WAV nor an Ogg Vorbis file", name);
    return nullptr;
  }
  if (clip) clip->SetAssetPath(name);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& filePath) {
  std::ifstream in(filePath, std::ios::binary);
  if (!in) {
    log::Error("audio clip {}: file not found", filePath);
    return nullptr;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(bytes, filePath);
}

}  // namespace engine
