/*
 * Makes sounds from description files through a SoundBank and compares them with the same
 * descriptions rendered in one go. Queue names a sound, Advance works on the queue within a time
 * budget and returns true when nothing is left, and Get finishes the sound if it has to. Faulty
 * and missing descriptions are logged and give a null clip.
 */
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

class SoundBankTest : public ::testing::Test {
 protected:
  void SetUp() override { Assets::SetRoot(CC_TEST_FIXTURES "/audio/bank"); }
  // Puts the root back to the real assets, since it is static and would carry over into later
  // tests.
  void TearDown() override { Assets::SetRoot(CC_ASSETS_DIR); }

  // The reference result: parses and renders the file directly, without going through the bank.
  static std::vector<int16_t> RenderedAtOnce(const char* name) {
    std::ifstream in(std::string(CC_TEST_FIXTURES "/audio/bank/Sound/") + name + ".sound");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return RenderSound(ParseSoundDescription(text, name)).samples;
  }
};

// Made a slice at a time between frames, a sound is the sound soundgen writes.
TEST_F(SoundBankTest, SlicedWorkMakesTheSameSamplesAsRenderingAtOnce) {
  SoundBank bank;
  bank.Queue("Chord");
  // Starts at 1 to count the last call too, the one that returns true. Even a budget of zero does
  // one slice of work a call, so the loop ends.
  int advances = 1;
  while (!bank.Advance(std::chrono::microseconds(0))) ++advances;
  EXPECT_GT(advances, 5);  // a slice a tone, not the whole sound at once
  const auto clip = bank.Get("Chord");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->assetPath(), "Sound/Chord");
  EXPECT_EQ(clip->sampleRate(), kSynthSampleRate);
  EXPECT_EQ(clip->samples(), RenderedAtOnce("Chord"));
}

TEST_F(SoundBankTest, ASoundAskedForEarlyIsFinishedAtOnce) {
  SoundBank bank;
  bank.Queue("Chord");
  // One slice is not enough to finish the chord, so Get below has to do the rest before it
  // returns.
  bank.Advance(std::chrono::microseconds(0));
  EXPECT_FALSE(bank.IsMade("Chord"));
  const auto clip = bank.Get("Chord");
  EXPECT_TRUE(bank.IsMade("Chord"));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), RenderedAtOnce("Chord"));
  EXPECT_EQ(bank.Get("Chord"), clip);  // made once
  // Get took the sound off the remaining work, so nothing is left to advance.
  EXPECT_TRUE(bank.Advance(std::chrono::microseconds(0)));
}

TEST_F(SoundBankTest, MissingAndFaultyDescriptionsAreLoggedWithTheirFileAndGiveNoClip) {
  SoundBank bank;
  log::Capture capture;
  bank.Queue("Broken");
  bank.Queue("Missing");
  // Ends only if a sound that cannot be made counts as finished; one that stayed in the queue
  // would keep this going forever.
  while (!bank.Advance(std::chrono::microseconds(1000))) {
  }
  EXPECT_EQ(bank.Get("Broken"), nullptr);
  EXPECT_EQ(bank.Get("Missing"), nullptr);
  EXPECT_EQ(capture.Count(log::Level::Error), 2u);  // once each, however often asked
  EXPECT_TRUE(capture.ContainsSubstring("Sound/Broken.sound: layers[0]"));
  EXPECT_TRUE(capture.ContainsSubstring("Sound/Missing: no sound description"));
}

}  // namespace
}  // namespace engine
