#pragma once
// What a script may assert about the running game (`expect` and `waitfor`): open views,
// texts and objects on screen, objects in the world, the game state, saved settings and
// the ball's skin, whether the course's whole width is in view below the HUD, whether
// the hint card covers no cannon, and whether every label shown draws every character
// in its face.
#include <optional>
#include <string>
#include <string_view>

struct ScriptCondition {
  enum class Kind {
    View, NoView, Text, Active, NoActive, Object, State, Pref, NoPref, Ball, Flying, NoFlying, CourseInView, HintClear, Glyphs
  };
  Kind kind = Kind::View;
  std::string name;   // view type, object name or path, state, settings key, skin
  std::string value;  // Text: the text; Pref: the saved value as text
  bool hasValue = false;
};

// Reads "view Main", "text lblGold 101", "pref GoldKey", ... ; nullopt with `error`
// set when the words name no condition.
std::optional<ScriptCondition> ParseCondition(std::string_view words, std::string& error);
// Empty when the condition holds, otherwise what was found instead.
std::string CheckCondition(const ScriptCondition& condition);
