/*
 * Fills the two name lists that lookups search. Both SetAsset overloads go through one Add, which
 * refuses a name already in the list, so the entry stored first stays.
 */
#include "game/services/SpritePackerTools.h"

#include <algorithm>

namespace {

template <class Entry, class A>
void Add(std::vector<Entry>& list, std::string name, std::shared_ptr<A> asset) {
  if (std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.name == name; })) {
    engine::log::Error("资源：" + name + "已存在");
    return;
  }
  list.push_back({std::move(name), std::move(asset)});
}

}  // namespace

void SpritePackerTools::SetAsset(std::shared_ptr<engine::Sprite> sprite) {
  if (!sprite) {
    engine::log::Warning("SpritePackerTools on '{}': no sprite to add", gameObject().name());
    return;
  }
  const std::string& path = sprite->assetPath();
  // With no slash in the path, rfind gives npos and adding 1 wraps to 0, so the whole path becomes
  // the name.
  Add(ListSprite, path.substr(path.rfind('/') + 1), std::move(sprite));
}

void SpritePackerTools::SetAsset(std::string name, std::shared_ptr<engine::Material> material) {
  Add(ListMaterial, std::move(name), std::move(material));
}

std::string SpritePackerTools::ShortTypeName(std::string_view fullName) {
  // Qualifiers end at the last "::" before any template arguments.
  const std::string_view head = fullName.substr(0, fullName.find('<'));
  // For "a::Box<b::C>" only "a::Box" is searched, which gives "Box<b::C>".
  const size_t colon = head.rfind("::");
  return std::string(colon == std::string_view::npos ? fullName : fullName.substr(colon + 2));
}
