#pragma once
// The game's scenes; the value is the scene's index in the build's scene list.
#include <cstdint>

enum class SceneType : int32_t {
  Loading = 0,  // GameApp, the UI root and the UI camera
  Main = 1,     // menus and play
};
