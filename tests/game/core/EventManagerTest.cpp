/*
 * Pins down how events reach their handlers: in the order they were added, once for each time they
 * were added, and from the list as it stood when the call began. Small listeners write their tag
 * to a shared log, so one comparison shows both who ran and in what order. Some of them add,
 * remove, throw or call another event from inside a call. The last test looks at the payload
 * instead and reads back its type and value.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/EventManager.h"

namespace {

// A type of its own, so the payload test can tell an enum that arrives as itself from one turned
// into a plain int.
enum class Fruit : int { Apple = 1, Pear = 2 };

// The handlers write here through a plain pointer, so it must point at the running test's log
// before an event is called.
std::vector<std::string>* g_log = nullptr;

struct Listener {
  std::string tag;
  explicit Listener(std::string t) : tag(std::move(t)) {}
  void OnEvent(const std::any&) { g_log->push_back(tag); }
  void OnOther(const std::any&) { g_log->push_back(tag + ".other"); }
  void OnThrow(const std::any&) {
    g_log->push_back(tag + ".throw");
    // The tag is logged before the throw, so the log shows that the handler did run.
    throw std::runtime_error("handler failed");
  }
  // Subscription changes from inside a call.
  void OnAddLate(const std::any&) {
    g_log->push_back(tag + ".add");
    // Each run adds one more entry, so the list under K grows with every call.
    EventManager::Add("K", GameEvent::Of(this, &Listener::OnEvent));
  }
  // Must be set before OnRemoveVictim runs, as it decides whose entry is taken out.
  Listener* victim = nullptr;
  void OnRemoveVictim(const std::any&) {
    g_log->push_back(tag + ".remove");
    EventManager::Remove("K", GameEvent::Of(victim, &Listener::OnEvent));
  }
  void OnNested(const std::any&) {
    g_log->push_back(tag + ".nested");
    EventManager::Call("Inner");
  }
};

class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log;
  Listener a{"a"}, b{"b"}, c{"c"};
};

using Log = std::vector<std::string>;

TEST_F(EventManagerTest, HandlersAreEqualBySameReceiverAndMethod) {
  // Two handlers built apart must compare equal, because Remove is given a newly built one and has
  // to find the entry by it.
  EXPECT_EQ(GameEvent::Of(&a, &Listener::OnEvent), GameEvent::Of(&a, &Listener::OnEvent));
  EXPECT_FALSE(GameEvent::Of(&a, &Listener::OnEvent) == GameEvent::Of(&b, &Listener::OnEvent));
  EXPECT_FALSE(GameEvent::Of(&a, &Listener::OnEvent) == GameEvent::Of(&a, &Listener::OnOther));
}

TEST_F(EventManagerTest, AddedTwiceRunsTwiceAndOneRemoveLeavesOne) {
  const auto h = GameEvent::Of(&a, &Listener::OnEvent);
  EventManager::Add("K", h);
  EventManager::Add("K", h);
  EventManager::Call("K");
  EXPECT_EQ(log, (Log{"a", "a"}));
  log.clear();
  EventManager::Remove("K", h);
  EventManager::Call("K");
  EXPECT_EQ(log, (Log{"a"}));
}

TEST_F(EventManagerTest, RemoveTakesTheLastEqualEntry) {
  EventManager::Add("K", GameEvent::Of(&a, &Listener::OnEvent));
  EventManager::Add("K", GameEvent::Of(&b, &Listener::OnEvent));
  EventManager::Add("K", GameEvent::Of(&a, &Listener::OnEvent));
  // The list a, b, a must become a, b. Taking the first match would leave b, a and change the
  // order of the rest.
  EventManager::Remove("K", GameEvent::Of(&a, &Listener::OnEvent));
  EventManager::Remove("K", GameEvent::Of(&c, &Listener::OnEvent));  // not subscribed: silent
  EventManager::Call("K");
  EXPECT_EQ(log, (Log{"a", "b"}));
}

TEST_F(EventManagerTest, TheKeyGoesWithItsLastHandler) {
  const auto h = GameEvent::Of(&a, &Listener::OnEvent);
  EventManager::Add("K", h);
  EXPECT_TRUE(EventManager::HasKey("K"));
  EventManager::Remove("K", h);
  EXPECT_FALSE(EventManager::HasKey("K"));
  // Calling or removing under a key that is gone does nothing and does not throw.
  EventManager::Call("K");
  EventManager::Remove("K", h);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, ACallRunsTheListAsItStoodWhenTheCallBegan) {
  b.victim = &c;
  EventManager::Add("K", GameEvent::Of(&a, &Listener::OnAddLate));
  EventManager::Add("K", GameEvent::Of(&b, &Listener::OnRemoveVictim));
  EventManager::Add("K", GameEvent::Of(&c, &Listener::OnEvent));
  EventManager::Call("K");
  // c was removed mid-call but still runs this time; a's late addition waits.
  EXPECT_EQ(log, (Log{"a.add", "b.remove", "c"}));
  log.clear();
  EventManager::Call("K");
  // The entry added during the first call runs now, and c is gone. This call adds a second entry
  // for a, which again waits, so a plain a is logged just once.
  EXPECT_EQ(log, (Log{"a.add", "b.remove", "a"}));
}

TEST_F(EventManagerTest, NestedCallsKeepTheirOwnLists) {
  EventManager::Add("Outer", GameEvent::Of(&a, &Listener::OnNested));
  EventManager::Add("Outer", GameEvent::Of(&b, &Listener::OnEvent));
  EventManager::Add("Inner", GameEvent::Of(&c, &Listener::OnEvent));
  EventManager::Call("Outer");
  // The inner call finishes inside a's handler, before the outer list moves on to b.
  EXPECT_EQ(log, (Log{"a.nested", "c", "b"}));
}

TEST_F(EventManagerTest, AThrowingHandlerStopsTheCallAndStaysSubscribed) {
  EventManager::Add("K", GameEvent::Of(&a, &Listener::OnEvent));
  EventManager::Add("K", GameEvent::Of(&b, &Listener::OnThrow));
  EventManager::Add("K", GameEvent::Of(&c, &Listener::OnEvent));
  EXPECT_THROW(EventManager::Call("K"), std::runtime_error);
  EXPECT_EQ(log, (Log{"a", "b.throw"}));
  log.clear();
  // The same result again shows that the exception neither dropped the handler nor left the
  // manager stuck halfway through a call.
  EXPECT_THROW(EventManager::Call("K"), std::runtime_error);
  EXPECT_EQ(log, (Log{"a", "b.throw"}));
}

struct PayloadReader {
  std::any seen;
  int calls = 0;
  void On(const std::any& data) {
    seen = data;
    ++calls;
  }
};

TEST_F(EventManagerTest, PayloadsArriveAsTheirOwnType) {
  PayloadReader r;
  EventManager::Add(EventNames::ITEM_NUM_CHANGE, GameEvent::Of(&r, &PayloadReader::On));
  EventManager::Call(EventNames::ITEM_NUM_CHANGE, Fruit::Pear);
  // Stops here on a wrong type, since the cast below would throw.
  ASSERT_EQ(r.seen.type(), typeid(Fruit));
  EXPECT_EQ(std::any_cast<Fruit>(r.seen), Fruit::Pear);
  EventManager::Call(EventNames::ITEM_NUM_CHANGE, true);
  EXPECT_TRUE(std::any_cast<bool>(r.seen));
  // A call without a payload still runs the handler and hands it an empty value.
  EventManager::Call(EventNames::ITEM_NUM_CHANGE);
  EXPECT_FALSE(r.seen.has_value());
  EXPECT_EQ(r.calls, 3);
}

}  // namespace
