/*
 * Adds to ElementBase the sprite lists and contact methods of each plain element kind. Init fills
 * a list and ChangeColor tints it, so Init goes first; ElementColliderTrigger calls the contact
 * methods.
 */
#pragma once
// The plain element kinds: frame, wall block, coin, ice block, finish line.
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/ElementBase.h"

class Element_BackGround : public ElementBase {
 public:
  // Each list comes from one named child of the frame, so the parts can take different colours.
  std::vector<engine::Ref<engine::SpriteRenderer>> leftWall, rightWall, bgBefore, floor;
  using ElementBase::Init;
  void Init() override;
  void ChangeColor(std::span<const std::string_view> colors) override;
};

class Element_Wall : public ElementBase {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> wallArray;
  using ElementBase::Init;
  void Init() override;
  void ChangeColor(std::span<const std::string_view> colors) override;
};

class Element_Gold : public ElementBase {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> goldArray;
  using ElementBase::Init;
  void Init() override;
  void ChangeColor(std::span<const std::string_view> colors) override;
  // Coins stay collectable through a death.
  void OnPlayerDie() override;
  // Restores the trigger flag only; a coin already taken stays hidden.
  void OnPlayerRestart() override;
  void OnTriggerGold();
};

class Element_Ice : public ElementBase {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> iceArray;
  // The last colour given to ChangeColor, reused for the particles when the block breaks.
  engine::Color color;
  using ElementBase::Init;
  void Init() override;
  void ChangeColor(std::span<const std::string_view> colors) override;
  void OnTriggerIce();
};

class Element_EndTrigger : public ElementBase {
 public:
  // Keeps its own look: colour groups never reach it.
  void ChangeColor(std::span<const std::string_view>) override {}
};
