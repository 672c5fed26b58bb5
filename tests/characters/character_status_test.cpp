/*
 * Drives the character status screen, its naming, skin and status layers and the tutorial's naming
 * pop-up through the real widgets. A test takes a screen from the object pool, gives it a fake
 * host, then presses buttons, raises text and key events on the engine, or edits the character
 * record directly. Results are read back from the record, the visible widgets, the host's counters
 * and a list of played sounds. The tests and the screen share the record at index 0, so an edit
 * made behind an open screen has to be followed by ApplyData or the data-changed notification
 * before the widgets are checked.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/change_skin_layer.h"
#include "characters/character_name.h"
#include "characters/character_status_ui.h"
#include "characters/naming_layer.h"
#include "characters/profile_image.h"
#include "characters/skin_block_ui.h"
#include "characters/status_layer.h"
#include "characters/tutorial_naming_ui.h"
#include "core/game_fixture.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "persistence/save_game_records.h"
#include "widgets/condition_button.h"
#include "widgets/object_pool.h"

using namespace tumo;

namespace {

// Stands in for the HUD: returns its pop-up to the pool and keeps the index
// the status screen closed on.
struct FakeHost : PopUpHost {
  // Has to point at the open screen before that screen closes, because ClosePopUp hands this
  // pointer to the pool.
  engine::Node* popup = nullptr;
  int closed = 0;
  // Starts at -1, which no character has, so an index that was never saved cannot pass for a saved
  // one.
  int savedIndex = -1;
  void ClosePopUp() override {
    ++closed;
    ObjectPool::ins()->SaveInPool(popup);
  }
  void SetCharacterIndex(int newIndex) override { savedIndex = newIndex; }
};

class CharacterStatus : public GameFixture {
 protected:
  // Naming the first character matters: with an empty name the screen opens its naming layer at
  // once, which would disturb the tests that look at other parts.
  CharacterStatus() {
    // Keeps sounds as text, clip name and volume joined by "@". std::to_string prints six
    // decimals, so a volume of 1 is recorded as "1.000000".
    Hooks().audio.PlaySoundEffect = [this](AudioId clip, float volume) {
      sounds.push_back(EnumNameString(clip) + "@" + std::to_string(volume));
    };
    child().Name = "Momo";
  }

  // Looks the record up again on each call, so no pointer is held across a test that adds
  // characters.
  CharacterPresistentData& child() { return *system->GetCharacterData(0); }

  // Opens the screen in the order it needs: the host learns which node to give back, the screen
  // learns its host, and then ToIndex fills it. The pool may hand out the same object again after
  // a close, so a reference from an earlier call should not be used once its screen is closed.
  CharacterStatusUI& Open(int index) {
    auto* screen = ObjectPool::ins()->GetInstanceAs<CharacterStatusUI>(ObjectType::CharacterStatusUI);
    EXPECT_NE(screen, nullptr);
    host.popup = screen;
    screen->uiParent = &host;
    screen->ToIndex(index);
    return *screen;
  }

  // Typed as the window's text input (an input method) delivers it.
  void Type(const std::string& text) { game->Engine().OnTextInput.Raise(text); }

  // Lives as long as the test, because the open screen keeps a pointer to it in uiParent.
  FakeHost host;
  std::vector<std::string> sounds;
};

// With one character neither arrow shows. With three, the first has only the right arrow, the
// middle one both and the last only the left.
TEST_F(CharacterStatus, BrowseButtonsShowOnlyWhereAnotherCharacterIs) {
  CharacterStatusUI& one = Open(0);
  EXPECT_FALSE(one.LeftButton->ActiveSelf());
  EXPECT_FALSE(one.RightButton->ActiveSelf());
  one.Close();
  system->AddNewCharacter(SceneId::Home, CharacterSkinId::TumoFat, 3, 3);
  system->AddNewCharacter(SceneId::Home, CharacterSkinId::TumoThin, 3, 3);
  struct Case {
    int index;
    int shown;  // the index shown afterwards
    bool left, right;
  };
  // The order of the cases matters. Index 3 is tried while 2 is shown and -1 while 0 is shown, so
  // both out-of-range requests are expected to leave the index where it was. The last case ends at
  // 0, which is where Next and Previous start from below.
  CharacterStatusUI& three = Open(0);
  for (const Case& c : std::vector<Case>{{1, 1, true, true}, {2, 2, true, false}, {3, 2, true, false},
                                         {0, 0, false, true}, {-1, 0, false, true}}) {
    three.ToIndex(c.index);
    EXPECT_EQ(three.CharacterIndex, c.shown) << c.index;
    EXPECT_EQ(three.characterData, system->GetCharacterData(c.shown)) << c.index;
    EXPECT_EQ(three.LeftButton->ActiveSelf(), c.left) << c.index;
    EXPECT_EQ(three.RightButton->ActiveSelf(), c.right) << c.index;
  }
  three.Next();
  EXPECT_EQ(three.CharacterIndex, 1);
  three.Previous();
  EXPECT_EQ(three.CharacterIndex, 0);
}

// Opens at index 1 rather than 0, so the saved index differs both from the host's starting -1 and
// from a plain default of 0.
TEST_F(CharacterStatus, OpeningClearsTheDiaryFlagPlaysItsSoundAndClosingKeepsTheIndex) {
  system->AddNewCharacter(SceneId::Home, CharacterSkinId::TumoFat, 3, 3);
  system->ToggleNewDiary(true);
  ASSERT_TRUE(system->IsNewDiary());
  CharacterStatusUI& screen = Open(1);
  EXPECT_FALSE(system->IsNewDiary());
  // Comparing the whole list also proves that opening plays one sound and no other.
  EXPECT_EQ(sounds, std::vector<std::string>{"tumo_info@1.000000"});
  EXPECT_EQ(CharacterStatusUI::Shown(), &screen);
  screen.Close();
  EXPECT_EQ(host.closed, 1);
  EXPECT_EQ(host.savedIndex, 1);
  EXPECT_EQ(CharacterStatusUI::Shown(), nullptr);
  EXPECT_FALSE(screen.ActiveSelf());
}

TEST_F(CharacterStatus, ANamelessCharacterIsAskedItsNameAtOnce) {
  CharacterStatusUI& named = Open(0);
  EXPECT_FALSE(named.namingLayer->ActiveSelf());
  named.Close();
  // The same record is used for both openings, so the empty name is the one difference that brings
  // up the naming layer.
  child().Name.clear();
  CharacterStatusUI& nameless = Open(0);
  EXPECT_TRUE(nameless.namingLayer->ActiveSelf());
  // The box has the keyboard: typed text reaches it.
  EXPECT_TRUE(nameless.namingLayer->field->Focused());
}

// Submit follows the length of the text and not its content: three spaces enable it, and they are
// stored and shown untrimmed.
TEST_F(CharacterStatus, SubmitWaitsForTextAndTakesBlanks) {
  CharacterStatusUI& screen = Open(0);
  screen.NamingPopUp();
  NamingLayer& box = *screen.namingLayer;
  EXPECT_EQ(box.field->Text(), "");
  EXPECT_FALSE(box.SubmitButton->interactable);
  Type("ab");
  EXPECT_TRUE(box.SubmitButton->interactable);
  // One backspace for each of the two typed letters, which brings the box back to empty and
  // disables the button again.
  game->Engine().OnKeyDown.Raise(SDLK_BACKSPACE);
  game->Engine().OnKeyDown.Raise(SDLK_BACKSPACE);
  EXPECT_FALSE(box.SubmitButton->interactable);
  Type("   ");
  ASSERT_TRUE(box.SubmitButton->interactable);
  box.SubmitButton->onClick.Raise();
  EXPECT_EQ(child().Name, "   ");
  EXPECT_FALSE(box.ActiveSelf());
  EXPECT_EQ(screen.statusUI->NameUI->ShownText(), "   ");
  // Shown again, the box starts empty.
  screen.NamingPopUp();
  EXPECT_EQ(box.field->Text(), "");
  EXPECT_FALSE(box.SubmitButton->interactable);
}

// The text is seven bytes in UTF-8: three for each Chinese character and one for the letter. Two
// backspaces must remove one byte and then three; removing single bytes would leave a broken
// character behind.
TEST_F(CharacterStatus, BackspaceTakesOneWholeCharacter) {
  CharacterStatusUI& screen = Open(0);
  screen.NamingPopUp();
  Type("小豬A");
  game->Engine().OnKeyDown.Raise(SDLK_BACKSPACE);
  game->Engine().OnKeyDown.Raise(SDLK_BACKSPACE);
  EXPECT_EQ(screen.namingLayer->field->Text(), "小");
}

// The default skin is TumoFat and only TumoBun is unlocked, so two of the seven blocks are
// available. Opening the list with the hat button also clears the new-skin flag and its sign.
TEST_F(CharacterStatus, LockedSkinsAreBlackAndInertAndTheDefaultIsAlwaysAvailable) {
  child().DefaultSkinId = CharacterSkinId::TumoFat;
  child().CurrentSkinId = CharacterSkinId::TumoFat;
  system->UnlockSkin(CharacterSkinId::TumoBun);
  ASSERT_TRUE(system->IsNewSkin());
  CharacterStatusUI& screen = Open(0);
  EXPECT_TRUE(screen.NewSkinSign->ActiveSelf());
  screen.HatButton();
  ASSERT_TRUE(screen.skinLayer->ActiveSelf());
  EXPECT_FALSE(system->IsNewSkin());
  EXPECT_FALSE(screen.NewSkinSign->ActiveSelf());
  const std::vector<SkinBlockUI*>& blocks = screen.skinLayer->blockObjs;
  // Stops the test on a wrong count, since blocks 0 and 4 are indexed directly further down.
  ASSERT_EQ(blocks.size(), 7u);
  // Every block is drawn whole on the panel, clear of the cancel button, so each can be tapped.
  const engine::Rect panel = screen.skinLayer->ScreenRect();
  const engine::Rect cancel = screen.skinLayer->CancelButton->ScreenRect();
  for (SkinBlockUI* block : blocks) {
    const engine::Rect r = block->ScreenRect();
    const std::string skin = EnumNameString(block->mySkinId);
    EXPECT_TRUE(r.x >= panel.x && r.y >= panel.y && r.x + r.w <= panel.x + panel.w && r.y + r.h <= panel.y + panel.h)
        << skin;
    EXPECT_LE(r.y + r.h, cancel.y) << skin << " reaches down to the cancel button";
  }
  for (SkinBlockUI* block : blocks) {
    const bool available = block->mySkinId == CharacterSkinId::TumoFat || block->mySkinId == CharacterSkinId::TumoBun;
    const std::string skin = EnumNameString(block->mySkinId);
    // The cast makes the call resolve to Name() of engine::Node rather than to a member of the
    // same name in SkinBlockUI.
    EXPECT_EQ(static_cast<engine::Node*>(block)->Name(), "SkinBlock_" + skin);
    EXPECT_EQ(block->Available(), available) << skin;
    // Compares two truth values: the picture has to be black when the block is locked and must not
    // be black when it is available.
    EXPECT_EQ(block->profile->Part(BodyPart::Skin).color == engine::Color::Black(), !available) << skin;
    EXPECT_EQ(static_cast<bool>(block->Choose), available) << skin;
    EXPECT_EQ(block->Worn(), block->mySkinId == CharacterSkinId::TumoFat) << skin;
  }
  // A tap on a locked block changes nothing but a refusing click, and keeps the list open.
  sounds.clear();
  blocks[0]->button->onClick.Raise();  // TumoNormal: neither the default nor unlocked
  EXPECT_EQ(child().CurrentSkinId, CharacterSkinId::TumoFat);
  EXPECT_TRUE(screen.skinLayer->ActiveSelf());
  EXPECT_EQ(sounds, std::vector<std::string>{"negative_click@1.000000"});
  blocks[4]->button->onClick.Raise();  // TumoBun
  EXPECT_EQ(child().CurrentSkinId, CharacterSkinId::TumoBun);
  EXPECT_EQ(child().DefaultSkinTime, system->DurationToNextSameTime());
  EXPECT_FALSE(screen.skinLayer->ActiveSelf());
}

// The fall-back time starts at 0, so the later comparison shows that cancelling really sets it,
// even though the skin stays the same.
TEST_F(CharacterStatus, CancelKeepsTheSkinButRestartsItsFallBackTime) {
  child().CurrentSkinId = CharacterSkinId::TumoNerd;
  child().DefaultSkinTime = 0;
  CharacterStatusUI& screen = Open(0);
  screen.HatButton();
  screen.skinLayer->CancelButton->onClick.Raise();
  EXPECT_EQ(child().CurrentSkinId, CharacterSkinId::TumoNerd);
  EXPECT_EQ(child().DefaultSkinTime, system->DurationToNextSameTime());
  EXPECT_GT(child().DefaultSkinTime, Now());
  EXPECT_FALSE(screen.skinLayer->ActiveSelf());
  // Without the list shown, a skin is not applied.
  screen.ApplySkin(CharacterSkinId::TumoFat);
  EXPECT_EQ(child().CurrentSkinId, CharacterSkinId::TumoNerd);
}

// Each entry ends with its own line break, and the parameter "4" fills the day number. The label's
// text keeps the bold markup around the name, while ShownText gives it without the tags.
TEST_F(CharacterStatus, ADiaryOfThreeEntriesShowsThreeLines) {
  child().DiaryDatas = {DiaryData::CreateDiaryData("character_diary_day", {"4"}),
                        DiaryData::CreateDiaryData("character_dairy_good_day"),
                        DiaryData::CreateDiaryData("character_dairy_introduction_0")};
  CharacterStatusUI& screen = Open(0);
  engine::Label& diary = *screen.statusUI->descriptionUI;
  EXPECT_EQ(diary.text, "Day 4\nToday was a good day.\n<b>Momo</b> was born in Tumo Town.\n");
  EXPECT_EQ(diary.ShownText(), "Day 4\nToday was a good day.\nMomo was born in Tumo Town.\n");
}

TEST_F(CharacterStatus, TheStatusPageShowsTheNumbersAndIcons) {
  // The six values all differ, so two labels wired to each other's field would show up as a wrong
  // number.
  CharacterPresistentData& c = child();
  c.Age = 7;
  c.LookValue = 12;
  c.Intelligent = -3;
  c.BattlePoint = 250;
  c.Happiness = 5;
  c.Score = 1;
  StatusLayer& page = *Open(0).statusUI;
  EXPECT_EQ(page.AgeUI->ShownText(), "Age 7");
  EXPECT_EQ(page.LookUI->ShownText(), "12");
  EXPECT_EQ(page.IQUI->ShownText(), "-3");
  EXPECT_EQ(page.BattlePointUI->ShownText(), "250");
  EXPECT_EQ(page.GradeName(), "GradeE");
  EXPECT_EQ(page.HappinessName(), "VeryHappy");
  ASSERT_NE(page.ScoreUI->sprite, nullptr);
  ASSERT_NE(page.HappinessUI->sprite, nullptr);
  // A change of the record reaches the open screen through the notification.
  c.Happiness = 2;
  GameSystem::OnCharacterDataChanged.Raise();
  EXPECT_EQ(page.HappinessName(), "Sad");
  // A level the icons do not cover (an old or edited save) shows no icon.
  c.Happiness = 0;
  GameSystem::OnCharacterDataChanged.Raise();
  EXPECT_FALSE(page.HappinessUI->ActiveSelf());
  EXPECT_TRUE(page.ScoreUI->ActiveSelf());
}

// Typed, submitted or found in a save, a name is cut and cleaned the same
// way, and shown exactly as kept.
TEST_F(CharacterStatus, BadNamesAreCutOrDroppedAndShownAsTyped) {
  struct Case {
    std::string what, in, kept;
  };
  // The limit counts characters, not bytes: fourteen Chinese characters are cut to twelve, which
  // is 36 bytes. In the invalid row, C3 lacks its continuation byte and is dropped, the 28 after
  // it is a plain "(" and stays, and the cut-off E2 82 at the end goes. The literals are split
  // where a following letter would otherwise be read as part of the hex escape.
  const std::vector<Case> cases = {
      {"ten thousand characters", std::string(10000, 'x'), std::string(12, 'x')},
      {"Chinese past the limit", "小豬小豬小豬小豬小豬小豬小豬", "小豬小豬小豬小豬小豬小豬"},
      {"markup tags", "<b>Bob</b>", "<b>Bob</b>"},
      {"brackets and sprites", "[x]<sprite name=gold>", "[x]<sprite n"},
      {"control characters", "A\x01\n\tB\x7F\xC2\x85" "C", "ABC"},
      {"invalid UTF-8", "\xFF\xFE" "Ab\xC3\x28\xE2\x82", "Ab("},
  };
  CharacterStatusUI& screen = Open(0);
  for (const Case& c : cases) {
    EXPECT_EQ(CleanName(c.in), c.kept) << c.what;
    // Typed into the box and submitted.
    screen.NamingPopUp();
    Type(c.in);
    screen.namingLayer->Submit();
    EXPECT_EQ(child().Name, c.kept) << c.what;
    EXPECT_EQ(screen.statusUI->NameUI->ShownText(), c.kept) << c.what;
    // Stored by anything else, it is shown cleaned.
    child().Name = c.in;
    screen.ApplyData();
    EXPECT_EQ(screen.statusUI->NameUI->ShownText(), c.kept) << c.what;
    // Puts the cleaned name back, so the raw text does not stay in the record for the next round.
    child().Name = c.kept;
  }
  // The longest name fits its line, in smaller letters.
  child().Name = "豬豬豬豬豬豬豬豬豬豬豬豬";
  screen.ApplyData();
  engine::Label& name = *screen.statusUI->NameUI;
  // 60 is the label's normal size, as the short name below shows: the shrinking is undone once a
  // name fits again.
  EXPECT_LT(name.fontSize, 60);
  EXPECT_LE(name.PreferredSize().x, name.size.x);
  child().Name = "Ab(";
  screen.ApplyData();
  EXPECT_EQ(name.fontSize, 60);
  // The last kept name saves and loads back unchanged.
  system->SavePlayerData();
  // A missing record becomes an empty text, so the search below fails as an ordinary expectation.
  const std::string saved = Records().Load("PlayerData").value_or("");
  EXPECT_NE(saved.find("Ab("), std::string::npos);
}

TEST_F(CharacterStatus, TheTutorialNamingPopUpNamesTheChildOrThePlayerAndSaves) {
  struct Case {
    TutorialNamingUI::WhosName whos;
    std::string title;
  };
  for (const Case& c : std::vector<Case>{{TutorialNamingUI::WhosName::TumoName, "What is the child's name?"},
                                         {TutorialNamingUI::WhosName::PlayerName, "What is your name?"}}) {
    auto* popup = ObjectPool::ins()->GetInstanceAs<TutorialNamingUI>(ObjectType::TutorialNamingUI);
    ASSERT_NE(popup, nullptr);
    host.popup = popup;
    popup->uiParent = &host;
    popup->init(c.whos);
    EXPECT_EQ(popup->AskNameTitle->ShownText(), c.title);
    EXPECT_TRUE(popup->field->Focused());
    EXPECT_FALSE(popup->SubmitButton->interactable);
    Type("Lulu<i>");
    ASSERT_TRUE(popup->SubmitButton->interactable);
    // The host counts closings over both rounds, so each round compares with the count taken just
    // before its tap.
    const int closed = host.closed;
    // The tutorial's tap lock, held by another button, does not stop it.
    auto* arrowTarget = game->Engine().Screen().Add<engine::UiNode>("ArrowTarget");
    GameSystem::LockButtonObject = arrowTarget;
    // Goes through the pointer handler instead of raising onClick, so the tap meets the lock the
    // way a real one would.
    popup->SubmitButton->OnPointerClick({});
    GameSystem::LockButtonObject.Reset();
    EXPECT_EQ(host.closed, closed + 1);
    EXPECT_FALSE(popup->ActiveSelf());
  }
  // The first round named the child and the second the player. The saved text is checked without a
  // call to SavePlayerData here, so submitting has to write the record itself.
  EXPECT_EQ(child().Name, "Lulu<i>");
  EXPECT_EQ(system->GetPlayerName(), "Lulu<i>");
  EXPECT_NE(Records().Load("PlayerData").value_or("").find("\"PlayerName\":\"Lulu<i>\""), std::string::npos);
}

}  // namespace
