#include "game/ui/screens/Setting.h"

#include "game/services/SoundManager.h"
#include "game/ui/views/ButtonBinder.h"
#include "game/ui/views/UIManager.h"

namespace {

std::array<engine::Ref<engine::UiImage>, 2> SwitchImages(engine::Button* button) {
  std::array<engine::Ref<engine::UiImage>, 2> images;
  if (!button) return images;
  engine::Transform& t = button->transform();
  static constexpr const char* kNames[] = {"Open", "Close"};
  for (size_t i = 0; i < images.size(); ++i) {
    if (engine::Transform* c = t.Find(kNames[i])) images[i] = c->gameObject().GetComponent<engine::UiImage>();
  }
  return images;
}

}  // namespace

void Setting::InitView() {
  UIBase::InitView();
  btnClose = GetChildElement<engine::Button>("PicClose");
  btnSound = GetChildElement<engine::Button>("BtnSound");
  btnMusic = GetChildElement<engine::Button>("BtnMusic");
  soundArray = SwitchImages(btnSound.Get());
  musicArray = SwitchImages(btnMusic.Get());
  animator = gameObject().GetComponent<engine::Animator>();
  picCloseMask = GetChildElement<engine::UiImage>("picCloseMask");
  SetBtnFunc(btnClose.Get(), [] { UIManager::getInstance().Close<Setting>(); });
  SetBtnFunc(btnSound.Get(), [this] {
    SoundManager& sound = SoundManager::getInstance();
    sound.IsSound(!sound.IsSound());
    Refresh(soundArray, sound.IsSound());
  });
  SetBtnFunc(btnMusic.Get(), [this] {
    SoundManager& sound = SoundManager::getInstance();
    sound.IsMusic(!sound.IsMusic());
    Refresh(musicArray, sound.IsMusic());
  });
}

void Setting::Open(const ViewValues&) {
  if (picCloseMask) picCloseMask->gameObject().SetActive(false);
  if (animator) animator->Play("SettingOpen");
  const SoundManager& sound = SoundManager::getInstance();
  Refresh(soundArray, sound.IsSound());
  Refresh(musicArray, sound.IsMusic());
}

void Setting::Close(float) {
  if (picCloseMask) picCloseMask->gameObject().SetActive(true);
  if (animator) animator->Play("SettingClose");
  UIBase::Close(kCloseTime);
}

void Setting::Refresh(const std::array<engine::Ref<engine::UiImage>, 2>& images, bool on) {
  if (images[0]) images[0]->gameObject().SetActive(on);
  if (images[1]) images[1]->gameObject().SetActive(!on);
}
