#pragma once

namespace tumo {

// The crash trials' test-only switches, read from the environment once at
// start; a player's game sets neither, and then nothing is installed.
//   TUMO_TRIAL_JOURNAL=PATH     every write of the save records is appended to
//                               PATH as a JSON line before it starts
//                               ({"begin": n, "changes": [...]}) and once it
//                               has committed ({"done": n});
//   TUMO_TRIAL_KILL_IN_SAVE=B:R the process kills itself with SIGKILL inside
//                               the B-th whole-game save (the batch of every
//                               record, SaveAll's), right after its R-th
//                               record is written (R equal to the batch's
//                               size: before the commit; beyond it: right
//                               after the commit).
class CrashTrialSwitches {
 public:
  static void InstallFromEnvironment();
};

}  // namespace tumo
