#pragma once

namespace engine {

// How the player asked to have text and tappable things drawn, for every
// label and outline of the running engine: the text size (a scale of the
// labels that follow it) and high contrast (text on solid plates, thicker
// outlines).
struct Readability {
  float textScale = 1;
  bool highContrast = false;

  // The readability of the running engine, or the plain one when none runs.
  static const Readability& Current();
};

}  // namespace engine
