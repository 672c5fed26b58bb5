/*
 * Turns a label's settings into placed glyphs and icons and draws them. Refresh parses the text
 * and lays it out; it runs behind Draw and the getters that need its result, so settings can
 * change freely in between. Parsing is cached apart from layout: a new box or size reuses the
 * parsed text. Draw puts the plate first, then glyphs, then icons, or feeds a frame fingerprint
 * when there is no renderer. The reveal limit is no part of the cached shape, so changing it never
 * causes a new layout.
 */
#include "engine/ui/label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/app/engine.h"
#include "engine/assets/sprite_sets.h"
#include "engine/render/render_context.h"
#include "engine/ui/glyph_texture_cache.h"
#include "engine/ui/readability.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

// The plate reaches this far past the label's rectangle, and its edge is this thick (reference pixels).
constexpr float kPlateMargin = 8;
constexpr float kPlateEdge = 4;

// Clamps first, since a float outside 0 to 255 cannot be cast to a byte, and rounds to nearest:
// 0.5 gives 127.5 + 0.5 = 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

Label::Label(std::string name) : UiNode(std::move(name)) {}

SpritePtr Label::IconSprite(const std::string& name) const {
  Engine* engine = Engine::Current();
  return engine ? engine->Sprites().Get(iconSet, name) : nullptr;
}

// Keeps the bare pointer, so the fonts must outlive their use here. Another address changes the
// shape and leads to a new layout.
void Label::SetFontSet(FontSet* fonts) { fonts_ = fonts; }

FontSet& Label::Fonts() {
  if (fonts_) return *fonts_;
  Engine* engine = Engine::Current();
  return FontSet::ForAssets(engine ? engine->Options().assetsDir : std::string("assets"));
}

int Label::Scaled(int points) const {
  if (!followsTextSize || points <= 0) return points;
  return static_cast<int>(std::lround(points * Readability::Current().textScale));
}

void Label::Refresh() {
  FontSet& fonts = Fonts();
  // Compared in place, so an unchanged label copies nothing each frame.
  const bool textChanged = !laidOut_ || text != laidOutText_ || richText != laidOutRichText_;
  const int setSize = Scaled(fontSize);
  // The floor never lies above the set size: with minFontSize 40 and a set size of 30 it is 30,
  // and the shrink loop does not run.
  const int smallest = std::min(minFontSize, setSize);
  Shape now{setSize, smallest, bold, alignment, verticalAlignment, wrap, richText, lineSpacing, size, &fonts, iconSet};
  if (!textChanged && now == shape_) return;
  shape_ = std::move(now);
  laidOut_ = true;
  if (textChanged) {
    laidOutText_ = text;
    laidOutRichText_ = richText;
    ParseRichText(text, richText, parsed_);
  }

  TextLayoutOptions options;
  options.fontSize = setSize;
  options.bold = bold;
  options.wrap = wrap;
  options.box = size;
  options.horizontal = alignment;
  options.vertical = verticalAlignment;
  options.lineSpacing = lineSpacing;
  // The captured this lives no longer than options, which ends with Refresh. A 64 by 32 sprite
  // gives 2; a missing one, or one without height, counts as square.
  if (!parsed_.icons.empty()) {
    options.iconAspect = [this](const std::string& name) {
      const SpritePtr sprite = IconSprite(name);
      return sprite && sprite->pixelSize.y > 0 ? sprite->pixelSize.x / sprite->pixelSize.y : 1.f;
    };
  }
  LayOutText(fonts, parsed_, options, layout_);
  ++layoutCount_;
  // Shrinks a text that does not fit, a point at a time, as far as minFontSize allows.
  const auto fits = [this] { return (wrap || layout_.size.x <= size.x + 0.5f) && layout_.size.y <= size.y + 0.5f; };
  // A minFontSize of 0 or below turns shrinking off. Set at 40 with a floor of 30, a text that
  // first fits at 36 takes five layouts; one that never fits stays at 30. Wrapping labels are
  // judged by height alone.
  while (options.fontSize > smallest && smallest > 0 && !fits()) {
    --options.fontSize;
    LayOutText(fonts, parsed_, options, layout_);
    ++layoutCount_;
  }
  shownFontSize_ = options.fontSize;
}

int Label::ShownFontSize() {
  Refresh();
  return shownFontSize_;
}

const TextLayout& Label::Layout() {
  Refresh();
  return layout_;
}

