#pragma once
// Registers a view class: its template component (with the view base's field) and its
// name for the view manager, so templates and scripts can open it by name.
#include "engine/scene/ComponentRegistry.h"
#include "game/ui/views/UIManager.h"

template <class T>
void AddView(engine::ComponentRegistry& registry, const char* name) {
  registry.Add<T>(name).Field("isMaxLayer", &T::isMaxLayer);
  UIManager::RegisterView<T>();
}
