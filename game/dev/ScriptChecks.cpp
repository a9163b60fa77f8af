/*
 * Turns the words of a script condition into a ScriptCondition and tests it against the running
 * game. ParseCondition finds the first word in a table that also says which arguments may follow;
 * CheckCondition then switches on the kind and asks the views, the scene, the settings or the
 * camera. Nothing is remembered between calls, so one condition can be asked again frame after
 * frame. The answer is a string: empty when the condition holds, otherwise the reason, worded to
 * go straight into the runner's error message.
 */
#include "game/dev/ScriptChecks.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/RightToLeft.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/Elements.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelDataBase.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/MapItem.h"
#include "game/gameplay/PlayerControl.h"
#include "game/dev/ScriptRunner.h"
#include "game/ui/screens/BattleUI.h"
#include "game/ui/views/UIManager.h"

namespace {

// A row ties the word written in a script to its kind and to the shape of what follows, so a new
// condition needs a row here and a case in CheckCondition.
struct KindName {
  std::string_view word;
  ScriptCondition::Kind kind;
  int arguments;  // 0: none; 1: a name; 2: a name and a value; 3: a name and an optional value
};
// Words are compared whole and with their case. The order of the rows shows only in the list
// printed for an unknown word.
constexpr KindName kKinds[] = {
    {"view", ScriptCondition::Kind::View, 1},     {"noview", ScriptCondition::Kind::NoView, 1},
    {"text", ScriptCondition::Kind::Text, 2},     {"active", ScriptCondition::Kind::Active, 1},
    {"noactive", ScriptCondition::Kind::NoActive, 1}, {"object", ScriptCondition::Kind::Object, 1},
    {"state", ScriptCondition::Kind::State, 1},   {"pref", ScriptCondition::Kind::Pref, 3},
    {"nopref", ScriptCondition::Kind::NoPref, 1}, {"ball", ScriptCondition::Kind::Ball, 1},
    {"flying", ScriptCondition::Kind::Flying, 0},   {"noflying", ScriptCondition::Kind::NoFlying, 0},
    {"courseinview", ScriptCondition::Kind::CourseInView, 0},
    {"hintclear", ScriptCondition::Kind::HintClear, 0},
    {"glyphs", ScriptCondition::Kind::Glyphs, 0},
};

// The first word and the rest, trimmed.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s) {
  // Trimming first makes the first blank found the end of the word and not an indent: " text
  // lblGold 101" gives "text" and "lblGold 101". Both parts point into the caller's text and must
  // not outlive it.
  s = TrimScriptText(s);
  const size_t end = s.find_first_of(" \t");
  if (end == std::string_view::npos) return {s, {}};
  return {s.substr(0, end), TrimScriptText(s.substr(end))};
}

// Lists the game objects' names for the failure message, whereas ViewOpen looks a view up by its
// key in dicView.
std::string OpenViewNames() {
  std::string names;
  for (const auto& view : UIManager::getInstance().listView)
    if (view && view->gameObject().activeInHierarchy())
      names += fmt::format("{}{}", names.empty() ? "" : ", ", view->gameObject().name());
  return names.empty() ? "none" : names;
}

// An entry in dicView is not enough: a null view, or one that is inactive itself or through a
// parent, counts as not open.
bool ViewOpen(const std::string& type) {
  const auto& views = UIManager::getInstance().dicView;
  const auto it = views.find(type);
  return it != views.end() && it->second && it->second->gameObject().activeInHierarchy();
}

// The store is asked by type, integer first, then float, then string, and the first hit is written
// as text. A saved integer 101 becomes "101" and a float 0.5 becomes "0.5", which is the form a
// script has to write.
std::optional<std::string> SavedText(const std::string& key) {
  const engine::SettingsStore& s = engine::Settings();
  if (const auto i = s.GetInt(key)) return fmt::format("{}", *i);
  if (const auto f = s.GetFloat(key)) return fmt::format("{}", *f);
  return s.GetString(key);
}

// These spellings are what a `state` condition is compared with, so renaming one breaks the
// scripts that use it.
const char* StateName(GameState state) {
  switch (state) {
    case GameState::Ready: return "Ready";
    case GameState::Gameing: return "Gameing";
    case GameState::End: return "End";
  }
  return "?";
}

