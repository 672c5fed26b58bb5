#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tween/easing.h"
#include "minigames/fish_cat_hand.h"
#include "minigames/fish_object.h"
#include "minigames/mini_game_instance.h"

namespace tumo {

class ComboLayout;

// The fish game: in waves, a ring of fish and junk swims in towards the
// middle of the pond; a tap on one sends the cat's paw to grab it. A fish
// scores and raises the combo, junk breaks it, and every grab ends the wave.
// Over the game the waves grow, the share of fish shrinks and the objects
// stay for a shorter time.
class MiniGameFish : public MiniGameInstance {
 public:
  enum class FishType { Nonfish1 = 0, Nonfish2 = 1, Nonfish3 = 2, Fish1 = 3, Fish2 = 4, Fish3 = 5 };
  enum class State { WaveStart = 0, WaveAppear = 1, WaveEnd = 2 };
  static std::string NameOf(FishType type);
  static std::string NameOf(State state);

  // One tuning curve: from Starting to Ending along Func over the game.
  struct Curve {
    float Starting = 0;
    float Ending = 0;
    engine::Ease Func = engine::Ease::Linear;
    float At(float p) const;
  };

  MiniGameFish();

  static const std::vector<FishType> FishArray;
  static const std::vector<FishType> NonFishArray;

  // Template nodes.
  engine::UiNode* Pool = nullptr;
  ComboLayout* comboLayout = nullptr;
  engine::UiNode* CanvasRect = nullptr;
  FishCatHand* CatHand = nullptr;

  Curve ObjectCount, FishObjectPercentage, ShowTime, WaitTime;
  State state = State::WaveStart;
  float WaveAppearTime = 0;
  float WaveEndTime = 0;
  std::vector<FishObject*> fishInsts;
  FishObject* GotFish = nullptr;
  std::int32_t Combo = 0;
  std::int32_t Max_Combo = 0;
  std::int32_t Total_Caught = 0;
  std::int32_t Total_Wave = 0;

  // Settings of the template ("settings" block).
  engine::Vec2 ObjectSize{220, 220};
  float SwimSeconds = 0.5f;
  float InnerRing = 0.05f;  // nearest and farthest place of an object, as shares of the canvas width
  float OuterRing = 0.35f;
  float MinScale = 0.9f;
  float MaxScale = 1.2f;

  void ReadSettings(JsonFields& settings) override;
  void Bind(std::vector<FieldFault>& faults) override;

  void initGame(MiniGameExtraData data) override;
  std::string GetGameTitle() override;
  std::string GetGameGoal() override;
  std::vector<MiniGameScoreData> GetScoreDatas() override;
  float GetMinigameCompletion() override;
  engine::Task GameReady(float time) override;
  void GameLoop(float time) override;
  void ReportDriver(nlohmann::json& answer) const override;
  std::int32_t CurrentCombo() const override { return Combo; }

  // A wave at progress p: its size and fish share from the curves.
  void NewWave(float time);
  // A wave of n objects of which the first ones, while i / n <= s, are fish.
  void NewWaveOf(int n, float s);
  FishObject* NewFish(FishType fishType, bool isFish, float angle, float distance);
  void Appear();
  void Hide();
  void EndWave();
  void Appeared(FishObject* fo);
  void Hided(FishObject* fo);
  // A release at a screen point: sends the paw when it lands on an object.
  void Catch(engine::Vec2 pos);
  // The paw has closed: scores what it grabbed.
  void DetectCat();
  void Scoring(bool isFish);
  void UpdateInfo();
  engine::Vec2 ScreenToCanvasPosition(engine::Vec2 pos) const;
  float CanvasWidth() const;
  // Whether a screen point lies in the play area (presses elsewhere are not the game's).
  bool PlayAreaHas(engine::Vec2 screenPos) const;

 private:
  void Release(FishObject* fo);

  FishObject* grabbed_ = nullptr;  // waiting for the paw to close
};

}  // namespace tumo
