#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_fixture.h"
#include "core/game_hooks.h"
#include "engine/scene/node.h"

namespace {

// The hooks of the dialogue system and of the localization, each by its name
// and whether it is filled.
struct HookCase {
  const char* name;
  std::function<bool(const tumo::GameHooks&)> filled;
};

const std::vector<HookCase>& ServiceHooks() {
  static const std::vector<HookCase> cases = {
      {"dialogue.IsInDialogue", [](const tumo::GameHooks& h) { return bool(h.dialogue.IsInDialogue); }},
      {"dialogue.Popup", [](const tumo::GameHooks& h) { return bool(h.dialogue.Popup); }},
      {"dialogue.ScenePopup", [](const tumo::GameHooks& h) { return bool(h.dialogue.ScenePopup); }},
      {"dialogue.NoticeBattleDay", [](const tumo::GameHooks& h) { return bool(h.dialogue.NoticeBattleDay); }},
      {"localization.CurrentLanguageName",
       [](const tumo::GameHooks& h) { return bool(h.localization.CurrentLanguageName); }},
      {"localization.SetCurrentLanguage",
       [](const tumo::GameHooks& h) { return bool(h.localization.SetCurrentLanguage); }},
      {"localization.GetStringByKey", [](const tumo::GameHooks& h) { return bool(h.localization.GetStringByKey); }},
      {"localization.UseParameter", [](const tumo::GameHooks& h) { return bool(h.localization.UseParameter); }},
  };
  return cases;
}

// Goes with the screen after every other layer (it is the first child), by
// which time the game's services are gone; writes down which hooks still
// call into one of them.
class HookWatcher : public engine::Node {
 public:
  HookWatcher(const tumo::GameHooks& hooks, std::vector<std::string>& stillFilled)
      : engine::Node("HookWatcher"), hooks_(hooks), stillFilled_(stillFilled) {}
  ~HookWatcher() override {
    for (const HookCase& c : ServiceHooks())
      if (c.filled(hooks_)) stillFilled_.push_back(c.name);
  }

 private:
  const tumo::GameHooks& hooks_;
  std::vector<std::string>& stillFilled_;
};

class ServiceHooksTest : public GameFixture {};

}  // namespace

TEST_F(ServiceHooksTest, TheDialogueAndLocalizationHooksAreFilledWhileTheGameRuns) {
  for (const HookCase& c : ServiceHooks()) EXPECT_TRUE(c.filled(Hooks())) << c.name;
}

TEST_F(ServiceHooksTest, NoHookOutlivesTheServiceItCallsIntoWhileTheGameGoes) {
  std::vector<std::string> stillFilled;
  game->Engine().Screen().Add<HookWatcher>(Hooks(), stillFilled)->SetSiblingIndex(0);
  game.reset();
  EXPECT_EQ(stillFilled, std::vector<std::string>{});
}
