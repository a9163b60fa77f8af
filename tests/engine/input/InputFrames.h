#pragma once
// An engine with an input stage, frames stepped by hand, and each finger's phase
// frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

namespace engine::test {

class InputFrames : public ::testing::Test {
 protected:
  InputFrames() { engine.SetStage(StageSlot::Input, &input); }
  ~InputFrames() override { engine.SetStage(StageSlot::Input, nullptr); }

  // The phases of finger `id` over the next `frames` frames ('-' when absent).
  std::string Phases(int id, int frames) {
    std::string out;
    for (int f = 0; f < frames; ++f) {
      engine.Step(1.0f / 60);
      char c = '-';
      for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).fingerId == id) c = "BMSEC"[static_cast<int>(Input::GetTouch(i).phase)];
      out += c;
    }
    return out;
  }

  Engine engine;
  InputSystem input;
};

}  // namespace engine::test
