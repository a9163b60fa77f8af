/*
 * Drives the SoundManager singleton against a device that logs plays and a host that logs
 * vibrations, so sound behaviour can be checked without hearing it. The fixture feeds the manager
 * silent clips through a clip source that counts requests and can pretend a clip is missing, then
 * calls Init, which reads the switches from the settings store. Tests flip switches, ask for
 * sounds and compare the play log with the count of voices still playing. One test stands apart
 * and renders the sound descriptions in the content folder; the last swaps the fake clip source
 * for the real asset loader.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "game/services/SoundManager.h"
#include "game/services/VibrateManager.h"
#include "support/RecordingHost.h"

using namespace engine;

namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  // The device, the host and the clip source must be in place before Init and before the first
  // sound is asked for. The engine is a fixture member, so it already exists when this runs.
  void SetUp() override {
    auto device = std::make_unique<NullAudioDevice>();
    // Taken before the move below, which leaves the local pointer empty.
    audio = device.get();
    InstallAudio(std::move(device));
    host = &RecordingHost::Install();
    sounds().SetClipSource([this](std::string_view name) -> std::shared_ptr<AudioClip> {
      // Counted before the missing check, so requests for clips that are not there show up as
      // well.
      ++requests[std::string(name)];
      if (missing.count(std::string(name))) return nullptr;
      auto clip = std::make_shared<AudioClip>(std::vector<int16_t>(4410, 0), 1, 44100);  // 0.1 s
      // The play log identifies a clip by this path, so without it the tests could not tell which
      // sound was played.
      clip->SetAssetPath("Sound/" + std::string(name));
      return clip;
    });
    sounds().Init();
  }
  static SoundManager& sounds() { return SoundManager::getInstance(); }
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const auto& r : audio->playLog()) out.push_back(r.clipPath);
    return out;
  }

  Engine engine;
  // Borrowed: SetUp hands ownership over through InstallAudio, so nothing here may delete it.
  NullAudioDevice* audio = nullptr;
  RecordingHost* host = nullptr;
  std::map<std::string, int> requests;
  std::set<std::string> missing;
};

}  // namespace

// With nothing stored the switches are on, yet a stored 2 or -1 is off. The rule is therefore
// "equals 1", not "is not zero", and a missing value must not be read as 0.
TEST_F(SoundManagerTest, SwitchesReadOnWhenAbsentAndOnlyStoredOneCountsAsOn) {
  EXPECT_TRUE(sounds().IsSound());
  EXPECT_TRUE(sounds().IsMusic());
  EXPECT_TRUE(sounds().IsVibrate());
  const struct {
    int stored;
    bool on;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& c : cases) {
    Settings().SetInt("SoundKey", c.stored);
    Settings().SetInt("MusicKey", c.stored);
    Settings().SetInt("VibrateKey", c.stored);
    // The values were written straight to the store, past the manager, and Init is what takes them
    // in.
    sounds().Init();
    EXPECT_EQ(sounds().IsSound(), c.on) << c.stored;
    EXPECT_EQ(sounds().IsMusic(), c.on) << c.stored;
    EXPECT_EQ(sounds().IsVibrate(), c.on) << c.stored;
  }
}

// The overload with an argument sets and stores a switch; the one without reads it.
TEST_F(SoundManagerTest, SwitchesAreStoredAsOneAndZero) {
  sounds().IsSound(false);
  sounds().IsMusic(false);
  sounds().IsVibrate(false);
  EXPECT_EQ(Settings().GetInt("SoundKey"), 0);
  EXPECT_EQ(Settings().GetInt("MusicKey"), 0);
  EXPECT_EQ(Settings().GetInt("VibrateKey"), 0);
  sounds().IsSound(true);
  sounds().IsMusic(true);
  sounds().IsVibrate(true);
  EXPECT_EQ(Settings().GetInt("SoundKey"), 1);
  EXPECT_EQ(Settings().GetInt("MusicKey"), 1);
  EXPECT_EQ(Settings().GetInt("VibrateKey"), 1);
  sounds().Init();  // read back as written
  EXPECT_TRUE(sounds().IsSound() && sounds().IsMusic() && sounds().IsVibrate());
}

// An effect asked for while sounds are off is dropped, not queued: switching on creates no source
// and adds nothing to the log.
TEST_F(SoundManagerTest, EffectWithSoundsOffMakesNoSourceAndIsNotReplayedLater) {
  sounds().IsSound(false);
  sounds().PlaySound(SoundName::Launch, false);
  EXPECT_EQ(sounds().soundSourceOrNull(), nullptr);
  sounds().IsSound(true);
  EXPECT_EQ(sounds().soundSourceOrNull(), nullptr);
  EXPECT_TRUE(audio->playLog().empty());
}

// Music differs from effects here. Asked for while off, it still gets a source with its clip and
// loop flag, so that switching music on has something to start.
TEST_F(SoundManagerTest, MusicOffSetsTheLoopSilentlyAndMusicOnStartsIt) {
  sounds().IsMusic(false);
  sounds().PlaySound(SoundName::BGM1, true);
  AudioSource* music = sounds().musicSourceOrNull();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->clip(), nullptr);
  EXPECT_EQ(music->clip()->assetPath(), "Sound/BGM1");
  EXPECT_TRUE(music->loop());
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(audio->playLog().empty());

  sounds().IsMusic(true);
  ASSERT_EQ(audio->playLog().size(), 1u);
  EXPECT_EQ(audio->playLog()[0].clipPath, "Sound/BGM1");
  EXPECT_TRUE(audio->playLog()[0].loop);
  // Ten steps make 0.5 s, five times the clip's length, so a source that did not loop would have
  // ended by now.
  for (int i = 0; i < 10; ++i) engine.Step(0.05f);  // well past the clip's 0.1 s
  EXPECT_TRUE(music->isPlaying());

  sounds().IsMusic(false);
  EXPECT_FALSE(music->isPlaying());
}

// Music is already on here. Setting the switch to on again must not start the piece a second time,
// which would add a second log entry.
TEST_F(SoundManagerTest, MusicOnWhileMusicPlaysDoesNotRestartIt) {
  sounds().PlaySound(SoundName::BGM1, true);
  sounds().IsMusic(true);
  EXPECT_EQ(audio->playLog().size(), 1u);
  EXPECT_EQ(audio->PlayingCount(), 1);
}

// Asking for the current piece depends on whether it is still playing, not just on which clip is
// set: while it plays the request changes nothing, after Stop it starts anew.
TEST_F(SoundManagerTest, TheSamePieceAgainPlaysOnAndStartsWhenItHadStopped) {
  sounds().PlaySound(SoundName::BGM1, true);
  sounds().PlaySound(SoundName::BGM1, true);
  EXPECT_EQ(audio->playLog().size(), 1u);
  sounds().musicSourceOrNull()->Stop();
  sounds().PlaySound(SoundName::BGM1, true);
  EXPECT_EQ(audio->playLog().size(), 2u);
  EXPECT_TRUE(sounds().musicSourceOrNull()->isPlaying());
}

// The log shows both pieces starting, while a playing count of 1 shows that the first was cut off
// and not mixed with the second.
TEST_F(SoundManagerTest, NewMusicReplacesTheOldOnTheOneMusicSource) {
  sounds().PlaySound(SoundName::BGM1, true);
  sounds().PlaySound(SoundName::BGM2, true);
  EXPECT_EQ(Played(), (std::vector<std::string>{"Sound/BGM1", "Sound/BGM2"}));
  EXPECT_EQ(audio->PlayingCount(), 1);
  EXPECT_EQ(sounds().musicSourceOrNull()->clip()->assetPath(), "Sound/BGM2");
}

// Effects go out as one-shots, so the second does not cut off the first, unlike music.
TEST_F(SoundManagerTest, TwoEffectsInOneFrameBothSound) {
  sounds().PlaySound(SoundName::EnterCannon, false);
  sounds().PlaySound(SoundName::TriggerGold, false);
  EXPECT_EQ(Played(), (std::vector<std::string>{"Sound/EnterCannon", "Sound/TriggerGold"}));
  EXPECT_TRUE(audio->playLog()[0].oneShot && audio->playLog()[1].oneShot);
  EXPECT_EQ(audio->PlayingCount(), 2);
}

// The log gains an entry when a sound starts, not when it resumes. A playing count back at 1 with
// the log still at 1 therefore means the paused effect went on from where it was.
TEST_F(SoundManagerTest, SoundsOffPausesEffectsStillSoundingAndOnResumesThem) {
  sounds().PlaySound(SoundName::TriggerBox, false);
  sounds().IsSound(false);
  EXPECT_EQ(audio->PlayingCount(), 0);
  sounds().IsSound(true);
  EXPECT_EQ(audio->PlayingCount(), 1);
  EXPECT_EQ(audio->playLog().size(), 1u);  // resumed, not replayed
}

// A failed lookup is remembered like a successful one: two plays of TriggerGold make one request.
// No source is created for a clip that is missing, and with a custom clip source nothing is
// logged.
TEST_F(SoundManagerTest, MissingClipIsSkippedSilentlyAndAskedForOnce) {
  missing = {"TriggerGold", "BGM2"};
  log::Capture capture;
  sounds().PlaySound(SoundName::TriggerGold, false);
  sounds().PlaySound(SoundName::TriggerGold, false);
  sounds().PlaySound(SoundName::BGM2, true);
  EXPECT_TRUE(audio->playLog().empty());
  EXPECT_EQ(sounds().soundSourceOrNull(), nullptr);
  EXPECT_EQ(sounds().musicSourceOrNull(), nullptr);
  EXPECT_TRUE(capture.Entries().empty());
  EXPECT_EQ(requests["TriggerGold"], 1);

  sounds().PlaySound(SoundName::Launch, false);
  sounds().PlaySound(SoundName::Launch, false);
  EXPECT_EQ(requests["Launch"], 1);  // clips are cached
  EXPECT_EQ(audio->playLog().size(), 2u);
}

TEST_F(SoundManagerTest, SoundObjIsMadeOnceAndSurvivesSceneLoads) {
  // One empty scene, so that LoadScene(0) has something to switch to.
  engine.scenes().SetBuildList({{"Other", [] { return std::make_unique<FunctionSceneSource>([](Scene&) {}); }}});
  GameObject& first = sounds().SoundObj();
  EXPECT_EQ(first.name(), "SoundManager");
  EXPECT_EQ(&sounds().SoundObj(), &first);
  sounds().PlaySound(SoundName::BGM1, true);
  sounds().PlaySound(SoundName::Launch, false);
  ASSERT_TRUE(engine.scenes().LoadScene(0));
  // An ASSERT, because the lines below use `first`, which would dangle if the load had destroyed
  // the object.
  ASSERT_EQ(&sounds().SoundObj(), &first);
  EXPECT_EQ(first.GetComponent<AudioSource>(), sounds().musicSourceOrNull());
  EXPECT_TRUE(sounds().musicSourceOrNull()->isPlaying());
  std::vector<AudioSource*> sources;
  first.GetComponents(sources);
  EXPECT_EQ(sources.size(), 2u);
}

// Light lasts 20 and Strong 100. The second Strong leaves no trace because the switch is off by
// then, while the direct VibrateManager call of 250 passes the switch by.
TEST_F(SoundManagerTest, VibrationFollowsTheSwitchButVibrateManagerAlwaysVibrates) {
  sounds().Vibrate(SoundManager::Haptic::Light);
  sounds().Vibrate(SoundManager::Haptic::Strong);
  sounds().IsVibrate(false);
  sounds().Vibrate(SoundManager::Haptic::Strong);
  VibrateManager::Vibrate(250);
  EXPECT_EQ(host->vibrations, (std::vector<int64_t>{20, 100, 250}));
}

// Seconds after which a looping piece sounds the same again: the first shift, in half
// seconds, by which the piece matches itself (a piece made of one phrase played four
// times over would match at a quarter of its length). Read every 8th sample.
double RepeatsAfter(const std::vector<int16_t>& samples) {
  const size_t n = samples.size() / 8;
  // The index wraps round, so a shifted copy is compared as the loop would play it, end running
  // into start.
  const auto at = [&](size_t i) { return static_cast<double>(samples[(i % n) * 8]); };
  double energy = 0;
  for (size_t i = 0; i < n; ++i) energy += at(i) * at(i);
  // Half a second counted in every-8th samples: a rate of 32000 would give 2000.
  const size_t step = static_cast<size_t>(kSynthSampleRate / 2 / 8);
  for (size_t shift = step; shift < n; shift += step) {
    double difference = 0;
    for (size_t i = 0; i < n; ++i) difference += (at(i) - at(i + shift)) * (at(i) - at(i + shift));
    // An exact repeat gives a difference of 0, while unrelated stretches give about twice the
    // energy, so 5% leaves room for small variations. For pure silence both sides are 0, the test
    // fails and the full length is returned.
    if (difference < 0.05 * energy) return static_cast<double>(shift * 8) / kSynthSampleRate;
  }
  return static_cast<double>(samples.size()) / kSynthSampleRate;
}

TEST(SoundContentTest, EverySoundHasADescriptionThatRendersCleanly) {
  const std::filesystem::path dir = std::filesystem::path(CC_SOURCE_DIR) / "content" / "sounds";
  // Casting the counter relies on SoundName values running from 0 without gaps.
  for (int i = 0; i < kSoundNameCount; ++i) {
    const std::string name(SoundFileName(static_cast<SoundName>(i)));
    const auto file = dir / (name + ".json");
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const SoundDescription d = ParseSoundDescription(text, file.string());
    const RenderedSound s = RenderSound(d);
    EXPECT_EQ(s.clipped, 0) << name;
    // True when the name starts with "BGM"; rfind from position 0 looks nowhere else.
    const bool music = name.rfind("BGM", 0) == 0;
    EXPECT_EQ(d.loop, music) << name;
    if (music) {
      // A minute before the piece comes round again; longer would only cost a phone
      // more time making it.
      EXPECT_GE(d.duration, 60.0) << name;
      EXPECT_LE(d.duration, 90.0) << name;
      // The 0.01 s of slack allows for a duration that is not a whole number of samples.
      EXPECT_GE(RepeatsAfter(s.samples), d.duration - 0.01) << name << " repeats itself";
    } else {
      EXPECT_LE(d.duration, 1.5) << name;  // effects stay short
    }
  }
}

TEST_F(SoundManagerTest, DefaultClipsComeFromTheAssetLoaderAndAMissingOneIsReportedOnce) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("cc_sound_manager_assets_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Sound");
  const auto wav = EncodeWav(std::vector<int16_t>(441, 0), 44100);
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the loader opens it.
  std::ofstream(root / "Sound/ButtonClick.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  Assets::SetRoot(root);
  // An empty source sends the manager back to its default, the asset loader.
  sounds().SetClipSource({});

  log::Capture capture;
  sounds().PlaySound(SoundName::ButtonClick, false);
  sounds().PlaySound(SoundName::TriggerGold, false);
  sounds().PlaySound(SoundName::TriggerGold, false);
  EXPECT_EQ(Played(), (std::vector<std::string>{"Sound/ButtonClick"}));
  // TriggerGold was asked for twice but warned about once.
  EXPECT_EQ(capture.Count(log::Level::Warning), 1u);
  EXPECT_TRUE(capture.ContainsSubstring("Sound/TriggerGold"));

  fs::remove_all(root);
}
