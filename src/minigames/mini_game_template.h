#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/json_fields.h"

namespace tumo {

// A mini-game template file as read (assets/minigames/README.md describes the
// format): the kind of game, the nodes of its play area and the game's own
// settings. The manager builds a game from it and the content checker reads
// the same, so both see the same faults.
struct MiniGameTemplate {
  // One node of the play area. Positions are the node's centre in reference
  // pixels of the play area (1080 x 1920, origin top left, y down), whatever
  // its parent; sizes are reference pixels.
  struct Node {
    std::string Id;               // the node's name; the game finds it by this
    std::string kind = "Image";   // "Node", "Image", "Button", "Label" or "Combo"
    std::string parent;           // Id of an earlier node; empty: the play area
    float x = 540, y = 960;
    std::optional<float> width, height;  // absent: the sprite's size (or 100)
    std::optional<std::string> sprite;   // mini-game sprite; Image and Button
    std::string text;                    // localization key of a Label
    float fontSize = 48;
    std::optional<std::string> color;    // "#rrggbb"
    bool active = true;
    bool touchable = false;  // an Image that the game's hit test reaches
  };

  std::string Id;    // the mini-game id, as in the table
  std::string kind;  // the game class: "MiniGameCopy", "MiniGameFish"
  std::vector<Node> nodes;
  // The game's own settings, read by the game (MiniGameInstance::ReadSettings).
  nlohmann::json settings = nlohmann::json::object();
  std::int32_t SourceLine = -1;

  // Every field is read with its type; a wrong type or an unknown field is a
  // fault and keeps the default, a node that cannot be placed is left out
  // with a fault. Nothing when the file names no Id.
  static std::optional<MiniGameTemplate> Read(const nlohmann::json& file, std::vector<FieldFault>& faults);
};

}  // namespace tumo
