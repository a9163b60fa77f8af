/*
 * Builds views from their templates and stacks them by canvas sorting order. Build enters a
 * finished view in dicView, for lookup by type name, and in listView, which GetMaxOrder scans for
 * the top of the stack. OpenView sets the order before it shows the view, and CloseView stores the
 * callback before it starts the close, because the view runs that callback on completion.
 */
#include "game/ui/views/UIManager.h"

#include <exception>

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"

namespace {
const std::string kMissingTemplate = "找不到资源文件错误！！！资源名：";
}

std::pair<int, UIBase*> UIManager::GetMaxOrder() const {
  int max = baseOrder;
  UIBase* topView = nullptr;
  for (const auto& ref : listView) {
    UIBase* view = ref.Get();
    if (!view || !view->Canvas() || !view->gameObject().activeSelf()) continue;
    // Strictly greater, so on a tie the view loaded first counts as the top, and one at baseOrder
    // or below is not reported.
    if (view->Canvas()->sortingOrder() > max) {
      max = view->Canvas()->sortingOrder();
      topView = view;
    }
  }
  return {max, topView};
}

void UIManager::OpenView(UIBase& view, const ViewValues& values) {
  if (engine::Canvas* canvas = view.Canvas()) {
    if (view.isMaxLayer) {
      canvas->SetSortingOrder(kMaxLayerOrder);
    } else {
      const auto [max, topView] = GetMaxOrder();
      // A view already on top keeps its order, so reopening it does not climb; with the top at
      // 100, another view gets 150.
      canvas->SetSortingOrder(topView == &view ? max : max + kOrderStep);
    }
  }
  view.Show(true, 0, values);
}

void UIManager::CloseView(UIBase& view, std::function<void()> callback, float time) {
  view.CloseCallBack = std::move(callback);
  view.Show(false, time, {});
}

UIBase* UIManager::OpenByName(std::string_view name) {
  const auto it = openers.find(name);
  return it == openers.end() ? nullptr : it->second();
}

UIBase* UIManager::Build(const std::string& name, const std::shared_ptr<engine::Prefab>& prefab,
                         engine::Transform* parent, UIBase* (*find)(engine::GameObject&)) {
  const std::string error = kMissingTemplate + name;
  if (!prefab) throw ViewLoadError(error);
  if (!parent) parent = uiRoot.Get();
  engine::GameObject* object = nullptr;
  try {
    object = &engine::Instantiate(*prefab, parent, false);
  } catch (const std::exception& ex) {
    engine::log::Error("{} ({})", error, ex.what());
    throw ViewLoadError(error);
  }
  UIBase* view = find(*object);
  if (!view) {
    // The new object already hangs under parent, so it must go before the throw.
    engine::Engine::Current().DestroyImmediate(*object);
    throw ViewLoadError(error);
  }
  if (view->Canvas()) view->Canvas()->SetWorldCamera(uiCamera.Get());
  object->transform().SetLocalScale(engine::Vec3::One());
  object->transform().SetLocalPosition(engine::Vec3{});
  dicView[name] = engine::Ref<UIBase>(view);
  listView.emplace_back(view);
  return view;
}
