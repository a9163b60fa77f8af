#pragma once
// A template (or scene) file, parsed once when it is loaded: instantiating it many
// times never reads the file again. Loaded by Assets from ".json" files.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/scene/JsonFwd.h"

namespace engine {

// Bounds on what a template or scene file may be, far past the shipped ones (the largest
// is 140 KB, 28 levels of JSON, 13 of objects): a file beyond them is refused with an
// error naming it, before anything is built from it.
constexpr size_t kMaxTemplateBytes = 1 << 20;
constexpr int kMaxTemplateJsonDepth = 256;  // arrays and objects within one another
constexpr int kMaxTemplateDepth = 64;       // objects within "children"
constexpr int kMaxTemplateNesting = 32;     // templates within templates ("prefab")

class Prefab final : public Asset {
 public:
  Prefab(Json json, std::string file);
  ~Prefab() override;

  // Parses template text; `file` names it in messages ("Prefab/Game/Cannon.json").
  // Throws AssetError "line L, column C: ..." on a syntax error or JSON nested deeper
  // than kMaxTemplateJsonDepth, and on text longer than kMaxTemplateBytes.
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
