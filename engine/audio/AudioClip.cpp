#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/assets/Assets.h"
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

std::shared_ptr<AudioClip> DecodeWav(std::span<const uint8_t> bytes) {
  SDL_AudioSpec info{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!SDL_LoadWAV_RW(rw, 1, &info, &buffer, &length)) {
    throw AssetError(fmt::format("not a readable WAV file ({})", SDL_GetError()));
  }
  const int channels = info.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, info.format, info.channels, info.freq, AUDIO_S16SYS, static_cast<Uint8>(channels),
                        info.freq) < 0) {
    SDL_FreeWAV(buffer);
    throw AssetError(fmt::format("unsupported WAV format ({})", SDL_GetError()));
  }
  std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    throw AssetError(fmt::format("WAV conversion failed ({})", SDL_GetError()));
  }
  const size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  std::vector<int16_t> samples(outBytes / sizeof(int16_t));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));  // a cut-off last frame
  if (samples.empty() || info.freq < 1) {
    throw AssetError("the WAV file holds no samples");
  }
  return std::make_shared<AudioClip>(std::move(samples), channels, info.freq);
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

std::shared_ptr<AudioClip> DecodeOgg(std::span<const uint8_t> bytes) {
  MemoryCursor cursor{bytes};
  OggVorbis_File file;
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  if (ov_open_callbacks(&cursor, &file, nullptr, 0, callbacks) != 0) {
    throw AssetError("not a readable Ogg Vorbis file");
  }
  const vorbis_info* info = ov_info(&file, -1);
  const int sourceChannels = info ? info->channels : 0;
  const int rate = info ? static_cast<int>(info->rate) : 0;
  if (sourceChannels < 1 || rate < 1) {
    ov_clear(&file);
    throw AssetError("Ogg Vorbis stream without channels or rate");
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
    throw AssetError("damaged Ogg Vorbis data");
  }
  return std::make_shared<AudioClip>(std::move(samples), channels, rate);
}

// Runs `parse` and names the clip `name`; a clip that cannot be read is logged under
// that name and gives nullptr.
template <class Parser>
std::shared_ptr<AudioClip> ParseOrLog(const std::string& name, Parser parse) {
  try {
    auto clip = parse();
    clip->SetAssetPath(name);
    return clip;
  } catch (const AssetError& e) {
    log::Error("{}: {}", name, e.what());
    return nullptr;
  }
}

}  // namespace

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int sampleRate)
    : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
  if (channels_ < 1 || channels_ > 2 || sampleRate_ < 1 || samples_.size() % static_cast<size_t>(channels_) != 0)
    throw std::invalid_argument("AudioClip: bad channel count, rate or sample count");
}

std::shared_ptr<AudioClip> AudioClip::Parse(std::span<const uint8_t> bytes) {
  if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) return DecodeWav(bytes);
  if (StartsWith(bytes, 0, "OggS")) return DecodeOgg(bytes);
  throw AssetError("neither a WAV nor an Ogg Vorbis file");
}

std::shared_ptr<AudioClip> AudioClip::ParseFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetError("cannot be read");
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(bytes);
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, const std::string& name) {
  return ParseOrLog(name, [&] { return Parse(bytes); });
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& filePath) {
  return ParseOrLog(filePath, [&] { return ParseFile(filePath); });
}

}  // namespace engine