// The object name and the rest; a name with blanks in it ("Text (1)") is written in
// double quotes. An unclosed quote gives an empty name.
std::pair<std::string_view, std::string_view> SplitName(std::string_view s) {
  s = TrimScriptText(s);
  if (s.empty() || s.front() != '"') return SplitWord(s);
  // The search starts at 1 to step over the opening quote. For "Text (1)" in quotes followed by 5,
  // the closing quote is at 9, the name is the 8 characters from 1, and the rest is 5.
  const size_t close = s.find('"', 1);
  // ParseCondition refuses an empty name, so an unclosed quote ends as a parse error that shows
  // the whole rest.
  if (close == std::string_view::npos) return {{}, s};
  return {s.substr(1, close - 1), TrimScriptText(s.substr(close + 1))};
}

// The inner faces of the side walls of the loaded course: the right edge of the left
// walls and the left edge of the right ones, in world x.
bool CourseWidth(float& left, float& right) {
  const LevelDataBase* level = MapControl::Instance().GetCurrLevelData();
  if (!level) return false;
  // Starting from the infinities lets max and min narrow the gap down to the innermost face on
  // either side.
  left = -std::numeric_limits<float>::infinity();
  right = std::numeric_limits<float>::infinity();
  bool found = false;
  for (const auto& segment : level->ListMap()) {
    if (!segment) continue;
    std::vector<Element_BackGround*> frames;
    segment->gameObject().GetComponentsInChildren(frames, false);
    for (const Element_BackGround* frame : frames)
      for (const auto& collider : frame->listCollider) {
        if (!collider) continue;
        const engine::WorldShape wall = collider->ComputeWorldShape();
        // The sign of the wall's centre picks its side, so the course has to lie around x = 0. A
        // wall centred at -3 with half width 0.5 gives left = -2.5; its twin at 3 gives right =
        // 2.5.
        if (wall.center.x < 0) left = std::max(left, wall.center.x + wall.half.x);
        else right = std::min(right, wall.center.x - wall.half.x);
        found = true;
      }
  }
  // With walls on one side only, the other bound stays infinite and this is still true; no camera
  // view reaches that far, so CourseInView cannot pass then.
  return found && left < right;
}

// The whole course width, wall face to wall face, is drawn over the whole height from
// the HUD's band (or the top of the screen) down to the bottom of the screen.
std::string CourseInView() {
  float left = 0, right = 0;
  if (!CourseWidth(left, right)) return "no course with side walls is loaded";
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return "there is no camera";
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const engine::CameraView view = camera->ViewFor(w, h);
  const engine::Rect seen = view.visibleWorld();
  const BattleUI* hud = UIManager::getInstance().GetView<BattleUI>();
  // Without an open HUD the band is 0, and the course has to start at the top edge of the screen.
  const float band = hud && hud->gameObject().activeInHierarchy() ? hud->BandBottom() : 0;
  const float top = static_cast<float>(view.viewport.y), bottom = top + static_cast<float>(view.viewport.height);
  constexpr float kPixel = 1;  // viewports are whole pixels
  // The two tests share one pixel of tolerance. With a band of 120, a viewport top from 119 to 121
  // passes, 118 fails here as lying under the HUD, and 122 fails in the next test as leaving a
  // gap.
  if (top < band - kPixel) return fmt::format("the HUD's band reaches down to {:.0f} px, over the course from {:.0f} px", band, top);
  if (top > band + kPixel || bottom < h - kPixel)
    return fmt::format("the course is drawn from {:.0f} to {:.0f} px, not from the band ({:.0f}) to the bottom ({:.0f})",
                       top, bottom, band, h);
  // Seeing more than the course is fine, seeing less is not. For walls at -2.5 and 2.5, a view
  // from -2.6 to 2.6 passes and one from -2.4 to 2.4 fails; the small margin absorbs float
  // rounding.
  if (seen.x > left + 1e-3f || seen.x + seen.width < right - 1e-3f)
    return fmt::format("the camera shows x {:.2f} to {:.2f}; the course runs from {:.2f} to {:.2f}", seen.x,
                       seen.x + seen.width, left, right);
  return "";
}

