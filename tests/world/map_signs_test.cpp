/*
 * Loads the town map in a running game and checks what its doors show: the sign for something
 * waiting, the name in the chosen language and the padlock of a closed place. LoadMap asks for the
 * scene and runs frames until it is current; Buildings then picks the doors out of the scene's
 * objects. The tests change the game through effect texts or the language and let frames run
 * before they look.
 */
#include <gtest/gtest.h>

#include "../core/game_fixture.h"
#include "core/enum_names.h"
#include "engine/scene/collider.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "events/event_manager.h"
#include "events/trigger_effect.h"
#include "game/game_application_manager.h"
#include "localization/localization_manager.h"
#include "tutorial/tutorial_system.h"
#include "world/event_sprite_button.h"
#include "world/scene_button_object.h"
#include "world/scene_manager.h"

namespace {

using tumo::SceneButtonObject;

// Edges count as inside, so a sign exactly on the border between two touching buildings would be
// found in both and fail the test.
bool Inside(const engine::Rect& box, engine::Vec2 p) {
  return p.x >= box.x && p.x <= box.x + box.w && p.y >= box.y && p.y <= box.y + box.h;
}

class MapSigns : public GameFixture {
 protected:
  MapSigns() { tumo::TutorialSystem::ins()->SkipTutorial(); }
  void LoadMap() {
    tumo::GameApplicationManager::ins()->LoadScene(tumo::SceneId::MainMenu, tumo::LoadingScreenType::None);
    // The cap of 600 frames keeps a load that never finishes from hanging the test. The loop runs
    // no frame at all if the map is already the current scene.
    for (int i = 0; i < 600 && Hooks().scenes.GetCurrentSceneId() != tumo::SceneId::MainMenu; ++i) Frames(1);
    Frames(3);
  }
  std::vector<SceneButtonObject*> Buildings() {
    std::vector<SceneButtonObject*> out;
    for (tumo::SceneObject* o : tumo::SceneManager::ins()->SceneObjects())
      if (auto* b = dynamic_cast<SceneButtonObject*>(o)) out.push_back(b);
    return out;
  }
};

// Something waits at Home only: Home's sign shows, on Home's own picture,
// and no other building's sign shows.
TEST_F(MapSigns, ASignShowsOnItsOwnBuildingOnlyWhileItsSceneHasSomethingWaiting) {
  // The wait is set up at Home's bed before the map loads, so Home is the one scene where the
  // event manager should find something special.
  tumo::SetupLineEffect("wait[nap][600][s[Home]:so[bed]][changeResource[money][1]][0]", "");
  Frames(3);
  LoadMap();
  const std::vector<SceneButtonObject*> buildings = Buildings();
  ASSERT_GE(buildings.size(), 8u);
  int shown = 0;
  for (SceneButtonObject* b : buildings) {
    SCOPED_TRACE(b->Id);
    const bool waits = tumo::EventManager::ins()->IsSpecialAtScene(b->sceneId);
    EXPECT_EQ(waits, b->sceneId == tumo::SceneId::Home);
    EXPECT_EQ(b->trigger->Sign->ActiveSelf(), waits);
    // A sign that shows adds 1, so the closing check for 1 also fails if no sign shows at all.
    shown += b->trigger->Sign->ActiveSelf();
    // Wherever it shows, the sign stands on its own building and on no other.
    const engine::Vec2 sign = b->trigger->Sign->WorldPosition();
    // Tested for hidden signs too, so a misplaced one is found even though nothing waits at its
    // scene.
    EXPECT_TRUE(Inside(b->trigger->ClickCollider->WorldBox(), sign));
    for (SceneButtonObject* other : buildings)
      if (other != b) {
        EXPECT_FALSE(Inside(other->trigger->ClickCollider->WorldBox(), sign)) << other->Id;
      }
  }
  EXPECT_EQ(shown, 1);
}

TEST_F(MapSigns, EveryBuildingIsNamedInTheCurrentLanguage) {
  for (tumo::Language language : {tumo::Language::English, tumo::Language::ChineseTrad}) {
    tumo::LocalizationManager::Instance()->ChangeLanguage(language);
    LoadMap();
    for (SceneButtonObject* b : Buildings()) {
      SCOPED_TRACE(b->Id);
      engine::Label* label = b->NameLabel();
      ASSERT_NE(label, nullptr);
      EXPECT_TRUE(label->ActiveInHierarchy());
      const std::string name =
          tumo::LocalizationManager::Instance()->GetStringByKey("scene_name_" + tumo::EnumNameString(b->sceneId));
      EXPECT_FALSE(name.empty());
      EXPECT_EQ(label->text, name);
      EXPECT_LE(label->PreferredSize().x, label->size.x);
    }
    // Leaving for Home makes the next LoadMap a real load: with the map still current, its wait
    // for the scene would end at once.
    tumo::GameApplicationManager::ins()->LoadScene(tumo::SceneId::Home, tumo::LoadingScreenType::None);
    Frames(30);
  }
}

// A language chosen while the map shows (from the settings' list) renames every
// building at once, both ways, with no visit elsewhere in between.
TEST_F(MapSigns, BuildingsAreRenamedAsSoonAsTheLanguageChangesOnTheMap) {
  tumo::LocalizationManager* localization = tumo::LocalizationManager::Instance();
  localization->ChangeLanguage(tumo::Language::English);
  LoadMap();
  // The map starts in English, so Chinese comes first: both rounds are then a real change.
  for (tumo::Language language : {tumo::Language::ChineseTrad, tumo::Language::English}) {
    localization->ChangeLanguage(language);
    Frames(1);
    for (SceneButtonObject* b : Buildings()) {
      SCOPED_TRACE(b->Id + " in " + tumo::EnumNameString(language));
      engine::Label* label = b->NameLabel();
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text, localization->GetStringByKey("scene_name_" + tumo::EnumNameString(b->sceneId)));
      EXPECT_LE(label->PreferredSize().x, label->size.x);
    }
  }
}

// The amusement park opens later in the game: until then its door carries a
// padlock on its name plate, and the other doors none.
TEST_F(MapSigns, OnlyAClosedDoorShowsAPadlockUntilItOpens) {
  LoadMap();
  for (SceneButtonObject* b : Buildings()) {
    SCOPED_TRACE(b->Id);
    const bool closed = b->sceneId == tumo::SceneId::AmusementPark;
    EXPECT_EQ(b->Closed(), closed);
    // A door without a lock sign counts as showing none, which passes for an open door but fails
    // for the closed one.
    EXPECT_EQ(b->LockSign() && b->LockSign()->ActiveInHierarchy(), closed);
  }
  // The map is not loaded again, so the doors already standing there have to follow the unlocking
  // within two frames.
  tumo::SetupLineEffect("UnlockEvent[Map_AmusementPark]", "");
  Frames(2);
  for (SceneButtonObject* b : Buildings()) {
    SCOPED_TRACE(b->Id);
    EXPECT_FALSE(b->Closed());
    EXPECT_FALSE(b->LockSign() && b->LockSign()->ActiveInHierarchy());
  }
}

}  // namespace
