/*
 * Reads a script into steps and plays them inside the running game. ParseScript throws ScriptError
 * at the first malformed line, so a script with a typo plays nothing at all. Start hands the
 * coroutine Run to the task scheduler; Run itself handles the steps that take time and passes the
 * others to Do, which clicks, opens, checks or calls a hook. The first step that fails records an
 * error with its file and line, asks the quit hook for exit code 1 and ends the play. Objects are
 * found by name in the open views, topmost first.
 */
#include "game/dev/ScriptRunner.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/Compat.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/RegularFile.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/views/UIManager.h"

namespace {

// Drops a comment: "#" at the start of the line or after a blank.
std::string_view StripComment(std::string_view s) {
  // A # inside a word stays, as in "click item#2", while "wait 1 # settle" becomes "wait 1 ".
  // Quotes do not protect it: after a blank it starts a comment there too.
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) return s.substr(0, i);
  return s;
}

// Longer than any session a script plays; a longer wait is a typo, and infinity or NaN
// would wait for ever.
constexpr float kMostSeconds = 3600;

// A finite number; "inf" and "nan" are not.
bool ParseFloat(std::string_view s, float& out) {
  // from_chars stops at the first character it cannot use, so the end is compared to refuse
  // "1.5s". It also accepts "inf" and "nan", hence the isfinite test.
  const auto [end, ec] = engine::compat::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Zero is allowed, for a wait that only yields; `waitfor` adds its own test for more than 0.
bool InSeconds(float s) { return s >= 0 && s <= kMostSeconds; }

// The words point into the given text, which must outlive them. Runs of blanks count as one, so
// "tap  10 20" gives three words.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// Depth first, and the object itself before its children. An inactive object ends the search of
// its branch, so whatever is returned is on an active path.
engine::GameObject* FindActive(engine::GameObject& g, std::string_view name) {
  if (!g.activeInHierarchy()) return nullptr;
  if (g.name() == name) return &g;
  for (const auto& child : g.children())
    if (engine::GameObject* found = FindActive(*child, name)) return found;
  return nullptr;
}

int DrawOrderOf(const UIBase& view) {
  const engine::Canvas* canvas = view.gameObject().GetComponentInParent<engine::Canvas>();
  return canvas ? canvas->effectiveSortingOrder() : 0;
}

// Open top-level views, topmost first (ties: the later loaded first).
std::vector<UIBase*> OpenViews() {
  std::vector<UIBase*> views;
  const auto& all = UIManager::getInstance().listView;
  // Walking backwards puts later views first and the stable sort keeps that among equals. Loaded
  // as A (order 0), B (5), C (0), they are collected as C, B, A and sorted to B, C, A.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (*it && (*it)->gameObject().activeInHierarchy()) views.push_back(it->Get());
  std::stable_sort(views.begin(), views.end(), [](UIBase* a, UIBase* b) { return DrawOrderOf(*a) > DrawOrderOf(*b); });
  return views;
}

engine::Vec2 ScreenCenterOf(engine::GameObject& g) {
  // Brings the canvases up to date before the rectangle is read, since the view may have been
  // opened or changed earlier in this frame.
  engine::Canvas::UpdateCanvases();
  if (auto* rt = g.GetComponent<engine::RectTransform>()) {
    const engine::UiRect r = rt->WorldRect();
    return engine::Canvas::UiWorldToScreen({r.x + r.width / 2, r.y + r.height / 2});
  }
  // An object without a RectTransform has no box to aim at; the handlers still get a position on
  // the screen.
  return engine::Screen::center();
}

// Press, release and click on the object as a finger would, without hit testing.
void ClickObject(engine::GameObject& target) {
  engine::PointerEventData e;
  e.pointerId = -1;
  e.position = e.pressPosition = ScreenCenterOf(target);
  e.pointerCurrentRaycast = &target;
  e.rawPointerPress = &target;
  e.eligibleForClick = true;
  // The handlers for the press and for the click are looked up separately, as they may be
  // different objects. Either may be missing and its calls are then left out; with neither,
  // nothing happens and the step still counts as done.
  engine::GameObject* down = engine::ExecuteEvents::GetEventHandler<engine::IPointerDownHandler>(&target);
  engine::GameObject* click = engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(&target);
  e.pointerPress = down ? down : click;
  if (down) engine::ExecuteEvents::Execute<engine::IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(e); });
  if (down) engine::ExecuteEvents::Execute<engine::IPointerUpHandler>(down, [&](auto& h) { h.OnPointerUp(e); });
  if (click) engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(click, [&](auto& h) { h.OnPointerClick(e); });
}

}  // namespace

