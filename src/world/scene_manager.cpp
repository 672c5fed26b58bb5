/*
 * Keeps a persisted record per scene and, for the scene now running, tables that lead from ids to
 * live nodes. LoadLayout is the full path: SwapLayout replaces the layout node, then initScene
 * fills the tables, takes characters from the pool for the occupied slots, applies the stored
 * shown states and lets events and waiting logs attach. The records outlive a change of scene,
 * while the tables are rebuilt by each set-up. _instPoolDict holds both layout objects and
 * characters, but _instPool holds only the pooled characters, and that split decides what
 * ClearScene gives back.
 */
#include "world/scene_manager.h"

#include <charconv>

#include "core/enum_names.h"
#include "core/game_services.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "events/event_manager.h"
#include "events/waiting_manager.h"
#include "persistence/save_game_manager.h"
#include "widgets/object_pool.h"
#include "engine/scene/collider.h"
#include "world/event_sprite_button.h"
#include "world/scene_button.h"
#include "world/scene_object.h"
#include "world/static_scene_object.h"

namespace tumo {

using engine::Log;

namespace {

constexpr std::string_view kCharacterPrefix = "Character_";

// The pointer arrow may be waiting for an object of the scene by name.
void ReplaceArrow(GameHooks& hooks) {
  Tell(hooks.arrow.UpdateArrow);
}

std::string SlotKey(const std::string& base, int index) { return base + "_" + std::to_string(index); }

}  // namespace

// The whole rest of the id must be a number: "Character_12" gives 12, while "Character_12b" gives
// nothing because parsing stops before the end. A number too large for an int gives nothing
// either.
std::optional<int> CharacterIndex(const std::string& soid) {
  if (!soid.starts_with(kCharacterPrefix)) return std::nullopt;
  const char* first = soid.data() + kCharacterPrefix.size();
  const char* last = soid.data() + soid.size();
  int n = 0;
  const auto [end, error] = std::from_chars(first, last, n);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return n;
}

SceneManager::SceneManager(GameServices& game) : game_(game) {
  // Only the instance that joins gets hooks and records. A second one leaves primary_ false, which
  // keeps its destructor from leaving in the first one's name.
  if (!game_.Join(this)) {
    Log::Warning("SceneManager: a second instance stays inert; the first one runs");
    return;
  }
  primary_ = true;
  wiring_ = game_.Connect(*this);
  // The whole-game load ran before this manager existed.
  Load();
}

SceneManager::~SceneManager() {
  if (!primary_) return;
  // The characters go back to the pool while the manager is still joined; the hooks are dropped
  // before it leaves the game.
  ClearScene();
  wiring_.Clear();
  game_.Leave(this);
}

SceneManager* SceneManager::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetSceneManager() : nullptr;
}

// ------------------------------------------------------------------ records

void SceneManager::Load() {
  // Rebuilds the map with one record for each scene id except None. Pointers handed out earlier by
  // GetSceneData do not survive this call.
  SceneDatas.clear();
  for (const auto& [id, name] : EnumTraits<SceneId>::kValues)
    if (id != SceneId::None) SceneDatas[id] = game_.Saves().LoadSceneData<ScenePresistentData>(id);
}

void SceneManager::Save() const {
  // Lives to the end of the function, so it spans all the SaveSceneData calls below.
  SaveGameManager::Batch batch(game_.Saves());
  for (const auto& [id, data] : SceneDatas) game_.Saves().SaveSceneData(id, data);
}

void SceneManager::CleanAutoDisable() {
  // With the flag cleared, the next initScene of a scene switches its autoDisableRefresh objects
  // off once more.
  for (auto& [id, data] : SceneDatas) data.Refreshed = false;
  Save();
}

ScenePresistentData* SceneManager::GetSceneData(SceneId sid) {
  const auto it = SceneDatas.find(sid);
  return it == SceneDatas.end() ? nullptr : &it->second;
}

bool SceneManager::IsSceneLocked(SceneId sid) {
  const ScenePresistentData* data = GetSceneData(sid);
  // A scene without a record, such as None, counts as locked.
  return !data || data->Locked;
}

void SceneManager::UnlockScene(SceneId sid) {
  ScenePresistentData* data = GetSceneData(sid);
  if (!data) return;
  data->Locked = false;
  // Writes just this scene's record at once, without waiting for a Save of all scenes.
  game_.Saves().SaveSceneData(sid, *data);
}

