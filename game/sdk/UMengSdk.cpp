/*
 * Passes analytics points to the platform host through one shared component, reached by a link
 * that empties when its object is destroyed.
 */
#include "game/sdk/UMengSdk.h"

#include <exception>

#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"

UMengSdk& UMengSdk::GetInstance() {
  if (UMengSdk* alive = instance.Get()) return *alive;
  engine::GameObject& object = engine::CreateGameObject("UMengSdk");
  UMengSdk& created = object.AddComponent<UMengSdk>();
  // Without this, a scene change would destroy the object and the next call would rebuild it.
  engine::DontDestroyOnLoad(object);
  instance = &created;
  return created;
}

void UMengSdk::UMLogEvent(const std::string& key, const std::string& value) {
  try {
    if (value.empty())
      engine::Host().LogEvent(key);
    else
      engine::Host().LogEvent(key, value);
  } catch (const std::exception& e) {
    engine::log::Error("[UMengSdk] UMLogEvent failed: {}", e.what());
  }
}
