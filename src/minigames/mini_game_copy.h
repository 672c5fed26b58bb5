#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/mini_game_instance.h"
#include "minigames/paper_object.h"

namespace engine {
class Button;
}

namespace tumo {

class ComboLayout;

// The copy game: a sample picture is shown, then papers drop onto the desk
// one at a time. A paper showing the sample is copied with the copy button,
// any other is swiped off the desk; right decisions score and raise the
// combo, wrong ones break it. The pay follows the pages really copied, less
// the odd pages copied by mistake, so throwing every paper away earns little.
class MiniGameCopy : public MiniGameInstance {
 public:
  enum class GoalType { CopyA = 0, CopyB = 1, CopyC = 2, CopyD = 3, CopyE = 4 };
  enum class PaperType { P1 = 0, P2 = 1, P3 = 2, P4 = 3, P5 = 4 };
  static std::string NameOf(GoalType goal);
  static std::string NameOf(PaperType paper);

  MiniGameCopy();

  // Template nodes.
  engine::UiNode* Sample_Pivot = nullptr;
  engine::Image* CopySample = nullptr;
  engine::UiNode* Pool = nullptr;
  ComboLayout* comboLayout = nullptr;
  engine::UiNode* CanvasRect = nullptr;
  engine::Button* CopyButton = nullptr;
  engine::UiNode* CopyRule = nullptr;  // the rule's picture and line, shown while getting ready

  PaperObject* CurrentPaper = nullptr;
  PaperObject* ControllingPaper = nullptr;
  GoalType BaseGoalType = GoalType::CopyA;
  std::vector<GoalType> PosibleGoalType;
  PaperType CurrentPaperType = PaperType::P1;
  std::vector<PaperType> PosiblePaperType;
  engine::Vec2 relativePos{};
  std::int32_t Combo = 0;
  std::int32_t Max_Combo = 0;
  std::int32_t Total_Copy = 0;     // sample pages copied
  std::int32_t Total_Spoiled = 0;  // odd pages copied by mistake
  std::int32_t Total_Samples = 0;  // sample pages decided, copied or not
  std::int32_t Total_Wave = 0;     // papers dealt

  // Settings of the template ("settings" block).
  engine::Vec2 PaperSize{560, 720};
  float ThrowShare = 0.25f;  // a drag past this share of the canvas width throws
  float PaperInSeconds = 0.5f;
  float PaperOutSeconds = 0.5f;
  float PaperBackSeconds = 0.25f;
  float SampleMoveSeconds = 0.5f;
  float SampleShare = 0.2f;         // the share of papers that show the sample
  std::int32_t ThrowPoints = 100;   // the points of an odd page thrown away
  std::int32_t FullPayPages = 25;   // the pages a run copies for the whole reward

  void ReadSettings(JsonFields& settings) override;
  void Bind(std::vector<FieldFault>& faults) override;

  void initGame(MiniGameExtraData data) override;
  std::string GetGameTitle() override;
  std::string GetGameGoal() override;
  std::vector<MiniGameScoreData> GetScoreDatas() override;
  float GetMinigameCompletion() override;
  engine::Task GameReady(float time) override;
  void GameStart(float time) override;
  void GameLoop(float time) override;
  engine::Task GameEnd(float time) override;
  void ReportDriver(nlohmann::json& answer) const override;
  std::int32_t CurrentCombo() const override { return Combo; }

  // The copy button: right when the paper shows the sample.
  void CopyPaper();
  // A swipe off the desk: right when the paper does not show the sample.
  void ThrowPaper();
  void Scoring(bool Success, bool copied);
  void UpdateInfo();
  PaperType GeneratePaperType();
  void StackNewPaper(PaperType type);
  void DropPaper();
  // Takes hold of the paper on the desk when the press lands on it.
  void DetectPaper(engine::Vec2 screenPos);
  // A screen point in the desk's space (relative to the pool's centre).
  engine::Vec2 ScreenToCanvasPosition(engine::Vec2 screenPos) const;
  // The canvas width: the drag threshold and how far papers fly.
  float CanvasWidth() const;
  // Whether a screen point lies in the play area (presses elsewhere are not the game's).
  bool PlayAreaHas(engine::Vec2 screenPos) const;

 private:
  void Decide(bool copied);
  PaperObject* TakePaper();

  bool playing_ = false;
};

}  // namespace tumo
