#pragma once

#include "characters/body_data.h"
#include "core/game_types.h"

namespace tumo {

// Holds the body layout table that characters and portraits use, read from
// the asset folder's characters/body_datas.json.
class BodyDataManager {
 public:
  static constexpr std::string_view TablePath = "characters/body_datas.json";

  // Reads the running engine's table (an empty one, after a warning, when it is missing).
  BodyDataManager();
  explicit BodyDataManager(BodyDatas table) : bodyDatas(std::move(table)) {}

  static BodyDataManager* ins();

  BodyDatas bodyDatas;
};

// The layout of a skin in a table; the default layout, after a warning, when
// the table has no entry for it.
const BodyData& LayoutOf(const BodyDatas& table, CharacterSkinId skin);

}  // namespace tumo
