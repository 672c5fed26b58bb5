// Fuzzes the JSON reader of every save record. The first byte picks the
// record, the rest is the stored text. Whatever the reader accepts must write
// back as a record that reads again without a fault and writes the same JSON:
// a save read and saved again never changes or loses anything.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "property.h"
#include <string>

#include <nlohmann/json.hpp>

#include "core/player_records.h"
#include "core/record_json.h"
#include "engine/core/log.h"
#include "events/available_event_ids.h"
#include "events/waiting_records.h"
#include "world/scene_records.h"

namespace {

template <class T>
void RoundTrip(const nlohmann::json& stored) {
  T record{};
  tumo::JsonFault fault;
  if (!tumo::ReadJson(stored, record, fault)) {
    FUZZ_PROPERTY(fault.Any());  // a refused record always says why
    return;
  }
  const nlohmann::json written = ToJson(record);
  T again{};
  tumo::JsonFault second;
  FUZZ_PROPERTY(tumo::ReadJson(written, again, second));  // what the game writes, it reads
  FUZZ_PROPERTY(ToJson(again) == written);                 // and reads back equal
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEcho(false);
  if (size == 0) return 0;
  const nlohmann::json stored =
      nlohmann::json::parse(reinterpret_cast<const char*>(data) + 1, reinterpret_cast<const char*>(data) + size, nullptr, false);
  if (stored.is_discarded()) return 0;
  switch (data[0] % 9) {
    case 0: RoundTrip<tumo::PlayerPresistentData>(stored); break;
    case 1: RoundTrip<tumo::EventExtraDatas>(stored); break;
    case 2: RoundTrip<tumo::DialogueExtraDatas>(stored); break;
    case 3: RoundTrip<tumo::AvaliableEventIds>(stored); break;
    case 4: RoundTrip<tumo::WaitingEventDatas>(stored); break;
    case 5: RoundTrip<tumo::TriggerEventDatas>(stored); break;
    case 6: RoundTrip<tumo::ScenePresistentData>(stored); break;
    case 7: RoundTrip<tumo::CharacterPresistentData>(stored); break;
    default: RoundTrip<tumo::DiaryData>(stored); break;
  }
  return 0;
}
