#pragma once

namespace tumo {

class ContentChecker;

// Adds the checks of what the content names outside its tables: every
// localization key its rows form has a text in each of the game's four
// languages; every scene layout, sprite and sound clip it names exists; and
// the scene objects that event sources and waiting positions name stand in
// their scene's layout (a warning, as layouts are still growing); and lines
// that tell of the child away from Home wait for the child in their scene
// (warnings, with tables/child_elsewhere.txt for lines about an absent child).
void AddAssetChecks(ContentChecker& checker);

}  // namespace tumo
