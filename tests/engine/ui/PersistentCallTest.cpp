// Calls written in templates: a button's click and a list's events reach a method
// registered with a component, checked when the template is built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Set by the fixture for the length of one test. The targets are made by the engine from a
// template, so they reach the log through this pointer rather than a constructor argument.
std::vector<std::string>* g_log = nullptr;

enum class Side { Left, Right };

// Has one method for each kind of argument a call is tested with: none, an integer, a string and
// an enum. Each logs the tag first, which tells which object was reached.
struct CallTarget : Behaviour {
  std::string tag;
  void Step() { g_log->push_back(tag + ".Step"); }
  void Add(int n) { g_log->push_back(tag + ".Add " + std::to_string(n)); }
  void Say(const std::string& s) { g_log->push_back(tag + ".Say " + s); }
  void Turn(Side s) { g_log->push_back(tag + (s == Side::Left ? ".Turn Left" : ".Turn Right")); }
};

// A canvas holding two targets and a button that calls both, then a list whose drags
// call the first.
constexpr const char* kPanel = R"({
  "name": "Panel",
  "components": [{"type": "RectTransform", "sizeDelta": [720, 1280]}, {"type": "CallTarget", "tag": "panel"}],
  "children": [
    {"name": "Other", "components": [{"type": "CallTarget", "tag": "other"}]},
    {"name": "Btn", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [0, 300]},
      {"type": "Image"},
      {"type": "Button", "onClick": [
        {"target": "..", "component": "CallTarget", "method": "Add", "argument": 3},
        {"target": "../Other", "component": "CallTarget", "method": "Say", "argument": "hi"},
        {"target": "/", "component": "CallTarget", "method": "Turn", "argument": "Right"},
        {"target": "/Other", "component": "CallTarget", "method": "Step"}]}]},
    {"name": "List", "components": [
      {"type": "RectTransform", "sizeDelta": [600, 600], "anchoredPosition": [0, -200]},
      {"type": "Image"},
      {"type": "ScrollRect", "content": "Content", "horizontal": false},
      {"type": "LoopListView",
       "onBeginDrag": [{"target": "..", "component": "CallTarget", "method": "Add", "argument": 1}],
       "onEndDrag": [{"target": "..", "component": "CallTarget", "method": "Add", "argument": 2}]}],
     "children": [{"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [600, 2000]}]}]}
  ]
})";

// Registers CallTarget, builds the panel from kPanel and gathers what the calls log. A call
// written in the template goes by name: the target path finds an object, the component name a
// CallTarget on it, and the method name one of the functions registered in SetUp.
class PersistentCallTest : public UiTest {
 protected:
  void SetUp() override {
    g_log = &log;
    Components().Enum<Side>("Side", {{"Left", Side::Left}, {"Right", Side::Right}});
    // The order here is visible: the error for an unknown method lists Step, Add, Say, Turn as
    // they are registered.
    Components()
        .Add<CallTarget>("CallTarget")
        .Field("tag", &CallTarget::tag)
        .Method("Step", &CallTarget::Step)
        .Method("Add", &CallTarget::Add)
        .Method("Say", &CallTarget::Say)
        .Method("Turn", &CallTarget::Turn);
  }
  void TearDown() override { g_log = nullptr; }

  // Panel.json is only the name that errors quote; the text comes from kPanel. Each call makes a
  // canvas of its own as the parent.
  GameObject& BuildPanel() { return Instantiate(*Prefab::Parse(kPanel, "Panel.json"), &MakeCanvas().transform()); }
  static Button& ButtonOf(GameObject& panel) {
    return *panel.transform().Find("Btn")->gameObject().GetComponent<Button>();
  }

  // The error of building `panel` with the button's one call replaced, or "".
  std::string CallError(const std::string& call) {
    std::string text = kPanel;
    // The searched text is 12 characters long, so from lands just behind the opening bracket. The
    // end is the first ]}]}, after it, which closes the call list, the Button, the component list
    // and the object. All four calls are thus replaced, and the new one is onClick[0].
    const size_t from = text.find(R"("onClick": [)") + 12;
    text.replace(from, text.find("]}]},", from) - from, call);
    try {
      // Parsing and building are both inside the try, so a template error from either step is
      // returned.
      InstantiateDetached(*Prefab::Parse(text, "Panel.json"));
    } catch (const TemplateError& e) {
      return e.what();
    }
    return "";
  }

  std::vector<std::string> log;
};

