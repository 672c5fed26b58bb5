#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/game_types.h"
#include "core/hook_registration.h"
#include "core/record_json.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"

namespace tumo {

class GameServices;
struct GameHooks;

// Leads a new player through the thirteen steps of the first hour, one step
// run at a time. Each step points the arrow somewhere, makes its tutorial
// event available and waits for it (or for a pop-up, a scene or a mini-game);
// then the next step starts. The step is saved, so a player who quits in the
// middle does that step again from its beginning at the next start. While it
// has not ended the clock stays in the Tutorial phase.
class TutorialSystem : public engine::Node {
 public:
  // Where the player is in the series; saved under "TutorialPivot".
  struct TutorialPivot {
    std::int32_t pointer = 0;
    bool ended = false;
    // The scene of the object the arrow must point at (None: not tied to a
    // scene) and that object's name (empty: no such target).
    SceneId TargetScene = SceneId::None;
    std::string TargetArrow;

    bool operator==(const TutorialPivot&) const = default;
  };

  // The events the steps wait for or register, in step order.
  static constexpr std::array<std::string_view, 14> kStepEvents{
      "Tu_BlackScene_Talk", "Tu_Tumo_SayA",     "Tu_Tumo_SayB",       "Tu_Phone_Say", "Tu_Package_Say",
      "Tu_Tumo_SayC",       "Home_Breakfast",   "Tu_Tumo_Status",     "Home_AskGoToSchool",
      "Tu_Tumo_GoSchool",   "Tu_Battle_Booking", "Tu_Want_Money",     "Home_WorkingDesk_Work",
      "Tu_Parttime"};
  static constexpr int kLastStep = 12;

  // Has the game connect its hooks and loads the stored pivot.
  explicit TutorialSystem(GameServices& game);

  // The running game's tutorial, or null.
  static TutorialSystem* ins();

  bool isTutorialEnded() const { return tp.ended; }

  void Save();
  // Reads the stored pivot (a new one when none is stored); an ended tutorial
  // switches its every-frame step off.
  void Load();

  // One step run at the saved pointer; waits while another run is in progress.
  engine::Task StartTutorial();
  // The next step's run, and a whole-game save with the new pivot.
  void NextTutorial();
  // Ends the tutorial for good (a QA aid; no game flow calls it), uncovering
  // the screen and resuming the music when the black opening was running.
  void SkipTutorial();

  // Told by the event engine when an event starts and when it ends.
  void RunningEvent(const std::string& EventId);
  void FinishedEvent(const std::string& EventId);

  // An arrow at an object of the screen, not kept across scenes.
  void SetArrow(engine::Node* obj);
  // An arrow at a scene object by name, followed across scenes.
  void SetArrow(SceneId sid, const std::string& ObjectName);
  void RemoveArrow();

  // Makes the event available unless it is.
  void RegisterEvent(const std::string& EventId);
  // Ends once that event has run; the arrow goes as soon as it starts.
  engine::Task WaitForEvent(std::string EventId);
  // The one-time event is no longer offered and has been counted: it has run to its end or was finished by a stop.
  static bool HasRun(const std::string& EventId);

  // The every-frame guidance: home button, then the map's button to the
  // target's scene, then the target itself.
  void Update() override;

  TutorialPivot tp;
  bool InTutorial = false;
  std::string RunningEventId;
  std::string LastFinishedEventId;

 private:
  engine::Task DoStep(std::int32_t step);
  engine::Task Step0();
  engine::Task Step1();
  engine::Task Step7();
  engine::Task Step10();
  engine::Task GuideToFishBlock();
  engine::Task Step11();
  engine::Task WaitWhilePopupOpen();
  void RaiseOverCover(bool raise);
  // Keeps a sequence of the tutorial's own for SkipTutorial to stop: a step
  // run and every step and wait nested in it, since stopping a sequence does
  // not stop the one it waits on.
  engine::Task Own(engine::Task task);

  GameServices& game_;
  GameHooks& hooks_;
  std::vector<engine::Task> runs_;
  // What the every-frame guidance points at: a scene object's name or the home button's.
  std::string guide_;
  // The screen element the arrow pointed at when a HUD pop-up covered it, put back once the pop-up closes.
  engine::NodeRef<engine::Node> coveredArrow_;
  static bool IsUnder(const engine::Node* node, const engine::Node* root);
  // What the black opening of step 0 holds until it ends, for a skip to give back.
  bool covered_ = false;
  bool musicPaused_ = false;
  // The layers shown on the black cover (the chats, the HUD's pop-ups), and
  // their own sort orders while they are raised above it.
  static constexpr std::array<const char*, 2> kOverCoverLayers{"DialogueSystem", "PlayerStatusUI"};
  std::vector<std::pair<std::string, int>> raised_;
  // The hooks the game connected for it.
  HookRegistration wiring_;
};

nlohmann::json ToJson(const TutorialSystem::TutorialPivot& d);
bool ReadJson(const nlohmann::json& j, TutorialSystem::TutorialPivot& d, JsonFault& fault);

}  // namespace tumo
