/*
 * Checks the widget kit's labels, buttons, images and localized texts against a running game, plus
 * the text and sprite lookups with no fixture behind them. The fixture hangs one root node on the
 * game's screen, and each fixture test builds its widgets under it through the kit, then reads the
 * resulting nodes' fields. Label texts pass through the kit's text list, which has to be written
 * once before a keyed label shows anything and refreshed after a language change. Clicks are sent
 * straight to the button, with a hook collecting the sounds.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../localization/localization_fixture.h"
#include "engine/ui/image.h"
#include "widgets/widget_kit.h"

using namespace tumo;

namespace {

// The kit on a node of the running game's screen, so that its buttons' sounds are live.
class Kit : public LocalizationFixture {
 protected:
  Kit() { root = game->Engine().Screen().Add<engine::UiNode>("KitRoot"); }

  WidgetKit kit;
  engine::UiNode* root = nullptr;
};

struct TextCase {
  Language language;
  const char* key;
  const char* expected;
};

TEST_F(Kit, TextIsTheKeysTermInTheShownLanguage) {
  const std::vector<TextCase> cases = {
      {Language::English, "greeting", "Hello"},
      {Language::ChineseTrad, "greeting", "你好"},
      {Language::English, "bold_term", "<b>Tumo</b> is here"},
      {Language::English, "no_such_key", ""},
  };
  // Each row sets its own language, so the rows do not depend on their order. Both lookups must
  // agree: markup such as the bold tags comes back untouched, and an unknown key gives an empty
  // string.
  for (const TextCase& c : cases) {
    manager->ChangeLanguage(c.language);
    EXPECT_EQ(LocalizedTexts::Text(c.key), c.expected) << c.key;
    EXPECT_EQ(LocalizationManager::KeyText(c.key), c.expected) << c.key;
    EXPECT_EQ(LocalizedTexts::ShownLanguage(), EnumNameString(c.language));
  }
}

// A plain TEST, so no fixture starts a game first: the lookups must then answer with empty strings
// and a null sprite.
TEST(KitWithoutAGame, FindsNoTextNoLanguageAndNoSprite) {
  EXPECT_EQ(LocalizedTexts::Text("greeting"), "");
  EXPECT_EQ(LocalizedTexts::ShownLanguage(), "");
  EXPECT_EQ(WidgetKit::CommonSprite("Close"), nullptr);
}

TEST_F(Kit, LabelsWithAKeyAreWrittenAgainOnlyWhenTheLanguageChanges) {
  engine::Label* label = kit.Label(root, "Greeting", {{0, 0}, {200, 50}}, {}, "greeting");
  engine::Label* plain = kit.Label(root, "Plain", {{0, 0}, {200, 50}}, {});
  EXPECT_EQ(label->text, "");  // shown once the screen writes its texts
  kit.Texts().Write();
  EXPECT_EQ(label->text, "Hello");
  // Only the label made with a key is listed; the plain one is not, which is why its text is still
  // empty after the language change.
  EXPECT_EQ(kit.Texts().Keys().size(), 1u);
  // A marker that a rewrite would wipe out: it survives the refresh in the same language and gives
  // way to the Chinese term after the switch.
  label->text = "typed over";
  kit.Texts().Refresh();
  EXPECT_EQ(label->text, "typed over");
  manager->ChangeLanguage(Language::ChineseTrad);
  kit.Texts().Refresh();
  EXPECT_EQ(label->text, "你好");
  EXPECT_EQ(plain->text, "");
}

TEST_F(Kit, LabelsTakeTheirBoxAndStyle) {
  const TextStyle styles[] = {
      {},
      {.fontSize = 22, .color = engine::Color::Hex(0x5a3d2b), .bold = false, .wrap = false,
       .alignment = engine::HorizontalAlign::Left, .minFontSize = 15, .followsTextSize = true, .richText = false},
  };
  // Paired with the styles by index, so the loop's bound of 2 must match both arrays. The first
  // box leaves its pivot at the default, the second sets it.
  const Box boxes[] = {{{10, 20}, {300, 40}}, {{-5, 7}, {80, 90}, kTopLeft}};
  for (int i = 0; i < 2; ++i) {
    const TextStyle& style = styles[i];
    const Box& box = boxes[i];
    engine::Label* label = kit.Label(root, "Styled", box, style);
    EXPECT_EQ(label->LocalPosition(), box.at) << i;
    EXPECT_EQ(label->size, box.size) << i;
    EXPECT_EQ(label->pivot, box.pivot) << i;
    EXPECT_EQ(label->fontSize, style.fontSize) << i;
    EXPECT_EQ(label->color, style.color) << i;
    EXPECT_EQ(label->bold, style.bold) << i;
    EXPECT_EQ(label->wrap, style.wrap) << i;
    EXPECT_EQ(label->alignment, style.alignment) << i;
    EXPECT_EQ(label->verticalAlignment, engine::VerticalAlign::Middle) << i;
    EXPECT_EQ(label->minFontSize, style.minFontSize) << i;
    EXPECT_EQ(label->followsTextSize, style.followsTextSize) << i;
    EXPECT_EQ(label->richText, style.richText) << i;
  }
}

struct ClickCase {
  std::optional<AudioId> sound;
  // The whole list expected after two clicks, hence each sound twice, or nothing for a button
  // without one.
  std::vector<AudioId> played;
};

TEST_F(Kit, ButtonsPlayTheirSoundAndCallTheirCallbackOncePerClick) {
  std::vector<AudioId> played;
  Hooks().audio.PlaySoundEffect = [&](AudioId id, float) { played.push_back(id); };
  const std::vector<ClickCase> cases = {
      {AudioId::positive_click_strong, {AudioId::positive_click_strong, AudioId::positive_click_strong}},
      {AudioId::negative_click, {AudioId::negative_click, AudioId::negative_click}},
      {std::nullopt, {}},
  };
  for (const ClickCase& c : cases) {
    // The hook appends to this one list throughout, so it is emptied before each case.
    played.clear();
    int calls = 0;
    auto* button = kit.Button(root, "Kit", {{0, 0}, {100, 100}}, "Close", c.sound, [&] { ++calls; });
    button->OnPointerClick({});
    button->OnPointerClick({});
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(played, c.played);
    EXPECT_EQ(button->Find("ButtonSound") != nullptr, c.sound.has_value());
  }
}

TEST_F(Kit, PicturesComeFromTheKitsSetOrShowTheBareColour) {
  // The last check below also leans on this sprite being in the common set.
  ASSERT_NE(WidgetKit::CommonSprite("Close"), nullptr);
  const engine::Color bare = engine::Color::Hex(0x7cc46a);
  engine::Image* found = kit.Image(root, "Found", {{0, 0}, {10, 10}});
  kit.Paint(found, "Close", bare);
  EXPECT_NE(found->sprite, nullptr);
  EXPECT_EQ(found->color, engine::Color::White());
  engine::Image* missing = kit.Image(root, "Missing", {{0, 0}, {10, 10}});
  kit.Paint(missing, "no_such_sprite", bare);
  EXPECT_EQ(missing->sprite, nullptr);
  EXPECT_EQ(missing->color, bare);
  // A kit of another set looks its names up there, not in the common one.
  WidgetKit empty([](std::string_view) { return engine::SpritePtr(); });
  // Since the common set does have this name, a null sprite shows that the kit asked its own
  // lookup and did not fall back.
  engine::Image* icon = empty.Icon(root, "Icon", {{0, 0}, {10, 10}}, "Close");
  EXPECT_EQ(icon->sprite, nullptr);
  EXPECT_TRUE(icon->preserveAspect);
  EXPECT_FALSE(icon->raycastTarget);
}

}  // namespace
