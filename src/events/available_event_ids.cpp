/*
 * Records which event ids are available at which sources, looked up from either side, and turns
 * the record into JSON and back. AttachEvent settles a claim on an occupied source and, when the
 * newcomer wins, has DetachEvent remove the holder before the new pair is stored. Both methods
 * keep the lists and maps in step, so a change to one container has to reach the others. During a
 * batch, events may hold departed or repeated ids, so EndBatch has to run before that list is
 * relied on. ToJsonText writes its text by hand, while ReadJson builds a separate record and
 * replaces the target only once every field has been read.
 */
#include "events/available_event_ids.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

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

// The pointer leads into datas itself, so it dangles once DetachEvent removes the event's last
// source and erases the entry.
std::vector<std::string>* AvaliableEventIds::FindEventSources(const std::string& EventId) {
  const auto it = datas.find(EventId);
  return it == datas.end() ? nullptr : &it->second;
}

float AvaliableEventIds::GetRandomFactor(const std::string& Source) {
  return RandomFactors.try_emplace(Source, 1.f).first->second;
}

void AvaliableEventIds::AttachEvent(const std::string& EventId, const std::string& Source, bool IsCritical,
                                    bool IsSpecial) {
  // A source seen for the first time has factor 1; it is stored once a tie or a replacement sets it.
  const auto known = RandomFactors.find(Source);
  const float f = known == RandomFactors.end() ? 1.f : known->second;
  if (const auto held = dataBySource.find(Source); held != dataBySource.end()) {
    // A copy, because DetachEvent erases the dataBySource entry this id is read from.
    const std::string oldId = held->second;
    const std::int32_t p = rules.priority ? rules.priority(EventId) : -1;
    const std::int32_t q = rules.priority ? rules.priority(oldId) : -1;
    // A lower priority leaves both the holder and the factor untouched. A higher one skips the
    // draw and takes the source outright.
    if (p < q) return;
    if (p == q) {
      // The test below uses f from before this raise. With factor 1 a draw under 1 keeps the
      // holder, with factor 2 a draw under 0.5, with factor 4 a draw under 0.25, so a holder gets
      // easier to replace with every tie it survives.
      SetRandomFactor(Source, f + 1);
      const float r = rules.draw ? rules.draw() : 0.f;
      if (r < 1 / f) return;
    }
    // The new holder starts over at factor 1, whether it won by priority or by the draw.
    SetRandomFactor(Source, 1);
    DetachEvent(oldId, Source);
  }
  // Looked up only after the detach, which may have erased this very entry. An id enters events
  // only along with its datas entry; a further source just lengthens the list.
  if (auto sources = datas.find(EventId); sources != datas.end()) {
    sources->second.push_back(Source);
  } else {
    datas.emplace(EventId, std::vector<std::string>{Source});
    events.push_back(EventId);
  }
  dataBySource[Source] = EventId;
  if (IsCritical) criticalDatas.push_back(EventId);
  if (IsSpecial) specialDatas.push_back(EventId);
  // An attachment with both flags counts 2, matching the two list entries DetachEvent will take
  // out.
  if (IsCritical || IsSpecial) flagged[EventId] += (IsCritical ? 1 : 0) + (IsSpecial ? 1 : 0);
  engine::Log::Info("<color=purple>Event Manager: Created Event \"" + EventId + "\" at Source \"" + Source +
                    "\".</color>");
  GameSystem::OnEventDataChanged.Raise();
}

void AvaliableEventIds::DetachEvent(const std::string& EventId, const std::string& Source) {
  const auto sources = datas.find(EventId);
  if (sources == datas.end()) return;
  // Only a pair that was really there clears the source and raises the signal, so a source now
  // held by another event keeps it.
  if (RemoveOne(sources->second, Source)) {
    dataBySource.erase(Source);
    if (const auto count = flagged.find(EventId); count != flagged.end()) {
      // Takes at most one entry from each list and lowers the count by the number removed, so the
      // count stays equal to what the lists still hold.
      count->second -= (RemoveOne(specialDatas, EventId) ? 1 : 0) + (RemoveOne(criticalDatas, EventId) ? 1 : 0);
      if (count->second <= 0) flagged.erase(count);
    }
    GameSystem::OnEventDataChanged.Raise();
  }
  if (sources->second.empty()) {
    datas.erase(sources);
    // In a batch the id stays behind in events, which saves a linear search here; EndBatch drops
    // it.
    if (!batch) RemoveOne(events, EventId);
  }
  engine::Log::Info("<color=purple>Event Manager: Detached Event \"" + EventId + "\" from Source \"" + Source +
                    "\".</color>");
}

void AvaliableEventIds::EndBatch() {
  batch = false;
  // An id that left and came back was appended again: its last place counts.
  std::unordered_set<std::string_view> kept;
  std::vector<std::string> ordered;
  // Each id kept is distinct and present in datas, so datas.size() is the most that can be pushed.
  ordered.reserve(datas.size());
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    if (!datas.contains(*it) || kept.contains(*it)) continue;
    ordered.push_back(std::move(*it));
    kept.insert(ordered.back());  // ordered never grows past its reserve, so the view stays valid
  }
  // The walk ran from back to front, so this restores the order: A, B, A with both still available
  // is collected as A, B and ends as B, A.
  std::reverse(ordered.begin(), ordered.end());
  events = std::move(ordered);
}

