#pragma once
// An event handler: a member function of a receiver, taking the event's payload.
// Two handlers are equal when they name the same receiver and the same member
// function, so a screen can remove exactly what it added:
//
//   EventManager::Add(EventNames::OnTriggerGold, GameEvent::Of(this, &BattleView::OnGold));
//   EventManager::Remove(EventNames::OnTriggerGold, GameEvent::Of(this, &BattleView::OnGold));
//
// A handler is a few words of plain data (no heap), so copying one never allocates.
#include <any>
#include <array>
#include <cstring>
#include <typeinfo>

class GameEvent {
 public:
  template <class T>
  using Method = void (T::*)(const std::any& data);

  template <class T>
  static GameEvent Of(T* receiver, Method<T> method) {
    static_assert(sizeof(Method<T>) <= sizeof(MethodBytes), "member function pointer larger than expected");
    GameEvent e;
    e.receiver_ = receiver;
    e.type_ = &typeid(T);
    std::memcpy(e.method_.data(), &method, sizeof(method));
    e.invoke_ = [](void* r, const MethodBytes& bytes, const std::any& data) {
      Method<T> m;
      std::memcpy(&m, bytes.data(), sizeof(m));
      (static_cast<T*>(r)->*m)(data);
    };
    return e;
  }

  void operator()(const std::any& data) const { invoke_(receiver_, method_, data); }

  bool operator==(const GameEvent& o) const {
    return receiver_ == o.receiver_ && *type_ == *o.type_ && method_ == o.method_;
  }

 private:
  // Room for a member function pointer of any class without virtual bases.
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

  GameEvent() = default;

  void* receiver_ = nullptr;
  const std::type_info* type_ = nullptr;
  MethodBytes method_{};
  void (*invoke_)(void*, const MethodBytes&, const std::any&) = nullptr;
};
