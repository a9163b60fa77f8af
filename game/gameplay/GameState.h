/*
 * Gives the game's states and kinds of run fixed values.
 */
#pragma once
#include <cstdint>

enum class GameState : int32_t { Ready = 0, Gameing = 1, End = 2 };
enum class LevelType : int32_t { Normal = 0, EndLess = 1 };
