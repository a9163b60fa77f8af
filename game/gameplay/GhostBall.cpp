/*
 * Flies a translucent copy of the ball along a recorded path. Begin takes the path and the ball's
 * look, and Update places the sprite from the RunRecorder's frame count, not from a clock of its
 * own, so ghost and run stay in step. Stop hides the sprite but keeps it for the next Begin.
 */
#include "game/gameplay/GhostBall.h"

#include "game/core/PlayerPrefsTools.h"
#include "game/gameplay/RunRecorder.h"

bool GhostBall::Enabled() { return PlayerPrefsTools::GetData(kGhostKey, true); }

void GhostBall::Begin(std::vector<engine::Vec2> path, const engine::SpriteRenderer* ballLook, float scale) {
  path_ = std::move(path);
  if (path_.empty() || !ballLook || !ballLook->sprite()) {
    Stop();
    return;
  }
  if (!sprite_) {
    engine::GameObject& object = engine::CreateGameObject("Ghost");
    object.transform().SetParent(&transform(), false);
    sprite_ = &object.AddComponent<engine::SpriteRenderer>();
  }
  sprite_->SetSprite(ballLook->sprite());
  engine::Color look = ballLook->color();
  look.a *= kAlpha;
  sprite_->SetColor(look);
  sprite_->SetSortingOrder(ballLook->sortingOrder() - 1);  // under the ball where they meet
  sprite_->transform().SetLocalScale({scale, scale, 1});  // the ball's size in the world
  sprite_->gameObject().SetActive(true);
  // Places the ghost at once, so it does not show where the last run left it.
  Update();
}

void GhostBall::Stop() {
  path_.clear();
  if (sprite_) sprite_->gameObject().SetActive(false);
}

bool GhostBall::showing() const { return sprite_ && sprite_->gameObject().activeInHierarchy(); }

void GhostBall::Update() {
  if (path_.empty() || !sprite_) return;
  // Were kPathEvery 4, frame 10 would give 2.5: halfway between samples 2 and 3.
  const float at = static_cast<float>(RunRecorder::getInstance().frame()) / static_cast<float>(RunRecorder::kPathEvery);
  const size_t i = static_cast<size_t>(at);
  if (i + 1 >= path_.size()) {  // where the best run ended
    sprite_->gameObject().SetActive(false);
    return;
  }
  const float t = at - static_cast<float>(i);
  const engine::Vec2 a = path_[i], b = path_[i + 1];
  sprite_->transform().SetPosition({engine::Lerp(a.x, b.x, t), engine::Lerp(a.y, b.y, t), 0});
}
