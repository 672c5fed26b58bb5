#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "core/hook_registration.h"
#include "core/player_records.h"
#include "engine/scene/node.h"
#include "world/scene_records.h"
#include "world/scene_static_data.h"

namespace tumo {

// The index n of a character's scene object id "Character_<n>", or nothing:
// characters stand in slots, never in a scene's layout.
std::optional<int> CharacterIndex(const std::string& soid);

class GameServices;
class SceneButton;
class SceneObject;

// The scenes of the town: one persisted record per scene (which character
// stands in which slot, which objects are shown, the lock, the per-phase
// refresh) and the lookup tables of the running scene. It sets a freshly
// made layout up (characters from the object pool, shown objects, events and
// waiting logs) and answers the event engine's scene questions. It loads its
// records when made and joins the whole-game save; the game connects its
// hooks when it takes its place.
class SceneManager {
 public:
  // How many indices a slot group may have (base_0 .. base_99).
  static constexpr int kSlotsPerGroup = 100;

  explicit SceneManager(GameServices& game);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The running game's instance, or null.
  static SceneManager* ins();

  void Load();
  void Save() const;
  // Clears every scene's per-phase refresh flag, then saves.
  void CleanAutoDisable();
  SceneId GetCurrentScene() const { return CurrentSceneId; }
  SceneId sid() const { return CurrentSceneId; }
  ScenePresistentData* GetSceneData(SceneId sid);
  bool IsSceneLocked(SceneId sid);
  void UnlockScene(SceneId sid);
  SceneObject* FindSceneObject(const std::string& soid) const;
  SceneSlot* FindSceneSlot(const std::string& SlotId) const;
  bool IsCharacterAtSceneSlot(SceneId sid, const std::string& slotId, const std::string& soid);
  void ToggleSceneObject(const std::string& SceneObjectId, bool value);
  void SetSceneObjectActiveAtScene(SceneId sid, const std::string& soid, bool value);
  // The stored shown state; an id without one stores Default and answers it.
  bool IsSceneObjectActiveAtScene(SceneId sid, const std::string& soid, bool Default = false);
  void ClearScene();
  void RemoveCharacterObject(SceneId sid, const std::string& soid);
  // Places soid in the first free slot of the group slotId of the scene.
  void MoveCharacterObject(SceneId sid, const std::string& slotId, const std::string& soid);
  void RemoveCharacterFromScene(const std::string& SceneObjectId);
  void CreateCharacterToScene(CharacterPresistentData& data, const std::string& SlotId);
  void initScene(SceneStaticData* scene);

  // Shows a scene without a loading screen: makes its layout from
  // "Scene/<name>" (dropping the previous one) unless it runs already, then
  // sets it up. Scene loading calls the same steps behind its screens.
  SceneStaticData* LoadLayout(SceneId scene);
  // Makes the layout of scene in place of the shown one, or keeps the shown
  // one when it is that scene already; no set-up. Null (and no scene shown)
  // when the layout cannot be made.
  SceneStaticData* SwapLayout(SceneId scene);
  SceneStaticData* CurrentLayout() const { return layout_.Get(); }
  // Every object of the running scene by id, in id order.
  std::vector<SceneObject*> SceneObjects() const;
  // The stand-alone buttons of the running scene's layout (the ad sign), in layout order.
  std::vector<SceneButton*> SceneButtons() const;
  // The screen rectangles (reference pixels) of the faces of the characters
  // shown now: the upper part of each one's touch area.
  std::vector<engine::Rect> FaceScreenRects() const;

  std::map<SceneId, ScenePresistentData> SceneDatas;
  std::map<std::string, engine::NodeRef<SceneObject>> _instPoolDict;
  std::vector<engine::NodeRef<SceneObject>> _instPool;
  SceneId CurrentSceneId = SceneId::None;
  std::map<std::string, engine::NodeRef<SceneSlot>> sceneSlotDict;

 private:
  GameServices& game_;
  bool primary_ = false;
  engine::NodeRef<SceneStaticData> layout_;
  // The hooks the game connected for it.
  HookRegistration wiring_;
};

}  // namespace tumo
