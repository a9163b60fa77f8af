#include "engine/hosts/desktop/SdlInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "tests/engine/input/InputFrames.h"

using namespace engine;

namespace {

using SdlInputTest = test::InputFrames;

SDL_Event Key(SDL_Keycode sym, int repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = static_cast<Uint8>(repeat);
  return e;
}

TEST_F(SdlInputTest, EventsBecomeTouches) {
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

}  // namespace