const RichText& Label::Parsed() {
  Refresh();
  return parsed_;
}

Vec2 Label::PreferredSize() { return Layout().size; }

int Label::VisibleCharacterCount() { return Layout().visibleCount; }

std::string Label::ShownText() {
  const RichText& parsed = Parsed();
  std::string out;
  int visible = 0;
  int pendingBreaks = 0;  // written only once something follows them on screen
  bool cut = false;
  for (const RichItem& item : parsed.items) {
    if (item.kind == RichItemKind::LineBreak) {
      ++pendingBreaks;
      continue;
    }
    // Checked before the item is counted, so a limit of 2 on "ab", a break and "cd" gives "ab"
    // without the break, which is still pending.
    if (maxVisibleCharacters >= 0 && visible >= maxVisibleCharacters) {
      cut = true;
      break;
    }
    ++visible;
    out.append(pendingBreaks, '\n');
    pendingBreaks = 0;
    if (item.kind == RichItemKind::Icon) out += "<sprite name=" + parsed.icons[item.icon] + ">";
    else utf8::Append(out, item.codePoint);
  }
  if (!cut) out.append(pendingBreaks, '\n');
  return out;
}

Rect Label::CaretRect() {
  const TextLayout& layout = Layout();
  // Read after Layout(), which may just have changed it. The caret is a sixteenth of the size
  // wide: 2.5 at 40, and 2 at 32 or below.
  const int shown = shownFontSize_;
  const float height = Fonts().At(shown, FontStyle::Regular).LineSkip();
  return {layout.end.x, layout.end.y, std::max(2.f, shown / 16.f), height};
}

void Label::Draw(RenderContext& context) {
  if (!context.sdl && !context.fingerprint) return;
  const float alpha = context.opacity * opacity * color.a;
  if (alpha <= 0) return;
  // Has to come before the drawing below: the colour and icon indices in the layout point into
  // parsed_, and both are brought up to date together.
  const TextLayout& layout = Layout();
  const Rect rect = ScreenRect();
  const Vec2 scale = WorldScale();
  // Drawn before the clip is set, since the plate reaches past the rectangle and clipToRect would
  // cut off its edge.
  DrawPlate(context, rect, scale);
  if (!context.sdl) {
    // What shows: the glyphs revealed so far, where, in which colours.
    FrameFingerprint& f = *context.fingerprint;
    f.Add(rect);
    f.Add(scale);
    f.Add(alpha);
    f.Add(color);
    f.Add(clipToRect);
    for (const PlacedGlyph& glyph : layout.glyphs) {
      if (!Shown(glyph.visibleIndex)) continue;
      f.Add(glyph.font);
      f.Add(glyph.codePoint);
      f.Add(glyph.position);
      f.Add(glyph.color);
    }
    f.Drawn(GlyphBounds(layout, rect, scale));
    DrawIcons(context, layout, rect, scale, alpha);
    return;
  }
  // Clip to our rectangle, inside whatever clip was set already, and put that back after.
  SDL_Rect previousClip{};
  // Asked apart, because with clipping off SDL reports only an empty rectangle; the end of Draw
  // then passes null to switch clipping off again.
  const bool hadClip = SDL_RenderIsClipEnabled(context.sdl);
  if (hadClip) SDL_RenderGetClipRect(context.sdl, &previousClip);
  if (clipToRect) {
    SDL_Rect clip{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
                  static_cast<int>(std::ceil(rect.w)), static_cast<int>(std::ceil(rect.h))};
    if (hadClip) SDL_IntersectRect(&clip, &previousClip, &clip);
    SDL_RenderSetClipRect(context.sdl, &clip);
  }
  DrawGlyphs(context, layout, rect, scale, alpha);
  DrawIcons(context, layout, rect, scale, alpha);
  if (clipToRect) SDL_RenderSetClipRect(context.sdl, hadClip ? &previousClip : nullptr);
}

