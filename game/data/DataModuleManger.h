#pragma once
// The registry of data modules. RegisterDataModule builds the five modules once at
// start-up, in order (language, level, colour group, skin, endless); the rest of the
// game finds them by class name or through the typed accessors.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/SingleBase.h"
#include "game/data/DataModuleBase.h"
#include "game/tables/LocalModelManager.h"

class LevelDataModule;
class ColorGroupDataModule;
class ActorDataModule;
class EndlessLevelDataModule;

class DataModuleManger : public SingleBase<DataModuleManger> {
 public:
  // The tables every module reads; a fresh manager per RegisterDataModule. Modules keep
  // the manager they were built from, so their records outlive a later registration.
  static inline std::shared_ptr<LocalModelManager> localModelManager;

  void RegisterDataModule();
  // Stores a module under its name, replacing (and unregistering) any module there.
  void Register(std::shared_ptr<DataModuleBase> dataModule);
  // Removes the module registered under `dm`'s name, if any.
  void Unregister(const DataModuleBase& dm);
  void ClearAll();

  // The module registered under T's name when it is a T, else nullptr.
  template <class T>
  static std::shared_ptr<T> GetDataModule() {
    auto& dic = getInstance().dmDic;
    auto it = dic.find(T::ModuleName);
    return it == dic.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
  }

  // The first module found and kept for good (even if it is later unregistered or
  // replaced); nullptr until one is registered.
  static LevelDataModule* GetLevelDataModule();
  static ColorGroupDataModule* GetColorGroupDataModule();
  static ActorDataModule* GetActorDataModule();
  static EndlessLevelDataModule* GetEndlessLevelDataModule();

  // Tests only: an empty registry, no remembered modules, no tables.
  static void ResetForTests();

 private:
  friend class SingleBase<DataModuleManger>;
  DataModuleManger() = default;

  std::map<std::string, std::shared_ptr<DataModuleBase>, std::less<>> dmDic;

  static inline std::shared_ptr<LevelDataModule> levelDataModule;
  static inline std::shared_ptr<ColorGroupDataModule> colorGroupDataModule;
  static inline std::shared_ptr<ActorDataModule> actorDataModule;
  static inline std::shared_ptr<EndlessLevelDataModule> endlessLevelDataModule;
};

// Run-wide: back to what a fresh process has with every other reset (engine/base/RunWide.h).
inline const bool kDataModuleMangerStaticsReset = engine::EnrolReset(&DataModuleManger::ResetForTests);