// ------------------------------------------------------------ running scene

SceneObject* SceneManager::FindSceneObject(const std::string& soid) const {
  const auto it = _instPoolDict.find(soid);
  // Null both for an unknown id and for an entry whose node is gone, so callers need a single
  // check.
  return it == _instPoolDict.end() ? nullptr : it->second.Get();
}

SceneSlot* SceneManager::FindSceneSlot(const std::string& SlotId) const {
  const auto it = sceneSlotDict.find(SlotId);
  SceneSlot* slot = it == sceneSlotDict.end() ? nullptr : it->second.Get();
  if (!slot) Log::Warning("Scene Slot with Id(" + SlotId + ") is not found.");
  return slot;
}

std::vector<SceneObject*> SceneManager::SceneObjects() const {
  // A copy of the live entries, so a caller may toggle objects while it walks the list without
  // holding an iterator into the table.
  std::vector<SceneObject*> objects;
  for (const auto& [id, ref] : _instPoolDict)
    if (SceneObject* object = ref.Get()) objects.push_back(object);
  return objects;
}

std::vector<SceneButton*> SceneManager::SceneButtons() const {
  std::vector<SceneButton*> buttons;
  if (SceneStaticData* layout = CurrentLayout())
    for (const auto& child : layout->Children())
      if (auto* button = dynamic_cast<SceneButton*>(child.get())) buttons.push_back(button);
  return buttons;
}

std::vector<engine::Rect> SceneManager::FaceScreenRects() const {
  // The head (ears to chin) takes the upper share of a character's touch area.
  constexpr float kFaceShare = 0.7f;
  std::vector<engine::Rect> faces;
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return faces;
  for (SceneObject* object : SceneObjects()) {
    if (!CharacterIndex(object->Id) || !object->ActiveInHierarchy() || !object->trigger ||
        !object->trigger->ClickCollider)
      continue;
    const engine::Rect box = object->trigger->ClickCollider->WorldBox();
    const engine::Vec2 topLeft = engine->MainCamera().WorldToScreen({box.x, box.y + box.h});
    // World y grows upwards, so the top edge is box.y + box.h and the face ends 0.7 of the height
    // below it. A box with y 100 and h 200 has its top at 300 and the chin at 100 + 200 * 0.3 =
    // 160.
    const engine::Vec2 bottomRight = engine->MainCamera().WorldToScreen({box.x + box.w, box.y + box.h * (1 - kFaceShare)});
    faces.push_back({topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y});
  }
  return faces;
}

bool SceneManager::IsCharacterAtSceneSlot(SceneId sid, const std::string& slotId, const std::string& soid) {
  const ScenePresistentData* data = GetSceneData(sid);
  if (!data) return false;
  for (int i = 0; i < kSlotsPerGroup; ++i) {
    const auto it = data->SceneObjectInSlots.find(SlotKey(slotId, i));
    if (it == data->SceneObjectInSlots.end()) return false;
    if (it->second == soid) return true;
  }
  return false;
}

void SceneManager::ToggleSceneObject(const std::string& SceneObjectId, bool value) {
  SceneObject* object = FindSceneObject(SceneObjectId);
  if (!object) {
    Log::Info("[ToggleSceneObject]: Scene Object " + SceneObjectId + " does not found");
    return;
  }
  object->ToggleObject(value);
}

void SceneManager::SetSceneObjectActiveAtScene(SceneId sid, const std::string& soid, bool value) {
  ScenePresistentData* data = GetSceneData(sid);
  if (!data) return;
  // The record changes even when the object is not in the running scene; ToggleSceneObject then
  // only logs, and the next set-up of that scene applies the state.
  data->SceneObjectIsActive[soid] = value;
  ToggleSceneObject(soid, value);
}

bool SceneManager::IsSceneObjectActiveAtScene(SceneId sid, const std::string& soid, bool Default) {
  ScenePresistentData* data = GetSceneData(sid);
  if (!data) return false;
  // try_emplace leaves an existing state alone. If the first question comes with Default true,
  // true is stored, and a later question with Default false still answers true.
  return data->SceneObjectIsActive.try_emplace(soid, Default).first->second;
}

