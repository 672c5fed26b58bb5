#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/record_json.h"

namespace tumo {

// Which events are available right now and where: each availability pairs an
// event id with a source (a scene object id, a SceneId value name, or "none").
// A source holds one event at a time; a second claim is settled by the
// events' priorities and, on a tie, by the source's random factor. The record
// is saved under "AvaliableEventIds"; RandomFactors and the claim rules are
// working state and never saved.
struct AvaliableEventIds {
  // How claims are settled: the priority of an event id (-1 for an id the
  // table does not hold) and a uniform draw from [0, 1]. Without rules every
  // event has priority -1 and every draw is 0, so a tie never replaces.
  struct Rules {
    std::function<std::int32_t(const std::string& eventId)> priority;
    std::function<float()> draw;
  };

  std::vector<std::string> events;
  std::unordered_map<std::string, std::vector<std::string>> datas;
  std::unordered_map<std::string, std::string> dataBySource;
  std::vector<std::string> specialDatas;
  std::vector<std::string> criticalDatas;
  std::unordered_map<std::string, float> RandomFactors;
  Rules rules;
  bool batch = false;
  // Working state: how many entries of each id the special and critical lists
  // hold together, so a detach searches them only for a flagged id.
  std::unordered_map<std::string, std::int32_t> flagged;

  // Attachments made with the special, respectively critical flag.
  std::int32_t Special() const { return static_cast<std::int32_t>(specialDatas.size()); }
  std::int32_t Critical() const { return static_cast<std::int32_t>(criticalDatas.size()); }

  bool IsEventAvailable(const std::string& EventId) const { return datas.contains(EventId); }
  bool IsSpecial(const std::string& EventId) const;
  bool IsCritical(const std::string& EventId) const;
  bool IsCriticalOrSpecial(const std::string& EventId) const { return IsCritical(EventId) || IsSpecial(EventId); }
  // The live list of the event's sources, or null when it is not available.
  std::vector<std::string>* FindEventSources(const std::string& EventId);

  void SetRandomFactor(const std::string& Source, float f) { RandomFactors[Source] = f; }
  // The stored factor; a source without one gets 1 stored.
  float GetRandomFactor(const std::string& Source);

  // Makes the event available at the source, unless the event already there keeps it.
  void AttachEvent(const std::string& EventId, const std::string& Source, bool IsCritical, bool IsSpecial);
  void DetachEvent(const std::string& EventId, const std::string& Source);

  // Many attachments at once (a refresh): between the two calls an event that
  // leaves keeps its place in `events` until EndBatch drops it, so that a
  // refresh over a large table does not search `events` at every claim that
  // replaces an event. Afterwards `events` is exactly what single calls give.
  void BeginBatch() { batch = true; }
  void EndBatch();

  // The five saved fields.
  bool operator==(const AvaliableEventIds& other) const;
};

nlohmann::json ToJson(const AvaliableEventIds& data);
// The saved record as JSON text (what ToJson gives, its objects' keys in
// the maps' order), with bad UTF-8 replaced by U+FFFD rather than thrown on;
// written directly, as every refresh saves a registry of thousands of entries.
std::string ToJsonText(const AvaliableEventIds& data);
bool ReadJson(const nlohmann::json& j, AvaliableEventIds& out, JsonFault& fault);

}  // namespace tumo
