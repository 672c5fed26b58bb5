/*
 * Loads the layout table once, when the manager is made, and looks layouts up by skin number.
 */
#include "characters/body_data_manager.h"

#include "core/game_services.h"
#include "engine/app/engine.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace tumo {

BodyDataManager::BodyDataManager() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return;
  if (auto json = engine->Assets().LoadJson(TablePath)) bodyDatas = BodyDatas::FromJson(*json, std::string(TablePath));
}

BodyDataManager* BodyDataManager::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetBodyDataManager() : nullptr;
}

// The skin's number is the index: a table of three entries serves 0 to 2. A negative number would
// become a huge index and take the fallback as well. The fallback is static so that the returned
// reference outlives the call.
const BodyData& LayoutOf(const BodyDatas& table, CharacterSkinId skin) {
  const auto index = static_cast<std::size_t>(EnumValue(skin));
  if (index < table.datas.size()) return table.datas[index];
  static const BodyData fallback;
  engine::Log::Warning("Body data: no layout for skin " + std::to_string(EnumValue(skin)));
  return fallback;
}

}  // namespace tumo
