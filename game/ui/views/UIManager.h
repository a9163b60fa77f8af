#pragma once
// Creates, caches, stacks and closes the top-level views. One view per class, made from
// the template named after the class ("Prefab/UI/View/" + type name) on first use and
// kept. Each opened view is drawn 50 above the highest active one.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/base/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "game/core/SingleBase.h"
#include "game/core/TypeName.h"
#include "game/services/ResourcesManager.h"
#include "game/ui/views/UIBase.h"

// A view template that cannot be fetched or built, or has no view of its class.
class ViewLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class UIManager : public SingleBase<UIManager> {
 public:
  static constexpr int kOrderStep = 50;
  static constexpr int kMaxLayerOrder = 9999;

  std::map<std::string, engine::Ref<UIBase>, std::less<>> dicView;
  std::vector<engine::Ref<UIBase>> listView;  // load order
  engine::Ref<engine::Transform> uiRoot;
  engine::Ref<engine::Camera> uiCamera;
  int baseOrder = 0;

  void SetUIRoot(engine::Transform* root) { uiRoot = root; }
  void SetUICamera(engine::Camera* camera) { uiCamera = camera; }
  engine::Transform* UIRoot() const { return uiRoot.Get(); }
  engine::Camera* UiCamera() const { return uiCamera.Get(); }

  template <class T>
  T* Open(const ViewValues& values = {}) {
    T* view = GetView<T>();
    if (!view) view = LoadView<T>(nullptr);
    OpenView(*view, values);
    return view;
  }
  // Does nothing (and drops the callback) when the view was never loaded.
  template <class T>
  void Close(std::function<void()> callback = {}, float time = 0) {
    if (T* view = GetView<T>()) CloseView(*view, std::move(callback), time);
  }
  template <class T>
  T* GetView() const {
    const auto it = dicView.find(TypeName<T>());
    return it == dicView.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
  }
  // Builds the view under parent (uiRoot when null) without opening it. Throws
  // ViewLoadError ("找不到资源文件错误！！！资源名：" + type name); nothing is registered then.
  template <class T>
  T* LoadView(engine::Transform* parent = nullptr) {
    const std::string& name = TypeName<T>();
    UIBase* view = Build(name, LoadTemplate<T>(), parent, [](engine::GameObject& g) -> UIBase* {
      return g.GetComponent<T>();
    });
    return static_cast<T*>(view);
  }
  // The highest drawing order among the active views with a canvas (at least
  // baseOrder) and the first view that has it, or null.
  std::pair<int, UIBase*> GetMaxOrder() const;

  // Views a script or tool may open by type name (kept across instances).
  template <class T>
  static void RegisterView() {
    openers[TypeName<T>()] = [] { return static_cast<UIBase*>(getInstance().template Open<T>()); };
  }
  // Opens a registered view by type name; null when none has that name.
  UIBase* OpenByName(std::string_view name);

  void OpenView(UIBase& view, const ViewValues& values);
  void CloseView(UIBase& view, std::function<void()> callback, float time);

 private:
  friend class SingleBase<UIManager>;
  UIManager() = default;

  template <class T>
  static std::shared_ptr<engine::Prefab> LoadTemplate();
  UIBase* Build(const std::string& name, const std::shared_ptr<engine::Prefab>& prefab, engine::Transform* parent,
                UIBase* (*find)(engine::GameObject&));

  static inline std::map<std::string, std::function<UIBase*()>, std::less<>> openers;
};

template <class T>
std::shared_ptr<engine::Prefab> UIManager::LoadTemplate() {
  return ResourcesManager::GetView<T>(true);
}
