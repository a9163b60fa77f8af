#pragma once
// A button that pays for something the player may not have right now: while it cannot
// be had, the button looks unavailable, faded through the CanvasGroup on its object and
// with its badge (a child of `badgeName`) shown. It stays pressable, so the press says
// why (the tip). VideoButton waits for a rewarded video; GoldButton for enough gold.
#include "engine/ui/CanvasGroup.h"
#include "game/core/MonoBase.h"

class OfferButton : public MonoBase {
 public:
  float unavailableAlpha = 0.5f;

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  bool IsShownReady() const { return shownReady == 1; }

 protected:
  explicit OfferButton(const char* badgeName) : badgeName_(badgeName) {}
  virtual bool Available() const = 0;

 private:
  void Refresh();

  const char* badgeName_;
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::GameObject> badge;
  bool looked = false;
  int shownReady = -1;  // -1 before the first look
};

// Pays for a rewarded video: available while one can be shown (the badge "NoVideo").
class VideoButton final : public OfferButton {
 public:
  VideoButton() : OfferButton("NoVideo") {}

 protected:
  bool Available() const override;
};

// Pays gold: available while the player holds the price, or more than it when `strictly`
// (the revive's rule); the badge "NoGold".
class GoldButton final : public OfferButton {
 public:
  double price = 0;
  bool strictly = false;
  GoldButton() : OfferButton("NoGold") {}

 protected:
  bool Available() const override;
};
