/*
 * Checks two singleton bases: one builds a plain object on first access, the other is a component
 * that registers itself when it is added to a live game object. Reading the component kind goes in
 * stages: the registered instance, then a search of the scenes, then a newly created persistent
 * object. A component that wakes while another is registered destroys its own object at the end of
 * the frame. Tests clear the static registration to start afresh or to force the search.
 */
#include <gtest/gtest.h>

#include "engine/base/RunWide.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "game/core/SingleBase.h"
#include "game/core/SingletonMono.h"

using engine::log::Capture;
using engine::log::Level;

namespace singleton_test {

// Counts constructor runs of Registry. It lives outside the object, so it keeps its value when the
// instance is dropped and a test has to zero it.
int g_constructed = 0;

class Registry : public SingleBase<Registry> {
 public:
  int value = 0;

 private:
  // The constructor is private, so the base needs this friendship to build the one instance.
  friend class SingleBase<Registry>;
  Registry() { ++g_constructed; }
};

class Manager : public SingletonMono<Manager> {
 public:
  int awakeTail = 0;  // runs of the code after the base step
  int starts = 0;
  // The base step does the registration and the duplicate check, so an overrider has to call it.
  // The counter after it shows that the rest of the body still runs in a duplicate.
  void Awake() override {
    SingletonMono<Manager>::Awake();
    ++awakeTail;
  }
  void Start() override { ++starts; }
};

// Kinds no reset list names: making one enrols its own reset.
class FreshRegistry : public SingleBase<FreshRegistry> {
 public:
  int value = 0;
};
class FreshManager : public SingletonMono<FreshManager> {};

struct Sibling : MonoBase {
  int awakes = 0, enables = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
};

}  // namespace singleton_test

using namespace singleton_test;

TEST(SingleBaseTest, BuildsOnceOnFirstAccess) {
  // Dropping any earlier instance makes the next access construct one; with one left over the
  // count would stay 0, not 1.
  Registry::ResetForTests();
  g_constructed = 0;
  Registry::getInstance().value = 7;
  EXPECT_EQ(&Registry::getInstance(), &Registry::getInstance());
  EXPECT_EQ(Registry::getInstance().value, 7);
  EXPECT_EQ(g_constructed, 1);
  Registry::ResetForTests();
}

TEST(SingleBaseTest, ANewKindIsDroppedWithTheRunWideState) {
  FreshRegistry::getInstance().value = 5;
  const FreshRegistry* first = &FreshRegistry::getInstance();
  engine::ResetRunWide();
  EXPECT_EQ(FreshRegistry::getInstance().value, 0);
  EXPECT_NE(&FreshRegistry::getInstance(), first);
}

TEST(SingletonMonoResetTest, ANewKindForgetsItsInstanceWithTheRunWideState) {
  engine::Engine engine;
  engine::CreateGameObject("First").AddComponent<FreshManager>();
  engine::ResetRunWide();
  // Registered afresh, not taken for a duplicate of the first.
  engine::Ref<FreshManager> kept = &engine::CreateGameObject("Second").AddComponent<FreshManager>();
  // A duplicate would be destroyed at the end of the frame, so one has to run before the checks on
  // kept can tell.
  engine.Step(0.1f);
  ASSERT_TRUE(kept);
  EXPECT_EQ(&FreshManager::Instance(), kept.Get());
}

class SingletonMonoTest : public ::testing::Test {
 protected:
  // The static registration outlives each test's engine; without this a read could return an
  // object of an engine already gone.
  void SetUp() override { Manager::SetInstance(nullptr); }
  engine::Engine engine;
};

TEST_F(SingletonMonoTest, ReadingWithNoneInTheScenesCreatesAPersistentObject) {
  Capture log;
  Manager& m = Manager::Instance();
  EXPECT_EQ(m.gameObject().name(), "(singleton) singleton_test::Manager");
  EXPECT_EQ(m.gameObject().scene(), &engine.scenes().persistentScene());
  EXPECT_EQ(&Manager::Instance(), &m);
  EXPECT_EQ(engine.FindObjectsOfType<Manager>().size(), 1u);
  EXPECT_TRUE(log.Contains(Level::Info,
                           "[Singleton] An instance of singleton_test::Manager is needed in the scene, so "
                           "'(singleton) singleton_test::Manager' was created and kept across scene loads."));
}

TEST_F(SingletonMonoTest, ReadingFindsAnUnregisteredInstance) {
  auto& holder = engine::CreateGameObject("Holder");
  auto& m = holder.AddComponent<Manager>();
  // Adding the component registered it; forgetting that forces the read to search the scenes and
  // find the one on Holder.
  Manager::SetInstance(nullptr);
  Capture log;
  EXPECT_EQ(&Manager::Instance(), &m);
  EXPECT_TRUE(log.Contains(Level::Info, "[Singleton] Using instance already created: Holder"));
}

