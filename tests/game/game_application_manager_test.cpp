/*
 * Tests how scenes are loaded, reloaded and covered, and how the splash notice holds the scene
 * lock. A load covers the screen, shows a transition text if it has one, builds the layout and
 * uncovers; a second load waits for the first. Most tests replace the cover or the text hook with
 * coroutines of known length, then step frames and compare the scene asked for, the layout shown
 * and the loading state. The last test builds its own game on a copy of the assets that lacks one
 * layout.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "game/game_application_manager.h"
#include "game/splash_screen.h"
#include "dialogue/dialogue_system.h"
#include "tutorial/scene_mask.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/ui/image.h"
#include "core/game_fixture.h"
#include "world/scene_manager.h"
#include "world/scene_object.h"
#include "world/scene_static_data.h"
#include "tumo_build_paths.h"

namespace {

using tumo::GameApplicationManager;
using tumo::LoadingScreenType;
using tumo::SceneId;
using tumo::SplashType;

// A game with the application manager; the cover, when used, takes three
// frames to come on and three to go off, and tells which scene was shown when
// each load covered the screen.
class LoadingTest : public GameFixture {
 protected:
  // The base fixture is built first, so the game and its application manager exist when the
  // reference is bound.
  LoadingTest() : app(*GameApplicationManager::ins()) {}

  // Must be called before the load it is meant to slow. The coroutines reach `this` through the
  // stored lambda, not through a copy in their frame, so the hooks must not be replaced while one
  // is running.
  void UseSlowCover() {
    app.cover.MaskOn = [this](LoadingScreenType) -> engine::Task {
      // Noted as the cover begins, so it names the scene being left, or "nothing" before the first
      // one.
      coveredOver.push_back(app.CurrentScene() ? tumo::EnumNameString(app.CurrentScene()->Id) : "nothing");
      for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
    };
    app.cover.MaskOff = []() -> engine::Task {
      for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
    };
  }
  // Reads the layout that is really up, unlike currentSId, which changes as soon as a load is
  // asked for.
  SceneId Shown() { return app.CurrentScene() ? app.CurrentScene()->Id : SceneId::None; }

  GameApplicationManager& app;
  std::vector<std::string> coveredOver;
};

TEST_F(LoadingTest, ALoadAskedForDuringAnotherStartsAfterIt) {
  UseSlowCover();
  app.LoadScene(SceneId::Park);
  app.LoadScene(SceneId::School);
  EXPECT_EQ(app.currentSId, SceneId::School) << "set before the second load waits";
  EXPECT_TRUE(app.IsLoading());
  EXPECT_EQ(coveredOver, std::vector<std::string>{"nothing"}) << "the second has not started";
  // Three frames to cover and three to uncover make six; by the seventh the first load has ended
  // and the second has begun to cover, with Park still shown.
  Frames(7);
  EXPECT_EQ(Shown(), SceneId::Park);
  EXPECT_EQ(coveredOver, (std::vector<std::string>{"nothing", "Park"})) << "it covers once the first has ended";
  EXPECT_TRUE(app.IsLoading());
  Frames(7);
  EXPECT_FALSE(app.IsLoading());
  EXPECT_EQ(Shown(), SceneId::School);
  EXPECT_EQ(tumo::SceneManager::ins()->sid(), SceneId::School);
}

TEST_F(LoadingTest, AKeptLayoutTakesThePicturesOfTheNewPhase) {
  system->playerData.CurrentGameTime = tumo::GameTime::MorningStart;
  app.LoadScene(SceneId::Home, LoadingScreenType::None);
  Frames(1);
  // This pointer is used again after the reload, which is valid only because the layout is kept
  // and not built anew.
  tumo::SceneObject* background = tumo::SceneManager::ins()->FindSceneObject("background");
  ASSERT_NE(background, nullptr);
  ASSERT_TRUE(background->myRenderer && background->myRenderer->sprite);
  EXPECT_EQ(background->myRenderer->sprite->name, "BackgroundMorning");

  // The phase change reloads the shown scene and keeps its layout.
  system->playerData.CurrentGameTime = tumo::GameTime::EveningStart;
  app.ReLoadScene();
  Frames(1);
  EXPECT_EQ(background->myRenderer->sprite->name, "BackgroundEvening");
}

TEST_F(LoadingTest, ReloadingTheShownSceneKeepsItsLayoutAndSetsItUpAgain) {
  app.LoadScene(SceneId::Home, LoadingScreenType::None);
  tumo::SceneStaticData* home = app.CurrentScene();
  ASSERT_NE(home, nullptr);
  tumo::SceneManager& scenes = *tumo::SceneManager::ins();
  ASSERT_TRUE(scenes.FindSceneObject("oven")->isActive);
  // Only the record is changed, not the object, so the oven can turn inactive only if the reload
  // applies the records again.
  scenes.GetSceneData(SceneId::Home)->SceneObjectIsActive["oven"] = false;

  app.ReLoadScene();
  EXPECT_EQ(app.CurrentScene(), home) << "the same layout object";
  EXPECT_FALSE(scenes.FindSceneObject("oven")->isActive) << "set up again from the records";

  // The reference empties itself when its node is destroyed; the raw `home` pointer could not be
  // checked after that.
  engine::NodeRef<tumo::SceneStaticData> old(home);
  app.LoadScene(SceneId::Park, LoadingScreenType::None);
  Frames(1);
  EXPECT_FALSE(old) << "another scene replaces it";
  EXPECT_EQ(Shown(), SceneId::Park);
}

TEST_F(LoadingTest, LoadingNoneDoesNothing) {
  // The slow cover would leave an entry and a running load behind if None were treated as a scene.
  UseSlowCover();
  app.LoadScene(SceneId::None);
  EXPECT_EQ(app.currentSId, SceneId::None);
  EXPECT_FALSE(app.IsLoading());
  EXPECT_TRUE(coveredOver.empty());
  EXPECT_EQ(app.CurrentScene(), nullptr);
}

TEST_F(LoadingTest, WithoutCoverOrTextALoadEndsInTheFrameThatAskedForIt) {
  // The cover is put in to show that it is not used: one call to it would hold the load for frames
  // and add an entry.
  UseSlowCover();
  app.LoadScene(SceneId::Home, LoadingScreenType::None);
  EXPECT_FALSE(app.IsLoading());
  EXPECT_EQ(Shown(), SceneId::Home);
  EXPECT_TRUE(coveredOver.empty()) << "no cover is asked for";
}

TEST_F(LoadingTest, ATransitionTextHoldsTheLoadUntilThePlayerHasReadIt) {
  bool finished = false;
  std::string shown;
  bool overTheCover = false;
  // Read before the load, which lifts the chat layer for the text, so that the restored value can
  // be compared.
  const int chatOrder = tumo::DialogueSystem::ins()->sortOrder;
  // Stands in for the pop-up and holds the load until `finished` is set. It works on locals by
  // reference, so it has to end before the test does.
  Hooks().dialogue.ScenePopup = [&](const std::string& text, const std::string&) -> engine::Task {
    shown = text;
    overTheCover = tumo::DialogueSystem::ins()->sortOrder > tumo::SceneMask::ins()->sortOrder;
    while (!finished) co_await engine::NextFrame{};
  };
  app.LoadScene(SceneId::Home, LoadingScreenType::Normal, "scene_transit_to_morning");
  // Speed 2 means half a second, or 30 frames at 60 a second; 40 leave room for the steps around
  // the fade.
  Frames(40);  // the cover fades in at MaskSpeed 2
  EXPECT_EQ(shown, "Good morning!");
  EXPECT_TRUE(overTheCover) << "the chat layer is lifted above the mask for the text";
  EXPECT_TRUE(app.IsLoading());
  EXPECT_EQ(app.CurrentScene(), nullptr) << "the layout comes after the text";
  finished = true;
  // One frame is enough for the text to end, the chat layer to go back and the layout to be built;
  // the fade-out is still to come.
  Frames(1);
  EXPECT_EQ(Shown(), SceneId::Home) << "built behind the cover";
  EXPECT_EQ(tumo::DialogueSystem::ins()->sortOrder, chatOrder) << "and put back after it";
  EXPECT_TRUE(app.IsLoading()) << "until the cover has faded out";
  Frames(40);
  EXPECT_FALSE(app.IsLoading());
  EXPECT_EQ(Shown(), SceneId::Home);
}

TEST_F(LoadingTest, TheSceneLockHoldsWhileTheHeadphoneNoticeShows) {
  SetClock("2026-01-05T08:00:00");
  // Without the tutorial's black opening, which holds the cover of its own.
  Hooks().tutorial.StartTutorial = nullptr;
  // From here the notice is uncovered, stands for a second and gives way to Home. The lock is a
  // count, expected to go 0, 1, 0 on the way.
  game->Start();
  EXPECT_EQ(tumo::GameSystem::LockSceneControl, 0) << "not before the notice is uncovered";
  Frames(40);  // the uncovering at MaskSpeed 2 takes half a second
  EXPECT_EQ(tumo::GameSystem::LockSceneControl, 1);
  EXPECT_FALSE(system->Started());
  Frames(60);  // one second with the notice, then Home is built and the cover comes back
  EXPECT_EQ(Shown(), SceneId::Home);
  EXPECT_NE(tumo::SceneManager::ins()->FindSceneObject("Character_0"), nullptr) << "the child stands in its slot";
  EXPECT_EQ(tumo::GameSystem::LockSceneControl, 0);
  // Two seconds cover the rest of the start, in which the splash fades once more without a notice.
  Frames(120);
  EXPECT_TRUE(system->Started()) << "initGame ran";
  EXPECT_EQ(tumo::GameSystem::LockSceneControl, 0) << "showing no notice takes no lock";
  EXPECT_FALSE(tumo::SplashScreen::ins()->masking);
  EXPECT_EQ(system->playerData.CurrentGameTime, tumo::GameTime::Tutorial);
}

TEST_F(LoadingTest, ASecondSplashFadeDuringARunningOneDoesNothing) {
  tumo::SplashScreen& splash = *tumo::SplashScreen::ins();
  // This fade is still running when the next two are asked for, so both must return finished at
  // once and leave the layer and the lock as they are.
  engine::Task first = splash.ShowSplash(SplashType::HeadphoneLayer);
  engine::Task second = splash.ShowSplash(SplashType::None);
  engine::Task hide = splash.HideSplash();
  EXPECT_TRUE(second.Done());
  EXPECT_TRUE(hide.Done());
  EXPECT_EQ(splash.currentSplash, SplashType::HeadphoneLayer);
  EXPECT_TRUE(splash.HeadphoneLayer->ActiveSelf());
  Frames(40);
  EXPECT_TRUE(first.Done());
  EXPECT_EQ(tumo::GameSystem::LockSceneControl, 1) << "taken once";
  // The first fade reached its end: the mask is clear and the notice can be seen.
  EXPECT_FLOAT_EQ(splash.mask->opacity, 0);
}

// A copy of the build's assets without the Park layout.
std::string AssetsWithoutPark() {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder; a leftover under
  // the same name is removed first.
  const fs::path dir = fs::temp_directory_path() / ("tumo-no-park-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Audio is left out of the copy; every other entry is taken with its subfolders.
  for (const fs::directory_entry& entry : fs::directory_iterator(TUMO_TEST_ASSETS))
    if (entry.path().filename() != "audio")
      fs::copy(entry.path(), dir / entry.path().filename(), fs::copy_options::recursive);
  fs::remove(dir / "scenes" / "Park.json");
  return dir.string();
}

TEST(LoadingBadInput, AMissingLayoutLeavesNoSceneAndTheNextLoadTriesAgain) {
  // Echo is a global switch, so it is turned back on at the end for the tests that follow.
  engine::Log::SetEcho(false);
  engine::LogCapture logs;
  engine::EngineOptions options = tumo::Game::TestOptions();
  options.assetsDir = AssetsWithoutPark();
  {
    tumo::Game game(options);
    logs.Clear();  // the start names the services the game has not yet
    GameApplicationManager& app = *GameApplicationManager::ins();
    app.LoadScene(SceneId::Home, LoadingScreenType::None);
    ASSERT_NE(app.CurrentScene(), nullptr);
    // Home is given up even though Park cannot be built, so no scene is left, and the load still
    // ends instead of hanging.
    app.LoadScene(SceneId::Park, LoadingScreenType::None);
    game.Engine().Step(1.f / 60);
    EXPECT_EQ(app.CurrentScene(), nullptr);
    EXPECT_FALSE(app.IsLoading());
    app.ReLoadScene();
    EXPECT_EQ(app.CurrentScene()->Id, SceneId::Home) << "with no scene shown, a reload builds Home";
    // Each call is a fresh try: the failure before it does not block the loader, and the scene
    // stays empty.
    app.LoadScene(SceneId::Park, LoadingScreenType::None);
    app.LoadScene(SceneId::Park, LoadingScreenType::None);
    EXPECT_EQ(app.CurrentScene(), nullptr);
    int warnings = 0;
    for (const engine::LogLine& line : logs.Lines())
      if (line.level == engine::LogLevel::Warning) {
        ++warnings;
        EXPECT_NE(line.text.find("Scene/Park"), std::string::npos) << line.text;
      }
    // Park was asked for three times since the log was cleared, yet the missing layout is reported
    // once.
    EXPECT_EQ(warnings, 1);
  }
  // The game lived in the inner block, so it is gone before its assets folder is deleted.
  std::filesystem::remove_all(options.assetsDir);
  engine::Log::SetEcho(true);
}

}  // namespace
