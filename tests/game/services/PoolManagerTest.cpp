/*
 * Follows pooled copies through their cycle: Spawn builds a copy or takes a free one, Despawn
 * switches it off and parks it under PoolItemRoot, and a later Spawn of the same name hands it out
 * again. The tests watch this through FreeCount, QueuedCount, the parent of the copy and object
 * identity. Later ones add what can disturb the cycle: scene loads that destroy copies, timed
 * returns, double returns and templates that can't be loaded.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/services/AutoDeSpawn.h"
#include "game/services/ServicesTestEnv.h"

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

namespace {

class PoolManagerTest : public ServicesTest {
 protected:
  // Dereferences the result of Spawn, so it suits a template that is known to load. With no parent
  // given the copy lands under QueueItemRoot.
  GameObject& Seg(Vec3 at, Transform* parent = nullptr) {
    return *PoolManager::Spawn<GameObject>("seg", "Rush_map/", at, parent);
  }
  // A free copy must be both switched off and parked under PoolItemRoot; either one alone does not
  // count.
  static bool IsFree(const GameObject& g) {
    return !g.activeSelf() && g.transform().parent() == &PoolManager::PoolItemRoot().transform();
  }
};

TEST_F(PoolManagerTest, RootsAreMadeOnceAndSurviveSceneLoads) {
  GameObject& root = PoolManager::PoolManagerRoot();
  EXPECT_EQ(root.name(), "PoolManagerRoot");
  EXPECT_EQ(root.scene(), &engine.scenes().persistentScene());
  EXPECT_EQ(PoolManager::PoolItemRoot().transform().parent(), &root.transform());
  EXPECT_EQ(PoolManager::QueueItemRoot().transform().parent(), &root.transform());
  EXPECT_EQ(PoolManager::PoolItemRoot().name(), "PoolItemRoot");
  EXPECT_EQ(PoolManager::QueueItemRoot().name(), "QueueItemRoot");

  // Loading a scene with nothing in it shows that the roots belong to the persistent scene and not
  // to the one being replaced.
  engine.scenes().SetBuildList({{"Empty", [] {
                                   return std::make_unique<engine::FunctionSceneSource>([](engine::Scene&) {});
                                 }}});
  ASSERT_TRUE(engine.scenes().LoadScene(0));
  engine.Step(0.1f);
  EXPECT_EQ(&PoolManager::PoolManagerRoot(), &root);
  EXPECT_EQ(root.transform().childCount(), 2);
}

TEST_F(PoolManagerTest, ReturnedCopyIsHandedOutAgainPlacedAndActive) {
  GameObject& first = Seg({1, 2, 0});
  EXPECT_TRUE(first.activeSelf());
  EXPECT_EQ(first.transform().parent(), &PoolManager::QueueItemRoot().transform());
  EXPECT_EQ(first.transform().position(), Vec3(1, 2, 0));
  EXPECT_EQ(first.transform().localScale(), Vec3::One());
  EXPECT_EQ(first.GetComponent<PoolItem>()->key, "seg");

  PoolManager::Despawn(first);
  EXPECT_TRUE(IsFree(first));
  EXPECT_EQ(PoolManager::FreeCount("seg"), 1u);

  GameObject& holder = engine::CreateGameObject("Map");
  // The holder is moved and scaled so that world and local placement differ: world (-1, 20) under
  // it is local (-1/3, 10/3). The copy's own scale is set to 4 to show that reuse resets it to
  // one.
  holder.transform().SetLocalPosition({0, 10, 0});
  holder.transform().SetLocalScale({3, 3, 1});
  first.transform().SetLocalScale({4, 4, 1});
  GameObject& again = Seg({-1, 20, 0}, &holder.transform());
  EXPECT_EQ(&again, &first);
  EXPECT_TRUE(again.activeInHierarchy());
  EXPECT_EQ(again.transform().parent(), &holder.transform());
  EXPECT_EQ(again.transform().position(), Vec3(-1, 20, 0));
  EXPECT_EQ(again.transform().localScale(), Vec3::One());
  EXPECT_EQ(PoolManager::FreeCount("seg"), 0u);
  // A copy placed under a parent of the caller's choice still counts as queued, though it isn't
  // under QueueItemRoot.
  EXPECT_EQ(PoolManager::QueuedCount("seg"), 1u);

  PoolManager::Despawn(again);
  EXPECT_EQ(PoolManager::QueuedCount("seg"), 0u);
  EXPECT_EQ(PoolManager::FreeCount("seg"), 1u);
}

TEST_F(PoolManagerTest, AReusedCopyKeepsItsWorldRotation) {
  GameObject& turned = engine::CreateGameObject("Turned");
  turned.transform().SetLocalRotation(30);
  GameObject& copy = Seg({0, 0, 0}, &turned.transform());
  copy.transform().SetRotation(50);
  PoolManager::Despawn(copy);
  GameObject& holder = engine::CreateGameObject("Holder");
  // With the holder at -20 degrees, a copy that keeps its world rotation of 50 needs a local
  // rotation of 70, so simply carrying over the local value would fail the check below.
  holder.transform().SetLocalRotation(-20);
  holder.transform().SetLocalScale({2, 2, 1});
  GameObject& again = Seg({3, 4, 0}, &holder.transform());
  ASSERT_EQ(&again, &copy);
  EXPECT_NEAR(again.transform().rotation(), 50, 1e-3f);
  EXPECT_NEAR(again.transform().position().x, 3, 1e-4f);
  EXPECT_NEAR(again.transform().position().y, 4, 1e-4f);
  EXPECT_EQ(again.transform().localScale(), engine::Vec3::One());
}

TEST_F(PoolManagerTest, EnableTimeCodeSeesTheFinalPlace) {
  auto* probe = PoolManager::Spawn<SvcProbe>("seg", "Rush_map/", {1, 1, 0});
  ASSERT_NE(probe, nullptr);
  PoolManager::Despawn(probe->gameObject());
  EXPECT_EQ(PoolManager::Spawn<SvcProbe>("seg", "Rush_map/", {2, 2, 0}), probe);
  // The probe notes its position inside OnEnable. A second entry of (1, 1, 0) would mean the copy
  // was switched on before it was moved; two entries for two spawns also rule out an extra enable.
  EXPECT_EQ(probe->enabledAt, (std::vector<Vec3>{{1, 1, 0}, {2, 2, 0}}));
  EXPECT_EQ(PoolManager::Spawn<Transform>("seg", "Rush_map/", {0, 0, 0})->gameObject().name(), "seg");
}

TEST_F(PoolManagerTest, FirstReturnedIsFirstReused) {
  // Returning the pair in both orders tells first-in, first-out apart from reuse by creation
  // order. A round ends with both copies handed out again, so the next one starts with none free.
  for (bool aFirst : {true, false}) {
    GameObject& a = Seg({});
    GameObject& b = Seg({});
    ASSERT_NE(&a, &b);
    PoolManager::Despawn(aFirst ? a : b);
    PoolManager::Despawn(aFirst ? b : a);
    EXPECT_EQ(&Seg({}), aFirst ? &a : &b);
    EXPECT_EQ(&Seg({}), aFirst ? &b : &a);
  }
}

TEST_F(PoolManagerTest, ObjectsNotFromThePoolAndSecondReturnsAreIgnored) {
  GameObject& parent = engine::CreateGameObject("Parent");
  GameObject& stranger = parent.AddChild(GameObject::CreateDetached("Stranger"));
  PoolManager::Despawn(stranger);
  // Despawn leaves an object the pool did not make active and under its own parent.
  EXPECT_TRUE(stranger.activeSelf());
  EXPECT_EQ(stranger.parent(), &parent);

  GameObject& copy = Seg({});
  PoolManager::Despawn(copy);
  PoolManager::Despawn(copy);
  EXPECT_EQ(PoolManager::FreeCount("seg"), 1u);
  EXPECT_EQ(&Seg({}), &copy);
  // Had the second return added another free entry, these two spawns would give the same object
  // twice.
  EXPECT_NE(&Seg({}), &copy);
}

TEST_F(PoolManagerTest, CopiesDestroyedWithTheirSceneLeaveThePool) {
  engine.scenes().SetBuildList({{"Level", [] {
                                   return std::make_unique<engine::FunctionSceneSource>(
                                       [](engine::Scene& s) { s.CreateObject("Map"); });
                                 }}});
  ASSERT_TRUE(engine.scenes().LoadScene(0));
  Transform* map = &engine.scenes().activeScene().roots().front()->transform();
  GameObject& fresh = Seg({}, map);
  // Returned and then spawned again under the map, so that a reused copy is destroyed with the
  // scene as well as a freshly built one.
  GameObject& reused = Seg({});
  PoolManager::Despawn(reused);
  ASSERT_EQ(&Seg({}, map), &reused);
  // Parked under PoolItemRoot, outside the level, so this one outlives the load.
  GameObject& spare = Seg({});
  PoolManager::Despawn(spare);
  (void)fresh;

  ASSERT_TRUE(engine.scenes().LoadScene(0));  // destroys the old map and both copies on it
  engine.Step(0.1f);
  // Two copies were queued and one was free before the load; the two on the map are gone from the
  // count and the free one is left.
  EXPECT_EQ(PoolManager::QueuedCount("seg"), 0u);
  EXPECT_EQ(PoolManager::FreeCount("seg"), 1u);
  map = &engine.scenes().activeScene().roots().front()->transform();
  EXPECT_EQ(&Seg({}, map), &spare);
  // The spare has just been taken, so the pool has to build a new copy here, and it must still
  // work with the reloaded map.
  GameObject& built = Seg({}, map);
  EXPECT_EQ(built.transform().parent(), map);
  PoolManager::Despawn(built);
  EXPECT_EQ(PoolManager::FreeCount("seg"), 1u);
}

TEST_F(PoolManagerTest, AutoDeSpawnReturnsAfterItsTime) {
  auto* effect = PoolManager::Spawn<AutoDeSpawn>("HitEffect", "Prefab/Effect/", {0, 3, 0});
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->time, 1.0f);
  // Three steps make 0.75 s, short of the 1 s delay; the fourth reaches it exactly, since 0.25
  // adds up without rounding in binary.
  for (int i = 0; i < 3; ++i) engine.Step(0.25f);
  EXPECT_TRUE(effect->gameObject().activeSelf());
  engine.Step(0.25f);
  EXPECT_TRUE(IsFree(effect->gameObject()));
  EXPECT_EQ(PoolManager::FreeCount("HitEffect"), 1u);
  EXPECT_FALSE(effect->task);
}

TEST_F(PoolManagerTest, EarlyDespawnStopsTheDelay) {
  auto* effect = PoolManager::Spawn<AutoDeSpawn>("HitEffect", "Prefab/Effect/", {});
  engine.Step(0.5f);
  PoolManager::Despawn(effect->gameObject());
  EXPECT_FALSE(effect->task);
  // Handed out again at once: the first delay would end 0.5 s from now, the new one 1 s.
  ASSERT_EQ(PoolManager::Spawn<AutoDeSpawn>("HitEffect", "Prefab/Effect/", {}), effect);
  engine.Step(0.5f);
  engine.Step(0.25f);
  // The new delay stands at 0.75 s, while the first one would have ended at 1 s, a quarter second
  // ago. Being active still proves that the early return cancelled it.
  EXPECT_TRUE(effect->gameObject().activeSelf());
  engine.Step(0.25f);
  EXPECT_TRUE(IsFree(effect->gameObject()));
  EXPECT_EQ(PoolManager::FreeCount("HitEffect"), 1u);
}

TEST_F(PoolManagerTest, UnloadableTemplatesFailWithTheName) {
  engine::log::Capture quiet;
  struct Case {
    const char* name;
    const char* path;
  };
  // One name has no template; the other has a file that can't be used, which the log must name by
  // its path.
  for (Case c : {Case{"nothing", "Rush_map/"}, Case{"broken", "Prefab/Bad/"}}) {
    try {
      PoolManager::Spawn<GameObject>(c.name, c.path, {});
      ADD_FAILURE() << c.name << " spawned";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("对象池加载不到资源") + c.name);
    }
    // A failed spawn must leave no entry in either count and, as checked after the loop, no
    // half-built object under QueueItemRoot.
    EXPECT_EQ(PoolManager::FreeCount(c.name), 0u);
    EXPECT_EQ(PoolManager::QueuedCount(c.name), 0u);
  }
  EXPECT_TRUE(quiet.ContainsSubstring("Prefab/Bad/broken.json"));
  EXPECT_EQ(PoolManager::QueueItemRoot().transform().childCount(), 0);
}

}  // namespace
