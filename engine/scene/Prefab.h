#pragma once
// A template (or scene) file, parsed once when it is loaded: instantiating it many
// times never reads the file again. Loaded by Assets from ".json" files.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/scene/JsonFwd.h"

namespace engine {

class Prefab final : public Asset {
 public:
  Prefab(Json json, std::string file);
  ~Prefab() override;

  // Parses template text; `file` names it in messages ("Prefab/Game/Cannon.json").
  // Throws AssetError "line L, column C: ..." on a syntax error.
  static std::shared_ptr<Prefab> Parse(std::string_view text, std::string file);

  const Json& json() const { return *json_; }
  const std::string& file() const { return file_; }
  // A scene file: {"objects": [roots...]} rather than one object.
  bool isScene() const;

 private:
  std::unique_ptr<const Json> json_;  // never null; held by pointer to keep this header light
  std::string file_;
};

// Lets the asset loader open ".json" files as templates and scenes (idempotent).
void RegisterSceneAssetLoaders();

}  // namespace engine
