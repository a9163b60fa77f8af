/*
 * Plays levels in the real engine with a LevelBot at the controls, stepping it by a fixed dt, and
 * records what the run showed. PlayLevel is the core: StartRun sets up the bot and the game state,
 * the loop steps until the level is finished, lost or out of time, and EndRun tears the run down.
 * PlayCourse wraps a list of segments as a temporary level and plays that, while SweepShot replays
 * a level to try one shot at successive frames. The runs share the game's singletons, so each must
 * be ended before the next starts. The pair functions at the end only list which endless segments
 * can follow each other.
 */
#include "game/dev/bot/CourseRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/dev/bot/LevelBot.h"
#include "game/data/DataModuleManger.h"
#include "game/data/EndlessLevelDataModule.h"
#include "game/data/LevelDataModule.h"
#include "engine/anim/Animator.h"
#include "game/gameplay/ElementBase.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/EndlessLevelData.h"
#include "game/gameplay/MapItem.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/NormalLevelData.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/HintDemo.h"
#include "game/gameplay/TapJudge.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/gameplay/WorldPoser.h"

namespace {
constexpr float kFlashLimit = 5.0f;  // seconds for the end flash to hand over to the result
constexpr float kDifficultyWindowMs = 300;

// The element's own animator, or one between it and its segment: parts that move by
// themselves.
bool MovesByItself(const ElementBase& element) {
  // Climbs from the element towards its segment and stops at the object holding the MapItem, whose
  // own animator is not asked. What counts is whether an animator is playing at the moment of the
  // call.
  for (const engine::GameObject* o = &element.gameObject(); o && !o->GetComponent<MapItem>(); o = o->parent())
    if (const auto* a = o->GetComponent<engine::Animator>(); a && a->IsPlaying()) return true;
  return false;
}

}  // namespace

const char* FeatureName(CourseFeature feature) {
  switch (feature) {
    case CourseFeature::Turning: return "turning";
    case CourseFeature::Sliding: return "sliding";
    case CourseFeature::SelfFiring: return "self-firing";
    case CourseFeature::Ice: return "ice";
    case CourseFeature::MovingWall: return "moving walls";
    case CourseFeature::MovingIce: return "moving ice";
    case CourseFeature::Count: break;
  }
  return "?";
}

// An open tap weighs 1 and a narrower window weighs more: 300 ms gives 2, 150 ms gives 3.
// PlayLevel sums these over the run.
float TapDifficulty(const LevelBot::Tap& tap) {
  if (tap.open || tap.windowMs <= 0) return 1;
  return 1 + kDifficultyWindowMs / tap.windowMs;
}

CourseRunner::CourseRunner(engine::Engine& engine, float dt, float timeLimit)
    : engine_(engine), dt_(dt), timeLimit_(timeLimit) {}