// The hint card is up and covers no cannon (its ring and barrel, kCannonReach from its
// centre) and not the ball.
std::string HintClear() {
  // In world units; covers() scales it to pixels, so at 100 pixels per unit a cannon reaches 60
  // pixels.
  constexpr float kCannonReach = 0.6f;
  const BattleUI* hud = UIManager::getInstance().GetView<BattleUI>();
  if (!hud || !hud->groupHint || !hud->groupHint->activeInHierarchy()) return "the hint card is not up";
  const auto* rect = hud->groupHint->GetComponent<engine::RectTransform>();
  const engine::Camera* camera = engine::Camera::main();
  const LevelDataBase* level = MapControl::Instance().GetCurrLevelData();
  if (!rect || !camera || !level) return "there is no hint card's box, camera or level";
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const engine::CameraView view = camera->ViewFor(w, h);
  const engine::UiRect card = rect->WorldRect();  // y up from the bottom
  // The card is measured up from the bottom and the projected points down from the top, so its
  // edges are flipped. On a screen 1000 high, a card from 100 to 300 has top 700 and bottom 900.
  const float top = h - card.yMax(), bottom = h - card.yMin();
  // Circle against rectangle: dx and dy are the gaps from the centre to the card, 0 when the
  // centre lies between the two edges. A centre 30 left of and 40 above a corner is 50 away, so a
  // radius of 60 is covered, while a radius of exactly 50 only touches and passes.
  const auto covers = [&](engine::Vec3 world, float reach) {
    const engine::Vec2 c = view.WorldToScreen({world.x, world.y});
    const float r = reach * view.pixelsPerUnit;
    const float dx = std::max({card.xMin() - c.x, 0.0f, c.x - card.xMax()});
    const float dy = std::max({top - c.y, 0.0f, c.y - bottom});
    return dx * dx + dy * dy < r * r;
  };
  // The first covered cannon ends the check, so a failure names one cannon even when the card
  // hides several.
  for (const auto& segment : level->ListMap()) {
    if (!segment) continue;
    std::vector<Element_Cannon_Base*> cannons;
    segment->gameObject().GetComponentsInChildren(cannons, false);
    for (const Element_Cannon_Base* cannon : cannons)
      if (covers(cannon->transform().position(), kCannonReach))
        return fmt::format("the hint card (y {:.0f} to {:.0f} px) covers the cannon {} of {}", top, bottom,
                           cannon->gameObject().name(), segment->gameObject().name());
  }
  PlayerControl* ball = engine::Engine::Current().FindObjectOfType<PlayerControl>();
  const engine::Collider* volume = ball ? ball->TriggerCollider() : nullptr;
  // The ball's reach is the radius of its trigger collider. With no ball or no such collider this
  // part is skipped, and the cannons alone decide.
  if (volume && covers(ball->transform().position(), volume->ComputeWorldShape().radius))
    return fmt::format("the hint card (y {:.0f} to {:.0f} px) covers the ball", top, bottom);
  return "";
}

// Climbs to the root first and adds names on the way back. The path starts at the root object,
// whereas a path given to FindUiObject starts at the view's name.
std::string PathOf(const engine::Transform& t) {
  return t.parent() ? PathOf(*t.parent()) + "/" + t.gameObject().name() : "/" + t.gameObject().name();
}

// Every label shown by an open view draws every character of its text in its face.
std::string EveryGlyphShows() {
  // Faults are gathered over all the open views instead of stopping at the first, so one run lists
  // every label to look at.
  std::string missing;
  for (const auto& view : UIManager::getInstance().listView) {
    if (!view || !view->gameObject().activeInHierarchy()) continue;
    std::vector<engine::Label*> labels;
    view->gameObject().GetComponentsInChildren(labels, false);
    for (const engine::Label* label : labels) {
      const auto font = label->font();
      // What is drawn: Arabic in its joined forms.
      const std::u32string lost =
          font ? font->MissingCharacters(engine::DisplayOrder(label->text())) : std::u32string(U"?");
      // A label without a font was given "?" as its lost text, so it is not skipped here but
      // reported with "no font" as its face.
      if (lost.empty()) continue;
      std::string codes;
      for (const char32_t c : lost) codes += fmt::format(" U+{:04X}", static_cast<uint32_t>(c));
      missing += fmt::format("{}{} shows '{}' in {}, which has no glyph for{}", missing.empty() ? "" : "; ",
                             PathOf(label->transform()), label->text(), font ? font->assetPath() : "no font", codes);
    }
  }
  return missing;
}

}  // namespace

// Only the form is checked here. A misspelt view, object, state or key is accepted and shows up
// when the condition is tested.
std::optional<ScriptCondition> ParseCondition(std::string_view words, std::string& error) {
  const auto [word, rest] = SplitWord(words);
  for (const KindName& k : kKinds) {
    if (k.word != word) continue;
    if (k.arguments == 0) {
      if (!rest.empty()) {
        error = fmt::format("{} takes nothing, got '{}'", word, rest);
        return std::nullopt;
      }
      ScriptCondition c;
      c.kind = k.kind;
      return c;
    }
    // The value is everything after the name, inner blanks included: "text lblGold Not enough"
    // expects "Not enough". A name with blanks needs quotes, since `view Main Menu` reads Menu as
    // a value and is refused.
    const auto [name, value] = SplitName(rest);
    // Kind 3 takes a value or none. Otherwise a value must be there exactly when two arguments are
    // wanted.
    const bool valueOk = k.arguments == 3 || (k.arguments == 2) == !value.empty();
    if (name.empty() || !valueOk) {
      error = fmt::format("{} needs {}, got '{}'", word,
                          k.arguments == 1   ? "one name"
                          : k.arguments == 2 ? "a name and a text"
                                             : "a key and, if wanted, its value",
                          rest);
      return std::nullopt;
    }
    ScriptCondition c;
    c.kind = k.kind;
    c.name = std::string(name);
    c.value = std::string(value);
    // Tells "pref GoldKey", which accepts whatever is saved, from "pref GoldKey 101".
    c.hasValue = !value.empty();
    return c;
  }
  std::string known;
  for (const KindName& k : kKinds) known += fmt::format("{}{}", known.empty() ? "" : ", ", k.word);
  error = fmt::format("unknown condition '{}' ({})", word, known);
  return std::nullopt;
}

