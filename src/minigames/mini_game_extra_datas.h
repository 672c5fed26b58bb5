#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace tumo {

struct SingleMiniGameData;

// The statistics of one mini-game, as saved.
struct MiniGameExtraData {
  bool locked = false;
  std::int32_t playedCount = 0;
  std::int32_t highestScore = 0;
  float averageScore = 0;

  bool operator==(const MiniGameExtraData&) const = default;
};

// The statistics of every mini-game, saved as one record under
// "MiniGameExtraDatas". An entry is made the first time a game of the table
// asks for it.
struct MiniGameExtraDatas {
  std::map<std::string, MiniGameExtraData> datas;

  // The entry of Id; made (locked unless the row unlocks it by default) when
  // the table has the row, null when it has not. `row` finds the table's row.
  MiniGameExtraData* GetDataById(const std::string& Id,
                                 const std::function<const SingleMiniGameData*(const std::string&)>& row);

  bool operator==(const MiniGameExtraDatas&) const = default;
};

class JsonFault;

nlohmann::json ToJson(const MiniGameExtraData& d);
bool ReadJson(const nlohmann::json& j, MiniGameExtraData& d, JsonFault& fault);
nlohmann::json ToJson(const MiniGameExtraDatas& d);
bool ReadJson(const nlohmann::json& j, MiniGameExtraDatas& d, JsonFault& fault);

}  // namespace tumo
