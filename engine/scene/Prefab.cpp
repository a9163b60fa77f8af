#include "engine/scene/Prefab.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/platform/RegularFile.h"

namespace engine {

Prefab::Prefab(Json json, std::string file)
    : json_(std::make_unique<const Json>(std::move(json))), file_(std::move(file)) {}

Prefab::~Prefab() = default;

bool Prefab::isScene() const { return json_->is_object() && json_->contains("objects"); }

namespace {

std::string Position(std::string_view text, size_t at) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("line {}, column {}", line, column);
}

// Every walk of the parsed tree (copies, messages, the build) may recurse once a level,
// so the nesting is bounded before parsing: brackets are counted outside strings and
// comments, in one pass.
void CheckNesting(std::string_view text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = std::min(text.find('\n', i), text.size());
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i = std::min(text.find("*/", i + 2), text.size()) + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxTemplateJsonDepth)
        throw AssetError(fmt::format("{}: nested deeper than {} levels", Position(text, i), kMaxTemplateJsonDepth));
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}

}  // namespace

std::shared_ptr<Prefab> Prefab::Parse(std::string_view text, std::string file) {
  if (text.size() > kMaxTemplateBytes)
    throw AssetError(fmt::format("holds {} bytes, more than the {} a template or scene may", text.size(),
                                 kMaxTemplateBytes));
  CheckNesting(text);
  try {
    // Comments are allowed: a generated template names its generator on its first line.
    return std::make_shared<Prefab>(Json::parse(text.begin(), text.end(), nullptr, true, true), std::move(file));
  } catch (const Json::parse_error& e) {
    // The byte offset is the count of bytes read, so the fault is just before it.
    const size_t at = e.byte == 0 ? 0 : std::min<size_t>(e.byte - 1, text.size());
    // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 1,
    // column 2: syntax error ..."; keep what follows the position.
    std::string what = e.what();
    if (auto colon = what.find(": ", what.find("column")); colon != std::string::npos) what = what.substr(colon + 2);
    throw AssetError(fmt::format("{}: {}", Position(text, at), what));
  } catch (const Json::out_of_range& e) {
    // A number too large for a double: nlohmann gives no position, the text quotes it.
    const std::string what = e.what();
    throw AssetError(what.substr(what.find("] ") + 2));
  }
}

void RegisterSceneAssetLoaders() {
  Assets::RegisterLoader(".json", [](const std::filesystem::path& file, const std::string& path) -> std::shared_ptr<Asset> {
    std::string text, error;
    if (!ReadRegularFile(file, text, error, kMaxTemplateBytes)) throw AssetError(error);
    return Prefab::Parse(text, path + ".json");
  });
}

}  // namespace engine
