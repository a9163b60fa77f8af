#pragma once
// What the fuzz targets share: the build's assets and the desktop's codecs, every
// component registered, one engine that lives for the whole run, and the game booted
// on the shipped tables and main scene for targets that need it. Each is set up once,
// on first use.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class Prefab;
}

namespace fuzz {

// The engine, with assets, codecs, components, input and physics in place.
engine::Engine& Engine();
// Engine() plus the tables read and the main scene loaded, as the game has them when
// a run starts.
engine::Engine& Game();

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input as a template file named `file`; nullptr when it is not JSON.
std::shared_ptr<engine::Prefab> ParseTemplate(const uint8_t* data, size_t size, std::string file);

}  // namespace fuzz
