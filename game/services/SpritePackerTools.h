#pragma once
// Named sprites and materials kept on one object (filled in the scene or by SetAsset)
// and returned by name. Duplicate and missing names are logged; nothing fails.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/core/MonoBase.h"
#include "game/core/TypeName.h"

struct SpriteAsset {
  std::string name;
  std::shared_ptr<engine::Sprite> asset;
};

struct MaterialAsset {
  std::string name;
  std::shared_ptr<engine::Material> asset;
};

class SpritePackerTools : public MonoBase {
 public:
  std::vector<SpriteAsset> ListSprite;
  std::vector<MaterialAsset> ListMaterial;

  // Adds a sprite under its own name (the last part of its resource path).
  void SetAsset(std::shared_ptr<engine::Sprite> sprite);
  // Engine materials carry no name, so one is given.
  void SetAsset(std::string name, std::shared_ptr<engine::Material> material);

  // The sprite or material of that name, or nullptr (logged).
  template <class T>
  std::shared_ptr<T> GetAssets(std::string_view name) const {
    if constexpr (std::is_same_v<T, engine::Sprite>) return Find(ListSprite, name, "图片资源：");
    else if constexpr (std::is_same_v<T, engine::Material>) return Find(ListMaterial, name, "材质资源：");
    else {
      engine::log::Error("资源类型：" + ShortTypeName(TypeName<T>()) + "不存在!");
      return nullptr;
    }
  }

  // "engine::Sprite" -> "Sprite".
  static std::string ShortTypeName(std::string_view fullName);

 private:
  // The return type is spelled out because GetAssets above uses it before this body.
  template <class Entry>
  static decltype(Entry::asset) Find(const std::vector<Entry>& list, std::string_view name, std::string_view kind) {
    for (const Entry& e : list)
      if (e.name == name) return e.asset;
    engine::log::Error(std::string(kind) + std::string(name) + "不存在!");
    return nullptr;
  }
};
