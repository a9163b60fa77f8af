/*
 * Runs a real engine frame by frame and compares the exact sequence of behaviour steps with an
 * expected list. Recorder behaviours turn each step into a text such as "a.Update", and these
 * collect in the fixture's log, which a file-level pointer makes reachable from inside the
 * behaviours. A test usually builds its objects, clears the log, does one thing and compares, so
 * what is listed is what that one action caused. The later tests use the same engine for scene
 * loading, deferred destruction, weak references and transform arithmetic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {

// Behaviours have no link to the fixture, so they reach its log through this pointer. It is set in
// SetUp and null again after TearDown, and Record drops what arrives while it is null.
std::vector<std::string>* g_calls = nullptr;
void Record(const std::string& s) {
  if (g_calls) g_calls->push_back(s);
}

struct Recorder : Behaviour {
  // The tag comes in through the constructor because Awake can run inside AddComponent on a live
  // object. A tag assigned after the call would be too late for the first entries.
  explicit Recorder(std::string t = "") : tag(std::move(t)) {}
  std::string tag;
  void Awake() override { Record(tag + ".Awake"); }
  void Start() override { Record(tag + ".Start"); }
  void Update() override { Record(tag + ".Update"); }
  void LateUpdate() override { Record(tag + ".LateUpdate"); }
  void OnEnable() override { Record(tag + ".OnEnable"); }
  void OnDisable() override { Record(tag + ".OnDisable"); }
  void OnDestroy() override { Record(tag + ".OnDestroy"); }
};

struct NoSteps : Behaviour {};
struct OnlyUpdate : Behaviour {
  int updates = 0;
  void Update() override { ++updates; }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  // The log is declared after the engine and so is destroyed before it. Clearing the pointer first
  // keeps a step that runs while the engine is torn down from writing to a vector that is gone.
  void TearDown() override { g_calls = nullptr; }
  Recorder& Add(GameObject& g, const std::string& tag) {
    return g.AddComponent<Recorder>(tag);
  }
  Engine engine;
  std::vector<std::string> calls;
};

TEST_F(LifecycleTest, StepDetectionSeesOnlyOverriddenSteps) {
  EXPECT_EQ(Behaviour::StepsOf<NoSteps>(), 0u);
  EXPECT_EQ(Behaviour::StepsOf<OnlyUpdate>(), static_cast<uint32_t>(kStepUpdate));
  auto& g = CreateGameObject("a");
  g.AddComponent<NoSteps>();
  g.AddComponent<OnlyUpdate>();
  // Two behaviours were added, yet one is counted: a type that doesn't override Update takes no
  // place in the update list.
  EXPECT_EQ(engine.updateCount(), 1u);
}

// The order the engine reports is the order the frame runs: the order of enabling.
TEST_F(LifecycleTest, UpdatesRunInTheOrderTheyWereEnabledAndTheEngineSaysSo) {
  // Both objects are live, so adding the behaviour enables it at once. That puts a in the list
  // before b.
  auto& a = Add(CreateGameObject("a"), "a");
  auto& b = Add(CreateGameObject("b"), "b");
  auto& quiet = CreateGameObject("quiet").AddComponent<NoSteps>();
  engine.Step(0.1f);
  EXPECT_EQ(engine.UpdatesBefore(a, b), true);
  EXPECT_EQ(engine.UpdatesBefore(b, a), false);
  // The answer is optional: without a place in the update list there is no order to report, be it
  // for a type with no Update or for a disabled behaviour.
  EXPECT_EQ(engine.UpdatesBefore(a, quiet), std::nullopt);
  a.SetEnabled(false);
  EXPECT_EQ(engine.UpdatesBefore(a, b), std::nullopt);
  // Enabling again joins at the end and does not give the old place back, so b now comes before a.
  a.SetEnabled(true);
  calls.clear();
  engine.Step(0.1f);
  EXPECT_EQ(engine.UpdatesBefore(b, a), true);
  EXPECT_LT(std::find(calls.begin(), calls.end(), "b.Update"), std::find(calls.begin(), calls.end(), "a.Update"));
}

TEST_F(LifecycleTest, FrameOrderFromCreationToDestruction) {
  auto detached = GameObject::CreateDetached("root");
  // Steps are recorded as the template's components are added, but nothing runs yet.
  auto& root = *detached;
  Add(root, "root");
  auto child = GameObject::CreateDetached("child");
  Add(*child, "child");
  root.AddChild(std::move(child));
  EXPECT_TRUE(calls.empty());

  // Attaching is what wakes the tree. Awake goes through the whole tree before the first OnEnable,
  // so an OnEnable may count on the other objects of its tree being awake.
  engine.scenes().activeScene().AddRoot(std::move(detached));
  EXPECT_EQ(calls, (std::vector<std::string>{"root.Awake", "child.Awake", "root.OnEnable", "child.OnEnable"}));
  calls.clear();

  // The phases don't interleave by object: both Starts come first, then both Updates, then both
  // LateUpdates, the parent ahead of the child in each.
  engine.Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"root.Start", "child.Start", "root.Update", "child.Update",
                                             "root.LateUpdate", "child.LateUpdate"}));
  calls.clear();

  Destroy(root);  // deferred: the frame still runs the object
  EXPECT_TRUE(calls.empty());
  // Start is not repeated in the second frame. The destruction comes after LateUpdate: OnDisable
  // goes from the parent down, OnDestroy from the child up, so a parent's OnDestroy runs after its
  // child's.
  engine.Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"root.Update", "child.Update", "root.LateUpdate", "child.LateUpdate",
                                             "root.OnDisable", "child.OnDisable", "child.OnDestroy",
                                             "root.OnDestroy"}));
  EXPECT_TRUE(engine.scenes().activeScene().roots().empty());
}

TEST_F(LifecycleTest, ParentActivationDrivesChildEnableSteps) {
  auto& parent = CreateGameObject("parent");
  auto& child = engine.scenes().activeScene().CreateObject("child");
  child.SetParent(&parent);
  Add(child, "child");
  calls.clear();

  // The child's own flag stays on, and what changes is its state in the hierarchy. That difference
  // is why switching the parent on again brings the child back without touching it.
  parent.SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"child.OnDisable"}));
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  engine.Step(0.016f);  // inactive: no Start, no Update
  EXPECT_EQ(calls.size(), 1u);

  // Start was still owed, since the child was off before its first frame. It runs now, in the
  // first frame that finds the child active.
  parent.SetActive(true);
  engine.Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"child.OnDisable", "child.OnEnable", "child.Start", "child.Update",
                                             "child.LateUpdate"}));
}

TEST_F(LifecycleTest, ReparentingAcrossActiveStatesRunsEnableSteps) {
  auto& hidden = CreateGameObject("hidden");
  auto& shown = CreateGameObject("shown");
  hidden.SetActive(false);
  auto& child = engine.scenes().activeScene().CreateObject("child");
  child.SetParent(&hidden);
  Add(child, "child");
  // A behaviour added below an inactive parent isn't enabled, although its object's own flag is
  // on. Whatever the adding logged is cleared next, so the lists below begin with the first move.
  EXPECT_FALSE(child.GetComponent<Recorder>()->isActiveAndEnabled());
  calls.clear();

  child.SetParent(&shown);
  EXPECT_EQ(calls, (std::vector<std::string>{"child.OnEnable"}));
  child.SetParent(&hidden);
  EXPECT_EQ(calls, (std::vector<std::string>{"child.OnEnable", "child.OnDisable"}));
  child.SetParent(nullptr);  // to the scene root: active again
  EXPECT_EQ(calls, (std::vector<std::string>{"child.OnEnable", "child.OnDisable", "child.OnEnable"}));
}

// Switching a tree walks only the parts that hold behaviours: one deep down is reached
// however it got there, and one that left or was destroyed no longer counts.
TEST_F(LifecycleTest, SwitchingATreeReachesBehavioursHoweverTheyGotThere) {
  auto& root = CreateGameObject("root");
  auto& middle = engine.scenes().activeScene().CreateObject("middle");
  middle.SetParent(&root);
  auto& attached = engine.scenes().activeScene().CreateObject("attached");
  attached.SetParent(&middle);
  Add(attached, "attached");  // added below an existing tree
  auto& moved = CreateGameObject("moved");
  Add(moved, "moved");
  moved.SetParent(&middle);  // moved in with its behaviour
  auto detached = GameObject::CreateDetached("built");
  // AddChild returns the child it was given, so the behaviour sits on the leaf and the object
  // "built" holds none itself. The walk has to pass through an empty object to get there.
  Add(detached->AddChild(GameObject::CreateDetached("leaf")), "built");
  middle.AddChild(std::move(detached));  // a built tree added as a child
  auto& leaving = CreateGameObject("leaving");
  leaving.SetParent(&middle);
  Add(leaving, "leaving");
  auto& destroyed = Add(middle, "destroyed");
  leaving.SetParent(nullptr);
  engine.Destroy(destroyed);
  // Destroy is deferred, so a frame has to pass before the behaviour on middle is really gone.
  // Clearing the log afterwards drops everything the building caused.
  engine.Step(0.016f);
  calls.clear();

  root.SetActive(false);
  // The three come in sibling order below middle. Neither the one that left nor the destroyed one
  // appears.
  EXPECT_EQ(calls, (std::vector<std::string>{"attached.OnDisable", "moved.OnDisable", "built.OnDisable"}));
  calls.clear();
  root.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"attached.OnEnable", "moved.OnEnable", "built.OnEnable"}));
}

// An enable step that switches its own tree off mid-walk: the behaviours after it on
// the same object and below see the tree inactive and are not enabled.
TEST_F(LifecycleTest, AnEnableStepThatSwitchesItsTreeOffStopsTheRestOfTheWalk) {
  struct HidesRoot : Behaviour {
    GameObject* root = nullptr;
    void OnEnable() override {
      Record("hider.OnEnable");
      root->SetActive(false);
    }
    void OnDisable() override { Record("hider.OnDisable"); }
  };
  auto& root = CreateGameObject("root");
  // The tree is put together while it is off. HidesRoot gets its root pointer after AddComponent
  // returns, so on an active tree its OnEnable would run with the pointer still null.
  root.SetActive(false);
  auto& child = engine.scenes().activeScene().CreateObject("child");
  child.SetParent(&root);
  child.AddComponent<HidesRoot>().root = &root;
  Add(child, "after");
  auto& below = engine.scenes().activeScene().CreateObject("below");
  below.SetParent(&child);
  Add(below, "below");
  calls.clear();

  root.SetActive(true);
  // The nested SetActive(false) takes effect inside the walk that is enabling the tree: the hider
  // is disabled again at once, and "after" and "below" log neither an enable nor a disable.
  EXPECT_EQ(calls, (std::vector<std::string>{"hider.OnEnable", "hider.OnDisable"}));
  EXPECT_FALSE(below.GetComponent<Recorder>()->isActiveAndEnabled());
}

TEST_F(LifecycleTest, MovingToTheRootOfADetachedTreeKeepsTheObject) {
  auto root = GameObject::CreateDetached("template");
  GameObject& child = root->AddChild(GameObject::CreateDetached("part"));
  child.SetParent(nullptr);  // no scene to become a root of: stays where it is
  EXPECT_EQ(child.parent(), root.get());
  EXPECT_EQ(child.name(), "part");
  EXPECT_EQ(root->children().size(), 1u);
}

TEST_F(LifecycleTest, AnObjectMovedUnderADormantTreeSleepsUntilTheTreeIsAttached) {
  auto& mover = CreateGameObject("mover");
  auto& counter = mover.AddComponent<OnlyUpdate>();
  engine.Step(0.016f);
  ASSERT_EQ(counter.updates, 1);

  auto tree = GameObject::CreateDetached("tree");
  // The mover now belongs to a tree that is in no scene. Its behaviour survives but gets no
  // updates, so the count stays at 1 until AddRoot brings the tree in and the next frame makes it
  // 2.
  mover.SetParent(tree.get());
  EXPECT_FALSE(mover.isLive());
  engine.Step(0.016f);
  EXPECT_EQ(counter.updates, 1);

  engine.scenes().activeScene().AddRoot(std::move(tree));
  engine.Step(0.016f);
  EXPECT_EQ(counter.updates, 2);

  // Dropping a dormant tree that holds a once-live object leaves nothing behind.
  auto other = GameObject::CreateDetached("other");
  mover.SetParent(other.get());
  // This destroys the mover and its counter along with the tree, so neither reference may be used
  // below. The engine's update list must have let go of the counter, hence the count of 0.
  other.reset();
  engine.Step(0.016f);
  EXPECT_EQ(engine.updateCount(), 0u);
}

TEST_F(LifecycleTest, InactiveObjectsAwakeButDoNotEnable) {
  auto detached = GameObject::CreateDetached("view");
  detached->SetActive(false);
  Add(*detached, "view");
  auto& view = engine.scenes().activeScene().AddRoot(std::move(detached));
  // Awake depends on being attached, not on being active. OnEnable waits for the switch, and Awake
  // isn't run a second time then.
  EXPECT_EQ(calls, (std::vector<std::string>{"view.Awake"}));
  view.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"view.Awake", "view.OnEnable"}));
}

TEST_F(LifecycleTest, BehaviourEnabledDuringUpdateStartsNextFrame) {
  struct Spawner : Behaviour {
    bool spawned = false;
    void Update() override {
      // Without this flag each later frame would add another "late" object and the second list
      // would not match.
      if (spawned) return;
      spawned = true;
      auto& g = CreateGameObject("late");
      g.AddComponent<Recorder>("late");
    }
  };
  CreateGameObject("spawner").AddComponent<Spawner>();
  engine.Step(0.016f);
  // Awake and OnEnable ran inside AddComponent, in the middle of the spawner's Update. LateUpdate
  // of the same frame is still to come at that point, but it skips an object that has not started.
  EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  engine.Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                             "late.LateUpdate"}));
}

// Where in a frame a behaviour is switched on decides when it first runs: up to the
// physics stage (a trigger event spawning an effect) it starts and updates in that same
// frame; from Update on it waits for the next one.
enum class SwitchAt { BetweenFrames, InputStage, FixedUpdate, PhysicsStage, Update, LateUpdate, RenderStage };

struct Switcher : Behaviour {
  SwitchAt at = SwitchAt::BetweenFrames;
  GameObject* target = nullptr;
  bool armed = false;
  void Fire(SwitchAt now) {
    // Unarmed, the switcher lets the first frame pass without effect. The check on the target
    // makes it fire once, though its steps keep running in later frames.
    if (armed && now == at && !target->activeSelf()) target->SetActive(true);
  }
  void FixedUpdate() override { Fire(SwitchAt::FixedUpdate); }
  void Update() override { Fire(SwitchAt::Update); }
  void LateUpdate() override { Fire(SwitchAt::LateUpdate); }
};

// Lets the switch happen in a stage of the frame, where no behaviour step runs. The slot is fixed
// when it is made, and the switcher is linked afterwards, so an unlinked stage does nothing.
struct SwitchStage : FrameStage {
  Ref<Switcher> switcher;
  SwitchAt slot;
  explicit SwitchStage(SwitchAt s) : slot(s) {}
  void RunStage() override {
    if (switcher) switcher->Fire(slot);
  }
};

struct FrameRecorder : Behaviour {
  // Hides the free function of the same name and adds the frame number, as in "Start@2". It
  // doesn't check the pointer for null, so this type belongs inside the fixture's tests.
  void Record(const char* step) { g_calls->push_back(std::string(step) + "@" + std::to_string(Time::frameCount())); }
  void Start() override { Record("Start"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
};

TEST_F(LifecycleTest, ABehaviourSwitchedOnUpToThePhysicsStageRunsInThatFrame) {
  // FixedUpdate@2 is absent because the fixed step of frame 2 was already under way or over when
  // the target came on. Start and Update still make it into that frame.
  const std::vector<std::string> sameFrame = {"Start@2",  "Update@2",      "LateUpdate@2",
                                              "FixedUpdate@3", "Update@3", "LateUpdate@3"};
  const std::vector<std::string> nextFrame = {"Start@3", "FixedUpdate@3", "Update@3", "LateUpdate@3"};
  const struct {
    SwitchAt at;
    std::vector<std::string> calls;
  } cases[] = {
      {SwitchAt::BetweenFrames,
       {"Start@2", "FixedUpdate@2", "Update@2", "LateUpdate@2", "FixedUpdate@3", "Update@3", "LateUpdate@3"}},
      {SwitchAt::InputStage,
       {"Start@2", "FixedUpdate@2", "Update@2", "LateUpdate@2", "FixedUpdate@3", "Update@3", "LateUpdate@3"}},
      {SwitchAt::FixedUpdate, sameFrame},
      {SwitchAt::PhysicsStage, sameFrame},
      {SwitchAt::Update, nextFrame},
      {SwitchAt::LateUpdate, nextFrame},
      {SwitchAt::RenderStage, nextFrame},
  };
  for (const auto& c : cases) {
    // CreateGameObject names no engine. The objects made here land in this newer one and not in
    // the fixture's, which is why frames.Step drives them.
    Engine frames;  // frame counts start again
    GameObject& target = CreateGameObject("target");
    target.AddComponent<FrameRecorder>();
    target.SetActive(false);
    auto& switcher = CreateGameObject("switcher").AddComponent<Switcher>();
    switcher.at = c.at;
    switcher.target = &target;
    SwitchStage input(SwitchAt::InputStage), physics(SwitchAt::PhysicsStage), render(SwitchAt::RenderStage);
    input.switcher = physics.switcher = render.switcher = &switcher;
    frames.SetStage(StageSlot::Input, &input);
    frames.SetStage(StageSlot::Physics, &physics);
    frames.SetStage(StageSlot::Render, &render);
    // After this frame the next two are numbers 2 and 3, the ones in the expected lists.
    frames.Step(0.016f);  // frame 1: the switcher starts; the target stays off
    calls.clear();
    switcher.armed = true;
    if (c.at == SwitchAt::BetweenFrames) target.SetActive(true);
    frames.Step(0.016f);
    frames.Step(0.016f);
    EXPECT_EQ(calls, c.calls) << static_cast<int>(c.at);
    // The stages are locals declared after the engine, so they are destroyed before it. Unhooking
    // them keeps the engine from holding pointers to dead stages.
    frames.SetStage(StageSlot::Input, nullptr);
    frames.SetStage(StageSlot::Physics, nullptr);
    frames.SetStage(StageSlot::Render, nullptr);
  }
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneLoads) {
  engine.scenes().SetBuildList({
      {"first", [] { return std::make_unique<FunctionSceneSource>([](Scene& s) { s.CreateObject("level"); }); }},
      {"second", [] { return std::make_unique<FunctionSceneSource>([](Scene& s) { s.CreateObject("menu"); }); }},
  });
  ASSERT_TRUE(engine.scenes().LoadScene(0));
  auto& keeper = CreateGameObject("keeper");
  Add(keeper, "keeper");
  DontDestroyOnLoad(keeper);
  calls.clear();

  auto op = engine.scenes().LoadSceneAsync(1);
  ASSERT_TRUE(op);
  std::vector<float> progress;
  // The load moves on as frames are stepped, so the loop has to step the engine to finish. The
  // first value below 1 shows that one frame was not enough.
  while (!op->isDone()) {
    engine.Step(0.016f);
    progress.push_back(op->progress());
  }
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_LT(progress.front(), 1.0f);
  EXPECT_EQ(engine.scenes().activeScene().name(), "second");
  EXPECT_EQ(engine.scenes().activeScene().roots().front()->name(), "menu");
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), keeper.GetComponent<Recorder>());
  log::Capture log;
  // Two scenes are listed, so the valid indexes are 0 and 1. An index past them is refused with
  // false and a logged error, without an exception.
  EXPECT_FALSE(engine.scenes().LoadScene(7));
  EXPECT_TRUE(log.Contains(log::Level::Error, "Scene 7 is not in the build list (2 scenes)"));
}

TEST_F(LifecycleTest, ReplacedSceneLoadEndsAsFailed) {
  engine.scenes().SetBuildList({
      {"first", [] { return std::make_unique<FunctionSceneSource>([](Scene& s) { s.CreateObject("level"); }); }},
      {"second", [] { return std::make_unique<FunctionSceneSource>([](Scene& s) { s.CreateObject("menu"); }); }},
  });
  auto byAsync = engine.scenes().LoadSceneAsync(0);
  auto replacing = engine.scenes().LoadSceneAsync(1);
  // One load can be pending at a time. The newer request ends the older one as done and failed, so
  // code waiting on isDone doesn't wait forever.
  EXPECT_TRUE(byAsync->isDone() && byAsync->failed());
  ASSERT_TRUE(engine.scenes().LoadScene(0));  // at once, replacing the second load too
  EXPECT_TRUE(replacing->isDone() && replacing->failed());
  // The extra frames give a replaced load the chance to finish late. The active scene must still
  // be "first" after them.
  for (int i = 0; i < 3; ++i) engine.Step(0.016f);
  EXPECT_EQ(engine.scenes().activeScene().name(), "first");
}

TEST_F(LifecycleTest, DestructionAskedForDuringDestructionHappensInTheSameFrame) {
  struct TakesPartner : Behaviour {
    Ref<Component> partner;
    void OnDestroy() override {
      // This request arrives while the frame's destructions are being carried out. The one Step
      // below must handle it as well, and the partner's object itself stays.
      if (partner) Destroy(*partner);
    }
  };
  auto& doomed = CreateGameObject("doomed");
  auto& other = CreateGameObject("other");
  Ref<Component> part(&other.AddComponent<OnlyUpdate>());
  doomed.AddComponent<TakesPartner>().partner = part;
  Destroy(doomed);
  engine.Step(0.016f);
  EXPECT_FALSE(part);
  EXPECT_EQ(other.GetComponent<OnlyUpdate>(), nullptr);
}

TEST_F(LifecycleTest, RefNoticesDestruction) {
  auto& g = CreateGameObject("doomed");
  Ref<GameObject> ref(&g);
  EXPECT_TRUE(ref);
  // Takes effect at once, with no Step between the call and the check.
  engine.DestroyImmediate(g);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, TransformsComposeAndFindChildrenByPath) {
  auto& a = CreateGameObject("a");
  auto& b = CreateGameObject("b");
  auto& c = CreateGameObject("c");
  b.SetParent(&a);
  c.SetParent(&b);
  a.transform().SetLocalPosition({1, 2, 0});
  a.transform().SetLocalRotation(90);
  b.transform().SetLocalPosition({1, 0, 0});
  b.transform().SetLocalScale({2, 2, 1});
  c.transform().SetLocalPosition({0, 1, 0});
  // c's (0,1) is doubled by b's scale to (0,2), and a's quarter turn makes that (-2,0). Added to
  // b's (1,3) it gives (-1,3).
  const Vec3 p = c.transform().position();
  EXPECT_NEAR(p.x, -1.0f, 1e-5);  // b sits at (1,3); c is 2 units to b's left after the turn
  EXPECT_NEAR(p.y, 3.0f, 1e-5);
  EXPECT_NEAR(c.transform().up().x, -1.0f, 1e-5);
  EXPECT_EQ(a.transform().Find("b/c"), &c.transform());
  // Find follows a path from the direct children and doesn't search deeper: c is a grandchild, so
  // its bare name finds nothing.
  EXPECT_EQ(a.transform().Find("c"), nullptr);

  c.SetParent(nullptr);  // world position stays
  EXPECT_NEAR(c.transform().position().x, -1.0f, 1e-5);
  // The scale c had from b moves into its own local scale, which keeps its size in the world.
  EXPECT_NEAR(c.transform().localScale().x, 2.0f, 1e-5);
}

}  // namespace
