/*
 * Keeps two indexes of one pairing in step: datas maps an event id to its sources, dataBySource
 * maps a source to the event it holds, while events lists the available ids in order of first
 * attachment. AttachEvent settles a contested source first and calls DetachEvent on the loser
 * before it writes the new pair. Both raise GameSystem::OnEventDataChanged, so a replacement
 * raises it twice.
 */
#include "events/avaliable_event_ids.h"

#include <algorithm>

#include "core/game_system.h"
#include "engine/core/log.h"

namespace tumo {

namespace {

bool Holds(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Removes the first entry equal to id; false when there is none.
bool RemoveOne(std::vector<std::string>& list, const std::string& id) {
  const auto it = std::find(list.begin(), list.end(), id);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

bool AvaliableEventIds::IsSpecial(const std::string& EventId) const { return Holds(specialDatas, EventId); }

bool AvaliableEventIds::IsCritical(const std::string& EventId) const { return Holds(criticalDatas, EventId); }

// std::map keeps its nodes in place, so the pointer survives changes to other events but dangles
// once this event's last source is detached.
std::vector<std::string>* AvaliableEventIds::FindEventSources(const std::string& EventId) {
  const auto it = datas.find(EventId);
  return it == datas.end() ? nullptr : &it->second;
}

float AvaliableEventIds::GetRandomFactor(const std::string& Source) {
  return RandomFactors.try_emplace(Source, 1.f).first->second;
}

void AvaliableEventIds::AttachEvent(const std::string& EventId, const std::string& Source, bool IsCritical,
                                    bool IsSpecial) {
  const float f = GetRandomFactor(Source);
  if (const auto held = dataBySource.find(Source); held != dataBySource.end()) {
    // A copy, because DetachEvent erases the entry that held points to and still needs the id
    // afterwards for its other lists and its log line.
    const std::string oldId = held->second;
    const std::int32_t p = rules.priority ? rules.priority(EventId) : -1;
    const std::int32_t q = rules.priority ? rules.priority(oldId) : -1;
    if (p < q) return;
    if (p == q) {
      // The raised factor counts for the next tie; this one uses the old f. With f = 1 a draw
      // below 1 keeps the old event, with f = 2 a draw below 0.5, with f = 4 one below 0.25, so
      // repeated ties make a replacement ever more likely.
      SetRandomFactor(Source, f + 1);
      const float r = rules.draw ? rules.draw() : 0.f;
      if (r < 1 / f) return;
    }
    SetRandomFactor(Source, 1);
    DetachEvent(oldId, Source);
  }
  if (auto sources = datas.find(EventId); sources != datas.end()) {
    sources->second.push_back(Source);
  } else {
    datas.emplace(EventId, std::vector<std::string>{Source});
    events.push_back(EventId);
  }
  dataBySource[Source] = EventId;
  if (IsCritical) criticalDatas.push_back(EventId);
  if (IsSpecial) specialDatas.push_back(EventId);
  engine::Log::Info("<color=purple>Event Manager: Created Event \"" + EventId + "\" at Source \"" + Source +
                    "\".</color>");
  GameSystem::OnEventDataChanged.Raise();
}

void AvaliableEventIds::DetachEvent(const std::string& EventId, const std::string& Source) {
  const auto sources = datas.find(EventId);
  if (sources == datas.end()) return;
  if (RemoveOne(sources->second, Source)) {
    dataBySource.erase(Source);
    RemoveOne(specialDatas, EventId);
    RemoveOne(criticalDatas, EventId);
    GameSystem::OnEventDataChanged.Raise();
  }
  if (sources->second.empty()) {
    datas.erase(sources);
    RemoveOne(events, EventId);
  }
  engine::Log::Info("<color=purple>Event Manager: Detached Event \"" + EventId + "\" from Source \"" + Source +
                    "\".</color>");
}

bool AvaliableEventIds::operator==(const AvaliableEventIds& other) const {
  // The vectors compare in order, so the same events attached in another order make records
  // unequal.
  return events == other.events && datas == other.datas && dataBySource == other.dataBySource &&
         specialDatas == other.specialDatas && criticalDatas == other.criticalDatas;
}

nlohmann::json ToJson(const AvaliableEventIds& data) {
  return {{"events", ToJson(data.events)},
          {"datas", ToJson(data.datas)},
          {"dataBySource", ToJson(data.dataBySource)},
          {"specialDatas", ToJson(data.specialDatas)},
          {"criticalDatas", ToJson(data.criticalDatas)}};
}

bool ReadJson(const nlohmann::json& j, AvaliableEventIds& out, JsonFault& fault) {
  if (!j.is_object()) return fault.Fail("expected an object");
  // Reading into a fresh record leaves out untouched when a field fails. On success the rules are
  // carried over, while RandomFactors start empty.
  AvaliableEventIds read;
  if (!ReadField(j, "events", read.events, fault) || !ReadField(j, "datas", read.datas, fault) ||
      !ReadField(j, "dataBySource", read.dataBySource, fault) ||
      !ReadField(j, "specialDatas", read.specialDatas, fault) ||
      !ReadField(j, "criticalDatas", read.criticalDatas, fault))
    return false;
  read.rules = std::move(out.rules);
  out = std::move(read);
  return true;
}

}  // namespace tumo
