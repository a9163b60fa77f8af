#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A RIFF/WAVE file with an 8-bit unsigned stereo body.
std::vector<uint8_t> Wav8BitStereo(const std::vector<uint8_t>& body, int rate) {
  std::vector<uint8_t> out;
  auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  text("RIFF");
  u32(36 + static_cast<uint32_t>(body.size()));
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);
  u16(2);
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(8);
  text("data");
  u32(static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace

TEST(AudioClipTest, SynthesisedWavDecodesToTheSameSamples) {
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

TEST(AudioClipTest, EightBitWavIsWidenedToSixteenBitsKeepingChannels) {
  // Unsigned 8-bit: 128 is silence, 255 near full positive, 0 full negative.
  auto clip = AudioClip::Decode(Wav8BitStereo({128, 255, 0, 128}, 22050), "u8.wav");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->sampleRate(), 22050);
  ASSERT_EQ(clip->samples().size(), 4u);
  EXPECT_EQ(clip->samples()[0], 0);
  EXPECT_GT(clip->samples()[1], 30000);
  EXPECT_LT(clip->samples()[2], -30000);
}

TEST(AudioClipTest, OggVorbisFileDecodes) {
  auto clip = AudioClip::LoadFile(CC_TEST_FIXTURES "/audio/tone.ogg");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_NEAR(clip->length(), 0.1, 0.01);
  int16_t peak = 0;
  for (int16_t s : clip->samples()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
  EXPECT_GT(peak, 8000);  // a 0.5 amplitude tone, not silence
}

TEST(AudioClipTest, UnreadableInputGivesNoClipAndOneErrorNamingTheFile) {
  auto truncatedWav = EncodeWav(std::vector<int16_t>(100, 5), 44100);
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
  EXPECT_FALSE(AudioClip::LoadFile("/nonexistent/Sound/Missing.wav"));
  EXPECT_TRUE(capture.ContainsSubstring("/nonexistent/Sound/Missing.wav"));
}