std::string CheckCondition(const ScriptCondition& c) {
  switch (c.kind) {
    case ScriptCondition::Kind::View:
      return ViewOpen(c.name) ? "" : fmt::format("view {} is not open (open: {})", c.name, OpenViewNames());
    case ScriptCondition::Kind::NoView:
      return ViewOpen(c.name) ? fmt::format("view {} is open", c.name) : "";
    case ScriptCondition::Kind::Active:
      return FindUiObject(c.name) ? "" : MissingUiObject(c.name);
    case ScriptCondition::Kind::NoActive:
      return FindUiObject(c.name) ? fmt::format("'{}' is active", c.name) : "";
    // Searches the whole world, where Active looks only inside open views. An object already
    // marked for destruction does not count, though it may live until the end of the frame.
    case ScriptCondition::Kind::Object: {
      bool found = false;
      engine::Engine::Current().ForEachLiveObject([&](engine::GameObject& g) {
        found = found || (g.name() == c.name && g.activeInHierarchy() && !g.isDestroyPending());
      });
      return found ? "" : fmt::format("no active object named '{}' in the world", c.name);
    }
    case ScriptCondition::Kind::Text: {
      engine::GameObject* object = FindUiObject(c.name);
      if (!object) return MissingUiObject(c.name);
      // The label may sit on a child, so a button can be named to compare its caption. The texts
      // must match exactly.
      const engine::Label* label = object->GetComponentInChildren<engine::Label>();
      if (!label) return fmt::format("'{}' shows no text", c.name);
      return label->text() == c.value ? "" : fmt::format("'{}' shows '{}', not '{}'", c.name, label->text(), c.value);
    }
    case ScriptCondition::Kind::State: {
      const GameManager* game = engine::Engine::Current().FindObjectOfType<GameManager>();
      if (!game) return "there is no game manager";
      const char* state = StateName(game->GameState());
      return c.name == state ? "" : fmt::format("the game state is {}, not {}", state, c.name);
    }
    case ScriptCondition::Kind::Pref: {
      const auto saved = SavedText(c.name);
      if (!saved) return fmt::format("nothing is saved under {}", c.name);
      // The || binds before the ?:, so a missing value or an equal one gives the empty answer. The
      // comparison is between texts: a saved 101 does not match "0101".
      return !c.hasValue || *saved == c.value ? "" : fmt::format("{} is saved as '{}', not '{}'", c.name, *saved, c.value);
    }
    case ScriptCondition::Kind::NoPref: {
      const auto saved = SavedText(c.name);
      return saved ? fmt::format("{} is saved as '{}'", c.name, *saved) : "";
    }
    case ScriptCondition::Kind::Ball: {
      const PlayerControl* ball = engine::Engine::Current().FindObjectOfType<PlayerControl>();
      const engine::GameObject* skin = ball ? ball->CurrActorObj() : nullptr;
      if (!skin) return "the ball shows no skin";
      return skin->name() == c.name ? "" : fmt::format("the ball shows {}, not {}", skin->name(), c.name);
    }
    case ScriptCondition::Kind::Flying:
    case ScriptCondition::Kind::NoFlying: {
      const PlayerControl* ball = engine::Engine::Current().FindObjectOfType<PlayerControl>();
      // A missing ball fails both kinds, so `noflying` cannot pass merely because no run is
      // loaded.
      if (!ball) return "there is no ball";
      if (ball->IsMove() == (c.kind == ScriptCondition::Kind::Flying)) return "";
      return ball->IsMove() ? "the ball is flying" : "the ball is not flying";
    }
    case ScriptCondition::Kind::CourseInView:
      return CourseInView();
    case ScriptCondition::Kind::HintClear:
      return HintClear();
    case ScriptCondition::Kind::Glyphs:
      return EveryGlyphShows();
  }
  return "";
}
