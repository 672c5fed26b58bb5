#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_types.h"
#include "core/record_json.h"

namespace tumo {

// One waiting event: a real-clock task made by the effect word "wait" that
// shows a log above a scene object and runs its effect text when collected.
struct WaitingEventPresistentData {
  std::string WaitingId;
  std::int64_t StartTime = 0;  // Unix seconds when it was made
  std::int32_t Duration = 0;   // seconds to wait
  std::string EffectString;
  std::string SourceSceneObject;  // may be empty
  GameTime UntilGameTime = GameTime::None;  // a phase whose coming also ends the wait
  SceneId SourceScene = SceneId::None;
};

// Waiting events in creation order.
struct WaitingEventDatas {
  std::vector<WaitingEventPresistentData> datas;
  // The i-th record, or null when i is out of range.
  WaitingEventPresistentData* GetData(int i);
};

// One delayed trigger event: an event of the table to register on a later game day.
struct TriggerEventPresistentData {
  std::string WaitingId;  // "tid_" + a number
  std::string EventId;
  GameTime TriggerTime = GameTime::None;  // the phases at which it may fire
  std::int32_t StartGameDay = 0;
  std::int32_t DelayDay = 0;
};

// Delayed trigger events in creation order.
struct TriggerEventDatas {
  std::vector<TriggerEventPresistentData> datas;
  TriggerEventPresistentData* GetData(int i);
};

nlohmann::json ToJson(const WaitingEventPresistentData& d);
bool ReadJson(const nlohmann::json& j, WaitingEventPresistentData& d, JsonFault& fault);
nlohmann::json ToJson(const WaitingEventDatas& d);
bool ReadJson(const nlohmann::json& j, WaitingEventDatas& d, JsonFault& fault);
nlohmann::json ToJson(const TriggerEventPresistentData& d);
bool ReadJson(const nlohmann::json& j, TriggerEventPresistentData& d, JsonFault& fault);
nlohmann::json ToJson(const TriggerEventDatas& d);
bool ReadJson(const nlohmann::json& j, TriggerEventDatas& d, JsonFault& fault);

}  // namespace tumo
