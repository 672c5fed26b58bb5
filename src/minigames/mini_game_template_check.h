#pragma once

namespace tumo {

class ContentChecker;

// Adds the check of the mini-game templates (minigames/<id>.json of every
// row of the mini-game table): a missing template is a warning (the game
// cannot start), bad JSON, or a sprite that is not in
// sprites/MiniGame/ are errors, an unknown kind is a warning, and what the game's own reader finds (fields,
// settings) are warnings at their lines.
void AddMiniGameChecks(ContentChecker& checker);

}  // namespace tumo
