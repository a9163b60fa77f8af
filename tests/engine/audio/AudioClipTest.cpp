/*
 * Builds sound files in memory, decodes them with AudioClip and compares samples, channels and
 * rate, or the one error logged when decoding fails. The Wav struct describes a file field by
 * field, including faulty ones, and its Bytes method lays the fields out as RIFF chunks using the
 * Put helpers. Table-driven tests then go through the encodings and the failures. Ogg Vorbis is
 * tested with a recorded fixture, both with a decoder installed and with none.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/audio/SoundSynth.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Writes the low bytes of v, lowest first: 0x1234 in two bytes becomes 0x34, 0x12. Higher bytes
// are dropped.
void Put(std::vector<uint8_t>& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters, so the tag must have at least four; that is why "fmt " carries a
// trailing space.
void Put(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
template <class Float>
void PutFloat(std::vector<uint8_t>& out, Float v) {
  // Starts at zero because a float fills just four of the eight bytes. On a little-endian machine
  // those are the low four, the ones Put then writes.
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof v);
  Put(out, bits, sizeof v);
}

// Little-endian samples of `bytes` each (two's complement; 8-bit is unsigned in WAV).
std::vector<uint8_t> Ints(std::initializer_list<int64_t> values, int bytes) {
  std::vector<uint8_t> out;
  // Converting a negative value to unsigned keeps its two's complement bits, so -1 in three bytes
  // comes out as FF FF FF.
  for (int64_t v : values) Put(out, static_cast<uint64_t>(v), bytes);
  return out;
}
template <class Float>
std::vector<uint8_t> Floats(std::initializer_list<Float> values) {
  std::vector<uint8_t> out;
  for (Float v : values) PutFloat(out, v);
  return out;
}

// Format codes of the WAV header. With kExtensible the real code is in the sub-format, further on
// in the format chunk.
constexpr uint16_t kPcm = 1, kAdpcm = 2, kFloat = 3, kExtensible = 0xFFFE;

// A RIFF/WAVE file as a writer might make it.
struct Wav {
  // The defaults describe a plain 16-bit mono PCM file, so a test case names only what differs
  // from that.
  uint16_t format = kPcm;
  uint16_t subFormat = kPcm;  // the GUID's first two bytes, with kExtensible
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  std::vector<uint8_t> data{};
  // Any negative value means "write the real size", which leaves 0 usable as a false claim.
  int64_t claimedDataSize = -1;  // the data chunk's size field when it is not the real size
  bool withFormat = true, withData = true;
  std::vector<uint8_t> extraChunk{};  // a "LIST" chunk before the format, padded when odd

  std::vector<uint8_t> Bytes() const {
    // The chunks are assembled first because the RIFF header needs their total size, which counts
    // "WAVE" but not the eight header bytes before it.
    std::vector<uint8_t> body;
    Put(body, "WAVE");
    if (!extraChunk.empty()) {
      Put(body, "LIST");
      // The size field leaves out the padding byte: three bytes of content are announced as 3 but
      // take up 4. A reader that skips by the bare size would land one byte early.
      Put(body, extraChunk.size(), 4);
      body.insert(body.end(), extraChunk.begin(), extraChunk.end());
      if (extraChunk.size() % 2) body.push_back(0);
    }
    if (withFormat) {
      Put(body, "fmt ");
      // 40 is the 16 basic bytes, 2 for the extension size and 22 of extension: 2 valid bits, 4
      // channel mask and 16 GUID.
      Put(body, format == kExtensible ? 40 : 16, 4);
      Put(body, format, 2);
      Put(body, channels, 2);
      Put(body, rate, 4);
      // Bytes per second, widened before multiplying so that it cannot overflow 32 bits on the
      // way: 22050 Hz, 2 channels and 8 bits give 44100.
      Put(body, uint64_t{rate} * channels * bits / 8, 4);
      Put(body, static_cast<uint64_t>(channels * bits / 8), 2);
      Put(body, bits, 2);
      if (format == kExtensible) {
        Put(body, 22, 2);    // extension size
        Put(body, bits, 2);  // valid bits
        Put(body, 0, 4);     // channel mask
        Put(body, subFormat, 2);
        // Zeros stand here instead of the standard GUID tail, so the extensible cases decode only
        // if the sub-format is read from the first two bytes alone.
        body.insert(body.end(), 14, 0);  // the rest of the GUID
      }
    }
    if (withData) {
      Put(body, "data");
      Put(body, claimedDataSize >= 0 ? static_cast<uint64_t>(claimedDataSize) : data.size(), 4);
      body.insert(body.end(), data.begin(), data.end());
    }
    std::vector<uint8_t> out;
    Put(out, "RIFF");
    Put(out, body.size(), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }
};

}  // namespace

TEST(AudioClipTest, SynthesisedWavDecodesToTheSameSamples) {
  // Includes both ends of the 16-bit range, where a scaling or sign mistake in either direction
  // would show.
  const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 7};
  const auto wav = EncodeWav(samples, 44100);
  auto clip = AudioClip::Decode(wav, "tone.wav");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), samples);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->sampleRate(), 44100);
  EXPECT_DOUBLE_EQ(clip->length(), 6.0 / 44100);
  EXPECT_EQ(clip->assetPath(), "tone.wav");
}

// Expected values follow from the scaling. 8-bit: (255 - 128) * 256 = 32512. Float: 0.5 * 32767 =
// 16383.5, cut to 16383, and 2 is clamped to 32767. 24-bit: 0x123456 loses its low byte and
// becomes 0x1234. In the half-frame case, five bytes hold two 16-bit frames and one byte over.
TEST(AudioClipTest, WavEncodingsAndLayoutsDecodeToSixteenBitsKeepingTheFrontPair) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    Wav wav;
    std::vector<int16_t> samples;
    // Channels after decoding, which differs from the file's own count when there are more than
    // two.
    int channels;
  } cases[] = {
      // Unsigned 8-bit: 128 is silence, 255 near full positive, 0 full negative.
      {"8-bit stereo", {.channels = 2, .rate = 22050, .bits = 8, .data = {128, 255, 0, 128}}, {0, 32512, -32768, 0}, 2},
      {"16-bit", {.data = Ints({1000, -1000, 32767, -32768}, 2)}, {1000, -1000, 32767, -32768}, 1},
      {"24-bit keeps the top two bytes", {.bits = 24, .data = Ints({0x123456, -1, -0x800000}, 3)}, {0x1234, -1, -32768}, 1},
      {"32-bit keeps the top two bytes",
       {.bits = 32, .data = Ints({0x12345678, INT32_MIN, INT32_MAX}, 4)},
       {0x1234, -32768, 32767},
       1},
      {"float32, clamped, NaN silent",
       {.format = kFloat, .bits = 32, .data = Floats<float>({0, 0.5f, -1, 2, static_cast<float>(nan)})},
       {0, 16383, -32767, 32767, 0},
       1},
      {"float64", {.format = kFloat, .rate = 48000, .bits = 64, .data = Floats<double>({0.25, -0.5, nan})}, {8191, -16383, 0}, 1},
      {"extensible PCM", {.format = kExtensible, .subFormat = kPcm, .data = Ints({7, -7}, 2)}, {7, -7}, 1},
      {"extensible float",
       {.format = kExtensible, .subFormat = kFloat, .bits = 32, .data = Floats<float>({-0.5f})},
       {-16383},
       1},
      {"four channels keep the front pair", {.channels = 4, .data = Ints({1, 2, 3, 4, 5, 6, 7, 8}, 2)}, {1, 2, 5, 6}, 2},
      {"data cut short keeps the whole frames there",
       {.data = Ints({1, 2, 3}, 2), .claimedDataSize = 100},
       {1, 2, 3},
       1},
      {"a half frame at the end is dropped", {.data = {1, 0, 2, 0, 3}}, {1, 2}, 1},
      {"an odd-sized chunk is padded", {.data = Ints({9}, 2), .extraChunk = {'a', 'b', 'c'}}, {9}, 1},
  };
  for (const auto& c : cases) {
    log::Capture log;
    auto clip = AudioClip::Decode(c.wav.Bytes(), "Sound/Case");
    // Failure text includes the decoder's logged reason, if there is one; the check for an empty
    // log keeps the message itself from reading past the end.
    ASSERT_TRUE(clip) << c.what << ": " << (log.Entries().empty() ? "" : log.Entries()[0].text);
    EXPECT_EQ(clip->samples(), c.samples) << c.what;
    EXPECT_EQ(clip->channels(), c.channels) << c.what;
    EXPECT_EQ(clip->sampleRate(), static_cast<int>(c.wav.rate)) << c.what;
  }
}

// A data chunk that is absent and one that is present but empty give different messages. For
// extensible files the message names the sub-format, 2 here, and not the 0xFFFE wrapper.
TEST(AudioClipTest, UnreadableWavSaysWhatIsWrong) {
  const struct {
    const char* what;
    Wav wav;
    const char* message;
  } cases[] = {
      {"no format", {.data = Ints({1}, 2), .withFormat = false}, "no format or no data"},
      {"no data", {.withData = false}, "no format or no data"},
      {"ADPCM", {.format = kAdpcm, .bits = 4, .data = {1, 2}}, "unsupported WAV encoding (format 2, 4 bits)"},
      {"extensible ADPCM", {.format = kExtensible, .subFormat = kAdpcm, .bits = 4, .data = {1, 2}},
       "unsupported WAV encoding (format 2, 4 bits)"},
      {"12-bit PCM", {.bits = 12, .data = {1, 2}}, "unsupported WAV encoding (format 1, 12 bits)"},
      {"zero frames", {.data = {}}, "holds no samples"},
      {"no channels", {.channels = 0, .data = {1, 2}}, "without channels or rate"},
  };
  for (const auto& c : cases) {
    log::Capture log;
    EXPECT_FALSE(AudioClip::Decode(c.wav.Bytes(), "Sound/Case")) << c.what;
    ASSERT_EQ(log.Count(log::Level::Error), 1u) << c.what;
    // The path must open the message, so the log line says at once which asset is at fault.
    EXPECT_EQ(log.Entries()[0].text.rfind("Sound/Case: ", 0), 0u) << log.Entries()[0].text;
    EXPECT_TRUE(log.ContainsSubstring(c.message)) << c.what << ": " << log.Entries()[0].text;
  }
}

TEST(AudioClipTest, OggVorbisFileDecodes) {
  auto clip = AudioClip::LoadFile(CC_TEST_FIXTURES "/audio/tone.ogg");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_NEAR(clip->length(), 0.1, 0.01);
  int16_t peak = 0;
  for (int16_t s : clip->samples()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
  // An amplitude of 0.5 is about 16383, so 8000 leaves ample room for the losses of Vorbis coding.
  EXPECT_GT(peak, 8000);  // a 0.5 amplitude tone, not silence
}

TEST(AudioClipTest, OggWithoutADecoderFailsSayingSo) {
  std::ifstream in(CC_TEST_FIXTURES "/audio/tone.ogg", std::ios::binary);
  const std::vector<uint8_t> ogg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(ogg.empty());
  InstallOggDecoder(nullptr);  // the run-wide reset puts the desktop's back
  log::Capture log;
  EXPECT_FALSE(AudioClip::Decode(ogg, "Sound/Tone"));
  EXPECT_TRUE(log.Contains(log::Level::Error, "Sound/Tone: this build cannot decode Ogg Vorbis"));
  // No second entry: a missing decoder must not also be reported as a damaged file.
  EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(AudioClipTest, UnreadableInputGivesNoClipAndOneErrorNamingTheFile) {
  auto truncatedWav = EncodeWav(std::vector<int16_t>(100, 5), 44100);
  // The RIFF header, a 16-byte format chunk and the data chunk's header need 12 + 24 + 8 = 44
  // bytes, so 30 cuts the file off before any sample.
  truncatedWav.resize(30);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"text", Bytes("hello, not a sound")},
      {"wav header cut short", truncatedWav},
      {"ogg magic over garbage", Bytes("OggS and then nothing sensible at all")},
  };
  for (const auto& c : cases) {
    log::Capture capture;
    EXPECT_FALSE(AudioClip::Decode(c.bytes, "Sound/Broken")) << c.what;
    EXPECT_EQ(capture.Count(log::Level::Error), 1u) << c.what;
    EXPECT_TRUE(capture.ContainsSubstring("Sound/Broken")) << c.what;
  }
  log::Capture capture;
  // Here the file cannot even be opened; the full path is reported, since there is no resource
  // path to name.
  EXPECT_FALSE(AudioClip::LoadFile("/nonexistent/Sound/Missing.wav"));
  EXPECT_TRUE(capture.ContainsSubstring("/nonexistent/Sound/Missing.wav"));
}
