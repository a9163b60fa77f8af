/*
 * Adds up frame time while shown and deactivates the object at the limit.
 */
#include "game/ui/widgets/AutoDisable.h"

#include "engine/time/Time.h"

void AutoDisable::Update() {
  if (!isActive) return;
  if (duration >= time) gameObject().SetActive(false);
  else duration += engine::Time::deltaTime();
}
