// tumo-content: converts and checks the authored content tables.
#include <iostream>
#include <string>
#include <vector>

#include "asset_check.h"
#include "content/content_checker.h"
#include "content/content_tool.h"
#include "dialogue/dialogue_content_check.h"
#include "engine/core/log.h"
#include "events/vocabulary_check.h"
#include "tutorial/tutorial_content_check.h"
#include "voice_scores.h"
#include "minigames/mini_game_template_check.h"

int main(int argc, char** argv) {
  // The tool prints the log lines itself, after its answer.
  engine::Log::SetEcho(false);
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  // `voices ASSETS` writes the child's babble scores from the tables and terms.
  if (args.size() == 2 && args[0] == "voices") return tumo::WriteVoiceScores(args[1], std::cout, std::cerr);
  // Checks of command words join here as the game learns them.
  tumo::ContentChecker checker;
  checker.AddCellCheck(tumo::DialogueChoiceCheck());
  tumo::AddVocabularyChecks(checker);
  tumo::AddAssetChecks(checker);
  checker.AddTablesCheck(tumo::TutorialEventsCheck());
  tumo::AddVoiceChecks(checker);
  tumo::AddMiniGameChecks(checker);
  return tumo::ContentTool::Run(args, std::cin, std::cout, std::cerr, &checker);
}
