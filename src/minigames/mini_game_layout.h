#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "minigames/mini_game_instance.h"
#include "minigames/mini_game_scoring_layout.h"
#include "widgets/canvas_ui.h"
#include "widgets/widget_kit.h"

namespace tumo {

// The frame around a running mini-game (pooled as MiniGameLayout): the game
// under ContentLayout, the score and the remaining seconds on top, the close
// button that pauses and opens the pause panel (HintLayout: continue or
// leave; continue only in the tutorial), the Pass/Fail sign and the results
// screen.
class MiniGameLayout : public CanvasUI {
 public:
  static constexpr int kSortOrder = 300;

  MiniGameLayout();

  engine::Button* CloseButton = nullptr;
  engine::UiNode* HintLayout = nullptr;
  engine::Button* ContinueButton = nullptr;
  engine::Button* ExitButton = nullptr;
  MiniGameScoringLayout* ScoringLayout = nullptr;
  engine::Label* ScoreUI = nullptr;
  engine::Label* TimeOutUI = nullptr;
  engine::UiNode* ContentLayout = nullptr;
  engine::Animator* StatusSign = nullptr;  // triggers "Pass" and "Fail"

  void PauseGame();
  void ContinueGame();
  void ExitGame();
  void CloseGame();
  void PassAction();
  void FailAction();
  void Scoring(const std::string& HighestScoreHint, std::int32_t Score, const std::vector<MiniGameScoreData>& scoreData);

  void OnOpen() override;
  void OnClose() override;

 private:
  // The word on a button, shown from its key when the layout opens.
  void ButtonWord(engine::Button& button, const char* name, const char* key);

  // Builds the frame from the mini-game sprite set and keeps the words' keys.
  WidgetKit kit_;
};

}  // namespace tumo