std::vector<ScriptStep> ParseScript(std::string_view text, const std::string& fileName) {
  // LoadScript already limits the read to this size; the test here covers text that is handed in
  // directly.
  if (text.size() > kMaxScriptBytes)
    throw ScriptError(fmt::format("{}: holds {} bytes, more than the {} a script may", fileName, text.size(),
                                  kMaxScriptBytes));
  // Editors that save "UTF-8 with BOM" put one in front of the first command.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<ScriptStep> steps;
  int lineNo = 0;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    // With no newline left, nl is npos and substr takes everything, so a last line without a line
    // end is read too.
    const std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    // Counted before blank and comment lines are skipped, so the number in an error is the one an
    // editor shows.
    ++lineNo;
    const std::string_view line = TrimScriptText(StripComment(raw));
    if (line.empty()) continue;
    // Builds the error but leaves the throw to the caller.
    const auto fail = [&](const std::string& what) {
      return ScriptError(fmt::format("{}:{}: {}", fileName, lineNo, what));
    };
    const std::vector<std::string_view> w = Words(line);
    const std::string_view cmd = w[0];
    // The line is trimmed and not empty, so the command exists and starts at 0. Unlike the split
    // words, the rest keeps its inner blanks.
    const std::string_view rest = TrimScriptText(line.substr(cmd.size()));
    ScriptStep step;
    step.line = lineNo;
    if (cmd == "wait" || cmd == "unfocus") {
      step.kind = cmd == "wait" ? ScriptStep::Kind::Wait : ScriptStep::Kind::Unfocus;
      if (w.size() != 2 || !ParseFloat(w[1], step.seconds) || !InSeconds(step.seconds))
        throw fail(fmt::format("{} needs one number of seconds (0 to {}), got '{}'", cmd, kMostSeconds, rest));
    } else if (cmd == "tap") {
      step.kind = ScriptStep::Kind::Tap;
      if (w.size() != 3 || !ParseFloat(w[1], step.point.x) || !ParseFloat(w[2], step.point.y))
        throw fail(fmt::format("tap needs two numbers X Y, got '{}'", rest));
      // Taps are written in the units of the reference screen, whatever the real window measures;
      // Run converts them. The edges themselves are allowed.
      if (!(step.point.x >= 0 && step.point.y >= 0 && step.point.x <= engine::Screen::kReferenceWidth &&
            step.point.y <= engine::Screen::kReferenceHeight))
        throw fail(fmt::format("tap {} {} is outside the {}x{} screen", w[1], w[2], engine::Screen::kReferenceWidth,
                               engine::Screen::kReferenceHeight));
    } else if (cmd == "click" || cmd == "open" || cmd == "screenshot") {
      step.kind = cmd == "click" ? ScriptStep::Kind::Click
                  : cmd == "open" ? ScriptStep::Kind::Open
                                  : ScriptStep::Kind::Screenshot;
      if (rest.empty()) throw fail(fmt::format("{} needs {}", cmd, cmd == "screenshot" ? "a file name" : "a name"));
      // The whole rest is the name, blanks included, and quotes are not removed: write click Text
      // (1) here, although a condition needs that name in quotes.
      step.text = std::string(rest);
    } else if (cmd == "expect" || cmd == "waitfor") {
      step.kind = cmd == "expect" ? ScriptStep::Kind::Expect : ScriptStep::Kind::WaitFor;
      std::string_view condition = rest;
      if (step.kind == ScriptStep::Kind::WaitFor) {
        if (w.size() < 3 || !ParseFloat(w[1], step.seconds) || !(step.seconds > 0 && InSeconds(step.seconds)))
          throw fail(fmt::format("waitfor needs the most seconds to wait (more than 0, at most {}) and a condition, "
                                 "got '{}'",
                                 kMostSeconds, rest));
        // The rest begins with the seconds, so cutting that word off leaves the condition: "5 view
        // Main" becomes "view Main".
        condition = TrimScriptText(rest.substr(w[1].size()));
      }
      std::string why;
      // Conditions are parsed with the script, so a misspelt one stops the run before its first
      // step and not minutes into it.
      const auto parsed = ParseCondition(condition, why);
      if (!parsed) throw fail(why);
      step.condition = *parsed;
    } else if (cmd == "bot") {
      step.kind = ScriptStep::Kind::Bot;
      if (w.size() != 2 || (w[1] != "play" && w[1] != "miss" && w[1] != "off"))
        throw fail(fmt::format("bot needs play, miss or off, got '{}'", rest));
      step.text = std::string(w[1]);
    } else if (cmd == "background" || cmd == "back" || cmd == "pause") {
      step.kind = cmd == "back"    ? ScriptStep::Kind::Back
                  : cmd == "pause" ? ScriptStep::Kind::Pause
                                   : ScriptStep::Kind::Background;
      if (w.size() != 1) throw fail(fmt::format("{} takes nothing, got '{}'", cmd, rest));
    } else if (cmd == "quit") {
      step.kind = ScriptStep::Kind::Quit;
      if (w.size() != 1) throw fail(fmt::format("quit takes nothing, got '{}'", rest));
    } else {
      throw fail(fmt::format(
          "unknown command '{}' (wait, tap, click, open, screenshot, expect, waitfor, bot, background, unfocus, pause, "
          "back, quit)",
          cmd));
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

std::vector<ScriptStep> LoadScript(const std::string& path) {
  std::string text, error;
  if (!engine::ReadRegularFile(path, text, error, kMaxScriptBytes))
    throw ScriptError(fmt::format("{}: cannot read the script: {}", path, error));
  return ParseScript(text, path);
}

std::string_view TrimScriptText(std::string_view s) {
  // The carriage return counts as blank so that files with Windows line ends read the same.
  // ParseScript has cut the newline off already.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string MissingUiObject(std::string_view name) {
  return !name.empty() && name.front() == '/' ? fmt::format("no active object at '{}'", name)
                                              : fmt::format("no active object named '{}'", name);
}

// A leading slash gives an exact path from a view's name: "/BattleUI" is the view itself. Without
// it, a name matches at any depth, and further parts narrow the search. Inactive objects are not
// found either way.
engine::GameObject* FindUiObject(std::string_view name) {
  const std::vector<UIBase*> views = OpenViews();
  if (!name.empty() && name.front() == '/') {
    const std::string_view path = name.substr(1);
    const size_t slash = path.find('/');
    const std::string_view viewName = path.substr(0, slash);
    for (UIBase* view : views) {
      if (view->gameObject().name() != viewName) continue;
      if (slash == std::string_view::npos) return &view->gameObject();
      // The first open view of that name decides; if the path is missing or inactive there, lower
      // views of the same name are not tried.
      engine::Transform* t = view->transform().Find(path.substr(slash + 1));
      return t && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
    }
    return nullptr;
  }
  // "Level3/picBG": the first active object named picBG below the first named Level3.
  const size_t slash = name.find('/');
  for (UIBase* view : views) {
    engine::GameObject* found = FindActive(view->gameObject(), name.substr(0, slash));
    if (!found) continue;
    // With "Level3/picBG", slash is 6 and next is npos, so the part from 7 to the end, "picBG", is
    // sought and the loop ends. The length is computed only when another slash follows, as npos
    // cannot take part in the subtraction.
    for (size_t from = slash; found && from != std::string_view::npos;) {
      const size_t next = name.find('/', from + 1);
      found = FindActive(*found, name.substr(from + 1, next == std::string_view::npos ? next : next - from - 1));
      from = next;
    }
    // The topmost view holding the first part settles the result, even when a later part was not
    // found and this is null.
    return found;
  }
  return nullptr;
}

ScriptRunner::ScriptRunner(std::string fileName, std::vector<ScriptStep> steps, Hooks hooks)
    : fileName_(std::move(fileName)), steps_(std::move(steps)), hooks_(std::move(hooks)) {}

ScriptRunner::~ScriptRunner() {
  // Run holds a reference to this runner, so the task has to stop before the members go. The
  // engine may already be gone, and then there is no scheduler to ask.
  if (task_ && engine::Engine::HasCurrent()) engine::Tasks().Stop(task_);
}

void ScriptRunner::Start() { task_ = engine::Tasks().Start(Run(*this)); }

void ScriptRunner::Fail(const ScriptStep& step, const std::string& what) {
  // Stored before the quit hook is called, so the message is there for whatever the hook sets off.
  error_ = fmt::format("{}:{}: {}", fileName_, step.line, what);
  if (hooks_.quit) hooks_.quit(1);
}

// Carries out a step that ends within the call. False tells Run to stop, after a failure as well
// as after `quit`.
bool ScriptRunner::Do(const ScriptStep& step) {
  switch (step.kind) {
    case ScriptStep::Kind::Click: {
      engine::GameObject* target = FindUiObject(step.text);
      if (!target) {
        Fail(step, MissingUiObject(step.text));
        return false;
      }
      ClickObject(*target);
      return true;
    }
    case ScriptStep::Kind::Open:
      if (!UIManager::getInstance().OpenByName(step.text)) {
        Fail(step, fmt::format("no view named '{}'", step.text));
        return false;
      }
      return true;
    case ScriptStep::Kind::Screenshot: {
      // This text is reported when there is no hook, or when the hook fails without giving a
      // reason of its own.
      std::string why = "screenshots are not available";
      if (!hooks_.screenshot || !hooks_.screenshot(step.text, why)) {
        Fail(step, why);
        return false;
      }
      return true;
    }
    case ScriptStep::Kind::Expect: {
      const std::string found = CheckCondition(step.condition);
      if (!found.empty()) {
        Fail(step, found);
        return false;
      }
      return true;
    }
    case ScriptStep::Kind::Bot:
      // A missing bot fails the step, whereas background, back and quit pass quietly over a hook
      // that is not set.
      if (!hooks_.bot) {
        Fail(step, "there is no bot here");
        return false;
      }
      hooks_.bot(step.text);
      return true;
    case ScriptStep::Kind::Background:
      if (hooks_.background) hooks_.background();
      return true;
    case ScriptStep::Kind::Back:
      if (hooks_.back) hooks_.back();
      return true;
    case ScriptStep::Kind::Pause: {
      // The HUD view must be open before the button is sought, so a btnPause in some other view is
      // not enough on its own.
      engine::GameObject* button = FindUiObject("/BattleUI") ? FindUiObject("btnPause") : nullptr;
      if (!button) {
        Fail(step, "there is no pause button: the battle HUD is not open");
        return false;
      }
      ClickObject(*button);
      return true;
    }
    case ScriptStep::Kind::Quit:
      if (hooks_.quit) hooks_.quit(0);
      // Stops the play without touching error_, which is how a wanted end differs from a failure.
      return false;
    case ScriptStep::Kind::Wait:
    case ScriptStep::Kind::WaitFor:
    case ScriptStep::Kind::Tap:
    case ScriptStep::Kind::Unfocus:
      return true;
  }
  return true;
}

// A coroutine that goes on after Start has returned. It works through a reference to the runner,
// which therefore must stay at its address while the script plays.
engine::Task ScriptRunner::Run(ScriptRunner& self) {
  for (const ScriptStep& step : self.steps_) {
    if (step.kind == ScriptStep::Kind::Wait) {
      // Real time, so the wait also ends while the game's own clock is stopped by a pause.
      co_await engine::WaitForSecondsRealtime{step.seconds};
      continue;
    }
    if (step.kind == ScriptStep::Kind::Unfocus) {
      if (self.hooks_.focus) self.hooks_.focus(false);
      co_await engine::WaitForSecondsRealtime{step.seconds};
      if (self.hooks_.focus) self.hooks_.focus(true);
      continue;
    }
    // Dividing by the reference scale turns the script's units into those of the real screen: at a
    // scale of 2, tap 400 300 lands on 200, 150.
    if (step.kind == ScriptStep::Kind::Tap) {
      // Down on the next frame, up on the one after: the tap has landed when this resumes.
      engine::Input::InjectTap(step.point / engine::Screen::referenceScale());
      co_await engine::NextFrame{};
      co_await engine::NextFrame{};
      continue;
    }
    if (step.kind == ScriptStep::Kind::WaitFor) {
      std::string found;
      bool ok = true;
      // The condition is tested before the time, so it may still come true on the frame that
      // passes the limit. With 0.5 s and frames of 0.2 s, the tests fall at 0, 0.2, 0.4 and 0.6,
      // and the fourth one fails the step.
      for (float waited = 0;; waited += engine::Time::unscaledDeltaTime()) {
        try {
          found = CheckCondition(step.condition);
        } catch (const std::exception& ex) {
          // An exception counts as "not yet", and its text becomes the reason if time runs out.
          found = ex.what();
        }
        if (found.empty()) break;
        if (waited >= step.seconds) {
          self.Fail(step, fmt::format("still after {} s: {}", step.seconds, found));
          ok = false;
          break;
        }
        co_await engine::NextFrame{};
      }
      // The break above leaves only the inner loop; this one ends the script.
      if (!ok) break;
      continue;
    }
    bool ok = true;
    // Whatever a clicked handler or a hook throws fails this step with its line number instead of
    // escaping from the coroutine.
    try {
      ok = self.Do(step);
    } catch (const std::exception& ex) {
      self.Fail(step, ex.what());
      ok = false;
    }
    if (!ok) break;
  }
  // Reached after the last step, a failure or a `quit` alike, so it says that the play is over and
  // not that it succeeded; error_ tells that.
  self.finished_ = true;
}

