/*
 * Builds one item per row of the skin table, joining the row's fixed data with the unlocked and
 * equipped flags read from the settings store. Flag changes go through the two setters, which
 * update memory and store together, so the next start reads the same state. Purchases and
 * milestones both end in the item's own unlock step, which logs once, while equipping walks the
 * whole id map and then raises an event.
 */
#include "game/data/ActorDataModule.h"


#include "engine/base/Compat.h"
#include "engine/platform/Log.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/PlayerPrefsTools.h"
#include "game/data/GameToolLanguage.h"
#include "game/data/TextSplit.h"
#include "game/sdk/SDKManager.h"

namespace {

// Succeeds only when the number fills the whole text: "12x" stops before the x and is refused.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
  const auto [end, ec] = engine::compat::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

ActorDataItem::ActorDataItem(const Actor_Item& record) : dataTemp(record) {
  const std::string id = std::to_string(record.ID);
  isUnlock = PlayerPrefsTools::GetData(std::string(unlockKey) + id, false);
  isEquip = PlayerPrefsTools::GetData(std::string(equipKey) + id, false);
  // Tests the unlocked flag alone, so a later start does not put skin 1 back on a player who wears
  // another. The setter is used rather than Unlock, so this gift logs no event.
  if (record.ID == 1 && !isUnlock) {
    SetIsUnlock(true);
    SetIsEquip(true);
  }
  // The range is checked before the cast; a refused value leaves currencyType at its Gold default.
  if (record.CurrencyType < 0 || record.CurrencyType > static_cast<int32_t>(CurrencyType::Stars))
    engine::log::Warning("Actor_Item {}: CurrencyType {} is not 0 (gold), 1 (video), 2 (a level), 3 (an endless "
                         "best) or 4 (stars); sold for gold",
                         record.ID, record.CurrencyType);
  else
    currencyType = static_cast<CurrencyType>(record.CurrencyType);
  ReadAttributes();
  for (std::string_view icon : SplitNonEmpty(record.ImageName(), ',')) ListIcon.emplace_back(icon);
}

// "type,value;type,value": a type listed twice adds up. A part that is not a known
// type and a number is a data error: it is left out with a warning.
void ActorDataItem::ReadAttributes() {
  for (std::string_view part : SplitNonEmpty(dataTemp.Attribute(), ';')) {
    const std::vector<std::string_view> pieces = Split(part, ',');
    int type = 0;
    double value = 0;
    if (pieces.size() < 2 || !ParseWhole(pieces[0], type) || !ParseWhole(pieces[1], value) || type < 0 || type > 1) {
      engine::log::Warning("Actor_Item {}: attribute \"{}\" is not \"type,value\" with type 0 or 1; left out",
                           dataTemp.ID, part);
      continue;
    }
    // A new key starts at 0, so "1,0.5;1,0.25" gives Gold 0.75.
    DicAttribute[static_cast<AttributeType>(type)] += static_cast<float>(value);
  }
}

std::string ActorDataItem::Name() const { return GameToolLanguage::TextOr(kNameText + dataTemp.ID, dataTemp.Name()); }
std::string ActorDataItem::Des() const { return GameToolLanguage::TextOr(kDesText + dataTemp.ID, dataTemp.Des()); }

void ActorDataItem::SetIsUnlock(bool value) {
  isUnlock = value;
  PlayerPrefsTools::SetData(std::string(unlockKey) + std::to_string(dataTemp.ID), value);
}

void ActorDataItem::SetIsEquip(bool value) {
  isEquip = value;
  PlayerPrefsTools::SetData(std::string(equipKey) + std::to_string(dataTemp.ID), value);
}

void ActorDataItem::Unlock() {
  if (isUnlock) return;
  SetIsUnlock(true);
  SDKManager::LogEvent(PointName::skinunlock, std::to_string(dataTemp.ID));
}

// Items refer to their records instead of copying them, so the tables are held here for as long as
// the module lives.
ActorDataModule::ActorDataModule(std::shared_ptr<LocalModelManager> tables) : tables_(std::move(tables)) {
  for (const auto& record : tables_->GetActor_ItemModelInstance().GetAllElements()) {
    listData.push_back(std::make_unique<ActorDataItem>(record));
    dicData[record.ID] = listData.back().get();
  }
}

ActorDataItem* ActorDataModule::GetData(int id) const {
  auto it = dicData.find(id);
  return it == dicData.end() ? nullptr : it->second;
}

void ActorDataModule::Unlock(int id) {
  if (ActorDataItem* skin = GetData(id))
    skin->Unlock();
  else
    engine::log::Warning("Unlock: skin {} is not in the skin table", id);
}

void ActorDataModule::Equip(int id) {
  for (auto& [skinId, skin] : dicData) {
    if (skinId == id)
      skin->SetIsEquip(true);
    else if (skin->IsUnlock())
      skin->SetIsEquip(false);
  }
  // Raised after the loop, so a handler that reads the flags finds the new ones.
  EventManager::Call(EventNames::OnActorEquip, id);
}

void ActorDataModule::UnlockReached(const Milestones& reached) {
  for (const auto& skin : listData) {
    if (skin->IsUnlock()) continue;
    double figure = 0;
    // A cost that is not a plain number leaves the skin locked.
    if (!ParseWhole(skin->DataTemp().CurrencyCost(), figure)) continue;
    bool done = false;
    switch (skin->GetCurrencyType()) {
      // An empty isCleared counts as not cleared.
      case CurrencyType::Level: done = reached.isCleared && reached.isCleared(static_cast<int>(figure)); break;
      case CurrencyType::EndlessBest: done = reached.endlessBest >= figure; break;
      case CurrencyType::Stars: done = reached.stars >= figure; break;
      // Bought skins are never unlocked here, whatever their figure.
      case CurrencyType::Gold:
      case CurrencyType::Video: break;
    }
    if (done) skin->Unlock();
  }
}
