/*
 * Decodes sound files in memory into 16-bit clips of one or two channels. Parse picks the decoder
 * from the leading bytes: WAV is read here, while Ogg Vorbis goes to a function that must have
 * been installed first. Both results pass through MakeClip, which refuses empty or malformed
 * sound. Failures travel as AssetError; Decode and LoadFile turn them into a log line and nullptr,
 * while Parse and ParseFile let them reach the caller.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/base/RunWide.h"
#include "engine/platform/Log.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

OggDecoder g_oggDecoder = nullptr;

bool StartsWith(std::span<const uint8_t> bytes, size_t at, const char* tag) {
  const size_t n = std::strlen(tag);
  return bytes.size() >= at + n && std::memcmp(bytes.data() + at, tag, n) == 0;
}

// Reads a little-endian number, starting from its highest byte. The bytes 44 AC 00 00 (hex) build
// up as 0, 0, 0xAC, 0xAC44, which is 44100. There is no bounds check, so callers make sure that
// `size` bytes exist at `at`.
uint32_t ReadLe(std::span<const uint8_t> bytes, size_t at, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | bytes[at + static_cast<size_t>(i)];
  return v;
}

// One sample of a PCM or float WAV as 16 bits.
int16_t WavSample(const uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    double v;
    if (bits == 32) {
      float f;
      // Copied with memcpy because a sample may lie at an address not aligned for a float.
      std::memcpy(&f, p, 4);
      v = f;
    } else {
      std::memcpy(&v, p, 8);
    }
    // NaN fails both comparisons of the clamp below and would reach the integer cast, where its
    // result is undefined.
    if (!(v == v)) v = 0;  // NaN
    v = v < -1 ? -1 : v > 1 ? 1 : v;
    return static_cast<int16_t>(v * 32767.0);
  }
  switch (bits) {
    // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and
    // 255 becomes 32512. The wider formats are signed, and the cases below keep just their top two
    // bytes.
    case 8: return static_cast<int16_t>((static_cast<int>(p[0]) - 128) * 256);
    case 16: return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    case 24: return static_cast<int16_t>(static_cast<uint16_t>(p[1] | (p[2] << 8)));
    default: return static_cast<int16_t>(static_cast<uint16_t>(p[2] | (p[3] << 8)));  // 32
  }
}

// RIFF WAVE with integer PCM (8, 16, 24 or 32 bits) or float samples (32 or 64 bits).
// More than two channels keep the front pair. A data chunk cut short by the end of the
// file keeps what is there.
DecodedSound DecodeWav(std::span<const uint8_t> bytes) {
  int format = 0, sourceChannels = 0, rate = 0, bits = 0;
  size_t dataAt = 0, dataSize = 0;
  bool haveFormat = false, haveData = false;
  // Walks the chunks that follow the 12 bytes of "RIFF", size and "WAVE". The walk stops at the
  // data chunk, so the format chunk has to come before it.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const size_t size = ReadLe(bytes, at + 4, 4);
    const size_t body = at + 8;
    if (StartsWith(bytes, at, "fmt ") && size >= 16 && body + 16 <= bytes.size()) {
      format = static_cast<int>(ReadLe(bytes, body, 2));
      sourceChannels = static_cast<int>(ReadLe(bytes, body + 2, 2));
      rate = static_cast<int>(ReadLe(bytes, body + 4, 4));
      bits = static_cast<int>(ReadLe(bytes, body + 14, 2));
      // In this extensible form the real format code is in the first two bytes of the sub-format,
      // 24 bytes into the chunk.
      if (format == 0xFFFE && size >= 26 && body + 26 <= bytes.size()) format = static_cast<int>(ReadLe(bytes, body + 24, 2));
      haveFormat = true;
    } else if (StartsWith(bytes, at, "data")) {
      dataAt = body;
      // The loop condition guarantees that body is within the file, so the subtraction cannot
      // wrap.
      dataSize = std::min(size, bytes.size() - body);
      haveData = true;
      break;
    }
    // Nothing can follow a chunk that claims more than the whole file, and adding its size could
    // wrap a 32-bit size_t.
    if (size > bytes.size()) break;
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  if (!haveFormat || !haveData) throw AssetError("not a readable WAV file (no format or no data)");
  const bool isFloat = format == 3;
  const bool supported = (format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                         (isFloat && (bits == 32 || bits == 64));
  if (!supported)
    throw AssetError(fmt::format("unsupported WAV encoding (format {}, {} bits); use integer PCM or float", format, bits));
  // At least one channel, with the bit depth checked above, keeps frameBytes from being zero in
  // the division below. A rate too large for int has turned negative and is refused here too.
  if (sourceChannels < 1 || rate < 1) throw AssetError("WAV file without channels or rate");
  const int channels = sourceChannels >= 2 ? 2 : 1;
  // Counts all source channels, so skipped ones are stepped over. With six 16-bit channels a frame
  // is 12 bytes, of which the first 4 are read; 1000 bytes of data give 83 frames and the last 4
  // bytes are dropped.
  const size_t frameBytes = static_cast<size_t>(sourceChannels) * static_cast<size_t>(bits / 8);
  const size_t frames = dataSize / frameBytes;
  if (frames == 0) throw AssetError("the WAV file holds no samples");
  if (static_cast<int64_t>(frames) * channels > kMaxClipSamples) throw AssetError("the WAV file is too long");
  DecodedSound out{std::vector<int16_t>(frames * static_cast<size_t>(channels)), channels, rate};
  const uint8_t* p = bytes.data() + dataAt;
  for (size_t f = 0; f < frames; ++f, p += frameBytes)
    for (int ch = 0; ch < channels; ++ch)
      out.samples[f * static_cast<size_t>(channels) + static_cast<size_t>(ch)] =
          WavSample(p + static_cast<size_t>(ch) * static_cast<size_t>(bits / 8), bits, isFloat);
  return out;
}

// Throws AssetError, which ParseOrLog catches, where the clip's constructor would throw
// std::invalid_argument, which it does not.
std::shared_ptr<AudioClip> MakeClip(DecodedSound sound) {
  if (sound.samples.empty() || sound.channels < 1 || sound.channels > 2 || sound.sampleRate < 1)
    throw AssetError("the sound holds no samples");
  return std::make_shared<AudioClip>(std::move(sound.samples), sound.channels, sound.sampleRate);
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

// The channel count is tested before the modulo, so zero never divides. Whole frames only, which
// makes frameCount exact.
AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int sampleRate)
    : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
  if (channels_ < 1 || channels_ > 2 || sampleRate_ < 1 || samples_.size() % static_cast<size_t>(channels_) != 0)
    throw std::invalid_argument("AudioClip: bad channel count, rate or sample count");
}

std::shared_ptr<AudioClip> AudioClip::Parse(std::span<const uint8_t> bytes) {
  if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) return MakeClip(DecodeWav(bytes));
  if (StartsWith(bytes, 0, "OggS")) {
    if (!g_oggDecoder) throw AssetError("this build cannot decode Ogg Vorbis");
    return MakeClip(g_oggDecoder(bytes));
  }
  throw AssetError("neither a WAV nor an Ogg Vorbis file");
}

std::shared_ptr<AudioClip> AudioClip::ParseFile(const std::filesystem::path& file) {
  // In one read: the music is a megabyte or two, too much to copy byte by byte at start.
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadRegularFile(file, bytes, error)) throw AssetError(error);
  return Parse(bytes);
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, const std::string& name) {
  return ParseOrLog(name, [&] { return Parse(bytes); });
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& filePath) {
  return ParseOrLog(filePath, [&] { return ParseFile(filePath); });
}

// Passing nullptr removes the decoder, after which Parse refuses Ogg files; the enrolled reset
// does just that.
void InstallOggDecoder(OggDecoder decoder) {
  [[maybe_unused]] static const bool enrolled = EnrolReset([] { InstallOggDecoder(nullptr); });
  g_oggDecoder = decoder;
}
OggDecoder InstalledOggDecoder() { return g_oggDecoder; }

}  // namespace engine
