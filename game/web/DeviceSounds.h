#pragma once
// The game's sounds made on the device after the first frame (engine/audio/SoundBank),
// a slice a frame, in the order they are wanted: the menu's music first, the endless
// mode's last. An effect asked for early is finished at once (they are short); music
// asked for early plays silence in its place and the piece itself from the frame it is
// ready, so the main screen never waits for the synthesiser.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"
#include "engine/tasks/Task.h"

class DeviceSounds {
 public:
  DeviceSounds();
  // Becomes SoundManager's clip source and starts making the sounds after the next frame.
  void Start();
  std::chrono::microseconds workTime() const { return bank_.workTime(); }

 private:
  std::shared_ptr<engine::AudioClip> ClipFor(std::string_view name);
  engine::Task Make();
  // Puts the awaited music in place of the silence once it is made.
  void Substitute();

  engine::SoundBank bank_;
  std::shared_ptr<engine::AudioClip> silence_;  // a looping stand-in for music not yet made
  std::string awaitedMusic_;
};