TEST_F(PersistentCallTest, AClickRunsTheTemplatesCallsInOrderBeforeTheListenersAndKeepsThemWhenRebound) {
  GameObject& panel = BuildPanel();
  Button& button = ButtonOf(panel);
  button.onClick.AddListener([this] { log.push_back("listener"); });
  const Vec2 at{0, 300};
  Tap(at);
  // From Btn, .. is the panel and ../Other its sibling, while / starts at the panel, the
  // template's root, not at the canvas above it.
  const std::vector<std::string> once{"panel.Add 3", "other.Say hi", "panel.Turn Right", "other.Step", "listener"};
  EXPECT_EQ(log, once);

  // Code rebinding the button replaces its listeners only.
  log.clear();
  button.onClick.RemoveAllListeners();
  button.onClick.AddListener([this] { log.push_back("rebound"); });
  button.onClick.Invoke();
  EXPECT_EQ(log,
            (std::vector<std::string>{"panel.Add 3", "other.Say hi", "panel.Turn Right", "other.Step", "rebound"}));

  // A target destroyed since is skipped.
  log.clear();
  Engine::Current().DestroyImmediate(panel.transform().Find("Other")->gameObject());
  button.onClick.Invoke();
  // Both calls to Other, Say and Step, drop out; the rest keep their order.
  EXPECT_EQ(log, (std::vector<std::string>{"panel.Add 3", "panel.Turn Right", "rebound"}));
}

TEST_F(PersistentCallTest, AListsDragCallsAtItsStartAndEnd) {
  // InitListView is not called here, so the list has no provider; its drag events work without
  // one.
  BuildPanel();
  Press({0, -200});
  MoveTo({0, -100});
  MoveTo({0, 0});
  // Both moves belong to one drag, so the start call runs once, and the end call waits for the
  // release.
  EXPECT_EQ(log, (std::vector<std::string>{"panel.Add 1"}));
  Release({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"panel.Add 1", "panel.Add 2"}));
}

TEST_F(PersistentCallTest, ACopyCallsIntoItselfAndKeepsCallsToObjectsOutsideIt) {
  GameObject& panel = BuildPanel();
  GameObject& copy = Clone(panel.transform().Find("Btn")->gameObject(), &panel.transform());
  // All four targets lie outside the copied button, so the calls still reach the original panel
  // and Other.
  copy.GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"panel.Add 3", "other.Say hi", "panel.Turn Right", "other.Step"}));

  // A whole panel copied: its button calls the copy's targets.
  log.clear();
  GameObject& second = Clone(panel);
  // The copy is retagged so that the log can tell its targets from the originals.
  second.GetComponent<CallTarget>()->tag = "second";
  second.transform().Find("Other")->gameObject().GetComponent<CallTarget>()->tag = "second other";
  ButtonOf(second).onClick.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"second.Add 3", "second other.Say hi", "second.Turn Right",
                                           "second other.Step"}));
}

TEST_F(PersistentCallTest, ACallThatCannotBeMadeIsAnErrorNamingTheFileObjectAndField) {
  const std::string at = "Panel.json: /Panel/Btn: field 'onClick[0]' of Button: ";
  struct Case {
    const char* call;
    std::string error;
  };
  // A wrong argument value is blamed on onClick[0].argument, so those two cases spell out the
  // whole message instead of starting with at.
  for (const Case& c : {
           Case{R"({"target": "../Nobody", "component": "CallTarget", "method": "Step"})",
                at + "reference '../Nobody' not found"},
           Case{R"({"component": "CallTarget", "method": "Step"})", at + "a call needs a \"target\" object path"},
           Case{R"({"target": "..", "component": "Target", "method": "Step"})", at + "unknown component type 'Target'"},
           Case{R"({"target": ".", "component": "CallTarget", "method": "Step"})", at + "object '.' has no CallTarget"},
           Case{R"({"target": "..", "component": "CallTarget", "method": "Jump"})",
                at + "CallTarget has no method 'Jump' to call (it has: Step, Add, Say, Turn)"},
           Case{R"({"target": "..", "component": "CallTarget", "method": "Add"})",
                at + "CallTarget.Add needs an \"argument\""},
           Case{R"({"target": "..", "component": "CallTarget", "method": "Step", "argument": 1})",
                at + "CallTarget.Step takes no argument"},
           Case{R"({"target": "..", "component": "CallTarget", "method": "Add", "argument": "three"})",
                "Panel.json: /Panel/Btn: field 'onClick[0].argument' of Button: expected an integer"},
           Case{R"({"target": "..", "component": "CallTarget", "method": "Turn", "argument": "Up"})",
                "Panel.json: /Panel/Btn: field 'onClick[0].argument' of Button: expected a Side (Left, Right)"},
           Case{R"({"target": "..", "component": "CallTarget", "method": "Step", "args": 1})",
                at + "unknown key 'args' in a call"},
           Case{R"("Step")", at + R"(expected a call {"target", "component", "method", "argument"})"},
       })
    EXPECT_EQ(CallError(c.call), c.error) << c.call;
  // A correct call put in the same way builds without error, so the messages above come from the
  // calls and not from the cut in the text.
  EXPECT_EQ(CallError(R"({"target": "..", "component": "CallTarget", "method": "Step"})"), "");
}

}  // namespace
