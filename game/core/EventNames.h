#pragma once
// The event bus keys; each value is the constant's own name. Payloads, by key:
// APPLICATION_PAUSE bool (true when paused); APPLICATION_FOCUS bool (true when
// focused); OnVideoShow bool (true as a video opens, false as it closes); ITEM_NUM_CHANGE ItemType;
// OnGameStateChange GameState; OnActorEquip and OnSelectShopItem int skin id;
// OnHintEnd, the first tap of a level whose new idea was shown (HintDemo), carries nothing;
// OnComboChange int, the run's new combo (one more: a Perfect tap; 0: ended by a tap
// that was not Perfect, or by a death);
// the others carry nothing.
struct EventNames {
  static constexpr const char* APPLICATION_PAUSE = "APPLICATION_PAUSE";
  static constexpr const char* APPLICATION_FOCUS = "APPLICATION_FOCUS";
  static constexpr const char* APPLICATION_Quit = "APPLICATION_Quit";
  static constexpr const char* ON_GAME_TIMER = "ON_GAME_TIMER";
  static constexpr const char* ITEM_NUM_CHANGE = "ITEM_NUM_CHANGE";
  static constexpr const char* OnGameStateChange = "OnGameStateChange";
  static constexpr const char* OnActorEquip = "OnActorEquip";
  static constexpr const char* OnBoxReward = "OnBoxReward";
  static constexpr const char* OnTriggerGold = "OnTriggerGold";
  static constexpr const char* OnEnterCannon = "OnEnterCannon";
  static constexpr const char* OnSelectShopItem = "OnSelectShopItem";
  static constexpr const char* OnVideoShow = "OnVideoShow";
  static constexpr const char* OnLanguageChange = "OnLanguageChange";
  static constexpr const char* OnComboChange = "OnComboChange";
  static constexpr const char* OnHintEnd = "OnHintEnd";
};
