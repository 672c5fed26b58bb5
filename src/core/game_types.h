#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/enum_names.h"

// The game's enumerations. Their numbers are stored in saves and written in
// content, so they never change; their names double as resource names and as
// parts of localization keys.

namespace tumo {

// The places of the town; the value name is also the scene's resource name.
enum class SceneId : std::int32_t {
  None = 0,
  Home = 1,
  MainMenu = 2,
  School = 3,
  Park = 4,
  ShoppingStreet = 5,
  Hospital = 6,
  Plaza = 7,
  Neighborhood = 8,
  AmusementPark = 9,
};

template <>
struct EnumTraits<SceneId> {
  static constexpr std::string_view kName = "SceneId";
  static constexpr std::array<std::pair<SceneId, std::string_view>, 10> kValues{{
      {SceneId::None, "None"},
      {SceneId::Home, "Home"},
      {SceneId::MainMenu, "MainMenu"},
      {SceneId::School, "School"},
      {SceneId::Park, "Park"},
      {SceneId::ShoppingStreet, "ShoppingStreet"},
      {SceneId::Hospital, "Hospital"},
      {SceneId::Plaza, "Plaza"},
      {SceneId::Neighborhood, "Neighborhood"},
      {SceneId::AmusementPark, "AmusementPark"},
  }};
};

// The phases of a game day, one bit each, so that a set of phases fits one value.
enum class GameTime : std::int32_t {
  None = 0,
  MorningStart = 1,
  MorningEnd = 2,
  AfternoonStart = 4,
  AfternoonEnd = 8,
  EveningStart = 16,
  EveningEnd = 32,
  MiniGameEnd = 64,
  Tutorial = 128,
};

template <>
struct EnumTraits<GameTime> {
  static constexpr std::string_view kName = "GameTime";
  static constexpr std::array<std::pair<GameTime, std::string_view>, 9> kValues{{
      {GameTime::None, "None"},
      {GameTime::MorningStart, "MorningStart"},
      {GameTime::MorningEnd, "MorningEnd"},
      {GameTime::AfternoonStart, "AfternoonStart"},
      {GameTime::AfternoonEnd, "AfternoonEnd"},
      {GameTime::EveningStart, "EveningStart"},
      {GameTime::EveningEnd, "EveningEnd"},
      {GameTime::MiniGameEnd, "MiniGameEnd"},
      {GameTime::Tutorial, "Tutorial"},
  }};
};

// The child's looks.
enum class CharacterSkinId : std::int32_t {
  None = 0,
  TumoNormal = 1,
  TumoFat = 2,
  TumoThin = 3,
  TumoBacon = 4,
  TumoBun = 5,
  TumoNerd = 6,
  TumoChef = 7,
};

template <>
struct EnumTraits<CharacterSkinId> {
  static constexpr std::string_view kName = "CharacterSkinId";
  static constexpr std::array<std::pair<CharacterSkinId, std::string_view>, 8> kValues{{
      {CharacterSkinId::None, "None"},
      {CharacterSkinId::TumoNormal, "TumoNormal"},
      {CharacterSkinId::TumoFat, "TumoFat"},
      {CharacterSkinId::TumoThin, "TumoThin"},
      {CharacterSkinId::TumoBacon, "TumoBacon"},
      {CharacterSkinId::TumoBun, "TumoBun"},
      {CharacterSkinId::TumoNerd, "TumoNerd"},
      {CharacterSkinId::TumoChef, "TumoChef"},
  }};
};

// The face a character shows.
enum class CharacterEmotionId : std::int32_t {
  None = 0,
  Happy = 1,
  Sad = 2,
  Tired = 3,
  Sleep = 4,
  Worry = 5,
  Cry = 6,
  Joy = 7,
  Angry = 8,
  Sick = 9,
  WhiteEyes = 10,
  Crazy = 11,
};

template <>
struct EnumTraits<CharacterEmotionId> {
  static constexpr std::string_view kName = "CharacterEmotionId";
  static constexpr std::array<std::pair<CharacterEmotionId, std::string_view>, 12> kValues{{
      {CharacterEmotionId::None, "None"},
      {CharacterEmotionId::Happy, "Happy"},
      {CharacterEmotionId::Sad, "Sad"},
      {CharacterEmotionId::Tired, "Tired"},
      {CharacterEmotionId::Sleep, "Sleep"},
      {CharacterEmotionId::Worry, "Worry"},
      {CharacterEmotionId::Cry, "Cry"},
      {CharacterEmotionId::Joy, "Joy"},
      {CharacterEmotionId::Angry, "Angry"},
      {CharacterEmotionId::Sick, "Sick"},
      {CharacterEmotionId::WhiteEyes, "WhiteEyes"},
      {CharacterEmotionId::Crazy, "Crazy"},
  }};
};

// The languages the game can be set to; the value names are the localization's language names.
enum class Language : std::int32_t {
  None = 0,
  English = 1,
  Cantonese = 2,
  ChineseTrad = 3,
  ChineseGuoYu = 4,
  ChineseSimp = 5,
  Japanese = 6,
  Korean = 7,
  German = 8,
  French = 9,
  Russian = 10,
  Portuguese = 11,
  Spanish = 12,
  Italian = 13,
  Turkish = 14,
  Danish = 15,
  Finnish = 16,
  Greek = 17,
  Polish = 18,
  Swedish = 19,
  Arabic = 20,
  Thai = 21,
  Norwegian = 22,
  Vietnamese = 23,
};

template <>
struct EnumTraits<Language> {
  static constexpr std::string_view kName = "Language";
  static constexpr std::array<std::pair<Language, std::string_view>, 24> kValues{{
      {Language::None, "None"},
      {Language::English, "English"},
      {Language::Cantonese, "Cantonese"},
      {Language::ChineseTrad, "ChineseTrad"},
      {Language::ChineseGuoYu, "ChineseGuoYu"},
      {Language::ChineseSimp, "ChineseSimp"},
      {Language::Japanese, "Japanese"},
      {Language::Korean, "Korean"},
      {Language::German, "German"},
      {Language::French, "French"},
      {Language::Russian, "Russian"},
      {Language::Portuguese, "Portuguese"},
      {Language::Spanish, "Spanish"},
      {Language::Italian, "Italian"},
      {Language::Turkish, "Turkish"},
      {Language::Danish, "Danish"},
      {Language::Finnish, "Finnish"},
      {Language::Greek, "Greek"},
      {Language::Polish, "Polish"},
      {Language::Swedish, "Swedish"},
      {Language::Arabic, "Arabic"},
      {Language::Thai, "Thai"},
      {Language::Norwegian, "Norwegian"},
      {Language::Vietnamese, "Vietnamese"},
  }};
};

// The clips code asks for by enum; the value name is the clip's file name.
enum class AudioId : std::int32_t {
  None = 0,
  bgm_morning = 1,
  bgm_afternoon = 2,
  bgm_evening = 3,
  bgm_minigame = 4,
  mini_game_final_five_second_tick = 5,
  mini_game_correct = 6,
  mini_game_wrong = 7,
  mini_game_finish = 8,
  positive_click_weak = 9,
  positive_click_strong = 10,
  negative_click = 11,
  mini_game_fish_move_hand = 12,
  mini_game_copy_button_press = 13,
  mini_game_swipe_photo = 14,
  tumo_info = 15,
};

template <>
struct EnumTraits<AudioId> {
  static constexpr std::string_view kName = "AudioId";
  static constexpr std::array<std::pair<AudioId, std::string_view>, 16> kValues{{
      {AudioId::None, "None"},
      {AudioId::bgm_morning, "bgm_morning"},
      {AudioId::bgm_afternoon, "bgm_afternoon"},
      {AudioId::bgm_evening, "bgm_evening"},
      {AudioId::bgm_minigame, "bgm_minigame"},
      {AudioId::mini_game_final_five_second_tick, "mini_game_final_five_second_tick"},
      {AudioId::mini_game_correct, "mini_game_correct"},
      {AudioId::mini_game_wrong, "mini_game_wrong"},
      {AudioId::mini_game_finish, "mini_game_finish"},
      {AudioId::positive_click_weak, "positive_click_weak"},
      {AudioId::positive_click_strong, "positive_click_strong"},
      {AudioId::negative_click, "negative_click"},
      {AudioId::mini_game_fish_move_hand, "mini_game_fish_move_hand"},
      {AudioId::mini_game_copy_button_press, "mini_game_copy_button_press"},
      {AudioId::mini_game_swipe_photo, "mini_game_swipe_photo"},
      {AudioId::tumo_info, "tumo_info"},
  }};
};

// Kinds of rewarded ads.
enum class RewardAdType : std::int32_t {
  none = 0,
  video = 1,
  rewardedVideo = 2,
};

template <>
struct EnumTraits<RewardAdType> {
  static constexpr std::string_view kName = "RewardAdType";
  static constexpr std::array<std::pair<RewardAdType, std::string_view>, 3> kValues{{
      {RewardAdType::none, "none"},
      {RewardAdType::video, "video"},
      {RewardAdType::rewardedVideo, "rewardedVideo"},
  }};
};

// The happiness icon of the status screen.
enum class CharacterHappinessIcon : std::int32_t {
  None = 0,
  VerySad = 1,
  Sad = 2,
  Normal = 3,
  Happy = 4,
  VeryHappy = 5,
};

template <>
struct EnumTraits<CharacterHappinessIcon> {
  static constexpr std::string_view kName = "CharacterHappinessIcon";
  static constexpr std::array<std::pair<CharacterHappinessIcon, std::string_view>, 6> kValues{{
      {CharacterHappinessIcon::None, "None"},
      {CharacterHappinessIcon::VerySad, "VerySad"},
      {CharacterHappinessIcon::Sad, "Sad"},
      {CharacterHappinessIcon::Normal, "Normal"},
      {CharacterHappinessIcon::Happy, "Happy"},
      {CharacterHappinessIcon::VeryHappy, "VeryHappy"},
  }};
};

// The school-grade icon of the status screen; the best grade has the highest value.
enum class CharacterGradeIcon : std::int32_t {
  GradeA = 5,
  GradeB = 4,
  GradeC = 3,
  GradeD = 2,
  GradeE = 1,
};

template <>
struct EnumTraits<CharacterGradeIcon> {
  static constexpr std::string_view kName = "CharacterGradeIcon";
  static constexpr std::array<std::pair<CharacterGradeIcon, std::string_view>, 5> kValues{{
      {CharacterGradeIcon::GradeA, "GradeA"},
      {CharacterGradeIcon::GradeB, "GradeB"},
      {CharacterGradeIcon::GradeC, "GradeC"},
      {CharacterGradeIcon::GradeD, "GradeD"},
      {CharacterGradeIcon::GradeE, "GradeE"},
  }};
};

// How a scene change is covered: not at all, a fading mask, or a mask black at once.
enum class LoadingScreenType : std::int32_t {
  None = 0,
  Normal = 1,
  Black = 2,
};

template <>
struct EnumTraits<LoadingScreenType> {
  static constexpr std::string_view kName = "LoadingScreenType";
  static constexpr std::array<std::pair<LoadingScreenType, std::string_view>, 3> kValues{{
      {LoadingScreenType::None, "None"},
      {LoadingScreenType::Normal, "Normal"},
      {LoadingScreenType::Black, "Black"},
  }};
};

// How large the player wants the texts that follow the text size: 1, 1.25
// and 1.5 times as large as they were made.
enum class TextSize : std::int32_t {
  Normal = 0,
  Large = 1,
  Larger = 2,
};

template <>
struct EnumTraits<TextSize> {
  static constexpr std::string_view kName = "TextSize";
  static constexpr std::array<std::pair<TextSize, std::string_view>, 3> kValues{{
      {TextSize::Normal, "Normal"},
      {TextSize::Large, "Large"},
      {TextSize::Larger, "Larger"},
  }};
};

constexpr float TextScaleOf(TextSize size) {
  return size == TextSize::Larger ? 1.5f : size == TextSize::Large ? 1.25f : 1.f;
}

// The size after `size` in the settings' round: Normal, Large, Larger, Normal, ...
constexpr TextSize NextTextSize(TextSize size) {
  return size == TextSize::Normal ? TextSize::Large : size == TextSize::Large ? TextSize::Larger : TextSize::Normal;
}

// What the splash screen shows.
enum class SplashType : std::int32_t {
  None = 0,
  HeadphoneLayer = 1,
};

template <>
struct EnumTraits<SplashType> {
  static constexpr std::string_view kName = "SplashType";
  static constexpr std::array<std::pair<SplashType, std::string_view>, 2> kValues{{
      {SplashType::None, "None"},
      {SplashType::HeadphoneLayer, "HeadphoneLayer"},
  }};
};

// Kinds of pooled objects; value n names the n-th template of the pool.
enum class ObjectType : std::int32_t {
  None = 0,
  ChatPopUpScene = 1,
  ChatPopUpSceneObject = 2,
  ChatPopUpMobile = 3,
  WaitLog = 4,
  Phone = 5,
  CharacterStatusUI = 6,
  SceneObjectA = 7,
  SceneObjectB = 8,
  CharacterObject = 9,
  SceneObjectC = 10,
  SkinBlock = 11,
  MiniGameMenu = 12,
  ShopMenu = 13,
  SettingMenu = 14,
  LanguageButton = 15,
  SingleMiniGameBlock = 16,
  MiniGameLayout = 17,
  FishObject = 18,
  PaperObject = 19,
  NormalSalesItemUI = 20,
  LargeSalesItemUI = 21,
  ScoreDataBlock = 22,
  BGMSource = 23,
  TutorialNamingUI = 24,
};

template <>
struct EnumTraits<ObjectType> {
  static constexpr std::string_view kName = "ObjectType";
  static constexpr std::array<std::pair<ObjectType, std::string_view>, 25> kValues{{
      {ObjectType::None, "None"},
      {ObjectType::ChatPopUpScene, "ChatPopUpScene"},
      {ObjectType::ChatPopUpSceneObject, "ChatPopUpSceneObject"},
      {ObjectType::ChatPopUpMobile, "ChatPopUpMobile"},
      {ObjectType::WaitLog, "WaitLog"},
      {ObjectType::Phone, "Phone"},
      {ObjectType::CharacterStatusUI, "CharacterStatusUI"},
      {ObjectType::SceneObjectA, "SceneObjectA"},
      {ObjectType::SceneObjectB, "SceneObjectB"},
      {ObjectType::CharacterObject, "CharacterObject"},
      {ObjectType::SceneObjectC, "SceneObjectC"},
      {ObjectType::SkinBlock, "SkinBlock"},
      {ObjectType::MiniGameMenu, "MiniGameMenu"},
      {ObjectType::ShopMenu, "ShopMenu"},
      {ObjectType::SettingMenu, "SettingMenu"},
      {ObjectType::LanguageButton, "LanguageButton"},
      {ObjectType::SingleMiniGameBlock, "SingleMiniGameBlock"},
      {ObjectType::MiniGameLayout, "MiniGameLayout"},
      {ObjectType::FishObject, "FishObject"},
      {ObjectType::PaperObject, "PaperObject"},
      {ObjectType::NormalSalesItemUI, "NormalSalesItemUI"},
      {ObjectType::LargeSalesItemUI, "LargeSalesItemUI"},
      {ObjectType::ScoreDataBlock, "ScoreDataBlock"},
      {ObjectType::BGMSource, "BGMSource"},
      {ObjectType::TutorialNamingUI, "TutorialNamingUI"},
  }};
};

// Pooled visual effects; value n names the n-th effect template of the pool.
enum class VFXType : std::int32_t {
  None = 0,
  Ground = 1,
  SpeedUpVFX = 2,
};

template <>
struct EnumTraits<VFXType> {
  static constexpr std::string_view kName = "VFXType";
  static constexpr std::array<std::pair<VFXType, std::string_view>, 3> kValues{{
      {VFXType::None, "None"},
      {VFXType::Ground, "Ground"},
      {VFXType::SpeedUpVFX, "SpeedUpVFX"},
  }};
};

// A set of phases is a GameTime holding several bits.
constexpr GameTime operator|(GameTime a, GameTime b) {
  return static_cast<GameTime>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr GameTime operator&(GameTime a, GameTime b) {
  return static_cast<GameTime>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr GameTime& operator|=(GameTime& a, GameTime b) { return a = a | b; }
// Whether the two sets share a phase.
constexpr bool HasAnyPhase(GameTime set, GameTime phases) { return (set & phases) != GameTime::None; }

// The three Start phases, the three End phases and the three day ranges.
inline constexpr GameTime GameTimeStart = GameTime::MorningStart | GameTime::AfternoonStart | GameTime::EveningStart;
inline constexpr GameTime GameTimeEnd = GameTime::MorningEnd | GameTime::AfternoonEnd | GameTime::EveningEnd;
inline constexpr GameTime GameTimeMorning = GameTime::MorningStart | GameTime::MorningEnd;
inline constexpr GameTime GameTimeAfternoon = GameTime::AfternoonStart | GameTime::AfternoonEnd;
inline constexpr GameTime GameTimeEvening = GameTime::EveningStart | GameTime::EveningEnd;

// Which folder a clip lies in: music plays on the music channel (the five-second
// tick included, which loops beside the running music), the rest are effects.
enum class AudioKind { None, Music, SoundEffect };
constexpr AudioKind AudioKindOf(AudioId id) {
  const auto v = static_cast<std::int32_t>(id);
  if (v >= 1 && v <= 5) return AudioKind::Music;
  if (v >= 6 && v <= 15) return AudioKind::SoundEffect;
  return AudioKind::None;
}
// The folder of the clips of a kind, "AudioClip/<folder>/<name>"; empty for None.
constexpr std::string_view AudioFolderOf(AudioKind kind) {
  return kind == AudioKind::Music ? "bgm" : kind == AudioKind::SoundEffect ? "sf" : "";
}

// Whether the number is a set of GameTime bits (saves and content hold sets).
constexpr bool IsGameTimeSet(std::int64_t v) { return v >= 0 && v <= 255; }

}  // namespace tumo
