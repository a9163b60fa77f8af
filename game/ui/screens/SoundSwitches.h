#pragma once
// The on/off switches of the sound service (sounds, music, vibration) as the settings
// screen and the pause card show them: a button whose direct children "Open" and
// "Close" show the switch on and off.
#include <array>

#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

enum class SoundSwitch { Sound, Music, Vibrate };

using SwitchImages = std::array<engine::Ref<engine::UiImage>, 2>;  // "Open", "Close"

SwitchImages FindSwitchImages(engine::Button* button);
bool IsSwitchOn(SoundSwitch which);
// Image 0 on exactly when the setting is on, image 1 exactly when it is off.
void ShowSwitch(const SwitchImages& images, SoundSwitch which);
// The button flips the setting (stored at once) and shows it.
void BindSwitch(engine::Button* button, const SwitchImages& images, SoundSwitch which);
