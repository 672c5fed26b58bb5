#pragma once

#include <string>

#include "engine/assets/sprite.h"
#include "engine/ui/font_set.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_node.h"

namespace engine {

// A text on screen: rich text set into the node's rectangle, with inline
// icons. It lays the text out again only when something that shapes it
// changed, and draws at most maxVisibleCharacters of it, so a reveal never
// moves words between lines and never shows part of a tag. The node's colour
// is the text colour; <color> runs replace its red, green and blue.
class Label : public UiNode {
 public:
  explicit Label(std::string name = "Label");

  std::string text;
  int fontSize = 40;
  // Above 0: a text that needs more room than the rectangle (wider, for a label
  // that does not wrap, or taller) is set smaller, down to this size at most.
  int minFontSize = 0;
  // Set at the player's text size: fontSize times the running engine's text
  // scale (minFontSize stays a floor in reference pixels, so a label can shrink
  // back to the size it was made at and no further); in high contrast drawn on
  // a solid plate with a strong edge.
  bool followsTextSize = false;
  bool bold = false;
  HorizontalAlign alignment = HorizontalAlign::Left;
  VerticalAlign verticalAlignment = VerticalAlign::Top;
  bool wrap = true;
  // Off for player-typed text: every character is shown as typed.
  bool richText = true;
  // Glyphs and icons drawn from the start of the text; below 0 shows all.
  int maxVisibleCharacters = -1;
  float lineSpacing = 1;
  // Draws nothing outside the node's rectangle.
  bool clipToRect = false;

  // The sprite set of the running engine that inline icons are taken from.
  std::string iconSet = "CommonUI";

  // Uses these fonts instead of the running engine's "<assets>/fonts".
  void SetFontSet(FontSet* fonts);
  FontSet& Fonts();

  // The current layout (made again first when the text or its shape changed).
  const TextLayout& Layout();
  const RichText& Parsed();
  // The size the text needs: its widest line by its lines, wrapped at the node's width.
  Vec2 PreferredSize();
  // Visible characters of the whole text, for a reveal's end.
  int VisibleCharacterCount();
  // What is drawn now, tags left out and icons written as their tag: for the Driver and tests.
  std::string ShownText();
  // Where a caret after the text goes, in the node's own pixels from its top left.
  Rect CaretRect();
  // The size the text is set in: fontSize (times the text scale when it follows
  // the text size), or smaller where minFontSize lets it shrink to fit.
  int ShownFontSize();
  // How many layouts this label has made.
  int LayoutCount() const { return layoutCount_; }

  void Draw(RenderContext& context) override;

 private:
  // Everything but the text that decides the layout.
  struct Shape {
    int fontSize = 0;  // as set, the text scale applied
    int minFontSize = 0;
    bool bold = false;
    HorizontalAlign alignment = HorizontalAlign::Left;
    VerticalAlign verticalAlignment = VerticalAlign::Top;
    bool wrap = false;
    bool richText = false;
    float lineSpacing = 0;
    Vec2 size{};
    FontSet* fonts = nullptr;
    std::string iconSet;
    bool operator==(const Shape&) const = default;
  };
  void Refresh();
  // A size at the player's text size, when the label follows it.
  int Scaled(int size) const;
  // In high contrast, the solid plate and edge behind a label that follows the text size.
  void DrawPlate(RenderContext& context, Rect rect, Vec2 scale);
  // The sprite of an inline icon, or null (after one warning naming its file).
  SpritePtr IconSprite(const std::string& name) const;
  bool Shown(int visibleIndex) const { return maxVisibleCharacters < 0 || visibleIndex < maxVisibleCharacters; }
  Rect GlyphBounds(const TextLayout& layout, Rect rect, Vec2 scale) const;
  void DrawGlyphs(RenderContext& context, const TextLayout& layout, Rect rect, Vec2 scale, float alpha);
  void DrawIcons(RenderContext& context, const TextLayout& layout, Rect rect, Vec2 scale, float alpha);

  FontSet* fonts_ = nullptr;
  Shape shape_;
  std::string laidOutText_;
  bool laidOutRichText_ = false;
  bool laidOut_ = false;
  RichText parsed_;
  TextLayout layout_;
  int layoutCount_ = 0;
  int shownFontSize_ = 0;
};

}  // namespace engine
