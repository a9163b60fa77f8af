#pragma once
// The runtime of one run: the segments loaded so far, the colour group and the
// gold picked up. Segments are borrowed from the object pool and returned by ClearMap.
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/render/Camera.h"
#include "game/gameplay/RunTally.h"

class MapItem;
class Element_Cannon_Base;
class ColorGroupDataItem;

class LevelDataBase {
 public:
  virtual ~LevelDataBase() = default;

  virtual void LoadMap(int index) = 0;
  virtual void OnPlayerDie();
  virtual void OnPlayerRestart();
  virtual void OnTriggerGold(double gold);
  virtual void OnUpdate() = 0;
  virtual void ClearMap();

  double TriggerGoldCount() const { return triggerGoldCount; }
  RunTally& Tally() { return tally; }
  const RunTally& Tally() const { return tally; }
  const ColorGroupDataItem* ColorGroup() const { return colorGroupDataItem; }
  float MapMaxPosY() const { return mapMaxPosY; }
  const std::vector<engine::Ref<MapItem>>& ListMap() const { return listMap; }

 protected:
  // Spawns segment `name` (nullptr, logged, when it cannot be loaded) and counts
  // `baseY` as loaded either way, so a missing segment is not retried every frame.
  MapItem* LoadSegment(const std::string& name, float baseY);
  // After the segment's Init: puts its base at `baseY` and lists it (last, or first for
  // one brought back below the others).
  void PlaceSegment(MapItem& item, float baseY, bool below = false);
  // The ball's world y (0 without a ball).
  static float PlayerY();
  // Where a revive puts the ball: the cannon it sits in or was last fired from, or
  // nullptr for its start.
  static const Element_Cannon_Base* ReviveCannon();
  // Whether the next segment is due: the ball is within `distance` of the highest
  // segment's base, or the camera's view reaches above the loaded course (tall
  // screens show more of it than the distance alone would load).
  bool NextSegmentDue(float distance) const;
  // Returns the lowest segment to the pool once it lies wholly below what the camera
  // shows and below what it would show around the ball's revive point (the cannon it
  // sits in or was last fired from, or its start), so a long climb keeps only the
  // segments around the ball and a revive never finds a gap. True when one went.
  bool ReleasePassedSegment();
  // Room kept below what the camera shows: its shake, and elements that reach past
  // their segment.
  static constexpr float kShownMargin = 2.8f;
  // The lowest height the camera shows now or would show with the ball back at its
  // revive point (no camera: the lowest loaded base, so nothing is released).
  float LowestHeightShown() const;
  // The view segments load and go by: the camera on the reference screen, whole.
  static engine::CameraView SimulationView(const engine::Camera& camera);

  float mapMaxPosY = 0;
  std::vector<engine::Ref<MapItem>> listMap;
  double triggerGoldCount = 0;
  RunTally tally;
  const ColorGroupDataItem* colorGroupDataItem = nullptr;
};
