/*
 * Drives a VoiceMixer by hand with constant-valued clips and reads back the left channel. Because
 * a clip holds one nonzero value throughout, a zero in the output means silence and the expected
 * level can be worked out exactly. A voice advances only while Mix runs, so each case mixes enough
 * frames before it asks what became of a voice.
 */
#include "engine/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr int kOut = 48000;

// The default 16384 is half of the 16-bit full scale of 32768, so an unscaled voice contributes
// 0.5.
std::shared_ptr<const AudioClip> Clip(int frames, int channels, int rate, int16_t value = 16384) {
  return std::make_shared<AudioClip>(std::vector<int16_t>(static_cast<size_t>(frames * channels), value), channels, rate);
}

// Mixes `frames` output frames in blocks like a browser's and returns the left channel.
std::vector<float> MixFor(VoiceMixer& mixer, int frames, int block = 128) {
  std::vector<float> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
  for (int at = 0; at < frames; at += block) {
    // The last block is cut to what is left, or Mix would write past the vectors: 6000 frames end
    // with a block of 112.
    const int n = std::min(block, frames - at);
    mixer.Mix(left.data() + at, right.data() + at, n);
  }
  return left;
}

// A clip lasts its own length at any output rate: it sounds for length * outputRate frames.
TEST(VoiceMixer, ClipEndsAfterItsLengthAtTheOutputRate) {
  struct Case { int clipRate; int clipFrames; int soundingFrames; };
  // Each clip lasts 0.1 s: 4410 frames at 44100 Hz become 4410 * 48000 / 44100 = 4800 output
  // frames.
  for (const Case c : {Case{48000, 4800, 4800}, Case{24000, 2400, 4800}, Case{44100, 4410, 4800}, Case{96000, 9600, 4800}}) {
    VoiceMixer mixer(kOut);
    const Voice v = mixer.Play(Clip(c.clipFrames, 1, c.clipRate), {});
    const std::vector<float> out = MixFor(mixer, 6000);
    int sounding = 0;
    while (sounding < 6000 && out[static_cast<size_t>(sounding)] != 0) ++sounding;
    EXPECT_NEAR(sounding, c.soundingFrames, 1) << "clip rate " << c.clipRate;
    EXPECT_EQ(mixer.StateOf(v), VoiceState::Gone) << "clip rate " << c.clipRate;
  }
}

TEST(VoiceMixer, LoopNeverEndsAndPauseHoldsThePosition) {
  VoiceMixer mixer(kOut);
  const Voice v = mixer.Play(Clip(100, 2, kOut), {.loop = true});
  MixFor(mixer, 1000);
  EXPECT_EQ(mixer.StateOf(v), VoiceState::Playing);
  mixer.SetPaused(v, true);
  EXPECT_EQ(mixer.StateOf(v), VoiceState::Paused);
  EXPECT_EQ(MixFor(mixer, 256)[0], 0.0f);  // a paused voice is silent
  mixer.SetPaused(v, false);
  EXPECT_NE(MixFor(mixer, 256)[0], 0.0f);
}

TEST(VoiceMixer, VolumeAndMasterScaleTheSumWhichIsClamped) {
  VoiceMixer mixer(kOut);
  mixer.Play(Clip(1000, 1, kOut, 16384), {.volume = 0.5f});  // 0.5 full scale
  EXPECT_FLOAT_EQ(MixFor(mixer, 128)[10], 0.5f * 0.5f * VoiceMixer::kMasterVolume);
  VoiceMixer loud(kOut);
  // Eight voices near full scale must be limited to exactly 1.
  for (int i = 0; i < 8; ++i) loud.Play(Clip(1000, 1, kOut, 32767), {});
  EXPECT_FLOAT_EQ(MixFor(loud, 128)[10], 1.0f);
}

TEST(VoiceMixer, FullMixerDropsNewSoundsAndStaleVoicesStayHarmless) {
  VoiceMixer mixer(kOut);
  std::vector<Voice> voices;
  // These clips last 10 frames, so the single 128-frame block below outlasts them.
  for (int i = 0; i < VoiceMixer::kVoices; ++i) voices.push_back(mixer.Play(Clip(10, 1, kOut), {}));
  EXPECT_FALSE(mixer.Play(Clip(10, 1, kOut), {}));
  MixFor(mixer, 128);  // all ended
  const Voice fresh = mixer.Play(Clip(1000, 1, kOut), {});
  ASSERT_TRUE(fresh);
  EXPECT_EQ(mixer.StateOf(voices[0]), VoiceState::Gone);
  for (const Voice old : voices) mixer.Stop(old);  // one of them had the same slot
  EXPECT_EQ(mixer.StateOf(fresh), VoiceState::Playing);
  EXPECT_EQ(mixer.SoundingCount(), 1);
}

}  // namespace
}  // namespace engine