// Returns with a problem text and passed still false when the level or one of its templates is
// missing, before any game state is touched. Otherwise the figures are filled in for failed runs
// too, up to the point where they stopped.
CourseResult CourseRunner::PlayLevel(int levelId) {
  CourseResult result;
  LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
  const LevelItemData* data = levels ? levels->GetDataById(levelId) : nullptr;
  if (!data) {
    result.problem = fmt::format("no level {}", levelId);
    return result;
  }
  for (const std::string& name : data->listMapId)
    if (!engine::Assets::Find("Rush_map/" + name)) result.problem += "no segment template Rush_map/" + name + "; ";
  if (!result.problem.empty()) {
    // Cuts the "; " left after the last missing template.
    result.problem.resize(result.problem.size() - 2);
    return result;
  }
  LevelBot& bot = StartRun(levelId, SIZE_MAX);
  engine::Ref<engine::GameObject> botRef = &bot.gameObject();
  GameManager& game = GameManager::Instance();
  result.dt = dt_;
  // The first segment of this run must not be measured against the last one of the run before.
  below_.clear();
  // Segments already handled, so each is paced, read and measured once although the list is walked
  // every frame.
  std::vector<const MapItem*> measured;

  float t = 0;
  for (;;) {
    // Looked at before every step, so a segment loaded by the last step is read before time moves
    // on. The pace is set before the spacing is measured, so the measurement is taken at the pace
    // played.
    if (const LevelDataBase* loaded = MapControl::Instance().GetCurrLevelData())
      for (const auto& item : loaded->ListMap())
        if (item && std::find(measured.begin(), measured.end(), item.Get()) == measured.end()) {
          measured.push_back(item.Get());
          if (pace_ != 1) item->SetOvertime(item->Overtime(), pace_);
          ReadSegment(*item, result);
          MeasureSpacing(*item, result);
        }
    engine_.Step(dt_);
    t += dt_;
    NormalLevelData* level = MapControl::Instance().GetNormalLevelData();
    // Completion is tested before death, so a level finished in the same step as a death counts as
    // passed.
    if (level && level->IsComplete()) {
      result.passed = true;
      break;
    }
    if (PlayerInfo::getInstance().IsDie()) {
      result.problem = "the ball died in " + LevelBot::Where();
      break;
    }
    if (bot.stuck()) {
      result.problem = bot.problem();
      break;
    }
    // The limit is in simulated seconds, the sum of the steps, and does not depend on how fast the
    // machine runs them.
    if (t > timeLimit_) {
      result.problem = fmt::format("not finished after {:.0f} s, the ball is in {}", timeLimit_, LevelBot::Where());
      break;
    }
  }
  result.seconds = t;
  result.taps = static_cast<int>(bot.taps().size());
  result.narrowestWindowMs = bot.NarrowestWindowMs();
  result.mispredicted = bot.mispredicted();
  result.tapList = bot.taps();
  for (const LevelBot::Tap& tap : bot.taps()) {
    result.difficulty += TapDifficulty(tap);
    result.tapLog.push_back(LevelBot::TapText(tap, dt_));
  }
  // Has to come before EndRun, since the gold count is read from the level still loaded.
  ReadCourse(result);
  if (!bot.taps().empty() && !result.passed) {
    const LevelBot::Tap& last = bot.taps().back();
    result.problem += fmt::format(" (last tap from {} {} aimed at {})", last.segment,
                                  last.cannon.empty() ? "start" : last.cannon, last.target);
  }
  // A finished level hands over to the result after its end flash; wait for it so the
  // flash cannot end the next run.
  for (float w = 0; result.passed && game.GameState() != GameState::End && w < kFlashLimit; w += dt_) engine_.Step(dt_);
  // The bot goes before EndRun, which steps the engine once more.
  if (botRef) engine::Destroy(*botRef);
  EndRun();
  return result;
}

// PlayLevel finds its level by id in the data module, so the course is entered there under an id
// of its own for the length of the run and taken out again afterwards.
CourseResult CourseRunner::PlayCourse(const std::vector<std::string>& segments, int colorGroup) {
  LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
  if (!levels) {
    CourseResult none;
    none.problem = "no level data";
    return none;
  }
  std::string startAndEnd;
  // Joins the names in the form of a level row: segments a and b become "a,b;".
  for (const std::string& s : segments) startAndEnd += (startAndEnd.empty() ? "" : ",") + s;
  startAndEnd += ";";
  // courses_ grows by one with each course and is not shortened here, so ids do not repeat: the
  // first is kFirstCourseId + 1, the second kFirstCourseId + 2.
  const int32_t id = kFirstCourseId + static_cast<int>(courses_.size()) + 1;
  auto& [record, bytes] = courses_.emplace_back();
  record = RecordFromRow<Level_Item>({id, int32_t{0}, int32_t{0}, std::string("course"), std::string(),
                                      startAndEnd, int32_t{colorGroup}},
                                     bytes);
  levels->dicData[record.ID] = std::make_unique<LevelItemData>(record);
  CourseResult result = PlayLevel(record.ID);
  levels->dicData.erase(record.ID);
  return result;
}

