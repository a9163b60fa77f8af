/*
 * Writes a small assets tree to a temporary folder and loads clips from it by resource path, so
 * the lookup by extension, the decoder and the cache are exercised together. The second test reads
 * JSON values into an AudioSource through the component registry, the way a template's fields are
 * applied. The fixture creates the tree before each test and removes it afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// The least a field reader needs: a registry and a file name. References to objects resolve to
// null, so it suits only fields that do not point at other objects. The registry is held by
// reference and must outlive the context.
class TestReadContext final : public ReadContext {
 public:
  explicit TestReadContext(const ComponentRegistry& r) : registry_(r) { file_ = "Prefab/Test.json"; }
  const ComponentRegistry& registry() const override { return registry_; }
  GameObject* ResolveObject(const Json&) override { return nullptr; }

 private:
  const ComponentRegistry& registry_;
};

class AudioRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders;
    // remove_all then clears what an earlier run with the same id may have left.
    root = fs::temp_directory_path() / ("cc_audio_assets_" + std::to_string(::getpid()));
    fs::remove_all(root);
    WriteFile(root / "Sound/Beep.wav", EncodeWav(std::vector<int16_t>(441, 1000), 44100));
    fs::create_directories(root / "Sound");
    fs::copy_file(CC_TEST_FIXTURES "/audio/tone.ogg", root / "Sound/Tone.ogg");
    // The right magic but only two of the four size bytes, so the file is taken for a WAV and
    // fails in the decoder.
    WriteFile(root / "Sound/Broken.wav", {'R', 'I', 'F', 'F', 0, 0});
    Assets::SetRoot(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

}  // namespace

TEST_F(AudioRegistrationTest, ClipsLoadByResourcePathAsWavOrOggAndBrokenFilesAreNamed) {
  auto beep = Assets::Load<AudioClip>("Sound/Beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->assetPath(), "Sound/Beep");
  EXPECT_EQ(beep->frameCount(), 441);
  auto tone = Assets::Load<AudioClip>("Sound/Tone");
  ASSERT_TRUE(tone);
  EXPECT_EQ(tone->channels(), 2);
  EXPECT_EQ(Assets::Load<AudioClip>("Sound/Beep"), beep);  // cached

  log::Capture capture;
  EXPECT_FALSE(Assets::Load<AudioClip>("Sound/Broken"));
  EXPECT_TRUE(capture.ContainsSubstring("Sound/Broken.wav"));
  EXPECT_EQ(capture.Count(log::Level::Error), 1u);
}

TEST_F(AudioRegistrationTest, TemplatesSetTheSourcesClipLoopAndVolume) {
  Engine engine;
  ComponentRegistry registry;
  RegisterAudioComponents(registry);
  const TypeInfo* type = registry.FindComponent("AudioSource");
  ASSERT_NE(type, nullptr);
  GameObject& object = CreateGameObject("speaker");
  // The registry hands back the base type; the cast below proves that the name "AudioSource" is
  // tied to the right class.
  Component& component = type->create(object);
  auto* source = dynamic_cast<AudioSource*>(&component);
  ASSERT_NE(source, nullptr);

  TestReadContext ctx(registry);
  // The JSON holds just a resource path. The reader turns it into a loaded clip from the fixture's
  // folder, so Beep.wav has to be there.
  type->FindField("clip")->read(Json("Sound/Beep"), type->self(component), ctx);
  type->FindField("loop")->read(Json(true), type->self(component), ctx);
  type->FindField("volume")->read(Json(0.25), type->self(component), ctx);
  ASSERT_TRUE(source->clip());
  EXPECT_EQ(source->clip()->assetPath(), "Sound/Beep");
  EXPECT_TRUE(source->loop());
  EXPECT_FLOAT_EQ(source->volume(), 0.25f);
}
