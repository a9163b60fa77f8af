#pragma once
// The UI half of the shared toolbox. GameTool lives in game/core, which may not see the
// UI toolkit, so the helpers that take UI types are free functions here under the same
// names.
#include <functional>

#include "engine/math/Vec.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

// Replaces every click listener of btn with one that plays ButtonClick, then runs
// events. Returns btn (null stays null, with a warning).
engine::Button* SetBtnFunc(engine::Button* btn, std::function<void()> events);

// A world position seen through the main camera, as a local point of uiParent's
// rectangle (through the UI camera of UIManager).
engine::Vec2 WorldToUI(engine::Vec3 woldPos, const engine::RectTransform& uiParent);
