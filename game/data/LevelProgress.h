#pragma once
// What level completion needs from the player's progress: the level just played and
// the furthest level reached. The player's record (gameplay) implements it, so the
// level data does not depend on gameplay code.
class LevelProgress {
 public:
  virtual ~LevelProgress() = default;
  virtual int SelectLevelId() const = 0;
  virtual int CurrLevelId() const = 0;
  // Stores the new furthest level.
  virtual void SetCurrLevelId(int id) = 0;
};
