/*
 * Gives tests a colour target that just stores what animations and tweens write to it, starting
 * from white.
 */
#pragma once
#include "engine/render/ColorTarget.h"
#include "engine/scene/Component.h"

namespace engine::test {

struct Tint : Component, ColorTarget {
  Color color = Color::White();
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }
};

}  // namespace engine::test
