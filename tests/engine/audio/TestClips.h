#pragma once
// A clip of `seconds` of a quiet constant sample, named `path`.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::test {

inline std::shared_ptr<AudioClip> Clip(const char* path, double seconds, int rate = 44100) {
  auto clip = std::make_shared<AudioClip>(std::vector<int16_t>(static_cast<size_t>(seconds * rate), 100), 1, rate);
  clip->SetAssetPath(path);
  return clip;
}

}  // namespace engine::test
