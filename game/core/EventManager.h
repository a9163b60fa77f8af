#pragma once
// The string-keyed event bus. Handlers run at once, in subscription order, on the
// caller's stack; a key exists only while something is subscribed to it.
#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/EventNames.h"
#include "game/core/GameEvent.h"

class EventManager {
 public:
  // Appends the handler; the same handler added twice runs twice.
  static void Add(std::string_view key, const GameEvent& handler);
  // Removes the last entry equal to the handler; silent when there is none.
  static void Remove(std::string_view key, const GameEvent& handler);
  // Runs the key's handlers as they stood when the call began, so handlers may
  // subscribe and unsubscribe freely. A throwing handler ends the call and the
  // exception reaches the caller; it stays subscribed.
  static void Call(std::string_view key, const std::any& data = {});

  static bool HasKey(std::string_view key);
  // Tests only: forgets every subscription.
  static void ResetForTests();

 private:
  // Never destroyed: managers live to the program's end and unsubscribe in their
  // destructors, which run after this file's static storage would be gone.
  static std::map<std::string, std::vector<GameEvent>, std::less<>>& mEventDic;
};
