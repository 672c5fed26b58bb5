/*
 * Checks that the static accessors and the hooks follow the life of the Game that owns the
 * services. The tests build a Game from TestOptions, compare accessors with getters, then take
 * services away and look again. Most services give their place to the first instance made, while
 * the mini-game manager gives it to the last. Accessors are shared by the whole process, so a test
 * has to let its game go before another can start from empty places.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "characters/body_data_manager.h"
#include "debug/debug_readout.h"
#include "hud/player_status_ui.h"
#include "minigames/mini_game_manager.h"
#include "characters/sprite_atlas_manager.h"
#include "core/game_system.h"
#include "dialogue/dialogue_system.h"
#include "engine/core/log.h"
#include "events/event_manager.h"
#include "events/waiting_manager.h"
#include "game/game.h"
#include "game/game_application_manager.h"
#include "game/splash_screen.h"
#include "localization/localization_manager.h"
#include "tutorial/scene_mask.h"
#include "widgets/highlight_layer.h"
#include "widgets/object_pool.h"
#include "world/scene_manager.h"

namespace {

using tumo::Game;

// Every single-instance accessor next to the place of its service in the game.
void ExpectServicesOf(Game& game) {
  EXPECT_EQ(Game::Current(), &game);
  EXPECT_EQ(tumo::GameSystem::ins(), game.GetGameSystem());
  EXPECT_EQ(tumo::LocalizationManager::Instance(), game.GetLocalizationManager());
  EXPECT_EQ(tumo::ObjectPool::ins(), game.GetObjectPool());
  EXPECT_EQ(tumo::SpriteAtlasManager::ins(), game.GetSpriteAtlasManager());
  EXPECT_EQ(tumo::BodyDataManager::ins(), game.GetBodyDataManager());
  EXPECT_EQ(tumo::DialogueSystem::ins(), game.GetDialogueSystem());
  EXPECT_EQ(tumo::SceneMask::ins(), game.GetSceneMask());
  EXPECT_EQ(tumo::HighlightLayer::ins(), game.GetHighlightLayer());
  EXPECT_EQ(tumo::EventManager::ins(), game.GetEventManager());
  EXPECT_EQ(tumo::WaitingManager::ins(), game.GetWaitingManager());
  EXPECT_EQ(tumo::SceneManager::ins(), game.GetSceneManager());
  EXPECT_EQ(tumo::GameApplicationManager::ins(), game.GetApplicationManager());
  EXPECT_EQ(tumo::SplashScreen::ins(), game.GetSplashScreen());
  EXPECT_EQ(tumo::MiniGameManager::ins(), game.GetMiniGameManager());
  EXPECT_EQ(tumo::PlayerStatusUI::ins(), game.GetHud());
  EXPECT_EQ(tumo::DebugReadout::ins(), game.GetDebugReadout());
  // The comparisons above would also pass with null on both sides, so these services are checked
  // for presence too.
  EXPECT_NE(tumo::MiniGameManager::ins(), nullptr);
  EXPECT_NE(tumo::PlayerStatusUI::ins(), nullptr);
  EXPECT_NE(tumo::DebugReadout::ins(), nullptr);
  EXPECT_NE(tumo::EventManager::ins(), nullptr);
  EXPECT_NE(tumo::WaitingManager::ins(), nullptr);
  EXPECT_NE(tumo::SceneManager::ins(), nullptr);
  EXPECT_NE(tumo::GameApplicationManager::ins(), nullptr);
  EXPECT_NE(tumo::SplashScreen::ins(), nullptr);
}

// Call this only after the game has been destroyed. It asks fewer accessors than ExpectServicesOf:
// localization, object pool, sprite atlas, body data, scene mask and highlight layer are not
// looked at here.
void ExpectNoServices() {
  EXPECT_EQ(Game::Current(), nullptr);
  EXPECT_EQ(tumo::GameSystem::ins(), nullptr);
  EXPECT_EQ(tumo::EventManager::ins(), nullptr);
  EXPECT_EQ(tumo::WaitingManager::ins(), nullptr);
  EXPECT_EQ(tumo::SceneManager::ins(), nullptr);
  EXPECT_EQ(tumo::GameApplicationManager::ins(), nullptr);
  EXPECT_EQ(tumo::SplashScreen::ins(), nullptr);
  EXPECT_EQ(tumo::DialogueSystem::ins(), nullptr);
  EXPECT_EQ(tumo::MiniGameManager::ins(), nullptr);
  EXPECT_EQ(tumo::PlayerStatusUI::ins(), nullptr);
  EXPECT_EQ(tumo::DebugReadout::ins(), nullptr);
}

// The log capture is a member, so it exists before the constructor body runs and outlasts the
// destructor body. Echo is turned back on at the end because the setting is static and would carry
// over to later tests.
class GameServicesTest : public ::testing::Test {
 protected:
  GameServicesTest() { engine::Log::SetEcho(false); }
  ~GameServicesTest() override { engine::Log::SetEcho(true); }
  engine::LogCapture logs;
};

TEST_F(GameServicesTest, ASecondGameMeetsOnlyItsOwnServices) {
  auto first = std::make_unique<Game>(Game::TestOptions(1));
  ExpectServicesOf(*first);
  // A value that a new save does not have, so anything carried over into the second game would
  // show up below.
  first->GetGameSystem()->SetResource("gold", 999);
  // The first game must be gone before the second is made, or the places would still be taken.
  first.reset();
  ExpectNoServices();

  auto second = std::make_unique<Game>(Game::TestOptions(2));
  ExpectServicesOf(*second);
  // Its player state is its own new save, not the first game's.
  EXPECT_EQ(tumo::GameSystem::ins()->GetResource("gold"), 0);
  // The hooks the day cycle asks are filled by this game's services.
  EXPECT_EQ(second->Hooks().events.GetCriticalEventCount(), tumo::EventManager::ins()->GetCriticalEventCount());
  second.reset();
  ExpectNoServices();
}

TEST_F(GameServicesTest, AServiceMadeApartTakesThePlaceOfTheDroppedOne) {
  Game game(Game::TestOptions());
  // The game's own services hold the places until this call. Without it the managers made below
  // would be the second ones and stay inert.
  game.DropEventServices();
  EXPECT_EQ(tumo::WaitingManager::ins(), nullptr);
  EXPECT_EQ(tumo::SceneManager::ins(), nullptr);

  auto waiting = std::make_unique<tumo::WaitingManager>(game);
  EXPECT_EQ(tumo::WaitingManager::ins(), waiting.get());
  // A second one in the same game stays inert: the first keeps the place.
  auto inert = std::make_unique<tumo::WaitingManager>(game);
  EXPECT_EQ(tumo::WaitingManager::ins(), waiting.get());
  EXPECT_TRUE(logs.Contains("WaitingManager: a second instance stays inert; the first one runs"));
  // Destroying the inert instance must not empty a place it never held; only the end of the holder
  // does that.
  inert.reset();
  EXPECT_EQ(tumo::WaitingManager::ins(), waiting.get());
  waiting.reset();
  EXPECT_EQ(tumo::WaitingManager::ins(), nullptr);

  auto scenes = std::make_unique<tumo::SceneManager>(game);
  EXPECT_EQ(tumo::SceneManager::ins(), scenes.get());
  scenes.reset();
  EXPECT_EQ(tumo::SceneManager::ins(), nullptr);
}

TEST_F(GameServicesTest, AnEmptyHookNamesItsServiceOncePerGame) {
  // Two games in a row, because the memory of having warned must belong to the game: a
  // process-wide flag would leave the second round with 0 warnings.
  for (int game = 0; game < 2; ++game) {
    Game made(Game::TestOptions());
    // The analytics manager fills the hook; emptied, it stands for any missing service.
    made.Hooks().analytics.LogGameTime = nullptr;
    // Drops what construction logged, so the count covers just the two time steps below.
    logs.Clear();
    // Both steps meet the empty hook, yet only the first may warn, hence a count of 1 and not 2.
    made.GetGameSystem()->ForceNextGameTime();
    made.GetGameSystem()->ForceNextGameTime();
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Analytics missing: LogGameTime"), 1) << "game " << game;
    // A filled hook says nothing.
    logs.Clear();
    int logged = 0;
    made.Hooks().analytics.LogGameTime = [&](tumo::GameTime, int) { ++logged; };
    made.GetGameSystem()->ForceNextGameTime();
    EXPECT_EQ(logged, 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Analytics"), 0);
  }
}

TEST_F(GameServicesTest, AServiceMadeApartIsConnectedWhileItHoldsItsPlaceAndUnhookedWhenItGoes) {
  Game game(Game::TestOptions());
  game.DropEventServices();
  tumo::GameHooks& hooks = game.Hooks();
  // A shared_ptr to void remembers how to destroy the type it was made with, so three unrelated
  // services fit in one table and reset still runs the right destructor.
  const struct {
    const char* what;
    std::function<std::shared_ptr<void>()> make;
    std::function<bool()> hooked;  // whether one of the hooks the service fills is filled
  } cases[] = {
      {"event engine", [&] { return std::make_shared<tumo::EventManager>(game, tumo::EventData{}); },
       [&] { return static_cast<bool>(hooks.events.InEvent); }},
      {"waiting events", [&] { return std::make_shared<tumo::WaitingManager>(game); },
       [&] { return static_cast<bool>(hooks.waiting.GetWaitingEventCout); }},
      {"scenes", [&] { return std::make_shared<tumo::SceneManager>(game); },
       [&] { return static_cast<bool>(hooks.scenes.FindSceneObject); }},
  };
  // The service of one row is gone before the next row starts, so a row never meets leftovers of
  // its own hook.
  for (const auto& c : cases) {
    EXPECT_FALSE(c.hooked()) << c.what << " dropped";
    std::shared_ptr<void> service = c.make();
    EXPECT_TRUE(c.hooked()) << c.what;
    // A second one stays inert: it connects nothing, and going leaves the first one's hooks.
    c.make().reset();
    EXPECT_TRUE(c.hooked()) << c.what << " after an inert one went";
    // Now the holder itself goes. Its hooks have to be emptied with it, since a filled one would
    // call into a destroyed object.
    service.reset();
    EXPECT_FALSE(c.hooked()) << c.what << " gone";
  }
}

// Unlike the event services, a mini-game manager made later is not inert: it takes over the place
// and the hooks although the game's own one still exists.
TEST_F(GameServicesTest, TheMiniGamesMadeLastHoldThePlaceAndTheHooksUntilTheyGo) {
  Game game(Game::TestOptions());
  tumo::MiniGameManager* own = game.GetMiniGameManager();
  ASSERT_NE(own, nullptr);
  tumo::MiniGameData table;
  tumo::SingleMiniGameData row;
  row.MiniGameId = "apart";
  // Locked at first, so the unlocked state seen below can only come from the call through the
  // hook.
  row.UnlockedByDefault = false;
  table.datas.push_back(row);
  {
    tumo::MiniGameManager apart(game, table);
    EXPECT_EQ(tumo::MiniGameManager::ins(), &apart);
    // The unlock asked through the hook reaches the one made last, which has the row.
    EXPECT_TRUE(tumo::Ask(game.Hooks().minigames.UnlockMiniGame, false, "apart"));
    EXPECT_FALSE(apart.IsMiniGameLock("apart"));
  }
  // The place does not fall back to the game's own manager; it stays null and the hook stays
  // empty.
  EXPECT_EQ(tumo::MiniGameManager::ins(), nullptr);
  EXPECT_FALSE(game.Hooks().minigames.UnlockMiniGame);
}

}  // namespace