void SceneManager::ClearScene() {
  // Only the pooled characters are given back. Objects of the layout belong to its node tree and
  // are merely forgotten when the dictionary is cleared.
  ObjectPool* pool = ObjectPool::ins();
  for (const auto& ref : _instPool)
    if (SceneObject* object = ref.Get(); object && pool) pool->SaveInPool(object);
  _instPool.clear();
  _instPoolDict.clear();
}

void SceneManager::RemoveCharacterObject(SceneId sid, const std::string& soid) {
  ScenePresistentData* data = GetSceneData(sid);
  if (!data) return;
  for (auto it = data->SceneObjectInSlots.begin(); it != data->SceneObjectInSlots.end(); ++it) {
    if (it->second != soid) continue;
    // Copied because erase destroys the entry, and the log line still needs the key. The loop ends
    // after the erase, as the iterator is no longer valid.
    const std::string key = it->first;
    data->SceneObjectInSlots.erase(it);
    RemoveCharacterFromScene(soid);
    Log::Info("SceneManager: SceneObject[" + soid + "] removed from Scene[" + EnumNameString(sid) + "] Slot[" + key +
              "].");
    return;
  }
}

void SceneManager::MoveCharacterObject(SceneId sid, const std::string& slotId, const std::string& soid) {
  ScenePresistentData* data = GetSceneData(sid);
  if (!data) return;
  std::string key;
  // Takes the lowest free index: with bench_0 taken and bench_1 free, the key becomes bench_1.
  // When all kSlotsPerGroup keys are taken, the key stays empty and nothing changes.
  for (int i = 0; i < kSlotsPerGroup && key.empty(); ++i)
    if (!data->SceneObjectInSlots.contains(SlotKey(slotId, i))) key = SlotKey(slotId, i);
  if (key.empty()) return;
  // Changes the record in memory only; Save writes it. An earlier slot of the same character is
  // not cleared here, so a caller that moves one calls RemoveCharacterObject first.
  data->SceneObjectInSlots[key] = soid;
  GameSystem* system = GameSystem::ins();
  if (CharacterPresistentData* character = system ? system->GetCharacterData(soid) : nullptr) {
    // Only the running scene shows characters.
    if (sid == CurrentSceneId) CreateCharacterToScene(*character, key);
  }
  Log::Info("SceneManager: SceneObject[" + soid + "] moved to Scene[" + EnumNameString(sid) + "]:Slot[" + key + "].");
}

void SceneManager::RemoveCharacterFromScene(const std::string& SceneObjectId) {
  SceneObject* object = FindSceneObject(SceneObjectId);
  if (!object) return;
  // Leaves both tables before it goes into the pool, so no lookup can find a pooled object as part
  // of the scene.
  std::erase_if(_instPool, [object](const engine::NodeRef<SceneObject>& ref) { return ref.Get() == object; });
  _instPoolDict.erase(SceneObjectId);
  if (ObjectPool* pool = ObjectPool::ins()) pool->SaveInPool(object);
  ReplaceArrow(game_.Hooks());
}

void SceneManager::CreateCharacterToScene(CharacterPresistentData& data, const std::string& SlotId) {
  SceneSlot* slot = FindSceneSlot(SlotId);
  if (!slot) return;
  // One id has one entry in _instPoolDict, so a second figure would overwrite the first one's
  // entry and could no longer be told apart by id.
  if (FindSceneObject(data.sceneObjectId)) {
    Log::Warning("SceneManager: " + data.sceneObjectId + " already stands in the scene; not shown twice");
    return;
  }
  ObjectPool* pool = ObjectPool::ins();
  auto* character = pool ? pool->GetInstanceAs<SceneObject>(ObjectType::CharacterObject, slot) : nullptr;
  if (!character) return;
  // A pooled object may have been used elsewhere, so its place and scale are reset relative to the
  // new slot before it shows the record's character.
  character->SetLocalPosition({0, 0});
  character->SetLocalScale({1, 1});
  character->SetData(&data);
  _instPoolDict[data.sceneObjectId] = character;
  _instPool.emplace_back(character);
  ReplaceArrow(game_.Hooks());
}

