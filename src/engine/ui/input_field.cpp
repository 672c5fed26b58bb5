/*
 * Holds a single line of text, edits it from engine input while focused, and draws the box and
 * caret around two child labels. Typed text passes through Clean, and every change ends in Store,
 * which updates the labels before telling listeners. Focus is one shared pointer: Focus takes it
 * from the previous holder and connects to the engine's signals, and Unfocus undoes both. Size,
 * pivot and padding are plain fields, so Update and Draw lay the labels out again each time.
 */
#include "engine/ui/input_field.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/app/engine.h"
#include "engine/render/render_context.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {
InputField* focused = nullptr;

// Maps 0..1 to 0..255 with rounding, clamping first: 0.5 gives 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Keeps what can be shown on one line: no control characters, at most `limit` code points.
std::string Clean(std::string_view in, int limit) {
  std::string out;
  int count = 0;
  for (std::size_t pos = 0; pos < in.size();) {
    const std::size_t start = pos;
    const char32_t cp = utf8::Next(in, pos);
    // C0 and C1 controls, DEL and the line and paragraph separators break a one-line box.
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) continue;
    // Dropped characters do not use up the limit: with a limit of 3, "ab", a line break and "cd"
    // give "abc".
    if (limit > 0 && count >= limit) break;
    // The decoder's replacement character stands for broken input, unless the source bytes really
    // spell U+FFFD; that one is kept.
    if (cp == 0xFFFD && in.substr(start, pos - start) != "\xEF\xBF\xBD") continue;  // broken bytes
    out.append(in.substr(start, pos - start));
    ++count;
  }
  return out;
}
}  // namespace

InputField::InputField(std::string name) : UiNode(std::move(name)) {
  raycastTarget = true;
  size = {600, 100};
  color = Color::White();
  placeholder_ = Add<Label>("Placeholder");
  placeholder_->color = Color{0.5f, 0.5f, 0.5f, 1};
  textLabel_ = Add<Label>("Text");
  textLabel_->color = Color{0.1f, 0.1f, 0.1f, 1};
  for (Label* label : {placeholder_, textLabel_}) {
    // Arrange places the labels by their top-left corner, which needs this pivot.
    label->pivot = {0, 0};
    label->wrap = false;
    label->verticalAlignment = VerticalAlign::Middle;
    label->clipToRect = true;
  }
  textLabel_->richText = false;
  Arrange();
}

// Clears the shared pointer and disconnects the handlers, which capture this.
InputField::~InputField() { Unfocus(); }

void InputField::SetText(std::string_view value) { Store(Clean(value, characterLimit), true); }

void InputField::SetTextWithoutNotify(std::string_view value) { Store(Clean(value, characterLimit), false); }

// An equal value returns early, so setting the same text raises nothing. Arrange runs before the
// signal, so listeners find the label already up to date.
void InputField::Store(std::string value, bool notify) {
  if (value == text_) return;
  text_ = std::move(value);
  Arrange();
  if (notify) onValueChanged.Raise(text_);
}

bool InputField::Focused() const { return focused == this; }

InputField* InputField::FocusedField() { return focused; }

void InputField::Focus() {
  if (focused == this) return;
  if (focused) focused->Unfocus();
  focused = this;
  // Without a current engine the field still takes the focus, but text then arrives only through
  // direct calls.
  engine_ = Engine::Current();
  if (engine_) {
    textConnection_ = engine_->OnTextInput.Connect([this](const std::string& typed) { InsertText(typed); });
    keyConnection_ = engine_->OnKeyDown.Connect([this](int key) {
      if (key == SDLK_BACKSPACE) Backspace();
      else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) Submit();
    });
    focusTime_ = engine_->Time();
  }
  // Opens the on-screen keyboard or the input method where there is one.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void InputField::Unfocus() {
  // Does nothing for a field without the focus, so destruction and disabling can call it freely.
  // The text stays and onSubmit is not raised.
  if (focused != this) return;
  focused = nullptr;
  // The engine may be gone already when the field outlives it.
  if (engine_ && engine_ == Engine::Current()) {
    engine_->OnTextInput.Disconnect(textConnection_);
    engine_->OnKeyDown.Disconnect(keyConnection_);
  }
  engine_ = nullptr;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

void InputField::InsertText(std::string_view typed) {
  const int room = characterLimit > 0 ? characterLimit - utf8::Length(text_) : 0;
  // A full field must stop here, because Clean reads a limit of 0 as no limit. With a limit of 10
  // and 8 characters held, room is 2 and "abc" adds "ab".
  if (characterLimit > 0 && room <= 0) return;
  const std::string clean = Clean(typed, room);
  if (clean.empty()) return;
  Store(text_ + clean, true);
}

