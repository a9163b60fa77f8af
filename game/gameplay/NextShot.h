#pragma once
// The shot the ball's next tap fires: along the gun of the cannon it rides (or straight
// up from its start), against the loaded segments it can climb through. The bot plans
// its taps with it and the game judges a player's tap by the same windows.
#include <vector>

#include "engine/base/Object.h"
#include "game/gameplay/FlightPredictor.h"

class Element_Cannon_Base;
class MapItem;
class PlayerControl;

struct NextShot {
  // Segments ending further below the ball than this are left out: a shot into them is
  // not progress whatever it meets there.
  static constexpr float kBelow = 0.6f;

  ShotSetup shot;
  Element_Cannon_Base* cannon = nullptr;  // the cannon ridden; nullptr at the start
  float y = 0;                            // the height the ball is fired from

  // Gathers `predictor` over the segments ahead (kept in `ahead`) and sets up the shot
  // with frames of `dt`; false without a level, a ball volume or a frame step.
  bool SetUp(PlayerControl& player, FlightPredictor& predictor, std::vector<engine::Ref<MapItem>>& ahead, float dt);
};

// The cannon the ball rides in. A run that ended with the ball in a cannon leaves that
// cannon recorded into the next run, where the ball waits at its start instead.
Element_Cannon_Base* RidingIn(const PlayerControl& player);
