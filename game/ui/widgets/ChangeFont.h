#pragma once
// Marks a label whose font follows the language; it does nothing by itself.
#include "game/core/MonoBase.h"

class ChangeFont : public MonoBase {};
