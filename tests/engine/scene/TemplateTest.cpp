/*
 * Builds object trees from JSON templates and checks the field values, references, step order and
 * exact error texts that result. The fixture registers a few component types under the names the
 * JSON uses and points the asset root at a folder of template files. From there a template is
 * parsed inline or loaded, then built either detached, where no step runs, or attached to the
 * active scene, where Awake and OnEnable follow. Copies of existing objects go through the same
 * registered fields. The last tests load whole scenes, one root at a time, where a faulty root is
 * logged and left out instead of stopping the load.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

using namespace engine;

#include "support/TempDir.h"
namespace {

// TplRecorder writes here without a null check, so it may be woken only while the fixture has the
// pointer set.
std::vector<std::string>* g_calls = nullptr;

// The order matters: a template may give the value by number, and 2 has to read as Move.
enum class Kind { Fixed, Turn, Move };

// A struct used as a list element. Members missing from the JSON keep the defaults given here, and
// the comparison lets whole lists be checked at once.
struct Key {
  float time = 0;
  Vec3 value;
  bool operator==(const Key&) const = default;
};

// Carries no data, since the tests compare which asset a field points to and not what is in it.
struct TextAsset : Asset {};

struct TplCannon : Behaviour {
  float speed = 1;
  Kind kind = Kind::Fixed;
  Ref<Transform> gun;
  Ref<GameObject> tip;
};

// The references cover the ways a path can point from a nested object: to itself, up to its owner,
// to the template's root, outside to a sibling, and to a component of a given type.
struct TplGun : Behaviour {
  Ref<GameObject> self, owner, root, sibling;
  Ref<TplCannon> cannon;
};

struct TplSegment : Behaviour {
  std::vector<Ref<TplCannon>> cannons;
  Ref<GameObject> firstTip;
};

struct TplRecorder : Behaviour {
  std::string tag;
  // The tag is a registered field here and not a constructor argument, so a correct entry also
  // proves that the fields were filled in before Awake.
  void Awake() override { g_calls->push_back(tag + ".Awake"); }
  void OnEnable() override { g_calls->push_back(tag + ".OnEnable"); }
};

// One field of every codec kind.
struct TplAllFields : Behaviour {
  bool b = false;
  int32_t i32 = 0;
  int64_t i64 = 0;
  uint8_t u8 = 0;
  double d = 0;
  std::string s;
  Vec2 v2;
  Vec3 v3;
  Color color;
  Kind kind = Kind::Fixed;
  std::vector<Key> keys;
  std::array<int, 3> triple{};
  std::shared_ptr<TextAsset> text;
  // Registered through a getter and a setter, and the setter stores twice what it is given. A
  // value of 1.5 in the file that ends up as 3 shows that the setter was used.
  float hidden = 0;
};

// Runs before every test on the registry that Components() returns, so it relies on repeated
// registration being harmless. The strings are the keys the JSON must use.
void RegisterTestComponents(ComponentRegistry& r) {
  r.Enum<Kind>("Kind", {{"Fixed", Kind::Fixed}, {"Turn", Kind::Turn}, {"Move", Kind::Move}});
  r.Struct<Key>("Key").Field("time", &Key::time).Field("value", &Key::value);
  r.Add<TplCannon>("TplCannon")
      .Field("speed", &TplCannon::speed)
      .Field("kind", &TplCannon::kind)
      .Field("gun", &TplCannon::gun)
      .Field("tip", &TplCannon::tip);
  r.Add<TplGun>("TplGun")
      .Field("self", &TplGun::self)
      .Field("owner", &TplGun::owner)
      .Field("root", &TplGun::root)
      .Field("sibling", &TplGun::sibling)
      .Field("cannon", &TplGun::cannon);
  r.Add<TplSegment>("TplSegment").Field("cannons", &TplSegment::cannons).Field("firstTip", &TplSegment::firstTip);
  r.Add<TplRecorder>("TplRecorder").Field("tag", &TplRecorder::tag);
  r.Add<TplAllFields>("TplAllFields")
      .Field("b", &TplAllFields::b)
      .Field("i32", &TplAllFields::i32)
      .Field("i64", &TplAllFields::i64)
      .Field("u8", &TplAllFields::u8)
      .Field("d", &TplAllFields::d)
      .Field("s", &TplAllFields::s)
      .Field("v2", &TplAllFields::v2)
      .Field("v3", &TplAllFields::v3)
      .Field("color", &TplAllFields::color)
      .Field("kind", &TplAllFields::kind)
      .Field("keys", &TplAllFields::keys)
      .Field("triple", &TplAllFields::triple)
      .Field("text", &TplAllFields::text)
      .Property<float>(
          "hidden", [](const TplAllFields& a) { return a.hidden; }, [](TplAllFields& a, float v) { a.hidden = v * 2; });
}

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls = &calls;
    RegisterTestComponents(Components());
    // Whatever the text file holds, the result is an empty TextAsset.
    Assets::RegisterLoader(".txt", [](const std::filesystem::path&, const std::string&) {
      return std::make_shared<TextAsset>();
    });
    Assets::SetRoot(CC_TEST_FIXTURES "/templates");
  }
  void TearDown() override { g_calls = nullptr; }
  std::shared_ptr<Prefab> Load(const char* path) {
    // A failed check here doesn't stop the test, because gtest's ASSERT macros can't be used in a
    // function that returns a value. The caller may get null.
    auto p = Assets::Load<Prefab>(path);
    EXPECT_NE(p, nullptr) << path;
    return p;
  }
  // Builds inline template text; returns the error text, or "" when it built.
  std::string BuildError(const std::string& text) {
    // A TemplateError alone is turned into text, and any other exception type passes through to
    // the test. The built tree is dropped at once, since just the error matters.
    try {
      InstantiateDetached(*Prefab::Parse(text, "inline.json"));
    } catch (const TemplateError& e) {
      return e.what();
    }
    return "";
  }

  Engine engine;
  std::vector<std::string> calls;
};

TEST_F(TemplateTest, NestedTemplatesWithOverridesAndReferences) {
  auto prefab = Load("Rush_map/segment");
  GameObject& seg = Instantiate(*prefab);
  ASSERT_EQ(seg.children().size(), 2u);
  GameObject& c1 = *seg.children()[0];
  GameObject& c2 = *seg.children()[1];
  EXPECT_EQ(c1.name(), "Cannon1");
  EXPECT_EQ(c2.name(), "Cannon2");
  EXPECT_EQ(c1.transform().localPosition(), Vec3(1, 3, 0));

  // Overrides win over the nested template's values; the other copy keeps them.
  auto* k1 = c1.GetComponent<TplCannon>();
  auto* k2 = c2.GetComponent<TplCannon>();
  EXPECT_EQ(k1->speed, 5.0f);
  // 2 is the nested template's own speed. Seeing it on the second copy shows that the override on
  // the first did not write into the shared template.
  EXPECT_EQ(k2->speed, 2.0f);
  EXPECT_EQ(k1->kind, Kind::Turn);
  GameObject& gun1 = c1.transform().Find("Gun")->gameObject();
  EXPECT_EQ(gun1.transform().localRotation(), 45.0f);
  EXPECT_EQ(c2.transform().Find("Gun")->localRotation(), 90.0f);
  EXPECT_FALSE(c1.transform().Find("Gun/Tip")->gameObject().activeSelf());
  EXPECT_TRUE(c2.transform().Find("Gun/Tip")->gameObject().activeSelf());

  // References of the nested template resolve inside each copy.
  EXPECT_EQ(k1->gun.Get(), c1.transform().Find("Gun"));
  EXPECT_EQ(k1->tip.Get(), &c1.transform().Find("Gun/Tip")->gameObject());
  EXPECT_EQ(k2->gun.Get(), c2.transform().Find("Gun"));
  auto* g1 = gun1.GetComponent<TplGun>();
  EXPECT_EQ(g1->self.Get(), &gun1);
  EXPECT_EQ(g1->owner.Get(), &c1);
  // Inside a nested template "root" means the top of that template, so the gun gets its cannon and
  // not the segment around it.
  EXPECT_EQ(g1->root.Get(), &c1);
  EXPECT_EQ(g1->cannon.Get(), k1);
  // An override written in the outer file resolves from its target in the outer file.
  EXPECT_EQ(g1->sibling.Get(), &c2);

  auto* s = seg.GetComponent<TplSegment>();
  ASSERT_EQ(s->cannons.size(), 2u);
  EXPECT_EQ(s->cannons[0].Get(), k1);
  EXPECT_EQ(s->cannons[1].Get(), k2);
  // The outer file may name objects deep inside a nested instance, here the tip of the first
  // cannon.
  EXPECT_EQ(s->firstTip.Get(), &c1.transform().Find("Gun/Tip")->gameObject());
}

TEST_F(TemplateTest, InstancesShareTheParsedFile) {
  auto prefab = Load("Rush_map/segment");
  Instantiate(*prefab);
  const size_t loads = Assets::Stats().loads;  // the segment and its nested cannon
  // One load for the segment file and one for the cannon, though the segment holds two cannons.
  // The exact number needs a count that begins at zero for this test.
  EXPECT_EQ(loads, 2u);
  for (int i = 0; i < 3; ++i) Instantiate(*prefab);
  EXPECT_EQ(Assets::Stats().loads, loads);
  // One instance from before the count was taken and three from the loop.
  EXPECT_EQ(engine.scenes().activeScene().roots().size(), 4u);
}

TEST_F(TemplateTest, AttachingRunsAwakeOnTheWholeTreeThenOnEnable) {
  auto prefab = Prefab::Parse(R"({"name": "A", "components": [{"type": "TplRecorder", "tag": "a"}], "children": [
      {"name": "B", "components": [{"type": "TplRecorder", "tag": "b"}]},
      {"name": "C", "active": false, "components": [{"type": "TplRecorder", "tag": "c"}]},
      {"name": "D", "components": [{"type": "TplRecorder", "tag": "d", "enabled": false}]}]})",
                              "inline.json");
  // Stays alive beside the attached instance below and must never add to the log, as it belongs to
  // no scene.
  auto detached = InstantiateDetached(*prefab);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(detached->children()[0]->GetComponent<TplRecorder>()->tag, "b");  // fields set before any step
  GameObject& parent = CreateGameObject("parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  GameObject& a = Instantiate(*prefab, &parent.transform());
  // c sits on an inactive object and d is a disabled component. Both still get Awake, and neither
  // gets OnEnable.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "b.Awake", "c.Awake", "d.Awake", "a.OnEnable", "b.OnEnable"}));
  EXPECT_EQ(a.parent(), &parent);
  // The template gives no position, so the object sits at its parent's origin.
  EXPECT_EQ(a.transform().position(), Vec3(10, 0, 0));
}

TEST_F(TemplateTest, WorldPositionStaysKeepsTheTemplateValuesInTheWorld) {
  auto prefab = Prefab::Parse(R"({"name": "A", "transform": {"position": [4, 2], "scale": [2, 2]}})", "inline.json");
  GameObject& parent = CreateGameObject("parent");
  parent.transform().SetLocalPosition({1, 1, 0});
  parent.transform().SetLocalScale({2, 2, 1});
  // With true the template's numbers are taken as world values. Read as local ones under this
  // parent, position (4,2) would land at (1 + 2*4, 1 + 2*2) = (9,5) and the scale would come out
  // as 4.
  GameObject& a = Instantiate(*prefab, &parent.transform(), true);
  EXPECT_EQ(a.transform().position(), Vec3(4, 2, 0));
  EXPECT_EQ(a.transform().lossyScale(), Vec3(2, 2, 1));
}

TEST_F(TemplateTest, EveryCodecReadsItsFormsAndWritesThemBack) {
  auto prefab = Prefab::Parse(R"({"name": "A", "components": [{"type": "TplAllFields",
      "b": true, "i32": -7, "i64": 5000000000, "u8": 255, "d": 0.25, "s": "hi", "v2": [1, 2], "v3": [1, 2],
      "color": "FF000080", "kind": 2, "keys": [{"time": 0.5, "value": [1, 2, 3]}, {"time": 1}],
      "triple": [1, 2, 3], "text": "Assets/hello", "hidden": 1.5}]})",
                              "inline.json");
  // The values sit on the edges of their types: 5000000000 doesn't fit in 32 bits and 255 is the
  // largest uint8_t. Two numbers for a Vec3 leave z at 0, the last two hex digits of the colour
  // are alpha (80 is 128), and the second key has no value and keeps its default.
  auto a = InstantiateDetached(*prefab);
  auto* f = a->GetComponent<TplAllFields>();
  EXPECT_TRUE(f->b);
  EXPECT_EQ(f->i32, -7);
  EXPECT_EQ(f->i64, 5000000000);
  EXPECT_EQ(f->u8, 255);
  EXPECT_EQ(f->d, 0.25);
  EXPECT_EQ(f->s, "hi");
  EXPECT_EQ(f->v2, Vec2(1, 2));
  EXPECT_EQ(f->v3, Vec3(1, 2, 0));
  EXPECT_EQ(f->color, Color(1, 0, 0, 128.0f / 255.0f));
  EXPECT_EQ(f->kind, Kind::Move);
  EXPECT_EQ(f->keys, (std::vector<Key>{{0.5f, {1, 2, 3}}, {1.0f, {}}}));
  EXPECT_EQ(f->triple, (std::array<int, 3>{1, 2, 3}));
  // Equal pointers: the field and a second load of the same path share one asset.
  EXPECT_EQ(f->text, Assets::Load<TextAsset>("Assets/hello"));
  EXPECT_EQ(f->hidden, 3.0f);

  f->hidden = 1.5f;  // the property doubles again when the copy reads it
  // The copy is made by writing the fields out and reading them back, so this checks the writing
  // half of each codec. The property's setter runs again on the way in.
  auto copy = CloneDetached(*a);
  auto* g = copy->GetComponent<TplAllFields>();
  EXPECT_EQ(g->i64, f->i64);
  EXPECT_EQ(g->color, f->color);
  EXPECT_EQ(g->kind, Kind::Move);
  EXPECT_EQ(g->keys, f->keys);
  EXPECT_EQ(g->triple, f->triple);
  EXPECT_EQ(g->text, f->text);
  EXPECT_EQ(g->hidden, 3.0f);
}

TEST_F(TemplateTest, FieldValuesOfTheWrongShapeAreErrors) {
  struct Case {
    const char* field;
    const char* message;
  };
  // The first text is pasted as a field into a component. The second is the start of the expected
  // message, so a case may leave out the end, as the one for kind 9 does.
  const Case cases[] = {
      {R"("b": 1)", "field 'b' of TplAllFields: expected true or false"},
      {R"("i32": 1.5)", "field 'i32' of TplAllFields: expected an integer"},
      {R"("i32": 3000000000)", "field 'i32' of TplAllFields: integer out of range"},
      {R"("u8": -1)", "field 'u8' of TplAllFields: integer out of range"},
      {R"("d": "1")", "field 'd' of TplAllFields: expected a number"},
      {R"("s": 3)", "field 's' of TplAllFields: expected a string"},
      {R"("v3": [1])", "field 'v3' of TplAllFields: expected [x, y, z]"},
      {R"("color": "red")", "field 'color' of TplAllFields: expected a colour"},
      {R"("kind": "Spin")", "field 'kind' of TplAllFields: expected a Kind (Fixed, Turn, Move)"},
      {R"("kind": 9)", "field 'kind' of TplAllFields: expected a Kind"},
      {R"("keys": [{"time": 0}, {"time": "x"}])", "field 'keys[1].time' of TplAllFields: expected a number"},
      {R"("keys": [{"tim": 0}])", "field 'keys[0]' of TplAllFields: unknown field 'tim' of Key"},
      {R"("triple": [1, 2])", "field 'triple' of TplAllFields: expected an array of 3"},
      {R"("text": "../x")", "field 'text' of TplAllFields: '..' segments are not allowed"},
      {R"("enabled": 0)", "TplAllFields: \"enabled\" must be true or false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const std::string error =
        BuildError(std::string(R"({"name": "A", "components": [{"type": "TplAllFields", )") + c.field + "}]}");
    // A search backwards that is limited to position 0 finds the message at the very start or not
    // at all. Printing the error shows what came instead.
    EXPECT_EQ(error.rfind(std::string("inline.json: /A: ") + c.message, 0), 0u) << error;
  }
}

TEST_F(TemplateTest, AMissingAssetIsLoggedAndTheObjectStillBuilds) {
  log::Capture capture;
  // Unlike a malformed value, an asset that isn't there doesn't stop the build. The field stays
  // null, and the log names the file, object and field just as an exception would.
  auto a = InstantiateDetached(
      *Prefab::Parse(R"({"name": "A", "components": [{"type": "TplAllFields", "text": "Assets/none"}]})", "inline.json"));
  EXPECT_EQ(a->GetComponent<TplAllFields>()->text, nullptr);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "inline.json: /A: field 'text' of TplAllFields: asset 'Assets/none' not found"));
}

TEST_F(TemplateTest, FileErrorsNameTheFileAndTheObjectPath) {
  struct Case {
    const char* path;
    const char* message;
  };
  // Each message names the file that holds the fault, then the path of the object inside that
  // file. Odd spellings quote what the template files contain, so text and fixture have to change
  // together.
  const Case cases[] = {
      {"Prefab/Bad/unknown_type", "Prefab/Bad/unknown_type.json: /Root/Gun: unknown component type 'Cannnon'"},
      {"Prefab/Bad/unknown_field", "Prefab/Bad/unknown_field.json: /Root/Gun: TplCannon: unknown field 'sped'"},
      {"Prefab/Bad/wrong_type", "Prefab/Bad/wrong_type.json: /Cannon/Gun: field 'speed' of TplCannon: expected a number"},
      {"Prefab/Bad/unresolved", "Prefab/Bad/unresolved.json: /Cannon: field 'gun' of TplCannon: reference 'Barrel' not found"},
      {"Prefab/Bad/missing_nested", "Prefab/Bad/missing_nested.json: /Seg: template 'Prefab/Game/Nope' not found"},
      {"Prefab/Bad/uses_syntax", "Prefab/Bad/uses_syntax.json: /Seg: template 'Prefab/Bad/syntax' could not be loaded"},
      {"Prefab/Bad/self_include", "Prefab/Bad/self_include.json: /Loop: template 'Prefab/Bad/self_include' includes itself"},
      {"Prefab/Bad/bad_override", "Prefab/Bad/bad_override.json: /Seg/CannonFixed/Gun/Tip: no TplCannon to override"},
      {"Prefab/Bad/bad_override_field",
       "Prefab/Bad/bad_override_field.json: /Seg/C1/Gun: field 'owner' of TplGun: reference '../Missing' not found"},
  };
  log::Capture quiet;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Loading succeeds even for these files. The faults come to light when the tree is built, so
    // the exception is expected from Instantiate.
    auto prefab = Load(c.path);
    ASSERT_NE(prefab, nullptr);
    try {
      Instantiate(*prefab);
      ADD_FAILURE() << "built";
    } catch (const TemplateError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // A build that failed halfway must not have put part of its tree into the scene.
  EXPECT_TRUE(engine.scenes().activeScene().roots().empty());
}

// A file nested past what any template needs is refused naming the file and the field,
// never by running out of stack: objects within "children", templates within templates,
// JSON within JSON, and the file's size.
TEST_F(TemplateTest, NestingAndSizeAreBoundedWithErrorsNamingTheFile) {
  // Wraps one leaf in the given number of objects, each with a "children" list. A leaf below
  // kMaxTemplateDepth - 1 of them still builds, and one more level is refused at the deepest "d".
  const auto nested = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "d", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
  };
  EXPECT_EQ(BuildError(nested(kMaxTemplateDepth - 1)), "");
  std::string path;
  for (int i = 0; i < kMaxTemplateDepth; ++i) path += "/d";
  EXPECT_EQ(BuildError(nested(kMaxTemplateDepth)),
            "inline.json: " + path + ": \"children\" nested deeper than 64 levels");

  // These two are stopped while parsing. One wrapper is 27 characters long and opens two JSON
  // levels, an object and an array, so 128 wrappers reach level 256 after 3456 characters, and the
  // brace at column 3457 is one too many. The other text is the allowed 1048576 bytes of blanks
  // plus two brackets, so 1048578.
  const struct {
    std::string text;
    std::string error;
  } refused[] = {
      {nested(20'000), "line 1, column 3457: nested deeper than 256 levels"},
      {"[" + std::string(kMaxTemplateBytes, ' ') + "]", "holds 1048578 bytes, more than the 1048576 a template or scene may"},
  };
  // The exception is an AssetError thrown by Parse itself, not a TemplateError from the build as
  // above.
  for (const auto& c : refused) {
    try {
      Prefab::Parse(c.text, "inline.json");
      ADD_FAILURE() << "parsed";
    } catch (const AssetError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }

  // A chain of templates, each the one instance of the next.
  test::TempDir root;
  std::filesystem::create_directories(root / "Prefab/Chain");
  // Files 0 to kMaxTemplateNesting each include the next, and one more file ends the chain.
  // Counting file 0 as level 1, file 31 is level 32, so its include of file 32 is the one refused
  // and the end is never reached.
  for (int i = 0; i <= kMaxTemplateNesting; ++i)
    test::WriteBytes(root / ("Prefab/Chain/" + std::to_string(i) + ".json"),
                     R"({"name": "C", "children": [{"prefab": "Prefab/Chain/)" + std::to_string(i + 1) + R"("}]})");
  test::WriteBytes(root / ("Prefab/Chain/" + std::to_string(kMaxTemplateNesting + 1) + ".json"), R"({"name": "End"})");
  // Template paths are looked up below the asset root, so it has to point at the temporary folder
  // while the chain is built. It goes back to the fixtures before that folder's object is
  // destroyed.
  Assets::SetRoot(root.path());
  try {
    Instantiate(*Load("Prefab/Chain/0"));
    ADD_FAILURE() << "built";
  } catch (const TemplateError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Prefab/Chain/31.json: /C: \"prefab\" 'Prefab/Chain/32' nests templates deeper than 32 levels");
  }
  Assets::SetRoot(CC_TEST_FIXTURES "/templates");
}

TEST_F(TemplateTest, AFailedInstantiateRunsNoStepAndLeavesNothing) {
  auto prefab = Load("Prefab/Bad/late_error");
  EXPECT_THROW(Instantiate(*prefab), TemplateError);
  // Steps run when a finished tree is attached. A fault found during the build therefore comes
  // before the first Awake.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(engine.scenes().activeScene().roots().empty());
  // Building by path reports a missing template with an exception as well, not with a null result.
  EXPECT_THROW(Instantiate("Prefab/Game/Nope"), TemplateError);
}

TEST_F(TemplateTest, ReferencesNeverLeaveTheirTemplate) {
  EXPECT_EQ(BuildError(R"({"name": "A", "components": [{"type": "TplGun", "owner": ".."}]})"),
            "inline.json: /A: field 'owner' of TplGun: reference '..' leaves the template");
  // "." is the object itself and does exist, so the complaint is about the component it lacks and
  // not about the path.
  EXPECT_EQ(BuildError(R"({"name": "A", "components": [{"type": "TplGun", "cannon": "."}]})"),
            "inline.json: /A: field 'cannon' of TplGun: object '.' has no TplCannon");
  EXPECT_EQ(BuildError(R"({"name": "A", "components": [{"type": "TplGun", "owner": "B//C"}]})"),
            "inline.json: /A: field 'owner' of TplGun: reference 'B//C' has an empty segment");
  EXPECT_EQ(BuildError(R"({"name": "A", "colour": 1})"), "inline.json: /A: unknown key 'colour' in an object");
  EXPECT_EQ(BuildError(R"({"name": "A", "transform": {"pos": [1, 2]}})"),
            "inline.json: /A: field 'pos' of Transform: unknown field");
  EXPECT_EQ(BuildError(R"({"objects": []})"), "inline.json: a scene file, not a template");
  // null is a valid way to leave a reference unset, so this one builds.
  EXPECT_EQ(BuildError(R"({"name": "A", "components": [{"type": "TplGun", "owner": null}]})"), "");
}

TEST_F(TemplateTest, ACopyLinksInsideItselfAndKeepsOutsideLinks) {
  GameObject& outside = CreateGameObject("Outside");
  GameObject& original = Instantiate(*Load("Prefab/Game/CannonFixed"));
  original.transform().SetLocalPosition({3, 4, 0});
  GameObject& gun = *original.children()[0];
  // Points out of the tree that is copied, while the gun's other references point into it. The two
  // kinds must come out differently below.
  gun.GetComponent<TplGun>()->sibling = &outside;
  gun.GetComponent<TplGun>()->SetEnabled(false);
  gun.children()[0]->SetActive(false);

  GameObject& copy = Clone(original);
  ASSERT_NE(&copy, &original);
  EXPECT_EQ(copy.transform().localPosition(), Vec3(3, 4, 0));
  GameObject& copyGun = *copy.children()[0];
  auto* k = copy.GetComponent<TplCannon>();
  auto* g = copyGun.GetComponent<TplGun>();
  EXPECT_EQ(k->speed, 2.0f);
  // References inside the original are moved to the matching objects of the copy. Had they been
  // kept as they were, the copy would be steering the original's gun.
  EXPECT_EQ(k->gun.Get(), &copyGun.transform());
  EXPECT_EQ(k->tip.Get(), copyGun.children()[0].get());
  EXPECT_EQ(g->self.Get(), &copyGun);
  EXPECT_EQ(g->owner.Get(), &copy);
  EXPECT_EQ(g->cannon.Get(), k);
  EXPECT_EQ(g->sibling.Get(), &outside);
  EXPECT_FALSE(g->enabled());
  EXPECT_FALSE(copyGun.children()[0]->activeSelf());
}

TEST_F(TemplateTest, CopyingAnUnregisteredComponentIsAnError) {
  struct Unregistered : Behaviour {};
  GameObject& g = CreateGameObject("G");
  g.AddComponent<Unregistered>();
  EXPECT_THROW(Clone(g), TemplateError);
  // Just the original is left: the copy failed before anything was attached.
  EXPECT_EQ(engine.scenes().activeScene().roots().size(), 1u);
}

TEST_F(TemplateTest, RegistrationRepeatsHarmlesslyButNamesStayUnique) {
  RegisterTestComponents(Components());
  // The fixture had already registered these types, so this was a repeat. Still having 4 fields
  // shows that they were not added a second time.
  EXPECT_EQ(Components().FindComponent("TplCannon")->fields().size(), 4u);
  struct Other : Behaviour {};
  // Three different refusals: a name held by another type, a type already known under another
  // name, and "GameObject", which no component may be called.
  EXPECT_THROW(Components().Add<Other>("TplCannon"), std::logic_error);
  EXPECT_THROW(Components().Add<TplGun>("TplGun2"), std::logic_error);
  EXPECT_THROW(Components().Add<Other>("GameObject"), std::logic_error);
  // A refused registration leaves no entry behind.
  EXPECT_EQ(Components().FindComponent("TplGun2"), nullptr);
}

TEST_F(TemplateTest, JsonSceneLoadsAsynchronouslyWithProgress) {
  engine.scenes().SetBuildList({JsonScene("Level"), JsonScene("Nope")});
  log::Capture capture;
  auto op = engine.scenes().LoadSceneAsync(0);
  ASSERT_NE(op, nullptr);
  std::vector<float> progress;
  // The bound of 20 frames turns a load that never finishes into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 20 && !op->isDone(); ++i) {
    engine.Step(0.016f);
    progress.push_back(op->progress());
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_GE(progress.size(), 7u);  // six roots and the reference step before activation
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0f);

  Scene& scene = engine.scenes().activeScene();
  EXPECT_EQ(scene.name(), "Level");
  ASSERT_EQ(scene.roots().size(), 3u);  // the broken roots are left out
  EXPECT_EQ(scene.roots()[0]->name(), "Camera");
  EXPECT_EQ(scene.roots()[1]->name(), "Map");
  EXPECT_EQ(scene.roots()[2]->name(), "Hud");
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Scenes/Level.json: /Broken: unknown component type 'NoSuchType'"));
  // The same faulty template twice gives its own error twice.
  const std::string nested = "Prefab/Bad/wrong_type.json: /Cannon/Gun: field 'speed' of TplCannon: expected a number";
  // Adds 1 for each log entry that equals the text exactly. A fault remembered with the template
  // and reported once would give 1 here.
  size_t count = 0;
  for (const auto& e : capture.Entries()) count += e.text == nested;
  EXPECT_EQ(count, 2u);
  // The first root refers to an object under the second, which did not exist yet when the first
  // was built. References between roots can be linked only after the roots are there.
  EXPECT_EQ(scene.roots()[0]->GetComponent<TplGun>()->sibling.Get(), scene.roots()[1]->children()[0].get());
  EXPECT_TRUE(scene.roots()[1]->children()[0]->GetComponent<TplCannon>()->isActiveAndEnabled());

  // Listing a scene whose file is missing is no error. The load returns an operation that has
  // already failed, so the caller can read it without a null check.
  EXPECT_TRUE(engine.scenes().LoadSceneAsync(1)->failed());
  EXPECT_TRUE(capture.ContainsSubstring("Scenes/Nope.json not found"));
}

// A root whose fields fail is dropped at once: a later root that names it finds no such
// root (it once walked the freed object).
TEST_F(TemplateTest, ASceneRootDroppedForItsFieldsIsNoTargetForTheRootsAfterIt) {
  const auto scene = Prefab::Parse(R"({"objects": [
    {"name": "Bad", "components": [{"type": "TplCannon", "speed": "fast"}]},
    {"name": "Late", "components": [{"type": "TplGun", "sibling": "/Bad"}]},
    {"name": "Kept"}]})",
                                   "Scenes/Cross.json");
  JsonSceneSource source(scene);
  Scene staging("Cross", 0);
  log::Capture capture;
  // Runs the steps by hand on a scene of its own, so no frames are needed. The roots come first
  // and the references after them, which is why "Late" is still there when its link is tried.
  for (int step = 0; step < source.StepCount(); ++step) source.RunStep(step, staging);
  EXPECT_TRUE(capture.ContainsSubstring("Scenes/Cross.json: /Bad: field 'speed' of TplCannon: expected a number"));
  EXPECT_TRUE(capture.ContainsSubstring("Scenes/Cross.json: /Late: field 'sibling' of TplGun: reference '/Bad' not "
                                        "found: the scene has no root 'Bad'"));
  // "Late" goes too, since its own reference failed. A fault in one root doesn't touch a root that
  // doesn't refer to it.
  ASSERT_EQ(staging.roots().size(), 1u);
  EXPECT_EQ(staging.roots()[0]->name(), "Kept");
}

}  // namespace