// Puts a fresh bot in the scene and starts the level; the caller destroys the bot and calls
// EndRun. botTaps is the number of taps after which the bot stops, SIZE_MAX in PlayLevel so that
// it plays to the end.
LevelBot& CourseRunner::StartRun(int levelId, size_t botTaps) {
  // The proof needs no Perfect taps, and the judge would sweep the windows the bot
  // sweeps again, half as much work once more; nor does it watch a hint's ghost.
  engine::GameObject& ball = PlayerControl::Instance().gameObject();
  if (auto* judge = ball.GetComponent<TapJudge>()) judge->SetEnabled(false);
  if (auto* demo = ball.GetComponent<HintDemo>()) demo->SetEnabled(false);
  engine::GameObject& botObject = engine::CreateGameObject("LevelBot");
  LevelBot& bot = botObject.AddComponent<LevelBot>();
  bot.StopAfter(botTaps);
  bot.SetError(errorMs_, errorSeed_);
  GameManager& game = GameManager::Instance();
  PlayerInfo::getInstance().SetSelectLevelId(levelId);
  game.SetLevelType(LevelType::Normal);
  // Comes last, once the bot, the level id and the level type are in place for the run it starts.
  game.SetGameState(GameState::Gameing);
  return bot;
}

// Entry k of the answer tells whether a tap k frames after the ball is ready carries it on, to the
// finish or to a higher cannon. Each entry replays the level from its start, so the cost grows
// with frames. An unknown level gives an empty list; a run that never gets ready gives false.
std::vector<bool> CourseRunner::SweepShot(int levelId, size_t tap, int frames) {
  std::vector<bool> goesOn;
  LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
  if (!levels || !levels->GetDataById(levelId)) return goesOn;
  PlayerInfo& info = PlayerInfo::getInstance();
  for (int k = 0; k < frames; ++k) {
    LevelBot& bot = StartRun(levelId, tap);
    engine::Ref<engine::GameObject> botRef = &bot.gameObject();
    PlayerControl& player = PlayerControl::Instance();
    bool flown = tap == 0;  // the bot's last tap has fired the ball (it is read a frame late)
    // Has a side effect: it remembers in flown that the ball was seen moving after the bot's last
    // tap. It must therefore be asked after every step, or a short flight could be missed and the
    // old cannon taken for the new one. A self-firing cannon is not a place to tap from, so the
    // ball is followed to the next one.
    const auto ready = [&] {
      const Element_Cannon_Base* in = player.CurrCannon();
      flown |= player.IsMove() && bot.taps().size() == tap;
      return flown && player.IsStartGame() && player.IsActroShowEnd() && !info.IsDie() && !player.IsMove() &&
             bot.taps().size() == tap && bot.mode() == LevelBot::Mode::Off &&
             !(in && in->cannonType == CannonType::FixedAuto);
    };
    // With no taps to play first, the bot is switched off at once, as ready() waits for that mode.
    if (tap == 0) bot.SetMode(LevelBot::Mode::Off);
    bool ok = false;
    float t = 0;
    while (t < timeLimit_ && !info.IsDie() && !ready()) {
      engine_.Step(dt_);
      t += dt_;
    }
    // The loop above also ends on death or timeout, so readiness is asked again before the shot.
    if (ready()) {
      // Null when the ball is still at the start; any cannon it then reaches counts as a new one.
      const Element_Cannon_Base* from = player.CurrCannon();
      const float y = player.transform().position().y;
      // This wait is what differs between the runs: k = 0 taps at once, k = 5 lets five frames
      // pass.
      for (int w = 0; w < k; ++w) engine_.Step(dt_);
      engine::Input::InjectTap();
      for (float flight = 0; flight < FlightPredictor::kMaxFlight; flight += dt_) {
        engine_.Step(dt_);
        const NormalLevelData* level = MapControl::Instance().GetNormalLevelData();
        if (info.IsDie()) break;
        if (level && level->IsComplete()) {
          ok = true;
          break;
        }
        const Element_Cannon_Base* in = player.CurrCannon();
        // Falling back into the same cannon is not a landing; the loop goes on until the flight
        // limit and the answer stays false.
        if (!player.IsMove() && in && in != from) {
          // The new cannon must lie more than 0.05 above the ball's height when it became ready; a
          // sideways or downward hop is no progress.
          ok = in->transform().position().y > y + 0.05f;
          break;
        }
      }
    }
    goesOn.push_back(ok);
    // Only a completed level has an end flash to wait out; after a landing in mid-level the loop
    // breaks at once.
    for (float w = 0; ok && GameManager::Instance().GameState() != GameState::End && w < kFlashLimit; w += dt_) {
      const NormalLevelData* level = MapControl::Instance().GetNormalLevelData();
      if (!level || !level->IsComplete()) break;
      engine_.Step(dt_);
    }
    if (botRef) engine::Destroy(*botRef);
    EndRun();
  }
  return goesOn;
}

