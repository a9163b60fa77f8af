#pragma once
// The analytics adapter: hands each point to the host's analytics sink, in its
// one-argument form when the value is empty. Lives on its own scene object that
// survives scene loads.
#include <string>

#include "engine/base/Object.h"
#include "game/core/MonoBase.h"

class UMengSdk : public MonoBase {
 public:
  // The adapter, created on first use (or again after its object was destroyed).
  static UMengSdk& GetInstance();

  // Never throws: a failed host call is logged as an error.
  void UMLogEvent(const std::string& key, const std::string& value);

 private:
  static inline engine::Ref<UMengSdk> instance;
};
