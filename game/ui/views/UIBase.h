#pragma once
// The base of every view: a behaviour on the root object of a view template. Views are
// made once and kept; closing only hides them. Creation records the name and canvas and
// runs InitView (child map, widgets, buttons); enabling runs OnActive, disabling
// OnDisActive, so child views inside another view follow their parent.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Canvas.h"
#include "game/core/MonoBase.h"
#include "game/ui/views/ViewValues.h"

class UIBase : public MonoBase {
 public:
  // Set in the template: always drawn at order 9999.
  bool isMaxLayer = false;
  // Every object of the view's tree by name, filled once at creation.
  std::map<std::string, engine::Ref<engine::Transform>, std::less<>> objDic;
  // Run once when the next close completes, then cleared.
  std::function<void()> CloseCallBack;

  const std::string& ViewName() const { return viewName; }
  engine::Canvas* Canvas() const { return canvas.Get(); }

  void Awake() override;
  void OnEnable() override { OnActive(); }
  void OnDisable() override { OnDisActive(); }

  virtual void InitView();
  virtual void OnActive() {}
  virtual void OnDisActive() {}
  virtual void Open(const ViewValues& values) {}
  // Hides the view `time` seconds (scaled) from now; subclasses that animate their exit
  // start the animation and call this with their own delay.
  virtual void Close(float time);

  void Show(bool isShow, float time, const ViewValues& values);
  // Adds t and its subtree (inactive objects too) to objDic, depth-first, parent before
  // children; a later object of the same name replaces an earlier one.
  void CheckObjDic(engine::Transform& t);
  // Component T (or the transform / object itself) of the object `name`, or nullptr.
  template <class T>
  T* GetChildElement(std::string_view name) const;
  // Waits `time` seconds of game time (0 still resumes on a later frame), then hides.
  static engine::Task YildClose(engine::Ref<UIBase> view, float time);
  void OnCloseComplete();
  // A close started but not yet complete.
  bool isClosing() const;

 protected:
  // Shown again while a close was pending: undo whatever the exit started.
  virtual void OnCloseCancelled() {}

 private:
  std::string viewName;
  engine::Ref<engine::Canvas> canvas;
  engine::TaskHandle closeTask;
};

template <class T>
T* UIBase::GetChildElement(std::string_view name) const {
  const auto it = objDic.find(name);
  if (it == objDic.end() || !it->second) return nullptr;
  engine::Transform& t = *it->second;
  if constexpr (std::is_same_v<T, engine::Transform>) return &t;
  else if constexpr (std::is_same_v<T, engine::GameObject>) return &t.gameObject();
  else return t.gameObject().template GetComponent<T>();
}
