#include "game/ui/views/UIBase.h"

#include "engine/scene/Engine.h"

void UIBase::Awake() {
  viewName = gameObject().name();
  canvas = gameObject().GetComponent<engine::Canvas>();
  InitView();
}

void UIBase::InitView() { CheckObjDic(transform()); }

void UIBase::Close(float time) {
  if (closeTask) engine::Tasks().Stop(closeTask);
  closeTask = engine::Tasks().Start(YildClose(engine::Ref<UIBase>(this), time));
}

void UIBase::Show(bool isShow, float time, const ViewValues& values) {
  if (!isShow) {
    Close(time);
    return;
  }
  // Opening again while a close is pending keeps the view up: the pending close (and
  // the callback it would have run) belongs to a closing that no longer happens.
  if (isClosing()) {
    engine::Tasks().Stop(closeTask);
    closeTask = {};
    CloseCallBack = nullptr;
    OnCloseCancelled();
  }
  gameObject().SetActive(true);
  Open(values);
}

void UIBase::CheckObjDic(engine::Transform& t) {
  objDic[t.gameObject().name()] = engine::Ref<engine::Transform>(&t);
  for (int i = 0; i < t.childCount(); ++i) CheckObjDic(*t.GetChild(i));
}

engine::Task UIBase::YildClose(engine::Ref<UIBase> view, float time) {
  co_await engine::WaitForSeconds{time};
  if (view) view->OnCloseComplete();
}

void UIBase::OnCloseComplete() {
  closeTask = {};
  gameObject().SetActive(false);
  if (CloseCallBack) {
    auto callback = std::move(CloseCallBack);
    CloseCallBack = nullptr;
    callback();
  }
}

bool UIBase::isClosing() const { return closeTask && engine::Tasks().IsRunning(closeTask); }
