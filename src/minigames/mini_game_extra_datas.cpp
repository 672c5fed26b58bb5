/*
 * Finds or makes the statistics of one game and converts them to and from JSON. The readers check
 * for a record first and then take the fields in order, stopping at the first that fails.
 */
#include "minigames/mini_game_extra_datas.h"

#include "content/single_mini_game_data.h"
#include "core/record_json.h"

namespace tumo {

MiniGameExtraData* MiniGameExtraDatas::GetDataById(
    const std::string& Id, const std::function<const SingleMiniGameData*(const std::string&)>& row) {
  auto it = datas.find(Id);
  // A known entry is returned without asking the table, so a later change of UnlockedByDefault
  // does not reach it.
  if (it != datas.end()) return &it->second;
  const SingleMiniGameData* data = row ? row(Id) : nullptr;
  if (!data) return nullptr;
  MiniGameExtraData made;
  made.locked = !data->UnlockedByDefault;
  // A std::map keeps its entries in place, so the pointer outlasts further insertions and ends
  // when the entry is erased or the map cleared.
  return &datas.emplace(Id, made).first->second;
}

namespace {
bool IsObject(const nlohmann::json& j, JsonFault& fault) { return j.is_object() || fault.Fail("expected a record"); }
}  // namespace

nlohmann::json ToJson(const MiniGameExtraData& d) {
  return {{"locked", d.locked}, {"playedCount", d.playedCount}, {"highestScore", d.highestScore},
          {"averageScore", d.averageScore}};
}

bool ReadJson(const nlohmann::json& j, MiniGameExtraData& d, JsonFault& fault) {
  return IsObject(j, fault) && ReadField(j, "locked", d.locked, fault) &&
         ReadField(j, "playedCount", d.playedCount, fault) && ReadField(j, "highestScore", d.highestScore, fault) &&
         ReadField(j, "averageScore", d.averageScore, fault);
}

nlohmann::json ToJson(const MiniGameExtraDatas& d) {
  // Starts as an object, so no entries are written as an empty record and not as null, which the
  // reader would refuse.
  nlohmann::json datas = nlohmann::json::object();
  for (const auto& [id, data] : d.datas) datas[id] = ToJson(data);
  return {{"datas", datas}};
}

bool ReadJson(const nlohmann::json& j, MiniGameExtraDatas& d, JsonFault& fault) {
  return IsObject(j, fault) && ReadField(j, "datas", d.datas, fault);
}

}  // namespace tumo