void CourseRunner::ReadCourse(CourseResult& result) {
  if (const LevelDataBase* level = MapControl::Instance().GetCurrLevelData()) result.gold = level->TriggerGoldCount();
}

// A level returns the segments below the camera to the pool as it goes, so each one is
// read as it loads.
void CourseRunner::ReadSegment(const MapItem& item, CourseResult& result) {
  // Marks are only ever set, so the features add up over all the segments of a run.
  const auto mark = [&](CourseFeature f) { result.features[static_cast<int>(f)] = true; };
  {
    for (const auto& element : item.listElement) {
      if (!element) continue;
      switch (element->elementType) {
        case ElementType::Cannon: {
          const auto* cannon = dynamic_cast<const Element_Cannon_Base*>(element.Get());
          if (!cannon) break;
          if (cannon->cannonType == CannonType::Rotation) mark(CourseFeature::Turning);
          if (cannon->cannonType == CannonType::Moblile) mark(CourseFeature::Sliding);
          if (cannon->cannonType == CannonType::FixedAuto) mark(CourseFeature::SelfFiring);
          break;
        }
        // Ice is one feature or the other by its motion, while a wall is marked only if it moves.
        case ElementType::Ice: mark(MovesByItself(*element) ? CourseFeature::MovingIce : CourseFeature::Ice); break;
        case ElementType::Wall:
          if (MovesByItself(*element)) mark(CourseFeature::MovingWall);
          break;
        case ElementType::Gold: ++result.coins; break;
        default: break;
      }
    }
  }
}

// Poses the segment at moments spread over its cycle, notes where each cannon's centre is, and
// keeps the smallest distance in the result along with the two names. below_ carries the places of
// the previous segment, so segments must be measured in the order they load.
void CourseRunner::MeasureSpacing(const MapItem& item, CourseResult& result) {
  constexpr int kSamples = 48;
  WorldPoser poser;
  poser.Gather(item.gameObject());
  const int cycle = poser.CycleFrames(dt_, static_cast<int>(LevelBot::kMaxCycle / dt_));
  std::vector<CannonPath> paths;
  std::vector<const engine::Collider*> volumes;
  // paths and volumes are filled together and share their index. A cannon without a first collider
  // has no centre to measure and is left out.
  for (const auto& element : item.listElement)
    if (element && element->elementType == ElementType::Cannon && !element->listCollider.empty() &&
        element->listCollider.front()) {
      paths.push_back({item.gameObject().name() + " " + element->gameObject().name(), {}});
      volumes.push_back(element->listCollider.front().Get());
    }
  // A cycle shorter than 48 frames is sampled at every frame, a longer one at 48 moments: 240
  // frames give one every 5.
  const int samples = std::min(cycle, kSamples);
  for (int k = 0; k < samples; ++k) {
    // Multiplied before dividing, so the samples spread over the whole cycle: with 100 frames, k =
    // 1 falls on frame 2 and k = 47 on frame 97.
    poser.PoseAhead(static_cast<float>(k * cycle / samples) * dt_);
    for (size_t c = 0; c < paths.size(); ++c) paths[c].places.push_back(volumes[c]->ComputeWorldShape().center);
  }
  // The poses were only for measuring; the segment is put back before the run steps on.
  poser.Restore();
  // A closest distance of 0 means none has been noted yet, so the first one is taken whatever its
  // size.
  const auto note = [&](float d, const std::string& a, const std::string& b) {
    if (result.closestCannons == 0 || d < result.closestCannons) {
      result.closestCannons = d;
      result.closestWhere = a + " and " + b;
    }
  };
  // In one segment the cannons share a clock: compare them at the same moments.
  for (size_t a = 0; a < paths.size(); ++a)
    for (size_t b = a + 1; b < paths.size(); ++b)
      for (size_t k = 0; k < paths[a].places.size(); ++k)
        note((paths[a].places[k] - paths[b].places[k]).Length(), paths[a].name, paths[b].name);
  // Across a join the clocks are unrelated: every place against every place.
  for (const CannonPath& a : below_)
    for (const CannonPath& b : paths)
      for (const engine::Vec2& p : a.places)
        for (const engine::Vec2& q : b.places) note((p - q).Length(), a.name, b.name);
  // Only the segment just measured is kept, so a join compares direct neighbours. One without
  // cannons leaves the list empty and the next has nothing to be compared with.
  below_ = std::move(paths);
}

