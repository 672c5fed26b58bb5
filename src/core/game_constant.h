#pragma once

#include <cstdint>
#include <string_view>

namespace tumo {

// Named constants used across the game: resource folders and ids, the three
// day ranges in seconds since local midnight, store product ids and the places
// where the content conversion step writes its tables.
struct GameConstant {
  static constexpr std::string_view ScenePath = "Scene/";
  static constexpr std::string_view MiniGamePath = "MiniGame/";
  static constexpr std::string_view AudioClipPath = "AudioClip/";

  static constexpr std::string_view RIdMoney = "money";
  static constexpr std::string_view RIdEnergy = "energy";
  static constexpr std::string_view RIdGold = "gold";

  static constexpr std::int32_t Time_Morning = 21600;    // 06:00
  static constexpr std::int32_t Time_Afternoon = 46800;  // 13:00
  static constexpr std::int32_t Time_Evening = 64800;    // 18:00
  static constexpr std::int32_t Time_Day = 86400;

  static constexpr std::string_view IAPName = "iap_product_title_";
  static constexpr std::string_view IAPDesc = "iap_product_desc_";
  static constexpr std::string_view IAP_Boyfriend = "kq_friend_boy";
  static constexpr std::string_view IAP_Girlfriend = "kq_friend_girl";
  static constexpr std::string_view IAP_Gold_100 = "kq_money_100";
  static constexpr std::string_view IAP_Gold_500 = "kq_money_500";
  static constexpr std::string_view IAP_Gold_1000 = "kq_money_1000";
  static constexpr std::string_view IAP_Gold_2000 = "kq_money_2000";

  // The links of the HUD's chat-group button and of the settings, opened in
  // the device's browser.
  static constexpr std::string_view Url_ChatGroup = "https://chat.tumo-town.example/group";
  static constexpr std::string_view Url_Website = "https://tumo-town.example/";
  static constexpr std::string_view Url_Privacy = "https://tumo-town.example/privacy";

  // The converted content tables, relative to the assets folder.
  static constexpr std::string_view Path_EventData = "tables/events.json";
  static constexpr std::string_view Path_IAPData = "tables/products.json";
  static constexpr std::string_view Path_MiniGameData = "tables/minigames.json";
  static constexpr std::string_view Path_DialogueData = "tables/dialogues.json";
  static constexpr std::string_view Path_BodyData = "characters/body.json";
};

}  // namespace tumo
