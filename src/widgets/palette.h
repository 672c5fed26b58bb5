#pragma once

#include "engine/core/math.h"

// The colours that the screens built in code share, each under one name:
// the browns of their text and the creams, sands, reds and greens of their
// panels and buttons where the art has no sprite.
namespace tumo::palette {

// Text: the HUD and its pop-ups, the status and naming screens, the language list.
inline constexpr engine::Color kInk = engine::Color::Hex(0x5a3d2b);
// Text near the art's outline: the chat bubbles, the store's rows and dialog.
inline constexpr engine::Color kOutlineInk = engine::Color::Hex(0x4a3226);
// Text of the mini-games' cards and scores.
inline constexpr engine::Color kGameInk = engine::Color::Hex(0x5a3b2e);
// Light text of the mini-games: the menu's title, the banners, the combo count.
inline constexpr engine::Color kGameCream = engine::Color::Hex(0xfff6e6);
// Light text over a dark backdrop: the splash notice, the video's countdown.
inline constexpr engine::Color kNoticeCream = engine::Color::Hex(0xf4e7d3);
// Buttons and cards: skins, languages, store rows.
inline constexpr engine::Color kCardCream = engine::Color::Hex(0xfff4e6);
// The character screens' panels and boxes.
inline constexpr engine::Color kPanelCream = engine::Color::Hex(0xfff1e4);
// The pop-ups' panels: settings, save transfer, languages.
inline constexpr engine::Color kPanelSand = engine::Color::Hex(0xf7d9a8);
// Close buttons.
inline constexpr engine::Color kCloseRed = engine::Color::Hex(0xe2725b);
// Buy and confirm buttons.
inline constexpr engine::Color kConfirmGreen = engine::Color::Hex(0x7cc46a);

}  // namespace tumo::palette
