#pragma once
// Base of the plain managers: one instance per type, made on first access and kept
// for the whole run. Main thread only, so no lock.
//
//   class SoundManager : public SingleBase<SoundManager> { ... };
//   SoundManager::getInstance().PlaySound(...);
#include <memory>

template <class T>
class SingleBase {
 public:
  static T& getInstance() {
    // Not make_unique: T may keep its constructor private and befriend SingleBase<T>.
    if (!instance) instance.reset(new T());
    return *instance;
  }

  // Tests only: drops the instance so the next access builds a fresh one.
  static void ResetForTests() { instance.reset(); }

 protected:
  SingleBase() = default;
  ~SingleBase() = default;

 private:
  static inline std::unique_ptr<T> instance;
};
