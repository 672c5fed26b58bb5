/*
 * Writes a journal of save-record batches and can kill the process at a chosen record of a chosen
 * whole-game save. InstallFromEnvironment fills the one TrialState and hooks OnChange and
 * OnBatchStep into the SQLite record table. OnChange runs before a batch, where it counts and
 * decides whether this is the batch to die in, and again after the commit. OnBatchStep runs
 * between the two and relies on that decision.
 */
#include "reliability/crash_trial_switches.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/save/sqlite_record_table.h"
#include "persistence/save_game_manager.h"

namespace tumo {

namespace {

struct TrialState {
  int journal = -1;
  // Raised only before a batch, so its "begin" and "done" lines carry the same number; a "begin"
  // with no "done" is a batch not known to have committed.
  long long writes = 0;
  // The kill point: the B-th whole-game save, after its R-th record.
  long long killSave = 0;
  long long killRecord = 0;
  long long wholeSaves = 0;
  bool inKilledSave = false;
  std::size_t batchSize = 0;
};

TrialState& State() {
  static TrialState state;
  return state;
}

const char* KindName(engine::StoreChange::Kind kind) {
  switch (kind) {
    case engine::StoreChange::Kind::Put: return "put";
    case engine::StoreChange::Kind::Remove: return "remove";
    case engine::StoreChange::Kind::Clear: return "clear";
  }
  return "?";
}

void Append(const nlohmann::json& line) {
  // The replace handler swaps invalid UTF-8 for U+FFFD; the default handler would throw out of the
  // hook.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // One write per line: a kill leaves whole lines behind, never half of one.
  if (::write(State().journal, text.data(), text.size()) < 0) std::perror("crash trial journal");
}

// A batch with the player record and more is the whole-game save.
bool IsWholeSave(const std::vector<engine::StoreChange>& changes) {
  if (changes.size() < 2) return false;
  for (const engine::StoreChange& change : changes)
    if (change.key == SaveGameManager::KeyPlayerData) return true;
  return false;
}

void OnChange(bool committed, const std::vector<engine::StoreChange>& changes) {
  TrialState& state = State();
  if (!committed) {
    ++state.writes;
    if (state.killSave > 0 && IsWholeSave(changes)) {
      // With killSave 2, the first whole save compares 1 == 2 and lives, the second sets the flag,
      // and a third would clear it again.
      state.inKilledSave = ++state.wholeSaves == state.killSave;
      state.batchSize = changes.size();
    } else {
      state.inKilledSave = false;
    }
  }
  // Past the batch's last record: right after its commit, before anyone hears of it.
  if (committed && state.inKilledSave && static_cast<std::size_t>(state.killRecord) > state.batchSize) ::raise(SIGKILL);
  // Checked only after the counting above, which the kill switch needs even without a journal.
  if (state.journal < 0) return;
  if (committed) {
    Append({{"done", state.writes}});
    return;
  }
  nlohmann::json list = nlohmann::json::array();
  for (const engine::StoreChange& change : changes) {
    nlohmann::json item = nlohmann::json::array({KindName(change.kind)});
    // Gives ["put", key, value], ["remove", key] or ["clear"].
    if (change.kind != engine::StoreChange::Kind::Clear) item.push_back(change.key);
    if (change.kind == engine::StoreChange::Kind::Put) item.push_back(change.value);
    list.push_back(std::move(item));
  }
  Append({{"begin", state.writes}, {"changes", std::move(list)}});
}

void OnBatchStep(std::size_t written) {
  const TrialState& state = State();
  if (!state.inKilledSave) return;
  // In a batch of 40, R = 40 matches the last step, before the commit; R = 41 matches no step and
  // is left to OnChange.
  if (written == static_cast<std::size_t>(state.killRecord)) ::raise(SIGKILL);
}

}  // namespace

void CrashTrialSwitches::InstallFromEnvironment() {
  TrialState& state = State();
  const char* journal = std::getenv("TUMO_TRIAL_JOURNAL");
  const char* kill = std::getenv("TUMO_TRIAL_KILL_IN_SAVE");
  if (journal && *journal) state.journal = ::open(journal, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  // "3" alone would store killSave = 3 but return 1, so the half-read kill point is switched off.
  if (kill && std::sscanf(kill, "%lld:%lld", &state.killSave, &state.killRecord) != 2) state.killSave = 0;
  // "2:0" becomes 2:1. A negative number would otherwise turn into a huge one in the casts to
  // size_t.
  if (state.killRecord < 1) state.killRecord = 1;
  if (state.journal < 0 && state.killSave <= 0) return;
  // Needed for a kill without a journal too, since OnChange sets inKilledSave for OnBatchStep.
  engine::SetSqliteChangeHook(OnChange);
  if (state.killSave > 0) engine::SetSqliteBatchStepHook(OnBatchStep);
}

}  // namespace tumo
