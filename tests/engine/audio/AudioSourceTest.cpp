/*
 * Checks what an audio source asks of its device, and how devices are opened, using a null device
 * that makes no sound but logs each accepted play and lets sounds run out with time. The fixture
 * installs that device and keeps a pointer to it; the tests act on sources, step the engine to
 * pass time, and compare the source's state with the device's log and count of playing sounds. The
 * device tests after them cover the fallback when opening fails, opening on a separate thread, and
 * the limits on voices and records. Many expected results follow from the clip lengths: 2 s for
 * the music and 0.1 s for the blip.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "tests/engine/audio/TestClips.h"

using namespace engine;
using engine::test::Clip;

namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = std::make_unique<NullAudioDevice>();
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
    // InstallAudio owns the device, so `null` must not be used after another one is installed.
    null = device.get();
    InstallAudio(std::move(device));
  }
  AudioSource& NewSource() { return CreateGameObject("speaker").AddComponent<AudioSource>(); }

  Engine engine;
  NullAudioDevice* null = nullptr;
  std::shared_ptr<AudioClip> music = Clip("Sound/Music", 2.0);
  std::shared_ptr<AudioClip> blip = Clip("Sound/Blip", 0.1);
};

}  // namespace

TEST_F(AudioSourceTest, OneShotsOverlapTheLoopAndEndOnTheirOwn) {
  AudioSource& source = NewSource();
  source.SetClip(music);
  source.SetLoop(true);
  source.Play();
  source.PlayOneShot(blip);
  source.PlayOneShot(blip, 0.5f);
  ASSERT_EQ(null->playLog().size(), 3u);
  EXPECT_EQ(null->playLog()[0].clipPath, "Sound/Music");
  EXPECT_TRUE(null->playLog()[0].loop);
  EXPECT_FALSE(null->playLog()[0].oneShot);
  EXPECT_TRUE(null->playLog()[2].oneShot);
  EXPECT_FLOAT_EQ(null->playLog()[2].volume, 0.5f);
  // Log and count differ in meaning: the log keeps every play that was accepted, the count only
  // what is still sounding.
  EXPECT_EQ(null->PlayingCount(), 3);

  for (int i = 0; i < 10; ++i) engine.Step(0.05f);  // 0.5 s: the blips are over, the loop goes on
  EXPECT_EQ(null->PlayingCount(), 1);
  EXPECT_TRUE(source.isPlaying());
  // Another 3 s, 3.5 s in all against a clip of 2 s.
  for (int i = 0; i < 60; ++i) engine.Step(0.05f);  // past the clip's length: a loop never ends
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(null->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsEverythingTheSourcePlaysAndUnPauseResumesIt) {
  AudioSource& source = NewSource();
  source.SetClip(blip);
  source.Play();
  source.PlayOneShot(blip);
  engine.Step(0.05f);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(null->PlayingCount(), 0);
  // A full second, ten times the blip's length, so a pause that let time run would leave nothing
  // to resume.
  for (int i = 0; i < 20; ++i) engine.Step(0.05f);  // paused sounds do not run out
  source.UnPause();
  // The source's own clip and its one-shot both come back.
  EXPECT_EQ(null->PlayingCount(), 2);
  // 0.05 s before the pause and 0.04 s now make 0.09 s, just short of the clip's 0.1 s.
  engine.Step(0.04f);
  EXPECT_TRUE(source.isPlaying());
  engine.Step(0.02f);  // 0.11 s heard in all
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DevicePauseFreezesTimeButKeepsOneByOnePausesOnResume) {
  AudioSource& a = NewSource();
  AudioSource& b = NewSource();
  a.SetClip(blip);
  b.SetClip(blip);
  a.Play();
  b.Play();
  // Paused before the device is, so the device's resume must not wake it.
  b.Pause();
  null->SetPaused(true);
  EXPECT_TRUE(a.isPlaying());  // an app-wide pause is not a source's pause
  // Half a second would end a 0.1 s clip five times over; `a` survives only because the paused
  // device's time stands still.
  for (int i = 0; i < 10; ++i) engine.Step(0.05f);
  null->SetPaused(false);
  EXPECT_TRUE(a.isPlaying());
  EXPECT_FALSE(b.isPlaying());
  engine.Step(0.11f);
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(AudioSourceTest, NewClipStopsTheOldOneAndDisabledSourcesStaySilent) {
  AudioSource& source = NewSource();
  source.SetClip(music);
  source.Play();
  // Setting a clip stops the current sound but does not start the new one; that takes another
  // Play.
  source.SetClip(blip);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_EQ(null->PlayingCount(), 1);

  source.SetEnabled(false);  // disabling stops it
  EXPECT_EQ(null->PlayingCount(), 0);
  // Earlier plays are dropped from the log, so an empty log below proves that neither call reached
  // the device.
  null->ClearLog();
  log::Capture capture;
  source.Play();
  source.PlayOneShot(blip);
  EXPECT_TRUE(null->playLog().empty());
  // One warning for each of the two refused calls.
  EXPECT_EQ(capture.Count(log::Level::Warning), 2u);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSounds) {
  AudioSource& source = NewSource();
  source.SetClip(music);
  // A loop never ends by itself, so the count can reach 0 only because the object was destroyed.
  source.SetLoop(true);
  source.Play();
  engine.DestroyImmediate(source.gameObject());
  EXPECT_EQ(null->PlayingCount(), 0);
}

TEST(AudioDeviceTest, FailedOpenFallsBackToTheNullDeviceWithOneWarning) {
  log::Capture capture;
  auto device = OpenAudioDevice([](std::string& error) -> std::unique_ptr<AudioDevice> {
    error = "no audio device";
    return nullptr;
  });
  ASSERT_TRUE(device);
  EXPECT_EQ(device->backendName(), "null");
  // Counts entries of all levels, so a further info or error line would fail this as well.
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].level, log::Level::Warning);
  EXPECT_NE(capture.Entries()[0].text.find("no audio device"), std::string::npos);
}

// The opener runs on a thread of its own and the device is handed over on the main
// thread, logged there: a slow device holds no frame, a missing one falls back silent.
TEST(AudioDeviceTest, AnOpeningOnItsOwnThreadHandsTheDeviceOverWhenReady) {
  log::Capture capture;
  std::promise<void> release;
  // The opener blocks on this future until the test releases it, which makes "not ready yet"
  // certain instead of a matter of timing.
  std::shared_future<void> released = release.get_future().share();
  std::thread::id openedOn;
  // The future is captured by value, but openedOn by reference: the other thread writes it, so the
  // test reads it only after ready() has turned true.
  AudioDeviceOpening slow([released, &openedOn](std::string&) -> std::unique_ptr<AudioDevice> {
    openedOn = std::this_thread::get_id();
    released.wait();
    return std::make_unique<NullAudioDevice>();
  });
  EXPECT_FALSE(slow.ready());
  // Take does not wait: before the device is ready it returns null, and the opening stays usable
  // for a later Take.
  EXPECT_EQ(slow.Take(), nullptr);  // not yet
  release.set_value();
  while (!slow.ready()) std::this_thread::yield();
  EXPECT_NE(openedOn, std::this_thread::get_id());
  // An assertion, not an expectation, though the device is dropped at once: the check below on a
  // second Take means nothing if the first gave none.
  ASSERT_NE(slow.Take(), nullptr);
  EXPECT_EQ(slow.Take(), nullptr);  // once
  EXPECT_EQ(capture.Entries().size(), 1u);  // "audio: null", from here

  AudioDeviceOpening missing([](std::string& error) -> std::unique_ptr<AudioDevice> {
    error = "no audio device";
    return nullptr;
  });
  while (!missing.ready()) std::this_thread::yield();
  auto device = missing.Take();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->backendName(), "null");
  EXPECT_EQ(capture.Entries().back().level, log::Level::Warning);
}

TEST(AudioDeviceTest, NullDeviceStaysBoundedLikeAMixer) {
  double now = 0;
  // The device reads its time from this lambda, so sounds end only when the test changes `now`.
  NullAudioDevice device([&now] { return now; });
  auto tick = Clip("Sound/Tick", 0.01);
  // The clock stands at 0, so none of these sounds ends and each one takes a further voice until
  // all are busy.
  for (size_t i = 0; i < NullAudioDevice::kMaxVoices; ++i) EXPECT_TRUE(device.Play(tick, {.oneShot = true}));
  EXPECT_FALSE(device.Play(tick, {.oneShot = true}));  // every voice busy: dropped, not recorded
  EXPECT_EQ(device.playLog().size(), NullAudioDevice::kMaxVoices);
  // One second is far past the 0.01 s clip, so every voice is free again.
  now = 1;
  EXPECT_TRUE(device.Play(tick, {.oneShot = true}));

  // The clock moves on after each play, so voices keep coming free and the log alone is under
  // test. With the plays above, more than kMaxRecords were accepted, yet the log stays at that
  // size.
  for (size_t i = 0; i < NullAudioDevice::kMaxRecords; ++i, now += 1) device.Play(tick, {.oneShot = true});
  EXPECT_EQ(device.playLog().size(), NullAudioDevice::kMaxRecords);
}
