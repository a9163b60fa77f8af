#include "engine/scene/Prefab.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/assets/Assets.h"

namespace engine {

Prefab::Prefab(Json json, std::string file)
    : json_(std::make_unique<const Json>(std::move(json))), file_(std::move(file)) {}

Prefab::~Prefab() = default;

bool Prefab::isScene() const { return json_->is_object() && json_->contains("objects"); }

std::shared_ptr<Prefab> Prefab::Parse(std::string_view text, std::string file) {
  try {
    // Comments are allowed: a generated template names its generator on its first line.
    return std::make_shared<Prefab>(Json::parse(text.begin(), text.end(), nullptr, true, true), std::move(file));
  } catch (const Json::parse_error& e) {
    // The byte offset is the count of bytes read, so the fault is just before it.
    size_t line = 1, column = 1;
    const size_t end = e.byte == 0 ? 0 : std::min<size_t>(e.byte - 1, text.size());
    for (size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 1,
    // column 2: syntax error ..."; keep what follows the position.
    std::string what = e.what();
    if (auto colon = what.find(": ", what.find("column")); colon != std::string::npos) what = what.substr(colon + 2);
    throw AssetError(fmt::format("line {}, column {}: {}", line, column, what));
  } catch (const Json::out_of_range& e) {
    // A number too large for a double: nlohmann gives no position, the text quotes it.
    const std::string what = e.what();
    throw AssetError(what.substr(what.find("] ") + 2));
  }
}

void RegisterSceneAssetLoaders() {
  Assets::RegisterLoader(".json", [](const std::filesystem::path& file, const std::string& path) -> std::shared_ptr<Asset> {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError("cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AssetError("cannot be read");
    return Prefab::Parse(text.str(), path + ".json");
  });
}

}  // namespace engine
