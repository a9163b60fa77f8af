#pragma once
// Base of every data module: a game-side view of one or two tables, registered by
// its class name.
#include <string>

class DataModuleBase {
 public:
  virtual ~DataModuleBase() = default;
  // The module's class name, its key in the registry.
  virtual std::string GetName() const = 0;
  // Called after the module is stored in the registry.
  virtual void OnRegister() {}
  // Called when the module leaves the registry or is replaced.
  virtual void OnUnregister() {}
};
