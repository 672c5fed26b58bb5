// GameSystem: resources, their maxima and what purchases grant.
#include "core/game_system.h"

#include <string>

#include "core/game_constant.h"
#include "core/game_system_calls.h"
#include "engine/core/log.h"

namespace tumo {

using namespace game_system_calls;

// Holds named amounts and their maxima in playerData, where a missing amount reads as 0 and a
// missing maximum as unlimited. ChangeResource keeps an amount between 0 and the effective
// maximum, while SetResource stores what it is given. Purchases raise the energy maximum on
// reading, so the stored one stays unbuffed. Each setter raises OnResourceChanged.
std::int32_t GameSystem::GetResource(std::string_view r) const {
  const auto it = playerData.Resources.find(std::string(r));
  return it == playerData.Resources.end() ? 0 : it->second;
}

void GameSystem::SetResource(std::string_view r, std::int32_t v) {
  playerData.Resources[std::string(r)] = v;
  engine::Log::Info("Set ResourceId[" + std::string(r) + "]: " + std::to_string(v));
  OnResourceChanged.Raise();
}

void GameSystem::ChangeResource(std::string_view r, std::int32_t v) {
  const std::int32_t m = GetMaxResource(r);
  const std::string key(r);
  const auto it = playerData.Resources.find(key);
  // Added in 64 bits so the sum cannot overflow before the clamp. With 30 of 100, +90 gives 100
  // and -50 gives 0; an amount set above the maximum drops to it at the next change.
  const std::int64_t sum = (it == playerData.Resources.end() ? 0 : static_cast<std::int64_t>(it->second)) + v;
  playerData.Resources[key] = ClampToInt(sum, 0, m);
  engine::Log::Info("Change ResourceId[" + key + "]: " + std::to_string(v));
  OnResourceChanged.Raise();
}

std::int32_t GameSystem::GetMaxResource(std::string_view r) const {
  const auto it = playerData.MaxResources.find(std::string(r));
  return it == playerData.MaxResources.end() ? kIntMax : MaxResourceBuff(r, it->second);
}

void GameSystem::SetMaxResource(std::string_view r, std::int32_t v) {
  playerData.MaxResources[std::string(r)] = v;
  engine::Log::Info("Set Max ResourceId[" + std::string(r) + "]: " + std::to_string(v));
  OnResourceChanged.Raise();
}

// Works on the stored maximum without the buff. A missing one counts as 0 here, so adding 50 turns
// an unlimited resource into one limited to 50. The current amount is not touched.
void GameSystem::ChangeMaxResource(std::string_view r, std::int32_t v) {
  const std::string key(r);
  const auto it = playerData.MaxResources.find(key);
  const std::int64_t sum = (it == playerData.MaxResources.end() ? 0 : static_cast<std::int64_t>(it->second)) + v;
  playerData.MaxResources[key] = ClampToInt(sum, 0, kIntMax);
  engine::Log::Info("Changed Max ResourceId[" + key + "]: " + std::to_string(v));
  OnResourceChanged.Raise();
}

// Each product adds the base once: 100 becomes 200 with one and 300 with both, not 400.
std::int32_t GameSystem::MaxResourceBuff(std::string_view r, std::int32_t v) const {
  if (r != GameConstant::RIdEnergy) return v;
  std::int64_t buffed = v;
  if (Ask(hooks_.store.GetProductPurchased, false, std::string(GameConstant::IAP_Boyfriend))) buffed += v;
  if (Ask(hooks_.store.GetProductPurchased, false, std::string(GameConstant::IAP_Girlfriend))) buffed += v;
  return ClampToInt(buffed, std::numeric_limits<std::int32_t>::min(), kIntMax);
}

void GameSystem::OnPurchase(const std::string& iapId) {
  if (iapId == GameConstant::IAP_Boyfriend || iapId == GameConstant::IAP_Girlfriend) {
    // Fills energy to the buffed maximum, which includes this purchase only if the store hook
    // already reports it.
    SetResource(GameConstant::RIdEnergy, GetMaxResource(GameConstant::RIdEnergy));
  } else if (iapId == GameConstant::IAP_Gold_100) {
    ChangeResource(GameConstant::RIdGold, 100);
  } else if (iapId == GameConstant::IAP_Gold_500) {
    ChangeResource(GameConstant::RIdGold, 500);
  } else if (iapId == GameConstant::IAP_Gold_1000) {
    ChangeResource(GameConstant::RIdGold, 1000);
  } else if (iapId == GameConstant::IAP_Gold_2000) {
    ChangeResource(GameConstant::RIdGold, 2000);
  }
  OnResourceChanged.Raise();
}

}  // namespace tumo
