#pragma once
// Names of the fixed settings keys; each value is the constant's own name. Composed
// keys ("LevelState_12", "IsUnlock_key_3", "Item_Gold") are built by their owners.
struct PlayerPrefsKey {
  static constexpr const char* SoundKey = "SoundKey";
  static constexpr const char* MusicKey = "MusicKey";
  static constexpr const char* VibrateKey = "VibrateKey";
  static constexpr const char* NowLanguage = "NowLanguage";
  static constexpr const char* ChosenLanguage = "ChosenLanguage";
  static constexpr const char* LastLoginTimeKey = "LastLoginTimeKey";
  static constexpr const char* OffLineTimeKey = "OffLineTimeKey";
  static constexpr const char* CurrLevel = "CurrLevel";
  static constexpr const char* SelectLevelId = "SelectLevelId";
  static constexpr const char* CurrActorID = "CurrActorID";
  static constexpr const char* EndLessBestScore = "EndLessBestScore";
  // Declared for older saves; nothing reads or writes them now.
  static constexpr const char* IsShowGuideAnimation = "IsShowGuideAnimation";
  static constexpr const char* GoldKey = "GoldKey";
  static constexpr const char* DiamondKey = "DiamondKey";
  static constexpr const char* PlayerSkillLevelKey = "PlayerSkillLevelKey";
  static constexpr const char* IsGuideComplete = "IsGuideComplete";
};