// Shared by every run, whether passed, lost or given up, so it sets the End state only where the
// game has not reached it.
void CourseRunner::EndRun() {
  GameManager& game = GameManager::Instance();
  if (game.GameState() != GameState::End) game.SetGameState(GameState::End);
  // A run given up with the ball in a cannon would leave that cannon recorded as the
  // one the ball is in, and the next run's first tap would make it the cannon to fly
  // through; fire it out first.
  PlayerControl& player = PlayerControl::Instance();
  // Must come before the level is ended, while the cannon is still there to be left.
  if (player.CurrCannon()) player.ExitCannot();
  PlayerInfo::getInstance().EndGame();
  MapControl::Instance().EndLevel();
  engine_.Step(dt_);
}

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Every segment of each group in the list then every segment of the group after it,
// once each; with `round`, the last group's then the first's too.
void AddPairs(const std::vector<const std::vector<std::string>*>& groups, bool round, Pairs& pairs,
              std::set<std::pair<std::string, std::string>>& seen) {
  // pairs keeps the order in which pairs are first met, and seen drops repeats, also across calls
  // that share it.
  const auto add = [&](const std::vector<std::string>& from, const std::vector<std::string>& to) {
    for (const std::string& a : from)
      for (const std::string& b : to)
        if (seen.insert({a, b}).second) pairs.emplace_back(a, b);
  };
  // Written as i + 1 < size because size - 1 would wrap round on an empty list. Groups A, B, C
  // give A to B and B to C.
  for (size_t i = 0; i + 1 < groups.size(); ++i) add(*groups[i], *groups[i + 1]);
  // Adds C to A in that example. A lone group is paired with itself, each segment also with
  // itself.
  if (round && !groups.empty()) add(*groups.back(), *groups.front());
}

// Empty groups are dropped, so the groups on either side of one become neighbours. The pointers
// lead into the stage's own lists and hold only while that data does.
std::vector<const std::vector<std::string>*> GroupsOf(const EndlessLevelItemData& stage) {
  std::vector<const std::vector<std::string>*> groups;
  for (const EndlessLevelGroupData* group : stage.listGroup)
    if (group && !group->listMap.empty()) groups.push_back(&group->listMap);
  return groups;
}

}  // namespace

// Lines up the start segment and the groups of all stages in one plan, so the step from a stage's
// last group to the next stage's first is covered too.
Pairs CourseRunner::EndlessPairs() {
  Pairs pairs;
  const EndlessLevelDataModule* endless = DataModuleManger::GetEndlessLevelDataModule();
  if (!endless || endless->listItemData.empty()) return pairs;
  const std::vector<std::string> start{EndlessLevelData::StartMap};
  std::vector<const std::vector<std::string>*> plan{&start};
  for (const auto& item : endless->listItemData)
    for (const std::vector<std::string>* group : GroupsOf(*item)) plan.push_back(group);
  std::set<std::pair<std::string, std::string>> seen;
  AddPairs(plan, false, pairs, seen);
  // The last stage is gone through again with the way round from its end to its start; the pairs
  // already in the plan are dropped by seen.
  AddPairs(GroupsOf(*endless->listItemData.back()), true, pairs, seen);
  return pairs;
}

// Just the last stage's pairs with the way round, without the start segment or earlier stages;
// empty when there is no endless data.
Pairs CourseRunner::LastStagePairs() {
  Pairs pairs;
  const EndlessLevelDataModule* endless = DataModuleManger::GetEndlessLevelDataModule();
  if (!endless || endless->listItemData.empty()) return pairs;
  std::set<std::pair<std::string, std::string>> seen;
  AddPairs(GroupsOf(*endless->listItemData.back()), true, pairs, seen);
  return pairs;
}