void InputField::Backspace() {
  // Edits a copy, since Store compares the new value with text_ to notice a change.
  std::string shorter = text_;
  if (utf8::PopBack(shorter)) Store(std::move(shorter), true);
}

void InputField::Submit() {
  // Let go first: a listener may close the screen that holds this field.
  Unfocus();
  // A copy, so a listener that sets the text does not alter the string being passed round.
  const std::string submitted = text_;
  onSubmit.Raise(submitted);
}

void InputField::Arrange() {
  // Padding applies to the left and right only. A 600 x 100 box with padding 20 and a centred
  // pivot gives labels of 560 x 100 at (-280, -50). A box narrower than its padding gets width 0,
  // not a negative one.
  const Vec2 inner{std::max(0.f, size.x - 2 * padding), std::max(0.f, size.y)};
  const Vec2 topLeft = Vec2{-pivot.x * size.x + padding, -pivot.y * size.y};
  for (Label* label : {placeholder_, textLabel_}) {
    label->size = inner;
    label->SetLocalPosition(topLeft);
  }
  textLabel_->text = text_;
  placeholder_->SetActive(text_.empty());
}

void InputField::KeepEndInView() {
  // A text wider than the box shows its end, where the caret is.
  textLabel_->alignment = HorizontalAlign::Left;
  if (textLabel_->PreferredSize().x > textLabel_->size.x) textLabel_->alignment = HorizontalAlign::Right;
}

void InputField::Update() {
  Arrange();
  if (!Focused() || !engine_) return;
  const PointerState& pointer = engine_->Pointer();
  // Focus goes at the press, not the release; a press on the box itself keeps it.
  if (pointer.downThisFrame && !HitTest(pointer.position)) Unfocus();
}

void InputField::Draw(RenderContext& context) {
  Arrange();
  KeepEndInView();
  if (!context.sdl && !context.fingerprint) return;
  const float alpha = context.opacity * opacity;
  const Rect rect = ScreenRect();
  // With no renderer, what affects the picture is recorded in the fingerprint instead. A change to
  // the drawing below needs its match here.
  if (!context.sdl) {
    // The background, and the caret while it is lit.
    FrameFingerprint& f = *context.fingerprint;
    f.Add(rect);
    f.Add(alpha);
    f.Add(color);
    f.Add(drawBackground);
    // Lit for the first half of each second: 1.3 s after focusing it shows, at 1.7 s it does not.
    const bool lit = Focused() && std::fmod(engine_ ? engine_->Time() - focusTime_ : 0, 1.0) < 0.5;
    f.Drawn(rect);
    // The caret, wherever the text has put it.
    const Rect caret = textLabel_->CaretRect();
    const Vec2 scale = WorldScale();
    const Rect labelRect = textLabel_->ScreenRect();
    f.Add(lit);
    f.Add(caretColor);
    f.Drawn({labelRect.x + caret.x * scale.x, labelRect.y + caret.y * scale.y, caret.w * scale.x, caret.h * scale.y});
    return;
  }
  SDL_SetRenderDrawBlendMode(context.sdl, SDL_BLENDMODE_BLEND);
  if (drawBackground && color.a * alpha > 0) {
    SDL_SetRenderDrawColor(context.sdl, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a * alpha));
    const SDL_FRect box{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(context.sdl, &box);
  }
  // The caret blinks twice a second, starting lit when the field is focused.
  if (!Focused()) return;
  const double since = engine_ ? engine_->Time() - focusTime_ : 0;
  if (std::fmod(since, 1.0) >= 0.5) return;
  const Rect caret = textLabel_->CaretRect();
  const Vec2 scale = WorldScale();
  const Rect labelRect = textLabel_->ScreenRect();
  // The caret is relative to the label and unscaled: with the label at x 120, caret.x 40 and scale
  // 0.5, the bar starts at 140.
  const SDL_FRect bar{labelRect.x + caret.x * scale.x, labelRect.y + caret.y * scale.y, caret.w * scale.x,
                      caret.h * scale.y};
  SDL_SetRenderDrawColor(context.sdl, Channel(caretColor.r), Channel(caretColor.g), Channel(caretColor.b),
                         Channel(caretColor.a * alpha));
  SDL_RenderFillRectF(context.sdl, &bar);
}

}  // namespace engine
