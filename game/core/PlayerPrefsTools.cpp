/*
 * Maps each supported type onto the settings store's string, int and float calls. Strings, ints
 * and floats pass straight through, while bool and double go through a conversion that SetData and
 * GetData must keep in step.
 */
#include "game/core/PlayerPrefsTools.h"

#include "engine/storage/SettingsStore.h"
#include "game/core/GameTool.h"
#include "game/core/NumberText.h"

void PlayerPrefsTools::SetData(std::string_view key, std::string_view value) { engine::Settings().SetString(key, value); }
void PlayerPrefsTools::SetData(std::string_view key, int value) { engine::Settings().SetInt(key, value); }
void PlayerPrefsTools::SetData(std::string_view key, float value) { engine::Settings().SetFloat(key, value); }
void PlayerPrefsTools::SetData(std::string_view key, bool value) { engine::Settings().SetInt(key, value ? 1 : 0); }
void PlayerPrefsTools::SetData(std::string_view key, double value) {
  engine::Settings().SetString(key, NumberText::General(value));
}

std::string PlayerPrefsTools::GetData(std::string_view key, std::string_view defValue) {
  return engine::Settings().GetString(key, defValue);
}
int PlayerPrefsTools::GetData(std::string_view key, int defValue) { return engine::Settings().GetInt(key, defValue); }
float PlayerPrefsTools::GetData(std::string_view key, float defValue) {
  return engine::Settings().GetFloat(key, defValue);
}
bool PlayerPrefsTools::GetData(std::string_view key, bool defValue) {
  auto& store = engine::Settings();
  if (!store.HasKey(key)) return defValue;
  return store.GetInt(key, 0) == 1;
}
double PlayerPrefsTools::GetData(std::string_view key, double defValue) {
  auto& store = engine::Settings();
  if (!store.HasKey(key)) return defValue;
  return GameTool::ToDouble(store.GetString(key, ""));
}
