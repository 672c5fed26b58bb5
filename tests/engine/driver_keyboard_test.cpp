/*
 * Feeds JSON command lines to a Driver and checks what reaches the engine: text in a focused input
 * field, and key presses and releases on the engine's signals. Tests build a fresh fixture, tap
 * the field where focus matters, then send type and key commands. Typed text needs that focus,
 * while a named key is signalled without it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/app/driver.h"
#include "engine/app/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "ui_test_support.h"

using namespace engine;
using nlohmann::json;

namespace {

// A screen with one input field, 600 x 100 at (100, 100), and the Driver to type into it.
struct KeyboardFixture {
  // Declared before the driver, which is constructed from it and so must also be destroyed first.
  Engine engine{uitest::Options()};
  Driver driver{engine};
  InputField* field = nullptr;

  KeyboardFixture() { field = uitest::Place(engine.Screen().Add<Canvas>()->Add<InputField>(), 100, 100, 600, 100); }

  // True from Execute means only that the line got an answer, so callers still check "ok"
  // themselves.
  json Run(const std::string& line) {
    json answer;
    EXPECT_TRUE(driver.Execute(line, answer)) << line;
    return answer;
  }
};

}  // namespace

TEST(DriverKeyboard, TypeGoesIntoTheFocusedFieldAndBackspaceRemovesACharacter) {
  KeyboardFixture f;
  ASSERT_TRUE(f.Run(R"({"cmd":"tap","x":300,"y":150})")["ok"]);
  ASSERT_TRUE(f.field->Focused());
  EXPECT_EQ(f.Run(R"({"cmd":"type","text":"Tumo "})"), json({{"ok", true}}));
  EXPECT_TRUE(f.Run(R"({"cmd":"type","text":"小猪"})")["ok"]);
  EXPECT_EQ(f.field->Text(), "Tumo 小猪");
  // 猪 is three bytes in UTF-8; removing a single byte would leave broken text.
  EXPECT_TRUE(f.Run(R"({"cmd":"key","name":"Backspace"})")["ok"]);
  EXPECT_EQ(f.field->Text(), "Tumo 小");
  // Return submits and lets go of the field: later typing reaches nothing.
  std::vector<std::string> submitted;
  f.field->onSubmit.Connect([&](const std::string& t) { submitted.push_back(t); });
  EXPECT_TRUE(f.Run(R"({"cmd":"key","name":"Return"})")["ok"]);
  EXPECT_EQ(submitted, std::vector<std::string>{"Tumo 小"});
  EXPECT_FALSE(f.field->Focused());
  EXPECT_TRUE(f.Run(R"({"cmd":"type","text":"more"})")["ok"]);
  EXPECT_EQ(f.field->Text(), "Tumo 小");
}

TEST(DriverKeyboard, TypingWithoutAFocusedFieldChangesNothing) {
  KeyboardFixture f;
  ASSERT_EQ(InputField::FocusedField(), nullptr);
  // Without focus the command still answers ok, so only the unchanged text shows that nothing was
  // typed.
  EXPECT_TRUE(f.Run(R"({"cmd":"type","text":"hello"})")["ok"]);
  EXPECT_TRUE(f.Run(R"({"cmd":"key","name":"Backspace"})")["ok"]);
  EXPECT_EQ(f.field->Text(), "");
}

TEST(DriverKeyboard, KeyPressesAndReleasesTheNamedKeyAndRefusesUnknownNames) {
  KeyboardFixture f;
  std::vector<int> downs, ups;
  f.engine.OnKeyDown.Connect([&](int key) { downs.push_back(key); });
  f.engine.OnKeyUp.Connect([&](int key) { ups.push_back(key); });
  for (const char* name : {"Escape", "Back", "F1", "Q"})
    EXPECT_TRUE(f.Run(std::string(R"({"cmd":"key","name":")") + name + "\"}")["ok"]) << name;
  const std::vector<int> expected{SDLK_ESCAPE, SDLK_AC_BACK, SDLK_F1, SDLK_q};
  EXPECT_EQ(downs, expected);
  EXPECT_EQ(ups, expected);
  // An unknown or empty name, a missing argument and a number in place of a string are all
  // refused.
  for (const char* line : {R"({"cmd":"key","name":"Hyper"})", R"({"cmd":"key","name":""})", R"({"cmd":"key"})",
                           R"({"cmd":"key","name":1})", R"({"cmd":"type"})", R"({"cmd":"type","text":5})"}) {
    const json answer = f.Run(line);
    EXPECT_EQ(answer["ok"], false) << line;
    EXPECT_TRUE(answer["error"].is_string()) << line;
  }
  EXPECT_EQ(downs.size(), 4u);  // a refused key presses nothing
}
