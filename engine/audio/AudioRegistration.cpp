/*
 * Connects audio to the asset loader and to scene templates. Both sound extensions share one
 * parsing function, and template fields go through AudioSource's own setters, so a volume from a
 * template is clamped and a new clip stops the old one just as when set from code.
 */
#include "engine/audio/AudioRegistration.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterAudioAssetLoaders() {
  const Assets::Loader load = [](const std::filesystem::path& file, const std::string&) -> std::shared_ptr<Asset> {
    // ParseFile throws on a bad file, so the reason reaches the caller.
    return AudioClip::ParseFile(file);
  };
  Assets::RegisterLoader(".wav", load);
  Assets::RegisterLoader(".ogg", load);
}

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Add<AudioSource>("AudioSource")
      .Property<std::shared_ptr<AudioClip>>(
          "clip", [](const AudioSource& s) { return s.clip(); },
          [](AudioSource& s, std::shared_ptr<AudioClip> c) { s.SetClip(std::move(c)); })
      .Property<bool>(
          "loop", [](const AudioSource& s) { return s.loop(); }, [](AudioSource& s, bool v) { s.SetLoop(v); })
      .Property<float>(
          "volume", [](const AudioSource& s) { return s.volume(); }, [](AudioSource& s, float v) { s.SetVolume(v); });
}

}  // namespace engine
