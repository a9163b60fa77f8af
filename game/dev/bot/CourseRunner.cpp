#include "game/dev/bot/CourseRunner.h"

#include <fmt/format.h>

#include <memory>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/dev/bot/LevelBot.h"
#include "game/data/DataModuleManger.h"
#include "game/data/EndlessLevelDataModule.h"
#include "game/data/LevelDataModule.h"
#include "game/gameplay/EndlessLevelData.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/NormalLevelData.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/PlayerInfo.h"

namespace {
constexpr float kFlashLimit = 5.0f;  // seconds for the end flash to hand over to the result
}

CourseRunner::CourseRunner(engine::Engine& engine, float dt, float timeLimit)
    : engine_(engine), dt_(dt), timeLimit_(timeLimit) {}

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
    result.problem.resize(result.problem.size() - 2);
    return result;
  }
  engine::GameObject& botObject = engine::CreateGameObject("LevelBot");
  LevelBot& bot = botObject.AddComponent<LevelBot>();
  engine::Ref<engine::GameObject> botRef = &botObject;

  GameManager& game = GameManager::Instance();
  PlayerInfo::getInstance().SetSelectLevelId(levelId);
  game.SetLevelType(LevelType::Normal);
  game.SetGameState(GameState::Gameing);

  float t = 0;
  for (;;) {
    engine_.Step(dt_);
    t += dt_;
    NormalLevelData* level = MapControl::Instance().GetNormalLevelData();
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
    if (t > timeLimit_) {
      result.problem = fmt::format("not finished after {:.0f} s, the ball is in {}", timeLimit_, LevelBot::Where());
      break;
    }
  }
  result.seconds = t;
  result.taps = static_cast<int>(bot.taps().size());
  result.narrowestWindowMs = bot.NarrowestWindowMs();
  result.mispredicted = bot.mispredicted();
  for (const LevelBot::Tap& tap : bot.taps())
    result.tapLog.push_back(fmt::format("{} {} > {}: flight {:.0f} ms, window {:.0f} ms", tap.segment,
                                        tap.cannon.empty() ? "start" : tap.cannon, tap.target,
                                        static_cast<float>(tap.flightFrames) * dt_ * 1000.0f, tap.windowMs));
  if (!bot.taps().empty() && !result.passed) {
    const LevelBot::Tap& last = bot.taps().back();
    result.problem += fmt::format(" (last tap from {} {} aimed at {})", last.segment,
                                  last.cannon.empty() ? "start" : last.cannon, last.target);
  }
  // A finished level hands over to the result after its end flash; wait for it so the
  // flash cannot end the next run.
  for (float w = 0; result.passed && game.GameState() != GameState::End && w < kFlashLimit; w += dt_) engine_.Step(dt_);
  if (botRef) engine::Destroy(*botRef);
  EndRun();
  return result;
}

CourseResult CourseRunner::PlayCourse(const std::vector<std::string>& segments, int colorGroup) {
  LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
  if (!levels) {
    CourseResult none;
    none.problem = "no level data";
    return none;
  }
  Level_Item& record = courses_.emplace_back();
  record.ID = kFirstCourseId + static_cast<int>(courses_.size());
  record.Name = "course";
  for (const std::string& s : segments) record.StartAndEndMap += (record.StartAndEndMap.empty() ? "" : ",") + s;
  record.StartAndEndMap += ";";
  record.ColorGroup = colorGroup;
  levels->dicData[record.ID] = std::make_unique<LevelItemData>(record);
  CourseResult result = PlayLevel(record.ID);
  levels->dicData.erase(record.ID);
  return result;
}

void CourseRunner::EndRun() {
  GameManager& game = GameManager::Instance();
  if (game.GameState() != GameState::End) game.SetGameState(GameState::End);
  // A run given up with the ball in a cannon would leave that cannon recorded as the
  // one the ball is in, and the next run's first tap would make it the cannon to fly
  // through; fire it out first.
  PlayerControl& player = PlayerControl::Instance();
  if (player.CurrCannon()) player.ExitCannot();
  PlayerInfo::getInstance().EndGame();
  MapControl::Instance().EndLevel();
  engine_.Step(dt_);
}

std::vector<std::pair<std::string, std::string>> CourseRunner::EndlessPairs() {
  std::vector<std::pair<std::string, std::string>> pairs;
  const EndlessLevelDataModule* endless = DataModuleManger::GetEndlessLevelDataModule();
  if (!endless) return pairs;
  std::vector<const std::vector<std::string>*> plan;
  for (const auto& item : endless->listItemData)
    for (const EndlessLevelGroupData* group : item->listGroup)
      if (group) plan.push_back(&group->listMap);
  if (plan.empty()) return pairs;

  const std::vector<std::string> start{EndlessLevelData::StartMap};
  std::set<std::pair<std::string, std::string>> seen;
  const auto add = [&](const std::vector<std::string>& from, const std::vector<std::string>& to) {
    for (const std::string& a : from)
      for (const std::string& b : to)
        if (seen.insert({a, b}).second) pairs.emplace_back(a, b);
  };
  add(start, *plan.front());
  for (size_t i = 0; i + 1 < plan.size(); ++i) add(*plan[i], *plan[i + 1]);
  add(*plan.back(), start);
  return pairs;
}
