#pragma once

#include <cstdint>
#include <functional>
#include <map>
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
  std::map<std::string, std::vector<std::string>> datas;
  std::map<std::string, std::string> dataBySource;
  std::vector<std::string> specialDatas;
  std::vector<std::string> criticalDatas;
  std::map<std::string, float> RandomFactors;
  Rules rules;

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

  // The five saved fields.
  bool operator==(const AvaliableEventIds& other) const;
};

nlohmann::json ToJson(const AvaliableEventIds& data);
bool ReadJson(const nlohmann::json& j, AvaliableEventIds& out, JsonFault& fault);

}  // namespace tumo
