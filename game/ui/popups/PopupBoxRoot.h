#pragma once
// The full-screen layer the tip and the boxes live under; opened through UIManager, so
// it stacks above every open screen.
#include "game/ui/views/UIBase.h"

class PopupBoxRoot : public UIBase {};
