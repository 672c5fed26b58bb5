#pragma once

#include <string>

#include "content/command.h"
#include "core/game_types.h"

namespace tumo {

// One raw sentence of a dialogue: the localization key it came from and its text.
struct SentenceContent {
  std::string key;
  std::string content;
};

// One sentence ready to show: its voice key, finished rich text, and the
// emotion it gives the speaker's portrait (None: it sets none).
struct ChatContent {
  std::string key;
  std::string content;
  CharacterEmotionId emotion = CharacterEmotionId::None;
};

// One answer button: its rich text, the signed price added to resource `rid`
// when it is taken (negative spends), and the effect it runs.
struct ChatChoice {
  std::string content;
  std::string rid;
  int cost = 0;
  MultipleCommand Effect;

  // True when the choice exists and has something to show.
  static bool IsActive(const ChatChoice* tmp) { return tmp && !tmp->content.empty(); }
};

}  // namespace tumo
