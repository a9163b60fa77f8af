#pragma once
// The audio module's start-up registrations: clip loaders for the asset loader
// (".wav", then ".ogg", so "Sound/Launch" finds Sound/Launch.wav or Sound/Launch.ogg)
// and AudioSource for templates (fields "clip", "loop", "volume").
namespace engine {

class ComponentRegistry;

void RegisterAudioAssetLoaders();
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
