#pragma once
namespace engine {

class ComponentRegistry;

// Animator {states: [{name, duration, loop, tracks: [{path, property, keys: [{t,
// value}]}]}], defaultState, ignoreTimeScale}; TweenScale, TweenColor, TweenAlpha
// {from, to, delay, duration, style, ignoreTimeScale, tweenTrigger, isNewLoop,
// isPlayerPause, tweenGroup}. tweenTrigger is a number here; the game may register
// names for it (game/ui/widgets).
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
