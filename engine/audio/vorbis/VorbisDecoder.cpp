/*
 * Decodes an Ogg Vorbis file held in memory to interleaved 16-bit samples with libvorbisfile. The
 * library reads through callbacks that move a cursor over the caller's bytes, so these must stay
 * valid for the whole call. Once the file is open, errors are thrown only after ov_clear, which is
 * why the decode loop notes a failure in a flag instead of throwing.
 */
#include "engine/audio/vorbis/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "engine/assets/Assets.h"

namespace engine {
namespace {

struct MemoryCursor {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  auto& c = *static_cast<MemoryCursor*>(source);
  if (size == 0) return 0;
  // Follows fread: only whole items are copied and their number is returned, 0 at the end. With 10
  // bytes left, size 4 and count 5, it copies 2 items and moves on by 8 bytes.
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
  // The end itself is a valid target, as vorbisfile seeks there to learn the length. A refused
  // seek leaves the cursor where it was.
  if (to < 0 || to > size) return -1;
  c.at = static_cast<size_t>(to);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryCursor*>(source)->at); }

}  // namespace

DecodedSound DecodeOggWithVorbisfile(std::span<const uint8_t> bytes) {
  MemoryCursor cursor{bytes};
  OggVorbis_File file;
  // With no close callback the bytes stay the caller's, and ov_clear releases only the decoder's
  // own state.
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
  DecodedSound out{{}, channels, rate};
  std::vector<int16_t> block(4096 * static_cast<size_t>(sourceChannels));
  // ov_read writes bytes in the order asked for; the machine's own order makes them valid int16_t
  // values in block.
  constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
  int section = 0;
  bool failed = false;
  for (;;) {
    const long got =
        ov_read(&file, reinterpret_cast<char*>(block.data()), static_cast<int>(block.size() * 2), kBigEndian, 2, 1, &section);
    if (got == 0) break;
    // A negative result, which includes a gap in the data, fails the whole clip; what was decoded
    // before it is not returned.
    if (got < 0) {
      failed = true;
      break;
    }
    // From bytes to frames: 1200 bytes of a six-channel stream are 600 samples or 100 frames, of
    // which the loop keeps channels 0 and 1, so 200 samples.
    const size_t frames = static_cast<size_t>(got) / 2 / static_cast<size_t>(sourceChannels);
    for (size_t f = 0; f < frames; ++f)
      for (int ch = 0; ch < channels; ++ch)
        out.samples.push_back(block[f * static_cast<size_t>(sourceChannels) + static_cast<size_t>(ch)]);
    if (static_cast<int64_t>(out.samples.size()) > kMaxClipSamples) {
      failed = true;
      break;
    }
  }
  ov_clear(&file);
  if (failed || out.samples.empty()) {
    throw AssetError("damaged Ogg Vorbis data");
  }
  return out;
}

}  // namespace engine
