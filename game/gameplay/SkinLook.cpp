#include "game/gameplay/SkinLook.h"

#include "engine/scene/GameObject.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/PlayerInfo.h"

namespace {

engine::ParticleSystem* Burst(engine::Transform& root, const char* name) {
  engine::Transform* t = root.Find(name);
  return t ? t->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

// The skin is pooled: each spawn starts at rest, with its trails empty.
void SkinLook::OnEnable() {
  if (!looked) {
    looked = true;
    animator = gameObject().GetComponent<engine::Animator>();
    std::vector<engine::TrailRenderer*> found;
    gameObject().GetComponentsInChildren(found, true);
    for (engine::TrailRenderer* t : found) {
      trails.emplace_back(t);
      trailAlphas.emplace_back(t->startColor.a, t->endColor.a);
    }
    ball = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    catchBurst = Burst(transform(), "Catch");
    popBurst = Burst(transform(), "Pop");
    if (animator) {
      animator->onStateFinished = [this](const std::string& state) {
        if (state == "Catch" && shown == Ball::Resting) Play(animator->defaultState.c_str());
      };
    }
  }
  player = gameObject().GetComponentInParent<PlayerControl>();
  shown = Ball::Resting;
  for (auto& t : trails)
    if (t) t->emitting = false;
}

// The ball's colour is set after the skin is spawned, and again with each run.
void SkinLook::TakeBallColour() {
  if (!trailTakesBallColour || !ball) return;
  const engine::Color c = ball->color();
  if (c == trailsTint) return;
  trailsTint = c;
  for (size_t i = 0; i < trails.size(); ++i) {
    if (!trails[i]) continue;
    trails[i]->startColor = {c.r, c.g, c.b, trailAlphas[i].first};
    trails[i]->endColor = {c.r, c.g, c.b, trailAlphas[i].second};
  }
}

void SkinLook::LateUpdate() {
  TakeBallColour();
  Ball now = Ball::Resting;
  if (player && player->IsStartGame()) {
    if (PlayerInfo::getInstance().IsDie()) now = Ball::Dead;
    else if (player->IsMove()) now = Ball::Flying;
  }
  if (now != shown) Show(now);
}

void SkinLook::Show(Ball state) {
  const Ball was = shown;
  shown = state;
  for (auto& t : trails) {
    if (!t) continue;
    t->emitting = state == Ball::Flying;
    if (was == Ball::Dead) t->Clear();  // revived in a cannon: no line back to where it died
  }
  switch (state) {
    case Ball::Flying:
      Play("Fly");
      break;
    case Ball::Resting:
      if (was == Ball::Flying && catchBurst) catchBurst->Play();
      if (was != Ball::Flying || !Play("Catch")) Play(animator ? animator->defaultState.c_str() : "");
      break;
    case Ball::Dead:
      if (popBurst) popBurst->Play();
      break;
  }
}

// A state the skin does not have is no fault: most skins animate only some moments.
bool SkinLook::Play(const char* state) const {
  if (!animator || !*state) return false;
  for (const engine::AnimState& s : animator->states)
    if (s.name == state) {
      animator->Play(state);
      return true;
    }
  return false;
}
