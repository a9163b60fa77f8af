/*
 * Connects switch buttons to SoundManager, which holds the settings; nothing is cached here.
 * FindSwitchImages collects the two images, ShowSwitch matches them to the setting, and BindSwitch
 * flips it on a click and shows the result.
 */
#include "game/ui/screens/SoundSwitches.h"

#include "game/services/SoundManager.h"
#include "game/ui/views/GameToolUi.h"

SwitchImages FindSwitchImages(engine::Button* button) {
  SwitchImages images;
  if (!button) return images;
  static constexpr const char* kNames[] = {"Open", "Close"};
  // The order matters: ShowSwitch takes index 0 as the on image and 1 as the off image. A missing
  // child leaves its entry null.
  for (size_t i = 0; i < images.size(); ++i)
    if (engine::Transform* c = button->transform().Find(kNames[i])) images[i] = c->gameObject().GetComponent<engine::UiImage>();
  return images;
}

bool IsSwitchOn(SoundSwitch which) {
  const SoundManager& sound = SoundManager::getInstance();
  switch (which) {
    case SoundSwitch::Sound: return sound.IsSound();
    case SoundSwitch::Music: return sound.IsMusic();
    case SoundSwitch::Vibrate: return sound.IsVibrate();
  }
  return false;
}

void ShowSwitch(const SwitchImages& images, SoundSwitch which) {
  const bool on = IsSwitchOn(which);
  if (images[0]) images[0]->gameObject().SetActive(on);
  if (images[1]) images[1]->gameObject().SetActive(!on);
}

void BindSwitch(engine::Button* button, const SwitchImages& images, SoundSwitch which) {
  SetBtnFunc(button, [images, which] {
    SoundManager& sound = SoundManager::getInstance();
    // Read at each click, so a change made elsewhere is flipped correctly.
    const bool on = !IsSwitchOn(which);
    switch (which) {
      case SoundSwitch::Sound: sound.IsSound(on); break;
      case SoundSwitch::Music: sound.IsMusic(on); break;
      case SoundSwitch::Vibrate: sound.IsVibrate(on); break;
    }
    ShowSwitch(images, which);
  });
}
