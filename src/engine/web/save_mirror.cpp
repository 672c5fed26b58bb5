#include "engine/web/save_mirror.h"

#include <emscripten.h>
#include <sqlite3.h>

namespace engine {

namespace {
bool changed = false;

// A commit hook sees a transaction about to commit; the copy out runs after
// the frame, when the commit is whole.
int MarkCommit(void*) {
  changed = true;
  return 0;  // never vetoes the commit
}

// Runs for each connection as it opens.
int HookConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
  sqlite3_commit_hook(db, MarkCommit, nullptr);
  return SQLITE_OK;
}
}  // namespace

void SaveMirror::Install() {
  using Entry = void (*)();
  sqlite3_auto_extension(reinterpret_cast<Entry>(HookConnection));
}

bool SaveMirror::Changed() { return changed; }

void SaveMirror::FlushIfChanged() {
  if (changed) Flush();
}

void SaveMirror::Flush() {
  changed = false;
  EM_ASM({ if (Module.tumoMirrorSave) Module.tumoMirrorSave(); });
}

}  // namespace engine
