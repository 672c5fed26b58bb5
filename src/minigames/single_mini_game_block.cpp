/*
 * Builds one menu entry and fills it from a table row. Blocks are reused through the pool, so both
 * paths of initBlock set the logo and all three texts, and nothing of the previous game remains. A
 * tap arrives in Clicked, which hands the game's id to SubmitAction; the owner sets that callback,
 * as initBlock does not touch it.
 */
#include "minigames/single_mini_game_block.h"

#include <algorithm>
#include <cctype>

#include "minigames/general_number.h"
#include "minigames/mini_game_instance.h"

namespace tumo {

SingleMiniGameBlock::SingleMiniGameBlock() : ConditionButton("SingleMiniGameBlock") {
  size = {900, 240};
  sprite = MiniGameInstance::Sprite("MenuBlock");
  MiniGameLogo = Add<engine::Image>("MiniGameLogo");
  MiniGameLogo->size = {190, 190};
  MiniGameLogo->SetLocalPosition({-330, 0});
  // Lets a tap on the logo reach the block itself.
  MiniGameLogo->raycastTarget = false;
  auto label = [&](const char* name, engine::Vec2 at, engine::Vec2 box, int fontSize, std::uint32_t rgb) {
    auto* l = Add<engine::Label>(name);
    l->size = box;
    l->SetLocalPosition(at);
    l->fontSize = fontSize;
    l->bold = true;
    l->color = engine::Color::Hex(rgb);
    l->verticalAlignment = engine::VerticalAlign::Middle;
    return l;
  };
  MiniGameName = label("MiniGameName", {110, -50}, {600, 90}, 56, 0x5a3b2e);
  EnergyText = label("EnergyText", {-40, 50}, {300, 80}, 44, 0x3f7fc4);
  MoneyText = label("MoneyText", {260, 50}, {300, 80}, 44, 0xc98a10);
}

void SingleMiniGameBlock::initBlock(const SingleMiniGameData* newData, bool isLocked) {
  // Keeps a copy, so the caller's row need not outlive the call.
  data = newData ? std::optional<SingleMiniGameData>(*newData) : std::nullopt;
  Locked = isLocked;
  SetName(newData ? "SingleMiniGameBlock_" + newData->MiniGameId : "SingleMiniGameBlock");
  // A missing row looks locked whatever isLocked says; Clicked then stops at the empty data.
  if (isLocked || !newData) {
    MiniGameLogo->sprite = MiniGameInstance::Sprite("UnknownLogo");
    MiniGameName->text = "???";
    EnergyText->text = "???";
    MoneyText->text = "???";
    return;
  }
  MiniGameLogo->sprite = MiniGameInstance::Sprite(newData->MiniGameId + "Logo");
  std::string key = "minigame_title_" + newData->MiniGameId;
  // Text keys are lower case while sprite names keep the id's case: MiniGameFish gives
  // minigame_title_minigamefish but MiniGameFishLogo. The unsigned char matters because tolower is
  // undefined for negative values.
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  MiniGameName->text = MiniGameInstance::Text(key);
  EnergyText->text = "-" + std::to_string(newData->EnergyCost);
  MoneyText->text = "+" + GeneralNumber(newData->RewardRange.x) + " ~ +" + GeneralNumber(newData->RewardRange.y);
}

void SingleMiniGameBlock::Clicked() {
  if (Locked || !data || !SubmitAction) return;
  SubmitAction(data->MiniGameId);
}

}  // namespace tumo