// The order of events and of each source list counts, the order inside the maps does not. Factors,
// rules, batch and flagged are ignored.
bool AvaliableEventIds::operator==(const AvaliableEventIds& other) const {
  return events == other.events && datas == other.datas && dataBySource == other.dataBySource &&
         specialDatas == other.specialDatas && criticalDatas == other.criticalDatas;
}

nlohmann::json ToJson(const AvaliableEventIds& data) {
  nlohmann::json datas = nlohmann::json::object();
  for (const auto& [id, sources] : data.datas) datas[id] = sources;
  nlohmann::json dataBySource = nlohmann::json::object();
  for (const auto& [source, id] : data.dataBySource) dataBySource[source] = id;
  return {{"events", data.events},
          {"datas", std::move(datas)},
          {"dataBySource", std::move(dataBySource)},
          {"specialDatas", data.specialDatas},
          {"criticalDatas", data.criticalDatas}};
}

namespace {

// The length of the well-formed UTF-8 sequence at s[i], or 0.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t length = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  // C0 and C1 could only begin overlong forms, so two-byte leads start at C2.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    // The narrowed second byte rules out overlong forms after E0 and F0, surrogates after ED, and
    // values above U+10FFFF after F4.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return 0;
  }
  return length;
}

// Appends s as a quoted JSON string. Every pass either reaches the end or moves i forward, so
// malformed input cannot stall the loop.
void WriteString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (std::size_t i = 0; i < s.size();) {
    // Copies a whole run of plain ASCII at once, stopping at a quote, a backslash, a control
    // character or a byte from 0x80 up.
    std::size_t plain = i;
    while (plain < s.size() && static_cast<unsigned char>(s[plain]) >= 0x20 &&
           static_cast<unsigned char>(s[plain]) < 0x80 && s[plain] != '"' && s[plain] != '\\')
      ++plain;
    out.append(s.substr(i, plain - i));
    i = plain;
    if (i == s.size()) break;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const std::size_t length = Utf8Length(s, i);
      if (length == 0) {
        out.append("\xEF\xBF\xBD");  // U+FFFD for a byte that starts no sequence
        // Only one byte is skipped, so a three-byte sequence cut off after two bytes gives two
        // replacement characters.
        ++i;
      } else {
        out.append(s.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default:
        if (c < 0x20) {
          out.append("\\u00");
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 15]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
    ++i;
  }
  out.push_back('"');
}

void WriteList(std::string& out, const std::vector<std::string>& list) {
  out.push_back('[');
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out.push_back(',');
    WriteString(out, list[i]);
  }
  out.push_back(']');
}

// The caller's value function writes each entry, so one template serves both the map of strings
// and the map of lists.
template <class Map, class WriteValue>
void WriteObject(std::string& out, const Map& map, WriteValue value) {
  out.push_back('{');
  bool first = true;
  for (const auto& [key, entry] : map) {
    if (!first) out.push_back(',');
    first = false;
    WriteString(out, key);
    out.push_back(':');
    value(out, entry);
  }
  out.push_back('}');
}

}  // namespace

std::string ToJsonText(const AvaliableEventIds& data) {
  std::string out;
  // A rough size to spare regrowth, not a limit: 1000 events and 2000 sources reserve 192128
  // bytes.
  out.reserve(64 * (data.events.size() + data.dataBySource.size()) + 128);
  // The five keys are written in alphabetical order, as nlohmann's default object sorts them.
  out.append("{\"criticalDatas\":");
  WriteList(out, data.criticalDatas);
  out.append(",\"dataBySource\":");
  WriteObject(out, data.dataBySource, [](std::string& o, const std::string& id) { WriteString(o, id); });
  out.append(",\"datas\":");
  WriteObject(out, data.datas, [](std::string& o, const std::vector<std::string>& list) { WriteList(o, list); });
  out.append(",\"events\":");
  WriteList(out, data.events);
  out.append(",\"specialDatas\":");
  WriteList(out, data.specialDatas);
  out.push_back('}');
  return out;
}

bool ReadJson(const nlohmann::json& j, AvaliableEventIds& out, JsonFault& fault) {
  if (!j.is_object()) return fault.Fail("expected an object");
  AvaliableEventIds read;
  std::map<std::string, std::vector<std::string>> datas;
  std::map<std::string, std::string> dataBySource;
  if (!ReadField(j, "events", read.events, fault) || !ReadField(j, "datas", datas, fault) ||
      !ReadField(j, "dataBySource", dataBySource, fault) ||
      !ReadField(j, "specialDatas", read.specialDatas, fault) ||
      !ReadField(j, "criticalDatas", read.criticalDatas, fault))
    return false;
  // Moving from a std::map still copies the keys, which are const; only the values are moved.
  read.datas.insert(std::make_move_iterator(datas.begin()), std::make_move_iterator(datas.end()));
  read.dataBySource.insert(std::make_move_iterator(dataBySource.begin()), std::make_move_iterator(dataBySource.end()));
  // flagged is not saved, so it is counted anew from the two lists; without it DetachEvent would
  // leave their entries in place.
  for (const std::string& id : read.specialDatas) ++read.flagged[id];
  for (const std::string& id : read.criticalDatas) ++read.flagged[id];
  // The claim rules carry over from the old record, while the random factors and the batch flag
  // return to their defaults.
  read.rules = std::move(out.rules);
  out = std::move(read);
  return true;
}

}  // namespace tumo