// Where the shown glyphs' pictures land: each starts at its place, as tall as
// its font's line and (wide glyphs, overhangs) up to twice that wide.
Rect Label::GlyphBounds(const TextLayout& layout, Rect rect, Vec2 scale) const {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  for (const PlacedGlyph& glyph : layout.glyphs) {
    if (!Shown(glyph.visibleIndex) || !glyph.font) continue;
    const float height = static_cast<float>(TTF_FontHeight(glyph.font));
    const float left = rect.x + glyph.position.x * scale.x, top = rect.y + glyph.position.y * scale.y;
    const float right = left + 2 * height * scale.x, bottom = top + height * scale.y;
    // The first glyph sets the box; starting from the zeros would stretch it to the origin. With
    // no glyph shown the box has no size.
    if (!any) x0 = left, y0 = top, x1 = right, y1 = bottom;
    x0 = std::min(x0, left), y0 = std::min(y0, top), x1 = std::max(x1, right), y1 = std::max(y1, bottom);
    any = true;
  }
  Rect bounds{x0, y0, x1 - x0, y1 - y0};
  if (clipToRect) {
    const float cx0 = std::max(bounds.x, rect.x), cy0 = std::max(bounds.y, rect.y);
    const float cx1 = std::min(x1, rect.x + rect.w), cy1 = std::min(y1, rect.y + rect.h);
    bounds = {cx0, cy0, std::max(0.f, cx1 - cx0), std::max(0.f, cy1 - cy0)};
  }
  return bounds;
}

void Label::DrawGlyphs(RenderContext& context, const TextLayout& layout, Rect rect, Vec2 scale, float alpha) {
  for (const PlacedGlyph& glyph : layout.glyphs) {
    if (!Shown(glyph.visibleIndex)) continue;
    int w = 0, h = 0;
    SDL_Texture* texture = GlyphTextureCache::Get(context.sdl, glyph.font, glyph.codePoint, w, h);
    if (!texture) continue;
    // A run's alpha multiplies the label's, which alpha already contains: a run at 0.5 in a label
    // at 0.5 is drawn at 0.25.
    const Color run = glyph.color >= 0 ? parsed_.colors[glyph.color] : color;
    const float a = glyph.color >= 0 ? run.a * alpha : alpha;
    // Colour and alpha stay set on a texture, so they are written before each copy; those of an
    // earlier draw would show otherwise.
    SDL_SetTextureColorMod(texture, Channel(run.r), Channel(run.g), Channel(run.b));
    SDL_SetTextureAlphaMod(texture, Channel(a));
    const SDL_FRect dst{rect.x + glyph.position.x * scale.x, rect.y + glyph.position.y * scale.y, w * scale.x,
                        h * scale.y};
    SDL_RenderCopyF(context.sdl, texture, nullptr, &dst);
  }
}

// A plain plate in white behind dark text and black behind light text, with
// an edge in the text's own extreme, so the text never stands on a picture.
void Label::DrawPlate(RenderContext& context, Rect rect, Vec2 scale) {
  if (!followsTextSize || !Readability::Current().highContrast || text.empty()) return;
  const float alpha = opacity * color.a;  // FillRect adds the context's opacity
  // Weighted brightness of the label's own colour; runs do not count. Pure red gives 0.299 and
  // gets a white plate with a black edge, pure green gives 0.587 and gets the reverse.
  const bool darkText = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b < 0.5f;
  const Color edge = darkText ? Color{0, 0, 0, alpha} : Color{1, 1, 1, alpha};
  const Color fill = darkText ? Color{1, 1, 1, alpha} : Color{0, 0, 0, alpha};
  const float mx = kPlateMargin * scale.x, my = kPlateMargin * scale.y;
  const Rect outer{rect.x - mx, rect.y - my, rect.w + 2 * mx, rect.h + 2 * my};
  const float ex = kPlateEdge * scale.x, ey = kPlateEdge * scale.y;
  // The edge is the whole outer plate with the fill painted over its middle, so the order matters.
  // At scale 1 a 100 by 40 label gets a 116 by 56 plate and a 108 by 48 fill.
  FillRect(context, outer, edge);
  FillRect(context, {outer.x + ex, outer.y + ey, outer.w - 2 * ex, outer.h - 2 * ey}, fill);
}

// Icons keep their own colours; only the fade reaches them.
void Label::DrawIcons(RenderContext& context, const TextLayout& layout, Rect rect, Vec2 scale, float alpha) {
  for (const PlacedIcon& icon : layout.icons) {
    if (!Shown(icon.visibleIndex)) continue;
    const SpritePtr sprite = IconSprite(parsed_.icons[icon.icon]);
    if (!sprite) continue;
    const Rect dst{rect.x + icon.rect.x * scale.x, rect.y + icon.rect.y * scale.y, icon.rect.w * scale.x,
                   icon.rect.h * scale.y};
    DrawSprite(context, *sprite, dst, Color{1, 1, 1, alpha});
  }
}

}  // namespace engine
