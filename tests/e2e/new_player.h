#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// A new player's moves, for a game played one Driver command at a time: the
// session is anything that answers a command (the binary on a pipe, or the
// Driver in the same process). The player looks only at what the screen
// shows (the arrow's target, the open chat and its answers, the HUD's
// pop-ups, the mini-game's pieces) and acts only by taps and typing.
// What a person does next, decided from what the game shows now.
template <class Session>
class NewPlayer {
 public:
  NewPlayer(Session& game, int firstAnswer, std::vector<std::string> names)
      : game_(game), firstAnswer_(firstAnswer), names_(std::move(names)) {}

  // One look at the screen and one action. False once the game is gone.
  bool Move() {
    const nlohmann::json popup = Ask({{"cmd", "popup"}});
    if (popup["ok"] != true) return false;
    if (popup["open"] == true) {
      AnswerChat(popup);
      return true;
    }
    const nlohmann::json hud = Ask({{"cmd", "hud"}});
    if (hud["popup"] == "TutorialNamingUI") {
      TypeName();
      return true;
    }
    const nlohmann::json minigame = Ask({{"cmd", "minigame"}});
    if (minigame["ok"] == true && minigame["running"].is_string()) {
      PlayFish(minigame);
      return true;
    }
    const nlohmann::json ui = Ask({{"cmd", "ui"}});
    if (ui["arrow"].is_string() && ui["loading"] == false) {
      const std::string target = ui["arrow"];
      tapped_.push_back(target);
      Ask({{"cmd", "tapNode"}, {"name", target}});
      Ask({{"cmd", "frames"}, {"n", 3}});
      return true;
    }
    Ask({{"cmd", "frames"}, {"n", 10}});
    return true;
  }

  // Moves until the phase, once Tutorial, leaves it; false when it never does.
  bool PlayTutorial(int maxMoves = 4000) {
    bool seen = false;
    for (int i = 0; i < maxMoves; ++i) {
      if (!Move()) return false;
      if (i % 10 != 0) continue;
      const bool inTutorial = Ask({{"cmd", "state"}})["phase"] == "Tutorial";
      if (seen && !inTutorial) return true;
      seen = seen || inTutorial;
    }
    return false;
  }

  // Moves until the tutorial's step is at least `step`; false when it never gets there.
  bool PlayUntilStep(int step, int maxMoves = 4000) {
    for (int i = 0; i < maxMoves; ++i) {
      if (Ask({{"cmd", "tutorial"}})["pointer"].template get<int>() >= step) return true;
      if (!Move()) return false;
    }
    return false;
  }

  const std::vector<std::string>& Tapped() const { return tapped_; }
  const std::vector<nlohmann::json>& Answers() const { return answers_; }

 private:
  void AnswerChat(const nlohmann::json& popup) {
    if (popup["revealed"] == true && !popup["choices"].empty()) {
      // The child's first question takes the answer under test; later ones the first.
      const int answer = answers_.empty() ? firstAnswer_ : 1;
      answers_.push_back(popup["choices"]);
      Ask({{"cmd", "tapNode"}, {"name", "C" + std::to_string(answer) + "Obj"}});
      Ask({{"cmd", "frames"}, {"n", 1}});
      return;
    }
    // A tap on the chat shows the sentence whole, the next moves on.
    Ask({{"cmd", "tap"}, {"x", 540}, {"y", 1500}});
  }

  void TypeName() {
    const std::string name = names_typed_ < names_.size() ? names_[names_typed_] : "Pat";
    ++names_typed_;
    Ask({{"cmd", "type"}, {"text", name}});
    Ask({{"cmd", "tapNode"}, {"name", "SubmitButton"}});
    Ask({{"cmd", "frames"}, {"n", 3}});
  }

  void PlayFish(const nlohmann::json& minigame) {
    const std::string stage = minigame["stage"].is_string() ? minigame["stage"].template get<std::string>() : "";
    if (stage == "playing" && minigame.contains("fish")) {
      for (const nlohmann::json& object : minigame["fish"]["objects"])
        if (object["isFish"] == true && object["touchable"] == true) {
          Ask({{"cmd", "tap"}, {"x", object["x"]}, {"y", object["y"]}});
          return;
        }
    }
    if (stage == "results") {
      Ask({{"cmd", "tapNode"}, {"name", "ResultCloseButton"}});
      Ask({{"cmd", "frames"}, {"n", 3}});
      return;
    }
    Ask({{"cmd", "frames"}, {"n", 5}});
  }

  // The session's answer, as this player reads it.
  nlohmann::json Ask(const nlohmann::json& command) { return game_(command); }

  Session& game_;
  int firstAnswer_;
  std::vector<std::string> names_;
  std::size_t names_typed_ = 0;
  std::vector<std::string> tapped_;
  std::vector<nlohmann::json> answers_;
};

