/*
 * Builds the modules over one shared set of tables and keeps them in a map keyed by the name each
 * reports. The typed accessors look a module up there once and then answer from their own static
 * pointers. Registration therefore has to come before the first useful lookup, though an early
 * call does no lasting harm.
 */
#include "game/data/DataModuleManger.h"

#include "game/data/ActorDataModule.h"
#include "game/data/ColorGroupDataModule.h"
#include "game/data/EndlessLevelDataModule.h"
#include "game/data/LanguageDataModule.h"
#include "game/data/LevelDataModule.h"

namespace {

template <class T>
T* Remembered(std::shared_ptr<T>& memory) {
  // An empty result is not kept, so a call made before registration tries again next time. Once
  // found, the shared pointer keeps the module alive even after the registry drops it.
  if (!memory) memory = DataModuleManger::GetDataModule<T>();
  return memory.get();
}

}  // namespace

void DataModuleManger::RegisterDataModule() {
  // Must come first: every constructor below reads its rows from this manager.
  localModelManager = std::make_shared<LocalModelManager>();
  Register(std::make_shared<LanguageDataModule>(localModelManager));
  Register(std::make_shared<LevelDataModule>(localModelManager));
  Register(std::make_shared<ColorGroupDataModule>(localModelManager));
  Register(std::make_shared<ActorDataModule>(localModelManager));
  Register(std::make_shared<EndlessLevelDataModule>(localModelManager));
}

void DataModuleManger::Register(std::shared_ptr<DataModuleBase> dataModule) {
  const std::string name = dataModule->GetName();
  if (auto it = dmDic.find(name); it != dmDic.end() && it->second) it->second->OnUnregister();
  // The argument has been moved from by now, so OnRegister is reached through the map's copy.
  DataModuleBase& stored = *(dmDic[name] = std::move(dataModule));
  stored.OnRegister();
}

void DataModuleManger::Unregister(const DataModuleBase& dm) {
  auto it = dmDic.find(dm.GetName());
  if (it == dmDic.end()) return;
  if (it->second) it->second->OnUnregister();
  dmDic.erase(it);
}

void DataModuleManger::ClearAll() {
  for (auto& [name, dm] : dmDic)
    if (dm) dm->OnUnregister();
  dmDic.clear();
}

LevelDataModule* DataModuleManger::GetLevelDataModule() { return Remembered(levelDataModule); }
ColorGroupDataModule* DataModuleManger::GetColorGroupDataModule() { return Remembered(colorGroupDataModule); }
ActorDataModule* DataModuleManger::GetActorDataModule() { return Remembered(actorDataModule); }
EndlessLevelDataModule* DataModuleManger::GetEndlessLevelDataModule() { return Remembered(endlessLevelDataModule); }

void DataModuleManger::ResetForTests() {
  // The remembered modules are statics outside the instance, so each needs its own reset below.
  SingleBase<DataModuleManger>::ResetForTests();
  localModelManager.reset();
  levelDataModule.reset();
  colorGroupDataModule.reset();
  actorDataModule.reset();
  endlessLevelDataModule.reset();
}
