#pragma once
// Timed automation for --script (docs/script.md): waits, taps at reference-resolution
// points, clicks on UI objects by name or path, opening views, screenshots, checks of
// what the game shows and saves, the bot, a trip to the background, a spell without
// focus, the HUD's pause button, the back key and quit.
// The script is parsed whole before it runs, so a typo fails at start, naming the line.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Task.h"
#include "game/dev/ScriptChecks.h"

// "file:line: what is wrong".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptStep {
  enum class Kind { Wait, Tap, Click, Open, Screenshot, Expect, WaitFor, Bot, Background, Unfocus, Pause, Back, Quit };
  Kind kind = Kind::Wait;
  int line = 0;
  float seconds = 0;     // Wait, Unfocus; WaitFor: how long at most
  engine::Vec2 point{};  // Tap, reference units (720 x 1280, origin top-left)
  std::string text;      // Click: name or /path; Open: view type; Screenshot: file; Bot: mode
  ScriptCondition condition;  // Expect, WaitFor
};

// The longest script, far past any written by hand (the documented ones are a few KB).
constexpr size_t kMaxScriptBytes = 256 * 1024;

// Throws ScriptError naming `fileName` and the line; a text longer than kMaxScriptBytes
// is refused whole. A UTF-8 byte-order mark at its start is skipped.
std::vector<ScriptStep> ParseScript(std::string_view text, const std::string& fileName);
// Reads and parses a script file; a file that cannot be read (or is not a regular file)
// is a ScriptError too.
std::vector<ScriptStep> LoadScript(const std::string& path);

// The first active object named `name` under the open views, topmost view first; a
// name starting with "/" is a path: the view's object name, then children by name;
// "Level3/picBG" is the first active object named picBG below the first named Level3.
engine::GameObject* FindUiObject(std::string_view name);
// Why FindUiObject found nothing: "no active object named 'x'" or "... at '/x/y'".
std::string MissingUiObject(std::string_view name);
// A script text without the blanks (spaces, tabs, a CR) at its ends.
std::string_view TrimScriptText(std::string_view s);

class ScriptRunner {
 public:
  struct Hooks {
    // Writes a PNG of the current frame; false with `error` set when it cannot.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // Ends the program with this exit code.
    std::function<void(int code)> quit;
    // Sets the bot's mode ("play", "miss" or "off"), putting a bot in place if needed.
    std::function<void(const std::string& mode)> bot;
    // The application goes to the background and comes back (paused, then resumed).
    std::function<void()> background;
    // The back key (Escape on the desktop): closes a showing video without its reward.
    std::function<void()> back;
    // The window loses (false) or gets back (true) the focus.
    std::function<void(bool focused)> focus;
  };

  ScriptRunner(std::string fileName, std::vector<ScriptStep> steps, Hooks hooks);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Starts the steps on the task runner.
  void Start();
  bool finished() const { return finished_; }
  // The first failure ("file:line: ..."), empty while none.
  const std::string& error() const { return error_; }

 private:
  static engine::Task Run(ScriptRunner& self);
  // Runs one step that takes no time; false after a failure.
  bool Do(const ScriptStep& step);
  void Fail(const ScriptStep& step, const std::string& what);

  std::string fileName_;
  std::vector<ScriptStep> steps_;
  Hooks hooks_;
  engine::TaskHandle task_;
  bool finished_ = false;
  std::string error_;
};
