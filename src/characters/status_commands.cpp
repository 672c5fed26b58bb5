/*
 * Gives scripts a "status" command that can open the character status screen and then reports what
 * it shows as JSON. Opening goes through the HUD's hook when that is filled and through
 * StandInHost otherwise. The report reads the screen found by CharacterStatusUI::Shown, so it
 * works the same whichever of the two opened it.
 */
#include "characters/status_commands.h"

#include "characters/change_skin_layer.h"
#include "characters/character_status_ui.h"
#include "characters/naming_layer.h"
#include "characters/skin_block_ui.h"
#include "characters/status_layer.h"
#include "core/enum_names.h"
#include "core/game_services.h"
#include "engine/app/driver.h"
#include "engine/core/int32_range.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "widgets/condition_button.h"
#include "widgets/object_pool.h"

namespace tumo {

namespace {

using nlohmann::json;

// Opens the status screen for scripts while the game has no HUD that opens
// it; the HUD's own opener takes over once it fills its hook.
class StandInHost : public PopUpHost {
 public:
  // Does nothing while a screen is already open, so a new index is ignored until ClosePopUp. A
  // negative index means the saved one, which starts at 0 and follows SetCharacterIndex.
  void Open(int index) {
    ObjectPool* pool = ObjectPool::ins();
    if (!pool || open_) return;
    auto* screen = pool->GetInstanceAs<CharacterStatusUI>(ObjectType::CharacterStatusUI);
    if (!screen) return;
    open_ = screen;
    screen->uiParent = this;
    screen->ToIndex(index < 0 ? savedIndex_ : index);
  }
  void ClosePopUp() override {
    if (ObjectPool* pool = ObjectPool::ins(); pool && open_) pool->SaveInPool(open_.Get());
    // Cleared even when no pool is left to take the screen back, since a reference still set would
    // block the next Open.
    open_.Reset();
  }
  void SetCharacterIndex(int newIndex) override { savedIndex_ = newIndex; }

 private:
  engine::NodeRef<CharacterStatusUI> open_;
  int savedIndex_ = 0;
};

// Lives as long as the program, so the saved index carries over from one command to the next.
StandInHost standIn;

// The lines of a label as drawn, each ended by a line break.
json Lines(engine::Label& label) {
  json lines = json::array();
  const std::string shown = label.ShownText();
  std::size_t start = 0;
  // A final line break adds no blank entry: "a\nb\n" gives ["a", "b"], while "a\n\nb" keeps the
  // blank line between. Empty text gives [].
  while (start < shown.size()) {
    const std::size_t end = shown.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(shown.substr(start));
      break;
    }
    lines.push_back(shown.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Texts come from the labels rather than the character's record, so a script sees what the player
// sees.
json Report(CharacterStatusUI& screen) {
  StatusLayer& page = *screen.statusUI;
  // Null tells a script that the skin page is hidden; an empty array means it is shown without
  // blocks.
  json skins = nullptr;
  if (screen.skinLayer->ActiveInHierarchy()) {
    skins = json::array();
    for (SkinBlockUI* block : screen.skinLayer->blockObjs)
      skins.push_back({{"id", EnumNameString(block->mySkinId)}, {"available", block->Available()}});
  }
  return {{"open", true},
          {"index", screen.CharacterIndex},
          {"name", page.NameUI->ShownText()},
          {"age", page.AgeUI->ShownText()},
          {"look", page.LookUI->ShownText()},
          {"iq", page.IQUI->ShownText()},
          {"battle", page.BattlePointUI->ShownText()},
          {"grade", page.GradeName()},
          {"happiness", page.HappinessName()},
          {"diary", Lines(*page.descriptionUI)},
          {"left", screen.LeftButton->ActiveInHierarchy()},
          {"right", screen.RightButton->ActiveInHierarchy()},
          {"newSkin", screen.NewSkinSign->ActiveInHierarchy()},
          {"naming", screen.namingLayer->ActiveInHierarchy()},
          {"skins", skins}};
}

}  // namespace

void RegisterStatusCommands(engine::Driver& driver) {
  driver.AddCommand("status", [](const json& args) {
    if (const auto open = args.find("open"); open != args.end()) {
      // An index beyond the int range names no child (and must not wrap round to one).
      if (!open->is_number_integer() || !engine::FitsInt32(open->get<double>()))
        return engine::DriverReply::Fail("open wants a character index");
      // The range check makes this conversion exact. Without it 4294967296 could narrow to 0 and
      // open the first child.
      const int index = open->get<int>();
      GameServices* game = GameServices::Current();
      // The HUD's hook receives a negative index unchanged; only StandInHost replaces it here.
      if (game && game->Hooks().hud.CharacterListButton) game->Hooks().hud.CharacterListButton(index);
      else standIn.Open(index);
    }
    CharacterStatusUI* screen = CharacterStatusUI::Shown();
    // A closed screen is a normal answer, not a failure, so a script can ask at any time.
    if (!screen || !screen->ActiveInHierarchy()) return engine::DriverReply::Ok({{"open", false}});
    return engine::DriverReply::Ok(Report(*screen));
  });
}

}  // namespace tumo
