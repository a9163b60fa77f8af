/*
 * Describes the animation types to the component registry, field by field, under the names that
 * template data uses for them. The nested types are registered before those that hold them, from
 * AnimProperty and AnimKey up to Animator, and TweenStyle before the three tweens. Renaming a
 * string here breaks the data that uses it.
 */
#include "engine/anim/AnimRegistration.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tweener.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

// Adds the fields that all three tweens share. from and to go through T because each tween
// declares its own pair (Vec3, Color or float); the others are members of Tweener itself.
template <class T>
TypeBuilder<T> TweenFields(TypeBuilder<T> b) {
  return b.Field("from", &T::from)
      .Field("to", &T::to)
      .Field("delay", &Tweener::delay)
      .Field("duration", &Tweener::duration)
      .Field("style", &Tweener::style)
      .Field("ignoreTimeScale", &Tweener::ignoreTimeScale)
      .Field("tweenTrigger", &Tweener::tweenTrigger)
      .Field("isNewLoop", &Tweener::isNewLoop)
      .Field("isPlayerPause", &Tweener::isPlayerPause)
      .Field("tweenGroup", &Tweener::tweenGroup);
}

}  // namespace

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Enum<AnimProperty>("AnimProperty", {{"position", AnimProperty::Position},
                                               {"rotation", AnimProperty::Rotation},
                                               {"scale", AnimProperty::Scale},
                                               {"color", AnimProperty::Color},
                                               {"alpha", AnimProperty::Alpha}});
  registry.Struct<AnimKey>("AnimKey").Field("t", &AnimKey::t).Field("value", &AnimKey::value);
  registry.Struct<AnimTrack>("AnimTrack")
      .Field("path", &AnimTrack::path)
      .Field("property", &AnimTrack::property)
      .Field("keys", &AnimTrack::keys);
  registry.Struct<AnimState>("AnimState")
      .Field("name", &AnimState::name)
      .Field("duration", &AnimState::duration)
      .Field("loop", &AnimState::loop)
      .Field("tracks", &AnimState::tracks);
  // speed is not registered as a field, so it keeps its default of 1 until code sets it.
  registry.Add<Animator>("Animator")
      .Field("states", &Animator::states)
      .Field("defaultState", &Animator::defaultState)
      .Field("ignoreTimeScale", &Animator::ignoreTimeScale);

  registry.Enum<TweenStyle>("TweenStyle",
                            {{"Once", TweenStyle::Once}, {"Loop", TweenStyle::Loop}, {"PingPong", TweenStyle::PingPong}});
  TweenFields(registry.Add<TweenScale>("TweenScale"));
  TweenFields(registry.Add<TweenColor>("TweenColor"));
  TweenFields(registry.Add<TweenAlpha>("TweenAlpha"));
}

}  // namespace engine
