/*
 * Turns requests for a tip or a confirmation box into views under one shared root layer, and takes
 * that layer down once nothing under it shows. The static entry points open the root through
 * UIManager and hand over to the singleton, which loads each view on first use and passes it the
 * text or data. Closing runs the other way: the view goes first, and the root follows only when
 * the idle check finds no box showing and no tip timing.
 */
#include "game/ui/popups/PopupBoxManager.h"
#include "game/data/GameToolLanguage.h"

#include <string_view>
#include <utility>

#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LanguageDataModule.h"
#include "game/ui/views/UIManager.h"

namespace {

// Tips are asked for by id; the player reads the id's text in the current language.
// Without that text (no tables loaded) the tip shows what it was given.
std::string TipText(const std::string& tip) {
  static constexpr std::pair<std::string_view, int> kTexts[] = {
      {GameConfig::ShortageOfGold, GameConfig::ShortageOfGoldText},
      {GameConfig::NoVido, GameConfig::NoVidoText},
      {GameConfig::SaveRefused, GameConfig::SaveRefusedText},
      {GameConfig::ReplayOtherVersion, GameConfig::ReplayOtherVersionText},
      {GameConfig::ReplayDamaged, GameConfig::ReplayDamagedText},
      {GameConfig::ReplayLockedLevel, GameConfig::ReplayLockedLevelText}};
  for (const auto& [id, textId] : kTexts) {
    // Text that matches none of the ids, such as a message already worded, leaves the loop and is
    // returned unchanged.
    if (tip != id) continue;
    const auto texts = DataModuleManger::GetDataModule<LanguageDataModule>();
    if (!texts || !texts->GetItemDataById(textId)) break;
    std::string text = GameToolLanguage::ToLangeuage(textId);
    return text.empty() ? tip : text;
  }
  return tip;
}

}  // namespace

PopupBoxRoot* PopupBoxManager::popupBoxRoot() {
  if (!_popupBoxRoot) _popupBoxRoot = UIManager::getInstance().Open<PopupBoxRoot>();
  return _popupBoxRoot.Get();
}

void PopupBoxManager::ShowTip(const std::string& text) {
  // Opened at every request, because popupBoxRoot() returns a cached root without opening it, and
  // a root closed after the last pop-up would stay hidden.
  UIManager::getInstance().Open<PopupBoxRoot>();
  getInstance().ShowTips(TipText(text));
}

void PopupBoxManager::ShowTips(const std::string& text) {
  if (!_popupBoxTips) _popupBoxTips = UIManager::getInstance().LoadView<PopupBoxTipUI>(&popupBoxRoot()->transform());
  _popupBoxTips->Open(text);
}

void PopupBoxManager::Show(const PopupBoxData& data) {
  // Ignored before the root opens, so an unknown type leaves no empty layer up.
  if (data.PopupBoxType != PopupBoxType::Yes && data.PopupBoxType != PopupBoxType::YesOrNo) return;
  UIManager::getInstance().Open<PopupBoxRoot>();
  getInstance().ShowPopupBox(data);
}

// Each type has one view, reused for every request, so a second request of the same type joins
// that view's queue. The two types queue separately: a Yes box and a YesOrNo box can be up
// together.
void PopupBoxManager::ShowPopupBox(const PopupBoxData& data) {
  UIManager& ui = UIManager::getInstance();
  switch (data.PopupBoxType) {
    case PopupBoxType::YesOrNo:
      if (!_popupBoxYesOrNoUi) _popupBoxYesOrNoUi = ui.LoadView<PopupBoxYesOrNoUI>(&popupBoxRoot()->transform());
      _popupBoxYesOrNoUi->Open(data);
      break;
    case PopupBoxType::Yes:
      if (!_popupBoxYesUi) _popupBoxYesUi = ui.LoadView<PopupBoxYesUI>(&popupBoxRoot()->transform());
      _popupBoxYesUi->Open(data);
      break;
  }
}

void PopupBoxManager::Close(PopupBoxType type) {
  PopupBoxManager& self = getInstance();
  if (!self._popupBoxRoot) return;
  // The box must close before the idle test: until then its isShowing is still true and would keep
  // the root up.
  self.ClosePopupBox(type);
  self.CloseRootIfIdle();
}

void PopupBoxManager::ClosePopupBox(PopupBoxType type) {
  UIManager& ui = UIManager::getInstance();
  switch (type) {
    case PopupBoxType::YesOrNo:
      if (_popupBoxYesOrNoUi) ui.Close<PopupBoxYesOrNoUI>({}, 0);
      break;
    case PopupBoxType::Yes:
      if (_popupBoxYesUi) ui.Close<PopupBoxYesUI>({}, 0);
      break;
  }
}

void PopupBoxManager::CloseTip() {
  PopupBoxManager& self = getInstance();
  UIManager::getInstance().Close<PopupBoxTipUI>({}, 0);
  self.CloseRootIfIdle();
}

// The views stay referenced after they close, so a loaded view proves nothing; the isShowing flags
// and the tip's timer decide.
bool PopupBoxManager::AnyShowing() const {
  return (_popupBoxYesUi && _popupBoxYesUi->isShowing) || (_popupBoxYesOrNoUi && _popupBoxYesOrNoUi->isShowing) ||
         (_popupBoxTips && _popupBoxTips->isTiming());
}

void PopupBoxManager::CloseRootIfIdle() {
  // After the boxes' exit animation, which the root would otherwise cut short; a tip
  // that ends leaves a box still open showing (docs/screens.md, "Decisions").
  if (!AnyShowing()) UIManager::getInstance().Close<PopupBoxRoot>({}, PopupBoxUIBase::kExitSeconds);
}
