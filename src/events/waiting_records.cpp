/*
 * Converts waiting events, delayed trigger events and the lists that hold them to JSON and back.
 * Each record is an object with its fields stored under their own names, and each list is an
 * object whose array sits under "datas". Reading checks the object's shape first, then takes the
 * fields in turn and stops at the first failure.
 */
#include "events/waiting_records.h"

namespace tumo {

using nlohmann::json;

namespace {
template <class List>
auto* At(List& datas, int i) {
  // The sign test comes before the cast, because -1 as size_t would be a huge index. With three
  // records, 2 gives the last one, while 3 and -1 give null. The pointer goes into the vector, so
  // adding or erasing records can invalidate it.
  return i >= 0 && i < static_cast<int>(datas.size()) ? &datas[static_cast<std::size_t>(i)] : nullptr;
}

bool IsObject(const json& j, JsonFault& fault) { return j.is_object() || fault.Fail("expected a record"); }
}  // namespace

WaitingEventPresistentData* WaitingEventDatas::GetData(int i) { return At(datas, i); }
TriggerEventPresistentData* TriggerEventDatas::GetData(int i) { return At(datas, i); }

json ToJson(const WaitingEventPresistentData& d) {
  // These keys are the saved format: a name changed here must change in ReadJson too.
  return {{"WaitingId", d.WaitingId},
          {"StartTime", d.StartTime},
          {"Duration", d.Duration},
          {"EffectString", d.EffectString},
          {"SourceSceneObject", d.SourceSceneObject},
          {"UntilGameTime", ToJson(d.UntilGameTime)},
          {"SourceScene", ToJson(d.SourceScene)}};
}

bool ReadJson(const json& j, WaitingEventPresistentData& d, JsonFault& fault) {
  return IsObject(j, fault) && ReadField(j, "WaitingId", d.WaitingId, fault) &&
         ReadField(j, "StartTime", d.StartTime, fault) && ReadField(j, "Duration", d.Duration, fault) &&
         ReadField(j, "EffectString", d.EffectString, fault) &&
         ReadField(j, "SourceSceneObject", d.SourceSceneObject, fault) &&
         ReadField(j, "UntilGameTime", d.UntilGameTime, fault) && ReadField(j, "SourceScene", d.SourceScene, fault);
}

// The double braces make an object with one key; a single pair would become a two-element array.
json ToJson(const WaitingEventDatas& d) { return {{"datas", ToJson(d.datas)}}; }
bool ReadJson(const json& j, WaitingEventDatas& d, JsonFault& fault) {
  return IsObject(j, fault) && ReadField(j, "datas", d.datas, fault);
}

json ToJson(const TriggerEventPresistentData& d) {
  return {{"WaitingId", d.WaitingId},
          {"EventId", d.EventId},
          {"TriggerTime", ToJson(d.TriggerTime)},
          {"StartGameDay", d.StartGameDay},
          {"DelayDay", d.DelayDay}};
}

bool ReadJson(const json& j, TriggerEventPresistentData& d, JsonFault& fault) {
  // On failure the fields before the bad one may already be overwritten, so d can be left half
  // filled.
  return IsObject(j, fault) && ReadField(j, "WaitingId", d.WaitingId, fault) &&
         ReadField(j, "EventId", d.EventId, fault) && ReadField(j, "TriggerTime", d.TriggerTime, fault) &&
         ReadField(j, "StartGameDay", d.StartGameDay, fault) && ReadField(j, "DelayDay", d.DelayDay, fault);
}

json ToJson(const TriggerEventDatas& d) { return {{"datas", ToJson(d.datas)}}; }
bool ReadJson(const json& j, TriggerEventDatas& d, JsonFault& fault) {
  return IsObject(j, fault) && ReadField(j, "datas", d.datas, fault);
}

}  // namespace tumo
