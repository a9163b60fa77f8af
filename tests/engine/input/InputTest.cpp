#include "engine/input/Input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/desktop/SdlInput.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  InputTest() { engine.SetStage(StageSlot::Input, &input); }
  ~InputTest() override { engine.SetStage(StageSlot::Input, nullptr); }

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

TEST_F(InputTest, PhasesAdvanceOncePerFrame) {
  Input::InjectTouch(3, TouchPhase::Began, {10, 10});
  EXPECT_EQ(Phases(3, 2), "BS");
  Input::InjectTouch(3, TouchPhase::Moved, {30, 50});
  engine.Step(1.0f / 60);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{20, 40}));
  EXPECT_EQ(Phases(3, 1), "S");
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{0, 0}));
  Input::InjectTouch(3, TouchPhase::Ended, {30, 50});
  EXPECT_EQ(Phases(3, 2), "E-");
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapBetweenFramesShowsBeganThenEnded) {
  Input::InjectTap({100, 200});
  EXPECT_EQ(Phases(kKeyboardTouchId, 3), "BE-");
  // Two taps queued at once come one after the other, never merged.
  Input::InjectTap({1, 1});
  Input::InjectTap({2, 2});
  EXPECT_EQ(Phases(kKeyboardTouchId, 5), "BEBE-");
}

TEST_F(InputTest, TapAtTheCentreCarriesReferenceUnits) {
  Screen::SetSize(360, 640);  // half the reference size: one pixel is two units
  Input::InjectTap();
  engine.Step(1.0f / 60);
  const Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.position, (Vec2{180, 320}));
  EXPECT_EQ(t.referencePosition, (Vec2{360, 640}));
  Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

TEST_F(InputTest, ABeganWithoutTheEndOfTheLastTouchCancelsIt) {
  // The button went down twice: the up was lost outside the window.
  Input::InjectTouch(kMouseTouchId, TouchPhase::Began, {1, 1});
  engine.Step(1.0f / 60);
  Input::InjectTouch(kMouseTouchId, TouchPhase::Began, {9, 9});
  Input::InjectTouch(kMouseTouchId, TouchPhase::Ended, {9, 9});
  EXPECT_EQ(Phases(kMouseTouchId, 4), "CBE-");
}

TEST_F(InputTest, SeveralFingersAreCountedSeparately) {
  Input::InjectTouch(1, TouchPhase::Began, {0, 0});
  Input::InjectTouch(2, TouchPhase::Began, {5, 5});
  engine.Step(1.0f / 60);
  EXPECT_EQ(Input::touchCount(), 2);
  Input::InjectTouch(1, TouchPhase::Canceled, {0, 0});
  EXPECT_EQ(Phases(1, 2), "C-");
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, CancelAllEndsEveryTouchAndStrayEventsAreIgnored) {
  Input::InjectTouch(4, TouchPhase::Moved, {1, 1});   // never began
  Input::InjectTouch(5, TouchPhase::Ended, {1, 1});   // never began
  Input::InjectTouch(6, TouchPhase::Began, {1, 1});
  engine.Step(1.0f / 60);
  EXPECT_EQ(Input::touchCount(), 1);
  input.CancelAll();
  EXPECT_EQ(Phases(6, 2), "C-");
  EXPECT_EQ(Input::GetTouch(7).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputTest, NewestSystemIsCurrentUntilItDies) {
  InputSystem* saved = InputSystem::Current();
  EXPECT_EQ(saved, &input);
  {
    InputSystem nested;
    EXPECT_EQ(InputSystem::Current(), &nested);
  }
  EXPECT_EQ(InputSystem::Current(), &input);
}

SDL_Event Key(SDL_Keycode sym, int repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = static_cast<Uint8>(repeat);
  return e;
}

TEST_F(InputTest, SdlEventsBecomeTouches) {
  SdlInput sdl(input);
  const Vec2 scale{2, 2}, output{720, 1280};
  // Space, Enter and keypad Enter tap the centre; held-key repeats and other keys do not.
  for (SDL_Keycode k : {SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER}) {
    sdl.Handle(Key(k), scale, output);
    sdl.Handle(Key(k, 1), scale, output);
    sdl.Handle(Key(SDLK_a), scale, output);
    EXPECT_EQ(Phases(kKeyboardTouchId, 1), "B") << k;
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{360, 640}));
    EXPECT_EQ(Phases(kKeyboardTouchId, 2), "E-") << k;
  }
  // The left button is touch 0, in output pixels; other buttons and touch-made mouse events do nothing.
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 10;
  down.button.y = 20;
  sdl.Handle(down, scale, output);
  SDL_Event right = down;
  right.button.button = SDL_BUTTON_RIGHT;
  sdl.Handle(right, scale, output);
  SDL_Event synthetic = down;
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  sdl.Handle(synthetic, scale, output);
  EXPECT_EQ(Phases(kMouseTouchId, 1), "B");
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{20, 40}));
  // Fingers get their own ids, positions scaled from 0..1 to the output.
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 987654321;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  sdl.Handle(finger, scale, output);
  engine.Step(1.0f / 60);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, (Vec2{360, 320}));
  finger.type = SDL_FINGERUP;
  sdl.Handle(finger, scale, output);
  EXPECT_EQ(Phases(1, 2), "E-");
}

TEST_F(InputTest, EventsPastTheQueueCapacityAreDropped) {
  // The queue never grows: what does not fit is lost, the frame goes on.
  for (int i = 0; i < InputSystem::kMaxPending + 10; ++i) Input::InjectTouch(1, TouchPhase::Moved, {1, 1});
  Input::InjectTouch(2, TouchPhase::Began, {1, 1});
  engine.Step(1.0f / 60);
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
