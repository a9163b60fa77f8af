/*
 * Decodes an Ogg Vorbis file held in memory to interleaved 16-bit samples with stb_vorbis. It
 * checks the stream's format, reserves room from the declared length, then pulls blocks until the
 * decoder gives no more. Unreadable, overlong or empty input throws AssetError.
 */
#include "engine/audio/stb/StbVorbisDecoder.h"

#include <limits>
#include <memory>

#include "engine/assets/Assets.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace engine {

DecodedSound DecodeOggWithStbVorbis(std::span<const uint8_t> bytes) {
  // stb_vorbis takes the size as an int, so a larger one must be refused before the cast below.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) throw AssetError("the Ogg file is too large");
  int error = 0;
  // The deleter closes the decoder on each way out, the throws included; unique_ptr skips it when
  // the open gave null.
  std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> file(
      stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr), &stb_vorbis_close);
  if (!file) throw AssetError("not a readable Ogg Vorbis file");
  const stb_vorbis_info info = stb_vorbis_get_info(file.get());
  if (info.channels < 1 || info.sample_rate < 1) throw AssetError("Ogg Vorbis stream without channels or rate");

  DecodedSound sound;
  sound.channels = info.channels >= 2 ? 2 : 1;  // stb folds further channels into two
  sound.sampleRate = static_cast<int>(info.sample_rate);
  // The header's length, when it has one, sizes the buffer once; the cap holds either way.
  const auto declared = static_cast<int64_t>(stb_vorbis_stream_length_in_samples(file.get())) * sound.channels;
  if (declared > kMaxClipSamples) throw AssetError("the Ogg Vorbis clip is longer than ten minutes");
  sound.samples.reserve(static_cast<size_t>(declared));
  constexpr int kBlockFrames = 4096;
  int16_t block[kBlockFrames * 2];
  for (;;) {
    // The room is given in samples but the result counts frames: a stereo call offers 8192 samples
    // and returns at most 4096, which the insert multiplies by the channels again.
    const int frames = stb_vorbis_get_samples_short_interleaved(file.get(), sound.channels, block, kBlockFrames * sound.channels);
    if (frames <= 0) break;
    sound.samples.insert(sound.samples.end(), block, block + frames * sound.channels);
    if (static_cast<int64_t>(sound.samples.size()) > kMaxClipSamples) throw AssetError("the Ogg Vorbis clip is longer than ten minutes");
  }
  if (sound.samples.empty()) throw AssetError("damaged Ogg Vorbis data");
  return sound;
}

}  // namespace engine
