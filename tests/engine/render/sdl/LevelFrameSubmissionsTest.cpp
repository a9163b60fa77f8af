// A GPU wants a handful of draws a frame: the whole game's level frame, the course and
// the battle HUD over it, drawn through SdlRenderer (SDL's software renderer on a
// surface stands in for the GL one: the calls are the same) makes at most 12 geometry
// calls, frame after frame, while the bot plays level 1.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/app/Application.h"
#include "engine/hosts/desktop/DesktopPlatform.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/app/GameSetup.h"
#include "game/dev/bot/LevelBot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/ui/screens/BattleUI.h"
#include "game/ui/screens/Main.h"
#include "game/ui/views/UIManager.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kMostSubmissions = 12;

template <class View>
bool Showing() {
  const View* view = UIManager::getInstance().GetView<View>();
  return view && view->gameObject().activeInHierarchy();
}

TEST(LevelFrameSubmissionsTest, ALevelWithItsHudIsAHandfulOfGeometryCalls) {
  InstallGameAppHooks();
  engine::AppOptions options;
  options.headless = true;
  engine::Application app(options, std::make_unique<engine::DesktopPlatform>());
  ASSERT_TRUE(app.Open());
  // A quarter of a phone's pixels: what is counted is the calls, not the pixels.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    engine::SdlRenderer renderer(sdl);
    renderer.SetPresents(false);
    app.renderStage().SetRenderer(&renderer);
    engine::Engine& engine = app.engine();
    engine.scenes().SetBuildList(GameScenes());
    ASSERT_TRUE(engine.scenes().LoadScene(0));
    for (int i = 0; i < 60 * 10 && !Showing<Main>(); ++i) engine.Step(kDt);
    ASSERT_TRUE(Showing<Main>());

    LevelBot::Attach(app);
    PlayerInfo::getInstance().SetSelectLevelId(1);
    GameManager::Instance().SetLevelType(LevelType::Normal);
    GameManager::Instance().ChangeState(GameState::Gameing);
    int most = 0, frames = 0;
    for (int i = 0; i < 60 * 6 && GameManager::Instance().GameState() == GameState::Gameing; ++i, ++frames) {
      engine.Step(kDt);
      if (i >= 30) most = std::max(most, renderer.submissions());  // the HUD is up by then
    }
    EXPECT_TRUE(Showing<BattleUI>());
    EXPECT_GT(frames, 120);
    EXPECT_LE(most, kMostSubmissions) << "over " << frames << " frames; atlas pages: " << engine::TextureAtlas::pageCount();
    app.renderStage().SetRenderer(nullptr);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

}  // namespace
