#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "../core/game_fixture.h"
#include "core/enum_names.h"
#include "engine/scene/collider.h"
#include "engine/ui/label.h"
#include "events/trigger_effect.h"
#include "events/wait_log_ui.h"
#include "game/game_application_manager.h"
#include "localization/localization_manager.h"
#include "tutorial/tutorial_system.h"
#include "world/event_sprite_button.h"
#include "world/scene_button_object.h"
#include "world/scene_manager.h"
#include "world/scene_object.h"
#include "tumo_build_paths.h"

namespace {

namespace fs = std::filesystem;

// A wait of the shipped tables: its whole effect text, its scene and object.
struct Wait {
  std::string effect, scene, object;
  bool operator<(const Wait& o) const { return effect < o.effect; }
};

// Every wait of the tables, one per waiting object (the later ones of an object only differ in what they give).
std::vector<Wait> ShippedWaits() {
  const std::regex wait(R"(wait\[(\w+)\]\[(\d+)\]\[s\[(\w+)\]:so\[(\w+)\]\])");
  std::set<std::string> objects;
  std::vector<Wait> waits;
  for (const char* table : {"dialogues.csv", "events.csv"}) {
    std::ifstream in(fs::path(TUMO_SOURCE_DIR) / "assets/tables" / table);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    for (auto it = std::sregex_iterator(all.begin(), all.end(), wait); it != std::sregex_iterator(); ++it) {
      const std::smatch& m = *it;
      if (!objects.insert(m[4]).second) continue;
      // What the wait gives on its end plays no part in where its log stands.
      waits.push_back({m.str(0) + "[changeResource[money][1]][0]", m[3], m[4]});
    }
  }
  return waits;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class WaitLogPlacement : public GameFixture, public ::testing::WithParamInterface<tumo::Language> {
 protected:
  void Load(tumo::SceneId scene) {
    tumo::GameApplicationManager::ins()->LoadScene(scene, tumo::LoadingScreenType::None);
    for (int i = 0; i < 600 && Hooks().scenes.GetCurrentSceneId() != scene; ++i) Frames(1);
    Frames(3);
  }
  // The object's touch area on screen.
  engine::Rect ScreenBox(const tumo::SceneObject& object) {
    const engine::Rect box = object.trigger->ClickCollider->WorldBox();
    const engine::Vec2 a = game->Engine().MainCamera().WorldToScreen({box.x, box.y + box.h});
    const engine::Vec2 b = game->Engine().MainCamera().WorldToScreen({box.x + box.w, box.y});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
};

// Each wait's log, with the child in its scene: it stands on top of its own
// object (on the map, on its own building and no other), covers no face, and
// both of its lines fit its box.
TEST_P(WaitLogPlacement, EveryWaitOfTheTablesStandsAboveItsObjectClearOfFacesWithItsTextInItsBox) {
  tumo::TutorialSystem::ins()->SkipTutorial();
  tumo::LocalizationManager::Instance()->ChangeLanguage(GetParam());
  const std::vector<Wait> waits = ShippedWaits();
  ASSERT_GE(waits.size(), 6u);
  for (const Wait& wait : waits) {
    SCOPED_TRACE(wait.effect);
    const auto scene = tumo::TryParseEnum<tumo::SceneId>(wait.scene);
    ASSERT_TRUE(scene.has_value());
    if (*scene != tumo::SceneId::MainMenu)
      tumo::SetupLineEffect("characterChangeSceneSlots[" + wait.scene + "]:slot[child]", "");
    Frames(2);
    Load(*scene);
    tumo::SetupLineEffect(wait.effect, "");
    Frames(3);
    tumo::SceneObject* object = tumo::SceneManager::ins()->FindSceneObject(wait.object);
    ASSERT_NE(object, nullptr);
    tumo::WaitLogUI* log = object->WaitLog();
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(log->ActiveInHierarchy());

    for (engine::Label* line : {log->MessageText, log->TimeText}) {
      EXPECT_FALSE(line->text.empty());
      EXPECT_LE(line->PreferredSize().x, line->size.x) << line->text;
    }
    const engine::Rect box = log->ScreenBox();
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.x + box.w, 1080);
    const std::vector<engine::Rect> faces = tumo::SceneManager::ins()->FaceScreenRects();
    if (*scene != tumo::SceneId::MainMenu) {
      EXPECT_FALSE(faces.empty());
    }
    for (const engine::Rect& face : faces) EXPECT_FALSE(Overlap(box, face));
    const engine::Rect own = ScreenBox(*object);
    if (dynamic_cast<tumo::SceneButtonObject*>(object)) {
      // The map's buildings stand close: the note stands on its own building, on no other.
      EXPECT_TRUE(Overlap(box, own));
      for (tumo::SceneObject* other : tumo::SceneManager::ins()->SceneObjects())
        if (other != object && dynamic_cast<tumo::SceneButtonObject*>(other) && other->ActiveInHierarchy() &&
            other->trigger && other->trigger->ClickCollider) {
          EXPECT_FALSE(Overlap(box, ScreenBox(*other))) << other->Id;
        }
      continue;
    }
    EXPECT_LE(box.y + box.h, own.y + 1);                                   // above its object's top
    EXPECT_TRUE(box.x < own.x + own.w && own.x < box.x + box.w);           // and over it
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, WaitLogPlacement,
                         ::testing::Values(tumo::Language::English, tumo::Language::ChineseTrad,
                                           tumo::Language::Cantonese, tumo::Language::ChineseSimp),
                         [](const auto& info) { return std::string(tumo::EnumName(info.param)); });

}  // namespace
