/*
 * Runs the settings screen: InitView finds the parts and binds the switches, and Open shows their
 * current states and the language name. The language label is kept right in two ways, by the
 * change event while the screen is active and by a fresh read on each Open.
 */
#include "game/ui/screens/Setting.h"

#include "game/core/EventManager.h"
#include "game/data/LanguageManager.h"
#include "game/ui/screens/LanguageSelect.h"
#include "game/ui/views/GameToolUi.h"
#include "game/ui/views/UIManager.h"

void Setting::InitView() {
  UIBase::InitView();
  btnClose = GetChildElement<engine::Button>("PicClose");
  btnSound = GetChildElement<engine::Button>("BtnSound");
  btnMusic = GetChildElement<engine::Button>("BtnMusic");
  btnVibrate = GetChildElement<engine::Button>("BtnVibrate");
  btnLanguage = GetChildElement<engine::Button>("BtnLanguage");
  // The label is looked up beneath the button, so without the button it stays unset and
  // ShowLanguage skips it.
  if (btnLanguage) lblLanguage = btnLanguage->gameObject().GetComponentInChildren<engine::Label>();
  soundArray = FindSwitchImages(btnSound.Get());
  musicArray = FindSwitchImages(btnMusic.Get());
  vibrateArray = FindSwitchImages(btnVibrate.Get());
  animator = gameObject().GetComponent<engine::Animator>();
  picCloseMask = GetChildElement<engine::UiImage>("picCloseMask");
  SetBtnFunc(btnClose.Get(), [] { UIManager::getInstance().Close<Setting>(); });
  BindSwitch(btnSound.Get(), soundArray, SoundSwitch::Sound);
  BindSwitch(btnMusic.Get(), musicArray, SoundSwitch::Music);
  BindSwitch(btnVibrate.Get(), vibrateArray, SoundSwitch::Vibrate);
  SetBtnFunc(btnLanguage.Get(), [] { UIManager::getInstance().Open<LanguageSelect>(); });
}

void Setting::OnActive() {
  // Lets the label follow a choice made in the picker opened from here. OnDisActive must remove
  // the same event and method pair.
  EventManager::Add(EventNames::OnLanguageChange, GameEvent::Of(this, &Setting::OnLanguageChange));
}

void Setting::OnDisActive() {
  EventManager::Remove(EventNames::OnLanguageChange, GameEvent::Of(this, &Setting::OnLanguageChange));
}

void Setting::OnLanguageChange(const std::any&) { ShowLanguage(); }

void Setting::ShowLanguage() {
  const LanguageDataConfig* language = LanguageManager::CurrentConfig();
  // With no current language the label is emptied rather than left with an old name.
  if (lblLanguage) lblLanguage->SetText(language ? std::string(language->DataTemp().Name()) : std::string());
}

void Setting::Open(const ViewValues&) {
  if (picCloseMask) picCloseMask->gameObject().SetActive(false);
  if (animator) animator->Play("SettingOpen");
  ShowSwitch(soundArray, SoundSwitch::Sound);
  ShowSwitch(musicArray, SoundSwitch::Music);
  ShowSwitch(vibrateArray, SoundSwitch::Vibrate);
  // Needed even with the event, since a change made while this screen was inactive was not heard.
  ShowLanguage();
}

void Setting::Close(float) {
  if (picCloseMask) picCloseMask->gameObject().SetActive(true);
  if (animator) animator->Play("SettingClose");
  // Uses the fixed animation length in place of the time passed in.
  UIBase::Close(kCloseTime);
}
