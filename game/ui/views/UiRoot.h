#pragma once
// The object every top-level view is built under: kept across scene loads, with the
// event system that routes touches to the UI. Handed to UIManager as its root.
#include "engine/scene/GameObject.h"

engine::GameObject& InstallUiRoot();
