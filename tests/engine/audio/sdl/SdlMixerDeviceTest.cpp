#include "engine/audio/sdl/SdlMixerDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/engine/audio/TestClips.h"

using namespace engine;
using engine::test::Clip;

namespace {

// The SDL_mixer backend on SDL's dummy driver (no sound card needed). Only looping
// voices are checked for "playing": the dummy driver consumes audio in real time.
class SdlMixerDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    log::Capture quiet;  // the format it opened, one line
    device = SdlMixerDevice::Open(error);
    if (!device) GTEST_SKIP() << "no SDL audio: " << error;
  }
  std::unique_ptr<AudioDevice> device;
};

TEST_F(SdlMixerDeviceTest, VoicesPauseResumeAndStopOneByOne) {
  auto a = device->Play(Clip("Sound/A", 1.0), {.loop = true});
  auto b = device->Play(Clip("Sound/B", 1.0, 22050), {.loop = true, .volume = 0.3f});
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(device->IsPlaying(a));
  device->Pause(a);
  EXPECT_EQ(device->StateOf(a), VoiceState::Paused);
  device->SetPaused(true);
  device->SetPaused(false);
  EXPECT_EQ(device->StateOf(a), VoiceState::Paused);  // still paused on its own
  EXPECT_TRUE(device->IsPlaying(b));
  device->Resume(a);
  EXPECT_TRUE(device->IsPlaying(a));
  device->Stop(b);
  EXPECT_EQ(device->StateOf(b), VoiceState::Gone);
  device->Stop(b);  // stale voices are ignored
  EXPECT_TRUE(device->IsPlaying(a));
}

TEST_F(SdlMixerDeviceTest, ChannelsAreNotStolenWhenAllAreBusyAndOnlyOneDeviceOpens) {
  auto clip = Clip("Sound/Loop", 0.5);
  std::vector<Voice> voices;
  for (int i = 0; i < SdlMixerDevice::kChannels; ++i) voices.push_back(device->Play(clip, {.loop = true}));
  for (Voice v : voices) EXPECT_TRUE(device->IsPlaying(v));
  EXPECT_FALSE(device->Play(clip, {.loop = true}));
  device->Stop(voices[5]);
  Voice again = device->Play(clip, {.loop = true});
  EXPECT_TRUE(again);
  EXPECT_NE(again, voices[5]);  // same channel, new id: the old handle stays dead
  EXPECT_EQ(device->StateOf(voices[5]), VoiceState::Gone);

  std::string error;
  EXPECT_FALSE(SdlMixerDevice::Open(error));
  EXPECT_NE(error.find("already open"), std::string::npos);
}

}  // namespace
