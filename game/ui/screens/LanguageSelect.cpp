/*
 * Lists the languages of the data table in a fixed set of cells found in the template and applies
 * the one pressed. InitView collects the cells and binds each to its index; Show and the press
 * handlers both go through Languages, so an index means the same entry in both as long as the
 * table stays the same.
 */
#include "game/ui/screens/LanguageSelect.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LanguageManager.h"
#include "game/ui/views/GameToolUi.h"
#include "game/ui/views/UIManager.h"

void LanguageSelect::InitView() {
  UIBase::InitView();
  // Cells must be numbered from 1 without gaps, since the first missing name ends the search and
  // later cells would go unnoticed.
  for (int i = 1;; ++i) {
    auto* cell = GetChildElement<engine::GameObject>("Language" + std::to_string(i));
    if (!cell) break;
    Cell c;
    c.button = cell->GetComponent<engine::Button>();
    c.label = cell->GetComponentInChildren<engine::Label>();
    if (engine::Transform* tick = cell->transform().Find("picCurrent")) c.current = &tick->gameObject();
    cells.push_back(std::move(c));
  }
  btnClose = GetChildElement<engine::Button>("PicClose");
  animator = gameObject().GetComponent<engine::Animator>();
  picCloseMask = GetChildElement<engine::UiImage>("picCloseMask");
  SetBtnFunc(btnClose.Get(), [] { UIManager::getInstance().Close<LanguageSelect>(); });
  for (size_t i = 0; i < cells.size(); ++i) {
    SetBtnFunc(cells[i].button.Get(), [this, i] {
      const std::vector<const LanguageDataConfig*> languages = Languages();
      if (i >= languages.size()) return;
      LanguageManager::Choose(languages[i]->LanguageType());
      // Redraws before closing so that the tick already sits on the new choice while the closing
      // animation runs.
      Show();
      UIManager::getInstance().Close<LanguageSelect>();
    });
  }
}

std::vector<const LanguageDataConfig*> LanguageSelect::Languages() const {
  const auto texts = DataModuleManger::GetDataModule<LanguageDataModule>();
  if (!texts) return {};
  std::vector<const LanguageDataConfig*> languages = texts->GetListConfigData();
  // With 12 languages and 10 cells the last two are dropped, so an index into the result is a
  // valid cell index too.
  if (languages.size() > cells.size()) {
    engine::log::Warning("LanguageSelect: {} languages but {} cells; run tools/regenerate.py screens",
                         languages.size(), cells.size());
    languages.resize(cells.size());
  }
  return languages;
}

void LanguageSelect::Show() {
  const std::vector<const LanguageDataConfig*> languages = Languages();
  for (size_t i = 0; i < cells.size(); ++i) {
    Cell& cell = cells[i];
    const bool used = i < languages.size();
    if (cell.button) cell.button->gameObject().SetActive(used);
    if (!used) continue;
    if (cell.label) {
      cell.label->SetText(std::string(languages[i]->DataTemp().Name()));
      cell.font.ApplyFace(*cell.label, languages[i]->DataTemp().Font());
    }
    if (cell.current) cell.current->SetActive(languages[i]->LanguageType() == LanguageManager::NowLanguage());
  }
}

void LanguageSelect::Open(const ViewValues&) {
  if (picCloseMask) picCloseMask->gameObject().SetActive(false);
  if (animator) animator->Play("LanguageSelectOpen");
  Show();
}

void LanguageSelect::Close(float) {
  // The mask is up while the closing animation plays and is taken down at the next Open.
  if (picCloseMask) picCloseMask->gameObject().SetActive(true);
  if (animator) animator->Play("LanguageSelectClose");
  UIBase::Close(kCloseTime);
}
