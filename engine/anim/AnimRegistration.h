#pragma once
namespace engine {

class ComponentRegistry;

// Animator {states: [{name, duration, loop, tracks: [{path, property, keys: [{t,
// value}]}]}], defaultState, ignoreTimeScale}; TweenScale, TweenColor, TweenAlpha
// {from, to, delay, duration, style, ignoreTimeScale, tweenTrigger, isNewLoop,
// isPlayerPause, tweenGroup}.
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
