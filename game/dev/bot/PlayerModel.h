#pragma once
// A model of a human player beside the perfect bot: it aims at the middle of a tap
// window and misses by a normal error of some milliseconds. The chance that such a
// player lands a tap follows from the window alone, and a course's chance from its taps.
#include <cstdint>
#include <vector>

#include "game/dev/bot/LevelBot.h"

// The chance that a tap aimed at the middle of a window `windowMs` wide lands inside it,
// for a normal error of `errorMs` (an open shot, or no error, always lands).
double TapChance(float windowMs, float errorMs);
// The chance of landing every tap of a run in turn: a course cleared without a death.
double ClearChance(const std::vector<LevelBot::Tap>& taps, float errorMs);