TEST_F(SingletonMonoTest, ReadingWithSeveralFoundComplainsAndUsesTheFirst) {
  auto& first = engine::CreateGameObject("A").AddComponent<Manager>();
  // Cleared so that B registers instead of being treated as a duplicate of A; the second clearing
  // below leaves both live and neither registered.
  Manager::SetInstance(nullptr);
  engine::CreateGameObject("B").AddComponent<Manager>();
  Manager::SetInstance(nullptr);
  Capture log;
  EXPECT_EQ(&Manager::Instance(), &first);
  EXPECT_TRUE(log.Contains(Level::Error,
                           "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                           "Reopening the scene might fix it."));
}

TEST_F(SingletonMonoTest, ADuplicateDestroysItsOwnObjectAtTheEndOfTheFrame) {
  auto& first = engine::CreateGameObject("First").AddComponent<Manager>();
  auto& dupObject = engine::CreateGameObject("Copy");
  auto& dup = dupObject.AddComponent<Manager>();
  EXPECT_EQ(dup.awakeTail, 1);  // the overrider's code after the base step still ran
  engine::Ref<engine::GameObject> copy(&dupObject);
  EXPECT_TRUE(copy);
  engine.Step(0.1f);
  EXPECT_FALSE(copy);
  EXPECT_EQ(&Manager::Instance(), &first);
}

TEST_F(SingletonMonoTest, ANonSurvivingInstanceIsFoundAgainAfterItsSceneUnloads) {
  engine.scenes().SetBuildList({
      {"First", [] {
         return std::make_unique<engine::FunctionSceneSource>([](engine::Scene& s) {
           auto holder = engine::GameObject::CreateDetached("SceneManager");
           // Set while the holder is still detached, so that the instance stays in the loaded
           // scene and is unloaded with it instead of moving to the persistent scene.
           holder->AddComponent<Manager>().isDontDestroy = false;
           s.AddRoot(std::move(holder));
         });
       }},
      {"Empty", [] { return std::make_unique<engine::FunctionSceneSource>([](engine::Scene&) {}); }},
  });
  ASSERT_TRUE(engine.scenes().LoadScene(0));
  Manager* inScene = &Manager::Instance();
  EXPECT_EQ(inScene->gameObject().name(), "SceneManager");
  EXPECT_EQ(inScene->gameObject().scene(), &engine.scenes().activeScene());

  ASSERT_TRUE(engine.scenes().LoadScene(1));
  Capture log;
  Manager& again = Manager::Instance();
  EXPECT_EQ(again.gameObject().name(), "(singleton) singleton_test::Manager");
  EXPECT_TRUE(log.ContainsSubstring("An instance of singleton_test::Manager is needed in the scene"));
}

TEST_F(SingletonMonoTest, ReloadingTheFirstSceneKeepsTheSurvivingInstanceAndDropsTheCopy) {
  engine.scenes().SetBuildList({{"First", [] {
                                   return std::make_unique<engine::FunctionSceneSource>([](engine::Scene& s) {
                                     s.AddRoot(engine::GameObject::CreateDetached("App"))
                                         .AddComponent<Manager>();
                                     s.AddRoot(engine::GameObject::CreateDetached("Other")).AddComponent<Sibling>();
                                   });
                                 }}});
  ASSERT_TRUE(engine.scenes().LoadScene(0));
  Manager& first = Manager::Instance();
  EXPECT_EQ(first.gameObject().scene(), &engine.scenes().persistentScene());
  // Moving the singleton out of the scene while it wakes must not skip its neighbours.
  auto siblings = engine.FindObjectsOfType<Sibling>();
  ASSERT_EQ(siblings.size(), 1u);
  EXPECT_EQ(siblings[0]->awakes, 1);
  EXPECT_EQ(siblings[0]->enables, 1);
  // Start comes with the first frame after the load, and the move to the persistent scene neither
  // loses nor repeats it.
  engine.Step(0.1f);
  EXPECT_EQ(first.starts, 1);

  ASSERT_TRUE(engine.scenes().LoadScene(0));
  engine.Step(0.1f);
  EXPECT_EQ(&Manager::Instance(), &first);
  EXPECT_EQ(engine.FindObjectsOfType<Manager>().size(), 1u);
}

// StepsOf reports the lifecycle steps a type has bodies for, so a type that overrides none gives
// 0.
TEST_F(SingletonMonoTest, ABehaviourWithNoStepBodiesHasNoLifecycleCode) {
  struct Plain : MonoBase {};
  EXPECT_EQ(engine::Behaviour::StepsOf<Plain>(), 0u);
}
