/*
 * Tells the component registry which gameplay behaviours exist and which of their members are
 * template fields. RegisterGameplayComponents adds the two enums, then the behaviours, chaining a
 * Field call for each name and member pointer. The element and cannon helpers put in the fields
 * their families share, so a subclass adds only its own. The names are plain strings, so renaming
 * a C++ member does not change the name it is registered under.
 */
#include "game/gameplay/GameplayRegistration.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/gameplay/ActorShow.h"
#include "game/gameplay/CannonFuse.h"
#include "game/gameplay/CourseViewport.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/ElementColliderTrigger.h"
#include "game/gameplay/Elements.h"
#include "game/gameplay/FixedFollowCamera.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HintDemo.h"
#include "game/gameplay/HitEffect.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/MapItem.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/SkinLook.h"
#include "game/gameplay/TapJudge.h"
#include "game/ui/widgets/SequenceFrame.h"

namespace {

// T must derive from ElementBase, whose member pointers are used here. The builder is returned so
// that a caller can chain further fields.
template <class T>
engine::TypeBuilder<T> AddElement(engine::ComponentRegistry& registry, const char* name) {
  auto b = registry.Add<T>(name);
  b.Field("ElementType", &ElementBase::elementType).Field("listCollider", &ElementBase::listCollider);
  return b;
}

template <class T>
engine::TypeBuilder<T> AddCannon(engine::ComponentRegistry& registry, const char* name) {
  auto b = AddElement<T>(registry, name);
  // Gun is where HintDemo takes a shot's position and direction from; for a cannon without one it
  // falls back to the ball's own transform.
  b.Field("cannonType", &Element_Cannon_Base::cannonType)
      .Field("Gun", &Element_Cannon_Base::Gun)
      .Field("hitEffect", &Element_Cannon_Base::hitEffect);
  return b;
}

}  // namespace

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
  registry.Enum<ElementType>("ElementType", {{"BackGround", ElementType::BackGround},
                                             {"Wall", ElementType::Wall},
                                             {"Cannon", ElementType::Cannon},
                                             {"Gold", ElementType::Gold},
                                             {"Ice", ElementType::Ice},
                                             {"EndTrigger", ElementType::EndTrigger}});
  // The list is written by hand: an enumerator added to CannonType has no name here until it gets
  // its own pair.
  registry.Enum<CannonType>("CannonType", {{"Fixed", CannonType::Fixed},
                                           {"Rotation", CannonType::Rotation},
                                           {"Moblile", CannonType::Moblile},
                                           {"FixedAuto", CannonType::FixedAuto}});

  registry.Add<GameManager>("GameManager").Field("isDontDestroy", &GameManager::isDontDestroy);
  registry.Add<MapControl>("MapControl")
      .Field("isDontDestroy", &MapControl::isDontDestroy)
      .Field("MapLength", &MapControl::MapLength);
  registry.Add<MapItem>("MapItem").Field("listElement", &MapItem::listElement).Field("mapId", &MapItem::mapId);

  AddElement<Element_BackGround>(registry, "Element_BackGround");
  AddElement<Element_Wall>(registry, "Element_Wall");
  AddElement<Element_Gold>(registry, "Element_Gold");
  AddElement<Element_Ice>(registry, "Element_Ice");
  AddElement<Element_EndTrigger>(registry, "Element_EndTrigger");
  AddCannon<Element_Cannon>(registry, "Element_Cannon");
  AddCannon<Element_Cannon_Rotation>(registry, "Element_Cannon_Rotation");
  AddCannon<Element_Cannon_Move>(registry, "Element_Cannon_Move");
  // The one cannon with a field of its own: HintDemo plans its shot delayLaunchTime seconds after
  // the catch, rounded to whole prediction steps.
  AddCannon<Element_Cannon_Auto>(registry, "Element_Cannon_Auto")
      .Field("delayLaunchTime", &Element_Cannon_Auto::delayLaunchTime);

  // moveSpeed is in world units a second: HintDemo multiplies it by elapsed seconds to place its
  // ghost.
  registry.Add<PlayerControl>("PlayerControl")
      .Field("isDontDestroy", &PlayerControl::isDontDestroy)
      .Field("moveSpeed", &PlayerControl::moveSpeed)
      .Field("StartPos", &PlayerControl::StartPos)
      .Field("ColliderStartPos", &PlayerControl::ColliderStartPos)
      .Field("FollowCamera", &PlayerControl::FollowCamera)
      .Field("objTrail", &PlayerControl::objTrail);
  registry.Add<ElementColliderTrigger>("ElementColliderTrigger");

  registry.Add<FixedFollowCamera>("FixedFollowCamera")
      .Field("bg", &FixedFollowCamera::bg)
      .Field("tweenColor", &FixedFollowCamera::tweenColor)
      .Field("target", &FixedFollowCamera::target)
      .Field("freazeX", &FixedFollowCamera::freazeX)
      .Field("freazeY", &FixedFollowCamera::freazeY)
      .Field("freazeZ", &FixedFollowCamera::freazeZ)
      .Field("smoothTime", &FixedFollowCamera::smoothTime)
      .Field("minYPosOff", &FixedFollowCamera::minYPosOff)
      .Field("maxYPosOff", &FixedFollowCamera::maxYPosOff)
      .Field("shakeAmount", &FixedFollowCamera::shakeAmount)
      .Field("decreaseFactor", &FixedFollowCamera::decreaseFactor);

  registry.Add<CourseViewport>("CourseViewport");
  registry.Add<CannonFuse>("CannonFuse").Field("unlitAlpha", &CannonFuse::unlitAlpha);
  registry.Add<TapJudge>("TapJudge");
  // No fields: its timings are constants in its header. It looks for PlayerControl on its own
  // object and does nothing without one, so the two belong on the same object.
  registry.Add<HintDemo>("HintDemo");

  // Both references may stay unset: HitEffect::Show skips the tint without sprite, and without
  // SequenceFrame it sets no callback to put the flash away when its frames end.
  registry.Add<HitEffect>("HitEffect")
      .Field("SequenceFrame", &HitEffect::SequenceFrame)
      .Field("sprite", &HitEffect::sprite);
  registry.Add<ActorShow>("ActorShow").Field("animator", &ActorShow::animator).Field("sprite", &ActorShow::sprite);
  registry.Add<SkinLook>("SkinLook").Field("trailTakesBallColour", &SkinLook::trailTakesBallColour);
}
