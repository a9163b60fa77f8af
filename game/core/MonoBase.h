#pragma once
// The game's behaviour base: every lifecycle step is there and does nothing, so a
// subclass overrides only the moments it needs.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class MonoBase : public engine::Behaviour {};
