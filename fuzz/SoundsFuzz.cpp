// Feeds each input as a sound file (WAV or Ogg Vorbis, told apart by content): it
// decodes into a clip or fails with the loader's error, never asking for more memory
// than the longest clip allows.
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Engine();
  engine::log::Capture quiet;
  try {
    engine::AudioClip::Decode({data, size}, "Sound/Fuzz");
  } catch (const engine::AssetError&) {
  }
  return 0;
}
