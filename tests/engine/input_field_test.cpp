#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "ui_test_support.h"

using namespace engine;
using uitest::Place;

namespace {

// An engine with one field at (100, 100), 600 x 100, focused by a tap; every change is written down.
struct FieldScreen {
  Engine e{uitest::Options()};
  InputField* field = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> submits;

  explicit FieldScreen(int limit = 0) {
    field = Place(e.Screen().Add<Canvas>()->Add<InputField>(), 100, 100, 600, 100);
    field->characterLimit = limit;
    field->onValueChanged.Connect([this](const std::string& t) { changes.push_back(t); });
    field->onSubmit.Connect([this](const std::string& t) { submits.push_back(t); });
    uitest::Tap(e, {300, 150}, {300, 150});
  }
  // What the platform delivers while the player types: SDL_TEXTINPUT text and key presses.
  void Type(const std::string& utf8) { e.OnTextInput.Raise(utf8); }
  void Press(int key) { e.OnKeyDown.Raise(key); }
};

}  // namespace

TEST(InputField, TypedUtf8IsAppendedAndBackspaceRemovesOneCharacter) {
  FieldScreen s;
  ASSERT_TRUE(s.field->Focused());
  EXPECT_EQ(InputField::FocusedField(), s.field);
  s.Type("Bo");
  s.Type("猪");          // one input method commit, three bytes
  s.Type("\xf0\x9f\x90\xb7");  // four bytes
  EXPECT_EQ(s.field->Text(), "Bo猪\xf0\x9f\x90\xb7");
  s.Press(SDLK_BACKSPACE);
  EXPECT_EQ(s.field->Text(), "Bo猪");
  s.Press(SDLK_BACKSPACE);
  EXPECT_EQ(s.field->Text(), "Bo");
  for (int i = 0; i < 4; ++i) s.Press(SDLK_BACKSPACE);
  EXPECT_EQ(s.field->Text(), "");
  const std::vector<std::string> changes{"Bo", "Bo猪", "Bo猪\xf0\x9f\x90\xb7", "Bo猪", "Bo", "B", ""};
  EXPECT_EQ(s.changes, changes);  // nothing raised for a backspace on an empty field
  EXPECT_TRUE(s.field->Placeholder().ActiveSelf());
}

TEST(InputField, LimitCountsCharactersNotBytes) {
  struct Case {
    std::vector<std::string> typed;
    std::string text;
  };
  const std::vector<Case> cases{
      {{"ab", "猪猪猪"}, "ab猪猪"},
      {{"猪猪猪猪猪"}, "猪猪猪猪"},
      {{"abcd", "e"}, "abcd"},
      {{"a\xff\xfe", "\xe7\x8c"}, "a"},        // broken bytes are dropped, never counted
      {{"a\nb\tc\x7f"}, "abc"},                 // nor are control characters
      {{"a\xc2\x85" "b\xe2\x80\xa8" "c"}, "abc"},  // C1 controls and line separators too
      {{"\xef\xbf\xbd"}, "\xef\xbf\xbd"},       // a real replacement character is text
  };
  for (const Case& c : cases) {
    FieldScreen s(4);
    for (const std::string& t : c.typed) s.Type(t);
    EXPECT_EQ(s.field->Text(), c.text) << c.typed[0];
  }
  FieldScreen s(3);
  s.field->SetText("猪猪猪猪");
  EXPECT_EQ(s.field->Text(), "猪猪猪");
}

TEST(InputField, TypedMarkupIsShownAsTyped) {
  FieldScreen s;
  s.Type("<b>Bob</b><color=#ff0000>&lt;<sprite name=coin>");
  EXPECT_EQ(s.field->TextLabel().ShownText(), "<b>Bob</b><color=#ff0000>&lt;<sprite name=coin>");
  EXPECT_TRUE(s.field->TextLabel().Layout().icons.empty());
  EXPECT_FALSE(s.field->Placeholder().ActiveSelf());
}

TEST(InputField, OnlyTheFocusedFieldTakesInput) {
  FieldScreen s;
  s.Type("a");
  s.Press(SDLK_RETURN);  // submits and lets go
  EXPECT_FALSE(s.field->Focused());
  EXPECT_EQ(s.submits, std::vector<std::string>{"a"});
  s.Type("b");
  s.Press(SDLK_BACKSPACE);
  EXPECT_EQ(s.field->Text(), "a");

  uitest::Tap(s.e, {300, 150}, {300, 150});
  ASSERT_TRUE(s.field->Focused());
  uitest::Tap(s.e, {300, 900}, {300, 900});  // a tap elsewhere lets go too
  EXPECT_FALSE(s.field->Focused());
  s.Type("c");
  EXPECT_EQ(s.field->Text(), "a");
}

// Focus opens the platform's text input (its input method, for Chinese) and letting go closes it.
TEST(InputField, FocusStartsAndStopsSdlTextInput) {
  FieldScreen s;
  s.field->Unfocus();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_StopTextInput();
  s.field->Focus();
  EXPECT_TRUE(SDL_IsTextInputActive());
  s.field->Unfocus();
  EXPECT_FALSE(SDL_IsTextInputActive());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
