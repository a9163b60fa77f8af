#pragma once
// Base of the plain managers: one instance per type, made on first access and kept
// for the whole run. Main thread only, so no lock. Making the instance enrols T's
// ResetForTests with the run-wide resets (engine/base/RunWide.h).
//
//   class SoundManager : public SingleBase<SoundManager> { ... };
//   SoundManager::getInstance().PlaySound(...);
#include <memory>

#include "engine/base/RunWide.h"

template <class T>
class SingleBase {
 public:
  static T& getInstance() {
    // Not make_unique: T may keep its constructor private and befriend SingleBase<T>.
    if (!instance) {
      engine::EnrolReset(&T::ResetForTests);
      instance.reset(new T());
    }
    return *instance;
  }

  // Drops the instance so the next access builds a fresh one (a fresh run: tests).
  static void ResetForTests() { instance.reset(); }

 protected:
  SingleBase() = default;
  ~SingleBase() = default;

 private:
  static inline std::unique_ptr<T> instance;
};
