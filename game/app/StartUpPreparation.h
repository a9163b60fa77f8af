#pragma once
// What the first screens would otherwise do in the frame they first show, done a piece
// a frame while the loading bar fills (GameApp::Hooks.prepareStep): every sound
// decoded, the screens a first session opens built, and the pool given a copy of the
// ball's skin, its entrance, the effects and the first segments of the level the play
// button starts, of the next one and of the endless climb. Opening the main screen,
// starting a level and showing the result then only show what is made.
#include <functional>
#include <vector>

struct StartUpOptions {
  // Every sound read and decoded now (a browser makes its sounds on the device, a long
  // piece of work each, at their first play instead).
  bool sounds = true;
  // Beside the loading bar; or after it, under the main screen, where a slow device
  // takes its first tap sooner.
  bool duringLoading = true;
};

class StartUpPreparation {
 public:
  explicit StartUpPreparation(StartUpOptions options = {}) : options_(options) {}

  // Does the next piece (the list is made on the first call, when the tables and the
  // player's progress are in); returns the share of the whole done.
  float Step();
  bool done() const { return started_ && next_ >= steps_.size(); }

 private:
  void List();

  StartUpOptions options_;
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
  bool started_ = false;
};
