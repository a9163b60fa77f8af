/*
 * Keeps a gold label current by listening for item changes only between enable and disable; the
 * redraw on enable catches up with gold that changed while the object was off.
 */
#include "game/ui/screens/GoldText.h"

#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameEvent.h"
#include "game/core/GameTool.h"
#include "game/ui/screens/ScreenHost.h"

void GoldText::OnEnable() {
  if (!label) label = gameObject().GetComponent<engine::Label>();
  EventManager::Add(EventNames::ITEM_NUM_CHANGE, GameEvent::Of(this, &GoldText::ITEM_NUM_CHANGE));
  Refresh();
}

void GoldText::OnDisable() {
  EventManager::Remove(EventNames::ITEM_NUM_CHANGE, GameEvent::Of(this, &GoldText::ITEM_NUM_CHANGE));
}

// Changes to items other than gold cause no redraw.
void GoldText::ITEM_NUM_CHANGE(const std::any& value) {
  if (ScreenHost::Current().IsGoldItem(value)) Refresh();
}

void GoldText::Refresh() {
  if (label) label->SetText(GameTool::GoldToString(ScreenHost::Current().Gold()));
}
