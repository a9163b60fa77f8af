/*
 * Creates the UI root once: a later call returns the object UIManager already holds, and an event
 * system is added only when none is current.
 */
#include "game/ui/views/UiRoot.h"

#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/views/UIManager.h"

engine::GameObject& InstallUiRoot() {
  UIManager& ui = UIManager::getInstance();
  if (engine::Transform* existing = ui.UIRoot()) return existing->gameObject();
  engine::GameObject& root = engine::CreateGameObject("UIRoot");
  engine::DontDestroyOnLoad(root);
  if (!engine::EventSystem::current()) root.AddComponent<engine::EventSystem>();
  ui.SetUIRoot(&root.transform());
  return root;
}