void SceneManager::initScene(SceneStaticData* scene) {
  if (!scene) return;
  // Runs before the tables are refilled, so characters of the previous set-up are back in the pool
  // and can be taken again below.
  ClearScene();
  ScenePresistentData* data = GetSceneData(scene->Id);
  if (!data) {
    Log::Error("SceneManager: a layout of scene None cannot be set up");
    return;
  }
  CurrentSceneId = scene->Id;
  sceneSlotDict.clear();
  for (SceneSlot* slot : scene->sceneSlots)
    if (!sceneSlotDict.try_emplace(slot->Id, slot).second)
      Log::Warning("SceneManager: slot " + slot->Id + " is in the layout twice; the first one is used");
  // The layout's objects enter the dictionary but not _instPool, so ClearScene never puts them
  // into the pool.
  for (SceneObject* object : scene->staticSceneObjects)
    if (!_instPoolDict.try_emplace(object->Id, object).second)
      Log::Warning("SceneManager: scene object " + object->Id + " is in the layout twice; the first one is used");

  GameSystem* system = GameSystem::ins();
  for (SceneSlot* slot : scene->sceneSlots) {
    // The record's keys are full slot ids such as bench_0, so they match the layout's slot ids
    // directly. An occupant whose slot is not in this layout stays in the record and is not shown.
    const auto it = data->SceneObjectInSlots.find(slot->Id);
    if (it == data->SceneObjectInSlots.end()) continue;
    const std::string occupant = it->second;
    Log::Info("Slot[" + slot->Id + "]:SceneObjectId[" + occupant + "]");
    const std::optional<int> n = CharacterIndex(occupant);
    if (!n) continue;
    if (CharacterPresistentData* character = system ? system->GetCharacterData(*n) : nullptr)
      CreateCharacterToScene(*character, slot->Id);
    else
      Log::Warning("Character data with Id[" + std::to_string(*n) +
                   "] does not exist. Please check system save correct.");
  }

  // Happens once per refresh: the flag stays set until CleanAutoDisable clears it. It has to
  // precede the loop below, which applies the stored states and would otherwise show these objects
  // again.
  if (!data->Refreshed) {
    data->Refreshed = true;
    for (SceneObject* object : SceneObjects()) {
      if (!object->autoDisableRefresh) continue;
      data->SceneObjectIsActive[object->Id] = false;
      object->ToggleObject(false);
    }
  }
  for (SceneObject* object : SceneObjects())
    object->ToggleObject(IsSceneObjectActiveAtScene(CurrentSceneId, object->Id, object->activeByDefault));
  // A layout kept over a phase change (the reload of the shown scene) is set up
  // again here, under the loading cover: its pictures follow the new phase.
  for (SceneObject* object : SceneObjects())
    if (auto* picture = dynamic_cast<StaticSceneObject*>(object)) picture->ShowPictureOfPhase();

  // Events and waiting logs come after the tables and shown states: attaching one calls
  // ToggleObject with isActive, which must already hold the stored state for this scene.
  if (EventManager* events = EventManager::ins()) events->SetupSceneEvent(CurrentSceneId);
  if (WaitingManager* waiting = WaitingManager::ins()) waiting->SetupSceneWaitingEvent(CurrentSceneId);
  GameSystem::OnEventDataChanged();
  Tell(game_.Hooks().hud.CheckButton);
  ReplaceArrow(game_.Hooks());
}

SceneStaticData* SceneManager::LoadLayout(SceneId scene) {
  SceneStaticData* layout = SwapLayout(scene);
  // Also runs when SwapLayout kept the layout, which sets the scene up afresh. After a failed swap
  // the layout is null, and initScene returns at once.
  initScene(layout);
  return layout;
}

SceneStaticData* SceneManager::SwapLayout(SceneId scene) {
  SceneStaticData* layout = layout_.Get();
  if (layout && layout->Id == scene) return layout;
  // The characters were taken from the pool for this layout's slots, so they are given back before
  // the layout is destroyed.
  ClearScene();
  if (layout) layout->Destroy();
  layout_.Reset();
  // Set before loading, so a missing file or a layout that cannot be built leaves no scene
  // current.
  CurrentSceneId = SceneId::None;
  const std::string path = "Scene/" + EnumNameString(scene);
  std::optional<nlohmann::json> file = game_.Engine().Assets().LoadJson(path);
  std::unique_ptr<SceneStaticData> made = file ? BuildSceneLayout(*file, path) : nullptr;
  if (!made) return nullptr;
  // The world takes ownership of the layout; layout_ only refers to it.
  layout = game_.Engine().World().AddChild(std::move(made));
  layout_ = layout;
  return layout;
}

}  // namespace tumo
