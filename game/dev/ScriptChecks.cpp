#include "game/dev/ScriptChecks.h"

#include <fmt/format.h>

#include "engine/scene/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Label.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerControl.h"
#include "game/dev/ScriptRunner.h"
#include "game/ui/views/UIManager.h"

namespace {

struct KindName {
  std::string_view word;
  ScriptCondition::Kind kind;
  int arguments;  // 1: a name; 2: a name and a value; 3: a name and an optional value
};
constexpr KindName kKinds[] = {
    {"view", ScriptCondition::Kind::View, 1},     {"noview", ScriptCondition::Kind::NoView, 1},
    {"text", ScriptCondition::Kind::Text, 2},     {"active", ScriptCondition::Kind::Active, 1},
    {"noactive", ScriptCondition::Kind::NoActive, 1}, {"object", ScriptCondition::Kind::Object, 1},
    {"state", ScriptCondition::Kind::State, 1},   {"pref", ScriptCondition::Kind::Pref, 3},
    {"nopref", ScriptCondition::Kind::NoPref, 1}, {"ball", ScriptCondition::Kind::Ball, 1},
};

// The first word and the rest, trimmed.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s) {
  s = TrimScriptText(s);
  const size_t end = s.find_first_of(" \t");
  if (end == std::string_view::npos) return {s, {}};
  return {s.substr(0, end), TrimScriptText(s.substr(end))};
}

std::string OpenViewNames() {
  std::string names;
  for (const auto& view : UIManager::getInstance().listView)
    if (view && view->gameObject().activeInHierarchy())
      names += fmt::format("{}{}", names.empty() ? "" : ", ", view->gameObject().name());
  return names.empty() ? "none" : names;
}

bool ViewOpen(const std::string& type) {
  const auto& views = UIManager::getInstance().dicView;
  const auto it = views.find(type);
  return it != views.end() && it->second && it->second->gameObject().activeInHierarchy();
}

std::optional<std::string> SavedText(const std::string& key) {
  const engine::SettingsStore& s = engine::Settings();
  if (const auto i = s.GetInt(key)) return fmt::format("{}", *i);
  if (const auto f = s.GetFloat(key)) return fmt::format("{}", *f);
  return s.GetString(key);
}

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
  const size_t close = s.find('"', 1);
  if (close == std::string_view::npos) return {{}, s};
  return {s.substr(1, close - 1), TrimScriptText(s.substr(close + 1))};
}

}  // namespace

std::optional<ScriptCondition> ParseCondition(std::string_view words, std::string& error) {
  const auto [word, rest] = SplitWord(words);
  for (const KindName& k : kKinds) {
    if (k.word != word) continue;
    const auto [name, value] = SplitName(rest);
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
  }
  return "";
}
