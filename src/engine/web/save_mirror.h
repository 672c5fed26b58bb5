#pragma once

namespace engine {

// The save folder of a browser page lives in the page's memory and is kept
// in the browser's IndexedDB. Every SQLite connection (the save records and
// the services that share its file) marks a commit here; a frame that
// committed copies the folder out at its end, and so does a page being
// hidden or closed. The page's script tells the player once when a copy
// could not be written.
class SaveMirror {
 public:
  // Marks the commits of every SQLite connection opened from now on.
  static void Install();
  // Copies the folder out when something committed since the last copy.
  static void FlushIfChanged();
  // Copies the folder out now, changed or not.
  static void Flush();
  // Commits marked since the last copy.
  static bool Changed();
};

}  // namespace engine
